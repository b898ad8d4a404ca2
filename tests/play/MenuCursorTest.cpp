/*
 * Checks cMenuCursor, a stack of cursor records in which only the top record is moved by MoveGrid
 * and MoveList and Push and Pop nest menus. Each case writes a MENUCURSOR (column, row, x, y) into
 * Top() and calls one move with a pointer to the held-key mask. It then checks the new column and
 * row, and the position, which is the origin plus the step times the index. The fixture calls
 * Reset before each test, so every test starts from a single record.
 */
#include "play/MenuCursor.h"

#include <gtest/gtest.h>

namespace {

// Key bits in the mask that MoveGrid and MoveList read; the cases combine them to show which
// direction wins when two opposite keys are held.
constexpr std::uint16_t L = 1, R = 2, U = 4, D = 8;

class MenuCursorTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Cursor.Reset(); }
  cMenuCursor m_Cursor;
};

// One grid move: the cell before, the held keys, the grid size in columns and rows, and the cell
// expected after.
struct GRIDCASE {
  int column, row;  // before
  std::uint16_t keys;
  int columns, rows;
  int wantColumn, wantRow;
};

TEST_F(MenuCursorTest, GridWrapsAtItsEdgesLeftAndUpFirst) {
  const GRIDCASE cases[] = {
      {0, 0, L, 3, 1, 2, 0},      // left from column 0 wraps to the last column
      {2, 0, R, 3, 1, 0, 0},      // right from the last column wraps to 0
      {1, 0, U, 3, 1, 1, 0},      // one row: the row stays 0
      {1, 0, D, 3, 1, 1, 0},
      {1, 1, L | R, 3, 2, 0, 1},  // left wins over right
      {1, 1, U | D, 3, 3, 1, 0},  // up wins over down
      {0, 0, U, 2, 4, 0, 3},
      {0, 3, D, 2, 4, 0, 0},
      {1, 2, L | D, 3, 3, 0, 0},
  };
  for (const GRIDCASE& c : cases) {
    m_Cursor.Top() = MENUCURSOR{c.column, c.row, 0, 0};
    // Origin (100, 50) and a 40 x 20 cell. For example, {1, 2, L | D} on a 3 x 3 grid moves left
    // to column 0, and down from the last row wraps to row 0, giving x = 100 and y = 50.
    m_Cursor.MoveGrid(&c.keys, 100, 50, 40, 20, c.columns, c.rows);
    EXPECT_EQ(m_Cursor.Top().nColumn, c.wantColumn) << c.column << "," << c.row << " keys " << c.keys;
    EXPECT_EQ(m_Cursor.Top().nRow, c.wantRow) << c.column << "," << c.row << " keys " << c.keys;
    EXPECT_EQ(m_Cursor.Top().nX, 100 + 40 * c.wantColumn);
    EXPECT_EQ(m_Cursor.Top().nY, 50 + 20 * c.wantRow);
  }
}

// A negative column count or a negative row count leaves the whole record alone, position
// included, even though right and down are held.
TEST_F(MenuCursorTest, GridWithANegativeCountMovesNothing) {
  m_Cursor.Top() = MENUCURSOR{1, 1, 7, 9};
  const std::uint16_t keys = R | D;
  m_Cursor.MoveGrid(&keys, 0, 0, 10, 10, -1, 3);
  m_Cursor.MoveGrid(&keys, 0, 0, 10, 10, 3, -1);
  EXPECT_EQ(m_Cursor.Top().nColumn, 1);
  EXPECT_EQ(m_Cursor.Top().nRow, 1);
  EXPECT_EQ(m_Cursor.Top().nX, 7);
  EXPECT_EQ(m_Cursor.Top().nY, 9);
}

// One list move: the selected index, the first visible item, the keys, the rows that fit, the item
// count, whether left and right page, whether the ends wrap, and the expected index and top.
struct LISTCASE {
  const char* what;
  int index, top;
  std::uint16_t keys;
  int visible, items, page, wrap;
  int wantIndex, wantTop;
};

TEST_F(MenuCursorTest, ListScrollsPagesAndWraps) {
  const LISTCASE cases[] = {
      {"down inside the view", 2, 0, D, 5, 20, 0, 0, 3, 0},
      {"down at the view's last row scrolls", 4, 0, D, 5, 20, 0, 0, 5, 1},
      {"up at the view's first row scrolls", 5, 5, U, 5, 20, 0, 0, 4, 4},
      {"up and down: up only", 3, 0, U | D, 5, 20, 0, 0, 2, 0},
      {"down at the end stops", 19, 15, D, 5, 20, 0, 0, 19, 15},
      {"down at the end wraps", 19, 15, D, 5, 20, 0, 1, 0, 0},
      {"up at the start wraps", 0, 0, U, 5, 20, 0, 1, 19, 15},
      {"page right", 2, 0, R, 5, 20, 1, 0, 6, 4},
      {"page right on the last page", 16, 15, R, 5, 20, 1, 0, 19, 15},
      {"page left on the first page", 3, 0, L, 5, 20, 1, 0, 0, 0},
      {"page left", 9, 8, L, 5, 20, 1, 0, 5, 4},
      {"pages are off", 2, 0, R, 5, 20, 0, 0, 2, 0},
      {"few items: paging right ends on the last", 0, 0, R, 5, 3, 1, 0, 2, 0},
      {"few items: paging right wraps to the first", 0, 0, R, 5, 3, 1, 1, 0, 0},
      {"few items: down keeps the top", 1, 0, D, 5, 3, 0, 0, 2, 0},
  };
  for (const LISTCASE& c : cases) {
    m_Cursor.Top() = MENUCURSOR{0, c.index, 0, 0};
    int top = c.top;
    // A vertical list (the 1) at y 100 with 16-dot rows and x 40. y follows the row's place inside
    // the view: index 5 with top 1 gives 100 + 4 * 16 = 164.
    m_Cursor.MoveList(&c.keys, 1, &top, 100, 16, 40, c.visible, c.items, c.page, c.wrap);
    EXPECT_EQ(m_Cursor.Top().nRow, c.wantIndex) << c.what;
    EXPECT_EQ(top, c.wantTop) << c.what;
    EXPECT_EQ(m_Cursor.Top().nY, 100 + (c.wantIndex - c.wantTop) * 16) << c.what;
    EXPECT_EQ(m_Cursor.Top().nX, 40) << c.what;
  }
}

TEST_F(MenuCursorTest, HorizontalListsMoveTheColumn) {
  m_Cursor.Top() = MENUCURSOR{1, 7, 0, 0};
  int top = 0;
  const std::uint16_t keys = D;
  // With the orientation argument 0, down moves the column and leaves the row alone: column 1
  // becomes 2, x is 30 + 2 * 50 = 130, and y takes the fixed 200.
  m_Cursor.MoveList(&keys, 0, &top, 30, 50, 200, 4, 6, 0, 0);
  EXPECT_EQ(m_Cursor.Top().nColumn, 2);
  EXPECT_EQ(m_Cursor.Top().nRow, 7);
  EXPECT_EQ(m_Cursor.Top().nX, 130);
  EXPECT_EQ(m_Cursor.Top().nY, 200);
}

TEST_F(MenuCursorTest, PushAndPopKeepTheOuterCursor) {
  m_Cursor.Top() = MENUCURSOR{1, 2, 3, 4};
  // Push grows the stack, and Below then points at the record under the top; with a single record
  // Below is null.
  m_Cursor.Push(0);
  EXPECT_EQ(m_Cursor.Depth(), 2);
  EXPECT_EQ(m_Cursor.Top().nRow, 0);  // mode 0: a fresh record
  ASSERT_NE(m_Cursor.Below(), nullptr);
  EXPECT_EQ(m_Cursor.Below()->nRow, 2);
  m_Cursor.Top() = MENUCURSOR{5, 6, 7, 8};
  m_Cursor.Push(1);  // mode 1: a copy of the record below
  EXPECT_EQ(m_Cursor.Top().nColumn, 5);
  EXPECT_EQ(m_Cursor.Top().nY, 8);

  m_Cursor.Top().nRow = 9;
  m_Cursor.Pop(2);  // mode 2 carries the inner cursor out
  EXPECT_EQ(m_Cursor.Depth(), 2);
  EXPECT_EQ(m_Cursor.Top().nRow, 9);
  m_Cursor.Pop(1);  // any other mode leaves the outer record
  EXPECT_EQ(m_Cursor.Top().nRow, 2);
  EXPECT_EQ(m_Cursor.Below(), nullptr);
  m_Cursor.Pop(0);  // one record: nothing happens
  EXPECT_EQ(m_Cursor.Depth(), 1);
  EXPECT_EQ(m_Cursor.Top().nRow, 2);

  m_Cursor.Push(0);
  m_Cursor.Pop(0);  // mode 0 zeroes the outer record
  EXPECT_EQ(m_Cursor.Top().nRow, 0);
  EXPECT_EQ(m_Cursor.Top().nX, 0);
}

// A default-constructed cursor already holds one record. Mode 1 copies it even though nothing was
// pushed, and Reset goes back to one zeroed record.
TEST_F(MenuCursorTest, PushWithModeOneOnASingleRecordIsACopy) {
  cMenuCursor fresh;
  EXPECT_EQ(fresh.Depth(), 1);
  fresh.Top().nColumn = 4;
  fresh.Push(1);
  EXPECT_EQ(fresh.Top().nColumn, 4);
  fresh.Reset();
  EXPECT_EQ(fresh.Depth(), 1);
  EXPECT_EQ(fresh.Top().nColumn, 0);
}

}  // namespace
