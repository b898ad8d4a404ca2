/*
 * Keeps the global cursor stack, which always holds at least one record. Reset, Push and Pop
 * change its depth. MoveGrid and MoveList update only the top record from a key word, wrapping or
 * clamping the index before turning it into screen coordinates.
 */
#include "play/MenuCursor.h"

#include <algorithm>

#include "foundation/GlobalOrder.h"

cMenuCursor mcMenu GLOBAL_ORDER(GLOBAL_MENU_CURSOR);

cMenuCursor::cMenuCursor() { Reset(); }

void cMenuCursor::Reset() { m_vRecord.assign(1, MENUCURSOR{}); }

MENUCURSOR& cMenuCursor::Top() { return m_vRecord[m_vRecord.Count() - 1]; }

MENUCURSOR* cMenuCursor::Below() { return m_vRecord.Count() >= 2 ? &m_vRecord[m_vRecord.Count() - 2] : nullptr; }

void cMenuCursor::Push(int nMode) {
  m_vRecord.push_back(MENUCURSOR{});
  // Mode 1 lets a sub-menu start where the menu below it stands.
  if (nMode == 1 && m_vRecord.Count() >= 2) Top() = *Below();
}

void cMenuCursor::Pop(int nMode) {
  if (m_vRecord.Count() < 2) return;
  const MENUCURSOR removed = Top();
  m_vRecord.pop_back();
  if (nMode == 0) Top() = MENUCURSOR{};
  else if (nMode == 2) Top() = removed;
}

void cMenuCursor::MoveGrid(const std::uint16_t* pwKeys, int x0, int y0, int dx, int dy, int nColumns, int nRows) {
  if (nColumns < 0 || nRows < 0) return;
  MENUCURSOR& c = Top();
  const std::uint16_t keys = *pwKeys;
  if (keys & 1) --c.nColumn;
  else if (keys & 2) ++c.nColumn;
  if (keys & 4) --c.nRow;
  else if (keys & 8) ++c.nRow;
  // Wrapping: with 3 rows, row -1 becomes 2 and row 3 becomes 0. With 0 rows the row ends at -1.
  if (c.nRow < 0) c.nRow = nRows - 1;
  else if (c.nRow >= nRows) c.nRow = 0;
  if (c.nColumn < 0) c.nColumn = nColumns - 1;
  else if (c.nColumn >= nColumns) c.nColumn = 0;
  c.nX = x0 + dx * c.nColumn;
  c.nY = y0 + dy * c.nRow;
}

void cMenuCursor::MoveList(const std::uint16_t* pwKeys, int bVertical, int* pTop, int pos0, int pitch, int fixed,
                           int nVisible, int nItems, int bPage, int bWrap) {
  MENUCURSOR& c = Top();
  std::int32_t& index = bVertical ? c.nRow : c.nColumn;
  int& top = *pTop;
  const std::uint16_t keys = *pwKeys;
  if (keys & 4) {
    // The top scrolls one step before the cursor would leave the visible part: with index 5 and
    // top 5, moving up makes the top 4.
    if (index - top < 1) --top;
    --index;
  } else if (keys & 8) {
    if (index - top >= nVisible - 1) ++top;
    ++index;
  }
  if (bPage) {
    if (keys & 2) {
      // With 10 visible, paging moves the top and the index by 9. When the last page already
      // shows, the cursor goes to the last item instead.
      if (top == nItems - nVisible) {
        index = nItems - 1;
      } else {
        top += nVisible - 1;
        index += nVisible - 1;
      }
    } else if (keys & 1) {
      if (top == 0) {
        index = 0;
      } else {
        top -= nVisible - 1;
        index -= nVisible - 1;
      }
    }
  }
  if (bWrap) {
    if (index > nItems - 1) {
      index = 0;
      top = 0;
    } else if (index < 0) {
      index = nItems - 1;
      // Wrapping up from 0 shows the last page. With fewer items than visible, this top goes
      // negative and is raised to 0 below.
      top = nItems - nVisible;
    }
  }
  if (index > nItems - 1) index = nItems - 1;
  if (index < 0) index = 0;
  if (top < 0) top = 0;
  else if (top > std::max(0, nItems - nVisible)) top = std::max(0, nItems - nVisible);
  const int along = pos0 + (index - top) * pitch;
  if (bVertical) {
    c.nY = along;
    c.nX = fixed;
  } else {
    c.nX = along;
    c.nY = fixed;
  }
}
