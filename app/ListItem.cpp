/*
 * A list box item: keys, clicks and the wheel move the caret, the chosen rows and the top visible
 * row, and Draw paints the rows in view with a proportional scroll-bar thumb. m_vSelected matches
 * m_vRows in length, and m_nAnchor is where a Shift range starts.
 */
#include "app/ListItem.h"

#include <algorithm>

#include "app/Dialog.h"
#include "platform/KeyState.h"

namespace {

constexpr int kRowHeight = kDlgLineHeight + 2;
constexpr int kScrollBarWidth = 14;

bool ListKeyHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

}  // namespace

void cListItem::SetRows(cVector<cString> rows) {
  m_vRows = std::move(rows);
  m_vSelected.assign(m_vRows.size(), false);
  m_nCaret = m_vRows.empty() ? -1 : 0;
  m_nAnchor = 0;
  m_nTop = 0;
  m_dialog.Invalidate();
}

bool cListItem::IsSelected(int nRow) const {
  return nRow >= 0 && nRow < static_cast<int>(m_vSelected.size()) && m_vSelected[static_cast<std::size_t>(nRow)];
}

RECT cListItem::RowArea() const {
  RECT r{m_rc.left + 2, m_rc.top + 2, m_rc.right - 2, m_rc.bottom - 2};
  if (HasScrollBar()) r.right -= kScrollBarWidth;
  return r;
}

// The inner height less the 2-pixel frame on each side, in whole rows, and at least 1 so that
// paging still moves in a tiny list.
int cListItem::RowsInView() const { return std::max(1, (m_rc.bottom - m_rc.top - 4) / kRowHeight); }

bool cListItem::HasScrollBar() const { return static_cast<int>(m_vRows.size()) > RowsInView(); }

void cListItem::ScrollTo(int nTop) {
  // The top stays between 0 and the last top that still fills the view: 10 rows with 4 in view
  // allow tops 0 to 6, and fewer rows than the view pin it at 0.
  m_nTop = std::clamp(nTop, 0, std::max(0, static_cast<int>(m_vRows.size()) - RowsInView()));
  m_dialog.Invalidate();
}

void cListItem::Select(int nRow) {
  std::fill(m_vSelected.begin(), m_vSelected.end(), false);
  if (nRow >= 0 && nRow < static_cast<int>(m_vRows.size())) {
    m_vSelected[static_cast<std::size_t>(nRow)] = true;
    m_nCaret = m_nAnchor = nRow;
    // A row above the view becomes the top; a row below it becomes the last visible row.
    if (nRow < m_nTop) ScrollTo(nRow);
    else if (nRow >= m_nTop + RowsInView()) ScrollTo(nRow - RowsInView() + 1);
  }
  m_dialog.Invalidate();
}

void cListItem::MoveCaret(int nRow) {
  if (m_vRows.empty()) return;
  nRow = std::clamp(nRow, 0, static_cast<int>(m_vRows.size()) - 1);
  const bool range = (m_dwStyle & DIS_MULTISELECT) && ListKeyHeld(VK_SHIFT);
  // Select resets the anchor to the new row, so the old anchor is kept here and put back after the
  // range is marked; later Shift moves then still stretch from it.
  const int anchor = m_nAnchor;
  Select(nRow);
  if (range) {
    for (int row = std::min(anchor, nRow); row <= std::max(anchor, nRow); ++row)
      m_vSelected[static_cast<std::size_t>(row)] = true;
    m_nAnchor = anchor;
  }
  Notify(LBN_SELCHANGE);
}

bool cListItem::OnKeyDown(int vk) {
  switch (vk) {
    case VK_UP: MoveCaret(m_nCaret - 1); return true;
    case VK_DOWN: MoveCaret(m_nCaret + 1); return true;
    // A page moves one row less than the view, so one row of the old page stays in sight;
    // MoveCaret clamps the result to the rows.
    case VK_PRIOR: MoveCaret(m_nCaret - (RowsInView() - 1)); return true;
    case VK_NEXT: MoveCaret(m_nCaret + (RowsInView() - 1)); return true;
    case VK_HOME: MoveCaret(0); return true;
    case VK_END: MoveCaret(static_cast<int>(m_vRows.size()) - 1); return true;
    default: return false;
  }
}

void cListItem::OnMouseDown(POINT pt, bool bDouble) {
  const RECT rows = RowArea();
  if (pt.x >= rows.right) {
    // The scroll bar: a page up or down from the side of the thumb that was clicked.
    const int count = static_cast<int>(m_vRows.size());
    // The thumb's top as Draw places it; the max guards an empty list against a division by zero.
    const int thumbTop = rows.top + (rows.bottom - rows.top) * m_nTop / std::max(1, count);
    ScrollTo(m_nTop + (pt.y < thumbTop ? -RowsInView() : RowsInView()));
    return;
  }
  const int row = m_nTop + (pt.y - rows.top) / kRowHeight;
  // Integer division rounds toward zero, so a click just above the row area would land on the top
  // row without the first test.
  if (pt.y < rows.top || row >= static_cast<int>(m_vRows.size())) return;
  if (bDouble) {
    Select(row);
    Notify(LBN_DBLCLK);
    return;
  }
  if ((m_dwStyle & DIS_MULTISELECT) && ListKeyHeld(VK_CONTROL)) {
    m_vSelected[static_cast<std::size_t>(row)] = !m_vSelected[static_cast<std::size_t>(row)];
    m_nCaret = m_nAnchor = row;
    m_dialog.Invalidate();
    Notify(LBN_SELCHANGE);
    return;
  }
  MoveCaret(row);
}

// Three rows per notch; a positive count scrolls toward the first row.
void cListItem::OnWheel(int nNotches) { ScrollTo(m_nTop - 3 * nNotches); }

void cListItem::Draw(cDialogCanvas& canvas, const DLGITEMDRAW& state) const {
  const RECT r = ScreenRect(state);
  canvas.Edge(r, false, 2);
  canvas.Fill(RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kDlgWindow);
  const RECT area = RowArea();
  // RowArea is in the item's own coordinates; the origin moves it to where the canvas draws.
  const RECT rows{area.left + state.ptOrigin.x, area.top + state.ptOrigin.y, area.right + state.ptOrigin.x,
                  area.bottom + state.ptOrigin.y};
  const int count = static_cast<int>(m_vRows.size());
  for (int i = 0; i < RowsInView() && m_nTop + i < count; ++i) {
    const int row = m_nTop + i;
    const RECT line{rows.left, rows.top + i * kRowHeight, rows.right, rows.top + (i + 1) * kRowHeight};
    const bool selected = IsSelected(row);
    if (selected) canvas.Fill(line, state.bFocused ? kDlgHighlight : kDlgFace);
    const std::uint32_t ink = selected && state.bFocused ? kDlgHighlightText : kDlgText;
    canvas.Text(line.left + 2, line.top + 1, m_vRows[row], ink, line);
    if (state.bFocused && row == m_nCaret) canvas.DottedFrame(line, kDlgText);
  }
  if (!HasScrollBar()) return;
  const RECT bar{rows.right, rows.top, rows.right + kScrollBarWidth, rows.bottom};
  canvas.Fill(bar, 0xE8E8E8);
  const int track = bar.bottom - bar.top;
  // count exceeds RowsInView here, so it is never 0. With 20 rows, 5 in view, top 10 and a
  // 100-pixel track, the thumb spans 50 to 75.
  const int thumbTop = bar.top + track * m_nTop / count;
  const int thumbBottom = bar.top + track * std::min(count, m_nTop + RowsInView()) / count;
  // The thumb is at least 6 pixels tall, however many rows there are.
  const RECT thumb{bar.left, thumbTop, bar.right, std::max(thumbBottom, thumbTop + 6)};
  canvas.Fill(thumb, kDlgFace);
  canvas.Edge(thumb, true, 2);
}
