/*
 * Checks cScroll along one axis. Setup takes the axis, the stage width in cells and its size in
 * dots. SetLimits derives the clamp range m_nMin..m_nMax. Clamp pins m_dPos into that range and
 * sets m_bAtLimit. SetAutoSpeed and Advance move the position by one step at a time. The numbers
 * show a margin of 10 cells (320 dots) on each side of the stage.
 */
#include "play/Scroll.h"

#include <gtest/gtest.h>

namespace {

// With no limits set, the position runs from 320 to m_nMax - 640 = 640. A position on either bound
// or beyond it reports the limit; a fraction inside does not.
TEST(ScrollTest, AStageWiderThanTheViewClampsAtItsEnd) {
  cScroll x;
  x.Setup(SCROLL_X, 30, 30 * 32);
  x.SetLimits(0, 0, 0, 0);
  EXPECT_EQ(x.m_nMin, 320);
  EXPECT_EQ(x.m_nMax, 1280);
  EXPECT_EQ(x.m_nEnd, (30 + 10) * 32);
  EXPECT_EQ(x.m_nSpan, 30 * 32 + 640);
  EXPECT_EQ(x.m_nCells, 50);
  struct CASE {
    double from, to;
    int atLimit;
  };
  const CASE cases[] = {{700, 640, 1}, {639.5, 639.5, 0}, {640, 640, 1}, {320, 320, 1}, {320.5, 320.5, 0}, {-5, 320, 1}};
  for (const CASE& c : cases) {
    x.m_dPos = c.from;
    x.Clamp();
    EXPECT_EQ(x.m_dPos, c.to) << c.from;
    EXPECT_EQ(x.m_bAtLimit, c.atLimit) << c.from;
  }
}

// With 15 cells the top bound is 160, which lies under the low bound of 320, so the position is
// pinned to 320.
TEST(ScrollTest, AStageNarrowerThanTheViewSitsAtItsStart) {
  cScroll x;
  x.Setup(SCROLL_X, 15, 15 * 32);
  x.SetLimits(0, 0, 0, 0);
  EXPECT_EQ(x.m_nMax - x.m_nView, 160);
  x.m_dPos = 500;
  x.Clamp();
  EXPECT_EQ(x.m_dPos, 320);
  EXPECT_EQ(x.m_bAtLimit, 1);
}

// At speed 0.75 from 320, the position reaches 640 and stops there. The speed is kept, but
// IsAutoScrolling turns 0 once the limit is reached.
TEST(ScrollTest, AutoScrollMovesPerSubStepAndStopsAtTheEnd) {
  cScroll x;
  x.Setup(SCROLL_X, 30, 30 * 32);
  x.SetAutoSpeed(1, 15, 2.0);
  EXPECT_EQ(x.m_bAuto, 1);
  EXPECT_EQ(x.m_dAutoSpeed, 0.75);
  x.m_dPos = 320;
  x.Advance();
  EXPECT_EQ(x.m_dPos, 320.75);
  EXPECT_EQ(x.IsAutoScrolling(), 1);
  for (int i = 0; i < 1000; ++i) x.Advance();
  EXPECT_EQ(x.m_dPos, 640);
  EXPECT_EQ(x.m_bAtLimit, 1);
  EXPECT_EQ(x.m_dAutoSpeed, 0.75);
  EXPECT_EQ(x.IsAutoScrolling(), 0);
  x.SetAutoSpeed(0, 15, 2.0);
  EXPECT_EQ(x.m_bAuto, 0);
  EXPECT_EQ(x.m_dAutoSpeed, 0.0);
  x.m_dPos = 500;
  x.Advance();  // a zero speed only clamps
  EXPECT_EQ(x.m_dPos, 500);
}

// A high limit at cell 3 (448) lies below the low one at cell 5 (480), so it is raised to 480. A 0
// flag drops that side back to its default bound.
TEST(ScrollTest, TheHighLimitNeverLiesBelowTheLowOne) {
  cScroll x;
  x.Setup(SCROLL_X, 30, 30 * 32);
  x.SetLimits(5, 3, 1, 1);
  EXPECT_EQ(x.m_nMin, 480);
  EXPECT_EQ(x.m_nMax, 480);
  x.SetLimits(5, 12, 1, 1);
  EXPECT_EQ(x.m_nMax, 320 + 12 * 32 + 32);
  x.SetLimits(5, 12, 0, 1);
  EXPECT_EQ(x.m_nMin, 320);
  x.SetLimits(5, 12, 1, 0);
  EXPECT_EQ(x.m_nMax, 1280);
}

// Across, the pitch is the power of two at or above width + 20: 12 gives 32, 13 gives 64. Down,
// the pitch is width + 20 itself with no shift, and a negative width ends at 0.
TEST(ScrollTest, RowPitchIsThePowerOfTwoAboveTheLastColumn) {
  struct CASE {
    int width, pitch, shift;
  };
  const CASE cases[] = {{12, 32, 5}, {13, 64, 6}, {1, 32, 5}, {44, 64, 6}, {45, 128, 7}};
  for (const CASE& c : cases) {
    cScroll x;
    x.Setup(SCROLL_X, c.width, c.width * 32);
    EXPECT_EQ(x.m_nPitch, c.pitch) << c.width;
    EXPECT_EQ(x.m_nShift, c.shift) << c.width;
  }
  cScroll y;
  y.Setup(SCROLL_Y, 15, 15 * 32);
  EXPECT_EQ(y.m_nPitch, 35);
  EXPECT_EQ(y.m_nShift, 0);
  EXPECT_EQ(y.m_nView, 480);
  EXPECT_EQ(y.m_nEnd, 800);
  y.Setup(SCROLL_Y, -20, 0);
  EXPECT_EQ(y.m_nEnd, 0);
}

}  // namespace
