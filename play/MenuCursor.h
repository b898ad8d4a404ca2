#pragma once
// The cursor stack shared by every menu of the front end and of the game scene: a menu that
// opens a sub-menu pushes a record and pops it when the sub-menu closes, so that the outer menu
// finds its cursor where it was. Used by the thread that runs frames only.
#include <cstdint>

#include "foundation/Vector.h"

struct MENUCURSOR {
  std::int32_t nColumn = 0;  // grid column, or the item of a horizontal list
  std::int32_t nRow = 0;     // grid row, or the item of a vertical list
  std::int32_t nX = 0;       // the cursor's place on the screen
  std::int32_t nY = 0;
};

class cMenuCursor {
 public:
  // One zeroed record.
  cMenuCursor();

  // Exactly one zeroed record.
  void Reset();
  // A new zeroed top record; with mode 1 (and a record below it) a copy of the record below.
  void Push(int nMode);
  // With two records or more: drops the top; mode 0 zeroes the new top, mode 2 gives it the
  // dropped record's fields, any other mode leaves it.
  void Pop(int nMode);
  // Direction bits 1 left, 2 right, 4 up, 8 down (left before right, up before down) move the
  // top record on a grid that wraps at its edges; negative counts move nothing.
  void MoveGrid(const std::uint16_t* pwKeys, int x0, int y0, int dx, int dy, int nColumns, int nRows);
  // A list of nItems items of which nVisible show from *pTop: up and down (left and right with
  // bPage: a page) move the top record's row (bVertical) or column, scrolling *pTop; bWrap
  // wraps at the ends. The cursor is placed at pos0 + (index - top) x pitch along the list and
  // at fixed across it.
  void MoveList(const std::uint16_t* pwKeys, int bVertical, int* pTop, int pos0, int pitch, int fixed, int nVisible,
                int nItems, int bPage, int bWrap);

  MENUCURSOR& Top();
  // The record under the top one; null when there is only one.
  MENUCURSOR* Below();
  int Depth() const { return m_vRecord.Count(); }

 private:
  cVector<MENUCURSOR> m_vRecord;  // bottom first
};

extern cMenuCursor mcMenu;
