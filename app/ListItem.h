#pragma once
// A list of rows with a scroll bar when they do not fit. One row is chosen at a time, or, with
// DIS_MULTISELECT, any number (Ctrl toggles a row, Shift chooses a range). A change of the choice
// is announced with LBN_SELCHANGE and a double click on a row with LBN_DBLCLK.
#include <vector>

#include "app/DlgItem.h"

class cListItem : public cDlgItem {
 public:
  using cDlgItem::cDlgItem;
  bool IsInteractive() const override { return true; }
  bool WantsArrows() const override { return true; }
  // New rows: none chosen, the first at the top.
  void SetRows(cVector<cString> rows);
  const cVector<cString>& Rows() const { return m_vRows; }
  // The row with the caret (-1 without rows) and whether a row is chosen.
  int CaretRow() const { return m_nCaret; }
  bool IsSelected(int nRow) const;
  // Chooses only that row (-1: none) and brings it into view.
  void Select(int nRow);
  int RowsInView() const;

  void Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const override;
  bool OnKeyDown(int vk) override;
  void OnMouseDown(POINT pt, bool bDouble) override;
  void OnWheel(int nNotches) override;

 private:
  void MoveCaret(int nRow);
  void ScrollTo(int nTop);
  bool HasScrollBar() const;
  RECT RowArea() const;

  cVector<cString> m_vRows;
  std::vector<bool> m_vSelected;
  int m_nCaret = -1;
  int m_nAnchor = 0;
  int m_nTop = 0;
};
