#pragma once
// The controls of a dialog: each is made from its resource entry, keeps its text and state,
// draws itself and takes the keyboard while it has the focus and the mouse while it holds it.
// A control tells its dialog what happened with WM_COMMAND (its id in the low word of wParam,
// the notification code in the high word), as the system's controls do.
#include <cstdint>

#include "app/DialogCanvas.h"
#include "app/DialogTemplate.h"
#include "foundation/String.h"
#include "foundation/Vector.h"

class cDialog;

// WM_COMMAND notification codes.
constexpr WORD BN_CLICKED = 0;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD EN_UPDATE = 0x0400;

// How the dialog wants a control drawn.
struct DLGITEMDRAW {
  POINT ptOrigin;          // the dialog's client area on the screen
  bool bFocused = false;   // the control has the keyboard
  bool bDefault = false;   // the push button that Enter presses now
};

class cDlgItem {
 public:
  cDlgItem(cDialog& dialog, const DLGITEMTEMPLATE& item);
  virtual ~cDlgItem() = default;
  cDlgItem(const cDlgItem&) = delete;
  cDlgItem& operator=(const cDlgItem&) = delete;

  int Id() const { return m_nId; }
  eDlgItemKind Kind() const { return m_nKind; }
  DWORD Style() const { return m_dwStyle; }
  // In pixels of the dialog's client area.
  const RECT& Rect() const { return m_rc; }
  bool Contains(POINT pt) const;
  const cString& Text() const { return m_strText; }
  virtual void SetText(const cString& text) { m_strText = text; }
  bool IsEnabled() const { return m_bEnabled; }
  void Enable(bool bEnable) { m_bEnabled = bEnable; }
  bool IsTabStop() const { return (m_dwStyle & DIS_TABSTOP) != 0; }
  // Controls that take the focus and the mouse (not texts, group boxes and pictures).
  virtual bool IsInteractive() const { return false; }
  // Controls that use the arrow keys themselves; for the others they move the focus in the group.
  virtual bool WantsArrows() const { return false; }

  virtual void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const = 0;
  // The keyboard while the control has the focus: true when the key was taken.
  virtual bool OnKeyDown(int vk) { return false; }
  virtual void OnChar(WPARAM code) {}
  virtual void OnComposition() {}
  // The mouse, in client pixels of the dialog.
  virtual void OnMouseDown(POINT pt, bool bDouble) {}
  virtual void OnMouseMove(POINT pt) {}
  virtual void OnMouseUp(POINT pt) {}
  virtual void OnWheel(int nNotches) {}
  virtual void OnFocus(bool bFocus) {}

 protected:
  void Notify(WORD code);
  // The rectangle on the screen.
  RECT ScreenRect(const DLGITEMDRAW& state) const;

  cDialog& m_dialog;
  int m_nId;
  eDlgItemKind m_nKind;
  DWORD m_dwStyle;
  RECT m_rc;
  cString m_strText;
  bool m_bEnabled = true;
};

// Static text, left-aligned and wrapped at the control's width.
class cStaticItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const override;
};

// A frame with its title at the top-left.
class cGroupItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const override;
};

// The empty picture: nothing to draw.
class cPictureItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  void Draw(cDialogCanvas&, const DLGITEMDRAW&) const override {}
};

// Push buttons, check boxes and radio buttons.
class cButtonItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  bool IsInteractive() const override { return true; }
  int GetCheck() const { return m_nCheck; }
  void SetCheck(int nCheck) { m_nCheck = nCheck; }
  // As a click: a check box toggles, a radio button is set and the others of its group cleared;
  // then BN_CLICKED.
  void Click();
  void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const override;
  bool OnKeyDown(int vk) override;
  void OnMouseDown(POINT pt, bool bDouble) override;
  void OnMouseMove(POINT pt) override;
  void OnMouseUp(POINT pt) override;

 private:
  void DrawPushButton(cDialogCanvas& canvas, const RECT& r, const DLGITEMDRAW& state) const;
  void DrawMark(cDialogCanvas& canvas, const RECT& r, const DLGITEMDRAW& state) const;

  int m_nCheck = 0;
  bool m_bHeld = false;     // the mouse went down on it and is held
  bool m_bPressed = false;  // drawn pushed: held and over it
};

// The lines of a text at a width: "\n" ends a line; a line longer than the width breaks after
// the last blank that fits, or else before the character that does not fit.
cVector<cString> WrapDialogText(const cString& text, int nWidth);
