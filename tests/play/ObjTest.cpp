// The object base: rectangles, set-up, fly modes, the screen rectangle, the on-screen and area
// tests, scaling.
#include <gtest/gtest.h>

#include <climits>

#include "PlayFixture.h"
#include "play/Obj.h"

using namespace play_fixture;

namespace {

// Counts the scale hooks.
class cHookedObj : public cObj {
 public:
  // Each override only bumps its counter and ignores its arguments, so a test can tell whether
  // SetScale reached the hooks and how many times.
  void OnScale(int nNew) override { ++m_nOnScale; }
  void AdjustYForScale(int nNew, int nOld, int nFlag) override { ++m_nAdjust; }
  int m_nOnScale = 0;
  int m_nAdjust = 0;
};

// Adds nothing to cPlayTest, so every test here runs against the fixture's 30 x 15 scene, whose
// scroll axes UpdateScreenRect and the on-screen tests read through Scene().
class ObjTest : public cPlayTest {};

// Edges are inclusive: a rectangle starting at a's right edge 10 still hits while one starting at
// 10.5 does not, and a right edge of -0.1 stays clear of a's left edge 0. Each case is checked
// both ways, which also shows IsHit is symmetric.
TEST(DrectTest, TouchingEdgesHit) {
  const DRECT a{0, 0, 10, 10};
  struct CASE {
    DRECT b;
    int hit;
  };
  const CASE cases[] = {
      {{10, 0, 20, 10}, 1},  {{10.5, 0, 20, 10}, 0}, {{-5, 10, 0, 20}, 1},
      {{3, 3, 4, 4}, 1},     {{0, 11, 10, 20}, 0},   {{-20, -20, -0.1, 5}, 0},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(a.IsHit(c.b), c.hit) << c.b.dLeft << " " << c.b.dTop;
    EXPECT_EQ(c.b.IsHit(a), c.hit);
  }
}

// Setup overwrites anything left on the object: the speed and the active, on-screen and latched
// flags set beforehand come back zero, and life starts at INT_MAX. The fly argument 2 gives flying
// with BLOCK_STOP, as in the FlyModes table. The body height 28, offset 4 and width 32 land in
// both the current and the base fields.
TEST_F(ObjTest, SetupStoresBothScalesAndClearsTheState) {
  const PATENTRY steps[] = {{3, 5, 0}, {4, 5, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, steps, nullptr};
  cObj obj;
  obj.m_dSpeedX = 3;
  obj.m_bActive = obj.m_bOnScreen = obj.m_bCondLatched = 1;
  obj.Setup(7, 1, 2, 3, 9, patterns, 1, 6, 4, 20, 28, 32, 32, 1, 2, 5);
  EXPECT_EQ(obj.m_nId, 7);
  EXPECT_EQ(obj.m_nControl, 1);
  EXPECT_EQ(obj.m_nOwnerTag, 2);
  EXPECT_EQ(obj.m_nBlockGroup, 3);
  EXPECT_EQ(obj.m_nGraphic, 9);
  EXPECT_EQ(obj.m_nLife, INT_MAX);
  EXPECT_EQ(obj.m_Pattern.m_nPattern, 1);
  EXPECT_EQ(obj.m_HitBox.nOffsetX, 6);
  EXPECT_EQ(obj.m_HitBox.nBaseOffsetY, 4);
  EXPECT_EQ(obj.m_HitBox.nBaseWidth, 32);
  EXPECT_EQ(obj.m_nBodyW, 20);
  EXPECT_EQ(obj.m_nBaseBodyH, 28);
  EXPECT_EQ(obj.m_dSpeedX, 0.0);
  EXPECT_EQ(obj.m_nFacing, 1);
  EXPECT_EQ(obj.m_nCopyIndex, 5);
  EXPECT_EQ(obj.m_bActive, 0);
  EXPECT_EQ(obj.m_bOnScreen, 0);
  EXPECT_EQ(obj.m_bCondLatched, 0);
  EXPECT_EQ(obj.m_bFlying, 1);
  EXPECT_EQ(obj.m_nBlockMode, BLOCK_STOP);
}

// One object goes through the modes in order, so modes 4 and -1, which leave the fields alone, are
// checked against what mode 3 left behind: flying with BLOCK_DIE.
TEST_F(ObjTest, FlyModes) {
  struct CASE {
    int mode, flying, blockMode;
  };
  const CASE cases[] = {{0, 0, BLOCK_STOP}, {1, 1, BLOCK_PASS}, {2, 1, BLOCK_STOP}, {3, 1, BLOCK_DIE},
                        {4, 1, BLOCK_DIE},  {-1, 1, BLOCK_DIE}};  // the last two change nothing
  cObj obj;
  for (const CASE& c : cases) {
    obj.SetFlyMode(c.mode);
    EXPECT_EQ(obj.m_bFlying, c.flying) << c.mode;
    EXPECT_EQ(obj.m_nBlockMode, c.blockMode) << c.mode;
  }
}

TEST_F(ObjTest, ScreenRectangleFormulas) {
  struct CASE {
    int flying, screenFixed;
    double autoX, autoY;
    int left, top;
  };
  // Body at (700.7, 500.6), graphic offset (8, 8), view at (320.5, 320.5).
  const CASE cases[] = {
      {0, 0, 0, 0, 372, 172},    // walking: trunc(x - off - trunc(view))
      {0, 0, 1, 1, 372, 172},    // walking on auto-scrolling axes: the same
      {1, 0, 1, 0, 372, 172},    // flying, X auto-scrolling, not screen-fixed: the walking form
      {1, 1, 1, 0, 372, 172},    // flying, X auto-scrolling, screen-fixed: trunc(x - view) - off
      {1, 0, 0, 0, 372, 172},    // flying, not auto-scrolling: trunc(x) - trunc(view) - off
      {1, 0, 0, 1, 372, 173},    // flying, Y auto-scrolling: one dot lower
      {1, 1, 0, 1, 372, 173},
  };
  cObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  // Fractional corners make the truncation steps matter; with offset 8 and view 320.5 every
  // formula below still lands on 372 for X, and the next test separates them.
  obj.m_rcBody = {700.7, 500.6, 715.7, 523.6};
  cSceneGame& scene = Scene();
  for (const CASE& c : cases) {
    obj.m_bFlying = c.flying;
    obj.m_bScreenFixed = c.screenFixed;
    scene.m_ScrollX.m_dPos = scene.m_ScrollY.m_dPos = 320.5;
    scene.m_ScrollX.m_dAutoSpeed = c.autoX;
    scene.m_ScrollY.m_dAutoSpeed = c.autoY;
    // Limits are cleared on each pass so that a non-zero auto speed counts as auto-scrolling; a
    // held axis falls back to the other form, as the next test shows.
    scene.m_ScrollX.m_bAtLimit = scene.m_ScrollY.m_bAtLimit = 0;
    obj.UpdateScreenRect();
    EXPECT_EQ(obj.m_HitBox.nLeft, c.left) << c.flying << c.screenFixed << c.autoX << c.autoY;
    EXPECT_EQ(obj.m_HitBox.nTop, c.top) << c.flying << c.screenFixed << c.autoX << c.autoY;
    // The rectangle spans the 32 x 32 graphic passed to Setup, so right and bottom are inclusive
    // and sit 31 dots past the corner.
    EXPECT_EQ(obj.m_HitBox.nRight, c.left + 31);
    EXPECT_EQ(obj.m_HitBox.nBottom, c.top + 31);
  }
}

TEST_F(ObjTest, ScreenRectangleFormulasDifferOnFractions) {
  // x - off - trunc(view) against trunc(x) - trunc(view) - off and trunc(x - view) - off.
  cObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  obj.m_rcBody = {330.2, 330.2, 345.2, 353.2};
  cSceneGame& scene = Scene();
  scene.m_ScrollX.m_dPos = scene.m_ScrollY.m_dPos = 320.5;
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_HitBox.nLeft, 2);  // trunc(330.2 - 8 - 320) = 2
  // Flying, screen-fixed and an X auto speed together select trunc(x - view) - off.
  obj.m_bFlying = 1;
  obj.m_bScreenFixed = 1;
  scene.m_ScrollX.m_dAutoSpeed = 1;
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_HitBox.nLeft, 1);  // trunc(9.7) - 8
  scene.m_ScrollX.m_bAtLimit = 1;    // held at its limit, the axis does not auto-scroll
  obj.UpdateScreenRect();
  EXPECT_EQ(obj.m_HitBox.nLeft, 2);  // 330 - 320 - 8
}

TEST_F(ObjTest, OnScreenEdges) {
  cSceneGame& scene = Scene();
  scene.m_ScrollX.m_dPos = 400;
  scene.m_ScrollY.m_dPos = 400;
  struct CASE {
    double left, top;
    int onScreen, ignoreX, ignoreY;
  };
  // Body 16 x 24.
  const CASE cases[] = {
      {385, 500, 1, 1, 1},    // right edge on the view's left edge
      {384.9, 500, 0, 1, 0},  // right edge left of the view
      {1039.9, 500, 1, 1, 1},
      {1040, 500, 0, 1, 0},  // left edge on view x + 640
      {500, 377, 1, 1, 1},   // bottom edge on the view's top edge
      {500, 376.9, 0, 0, 1},
      {500, 880, 0, 0, 1},   // top edge on view y + 480
      {2000, 2000, 0, 0, 0},
  };
  cObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  for (const CASE& c : cases) {
    // Right and bottom are inclusive, 15 and 23 past the corner. For example, 385 + 15 = 400 meets
    // the view's left edge and counts, while 384.9 + 15 = 399.9 falls short.
    obj.m_rcBody = {c.left, c.top, c.left + 15, c.top + 23};
    EXPECT_EQ(obj.IsOnScreen(), c.onScreen) << c.left << " " << c.top;
    // A 1 skips that axis, so (1, 0) tests Y alone: the 384.9 case, off only in X, still passes,
    // and with both axes skipped any body counts as on screen.
    EXPECT_EQ(obj.IsOnScreenAxes(1, 0), c.ignoreX) << c.left << " " << c.top;
    EXPECT_EQ(obj.IsOnScreenAxes(0, 1), c.ignoreY) << c.left << " " << c.top;
    EXPECT_EQ(obj.IsOnScreenAxes(1, 1), 1);
  }
}

// The map is the 30 x 15 stage plus a 320-dot margin all round. A right edge of 1599.9 is inside
// but 1600 is out, the stage test cuts at 1280 the same way, and a left edge of 319.9 passes the
// map test but fails the stage test.
TEST_F(ObjTest, AreaTests) {
  // 30 x 15 stage: map 0 ... 1599 x 0 ... 1119, stage 320 ... 1279 x 320 ... 799.
  struct CASE {
    DRECT body;
    int whole, stage;
  };
  const CASE cases[] = {
      {{0, 0, 15, 23}, 1, 0},          {{-0.5, 0, 15, 23}, 0, 0},      {{1584, 1096, 1599.9, 1119.9}, 1, 0},
      {{1584, 0, 1600, 23}, 0, 0},     {{320, 320, 335, 343}, 1, 1},   {{1264, 776, 1279.9, 799.9}, 1, 1},
      {{1264, 776, 1280, 799}, 1, 0},  {{319.9, 400, 335, 423}, 1, 0},
  };
  cObj obj;
  for (const CASE& c : cases) {
    obj.m_rcBody = c.body;
    EXPECT_EQ(obj.IsInArea(1), c.whole) << c.body.dLeft << " " << c.body.dTop;
    EXPECT_EQ(obj.IsInArea(0), c.stage) << c.body.dLeft << " " << c.body.dTop;
  }
}

// SetScale compares its two scale arguments, not a stored scale: passing 2 and 2 to an object
// still at its set-up size leaves width 20 and calls neither hook.
TEST_F(ObjTest, EqualScalesChangeNothingAndCallNoHook) {
  cHookedObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 6, 4, 20, 28, 32, 32, 0, 0, 0);
  PlaceBody(obj, 500, 500);
  obj.SetScale(2, 2, 1);
  EXPECT_EQ(obj.m_nBodyW, 20);
  EXPECT_EQ(obj.m_rcBody.dLeft, 500);
  EXPECT_EQ(obj.m_nOnScale, 0);
  EXPECT_EQ(obj.m_nAdjust, 0);
}

TEST_F(ObjTest, ScalingUpKeepsTheBodyCentred) {
  cHookedObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 6, 4, 20, 28, 32, 32, 0, 0, 0);
  PlaceBody(obj, 500, 500);
  // Going from scale 1 to 2 doubles the body, the offsets and the hit box, and moves the body's
  // left edge by half the growth. Width 20 becomes 40, so dLeft goes from 500 to 490 and the
  // centre stays at (500 + 519) / 2 = (490 + 529) / 2 = 509.5.
  obj.SetScale(2, 1, 0);
  EXPECT_EQ(obj.m_rcBody.dLeft, 490);
  EXPECT_EQ(obj.m_rcBody.dRight, 529);
  EXPECT_EQ(obj.m_nBodyW, 40);
  EXPECT_EQ(obj.m_nBodyH, 56);
  EXPECT_EQ(obj.m_HitBox.nOffsetX, 12);
  EXPECT_EQ(obj.m_HitBox.nOffsetY, 8);
  EXPECT_EQ(obj.m_HitBox.nWidth, 64);
  EXPECT_EQ(obj.m_HitBox.nHeight, 64);
  // The base width is untouched, so scaling back is computed from the set-up size.
  EXPECT_EQ(obj.m_HitBox.nBaseWidth, 32);
  EXPECT_EQ(obj.m_nOnScale, 1);
  EXPECT_EQ(obj.m_nAdjust, 1);
  // Scaling from 2 back to 1 restores the set-up body, 500 ... 519 with width 20.
  obj.SetScale(1, 2, 0);
  EXPECT_EQ(obj.m_rcBody.dLeft, 500);
  EXPECT_EQ(obj.m_nBodyW, 20);
}

TEST_F(ObjTest, FacingSign) {
  cObj obj;
  // A freshly constructed object gives -1; facing 2 gives +1.
  EXPECT_EQ(obj.GetFacingSign(), -1);
  obj.m_nFacing = 2;
  EXPECT_EQ(obj.GetFacingSign(), 1);
}

TEST_F(ObjTest, AssignCopiesTheBasePartAndThePatternDeeply) {
  const PATENTRY steps[] = {{3, 5, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cObj a;
  a.Setup(4, 1, 0, 2, 9, patterns, 0, 8, 8, 16, 24, 32, 32, 1, 0, 0);
  PlaceBody(a, 400, 400);
  cObj b;
  b.Assign(a);
  // This write goes to b's own step table: a still reads frame 3 below.
  b.m_Pattern.m_vPattern[0][0].nFrame = 30;
  EXPECT_EQ(b.m_nId, 4);
  EXPECT_EQ(b.m_rcBody.dRight, 415);
  // PlaceBody put the left edge at 400, and 400 / 32 = 12.5, so the left cell is 12. That value
  // reaching b shows Assign copies the derived cell fields as well as the rectangle.
  EXPECT_EQ(b.m_nCellLeft, 12);
  EXPECT_EQ(a.m_Pattern.m_vPattern[0][0].nFrame, 3);
}

}  // namespace
