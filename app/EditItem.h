#pragma once
// The one-line edit: Shift-JIS text with a selection (byte offsets, never inside a double-byte
// character), scrolled sideways to keep the caret in view. Typed characters come as WM_IME_CHAR;
// the input method's composition is drawn at the caret while it lasts; Ctrl+A, C, X and V select
// all, copy, cut and paste through the desktop's clipboard (a pasted text ends at its first line
// break, and one with a character without a Shift-JIS form is refused whole). Every change of the
// text, also one made by SetText, is announced with EN_UPDATE before it is drawn.
#include "app/DlgItem.h"

class cEditItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  bool IsInteractive() const override { return true; }
  bool WantsArrows() const override { return true; }
  void SetText(const cString& text) override;
  // The selection as start <= end.
  void GetSel(int& nStart, int& nEnd) const;
  // -1 for the end: the text's length. The caret goes to nEnd.
  void SetSel(int nStart, int nEnd);

  void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const override;
  bool OnKeyDown(int vk) override;
  void OnChar(WPARAM code) override;
  void OnComposition() override;
  void OnMouseDown(POINT pt, bool bDouble) override;
  void OnMouseMove(POINT pt) override;
  void OnMouseUp(POINT pt) override;
  void OnFocus(bool bFocus) override;

 private:
  // Puts text in place of the selection, the caret after it.
  void ReplaceSelection(const cString& text);
  // The offset of the character boundary nearest to x pixels into the text.
  int OffsetAt(int x) const;
  // The next or previous character boundary.
  int NextBoundary(int offset) const;
  int PrevBoundary(int offset) const;
  // Moves the caret; bExtend keeps the anchor.
  void MoveCaret(int offset, bool bExtend);
  void ScrollToCaret();
  void Paste();
  void Copy() const;
  RECT TextArea() const;

  int m_nAnchor = 0;
  int m_nCaret = 0;
  int m_nScroll = 0;  // pixels of the text left of the visible area
  bool m_bFocused = false;
  bool m_bDragging = false;
};
