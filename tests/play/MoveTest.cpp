// Axis bounds, moves, gravity, friction, unit conversions and jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "play/StepUnits.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

// Counts the OnMovedX and OnMovedY calls, so the clamp tests can check how often each clamp
// notifies.
class cCountingObj : public cObj {
 public:
  void OnMovedX() override { ++m_nMovedX; }
  void OnMovedY() override { ++m_nMovedY; }
  int m_nMovedX = 0;
  int m_nMovedY = 0;
};

// A 30 x 15 stage whose scroll range is narrowed to X 480 ... 992 and Y 384 ... 672.
class MoveTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    Scene().m_ScrollX.SetLimits(5, 20, 1, 1);
    Scene().m_ScrollY.SetLimits(2, 10, 1, 1);
    // These Setup arguments give a 16 x 24 body in 32-dot cells, which is why the checks expect
    // dRight = dLeft + 15, dBottom = dTop + 23 and cells as dots >> 5.
    m_Obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  }
  cCountingObj m_Obj;
};

// A clamp mode, the body's left or top edge before and after, and the code the clamp returns.
struct CLAMPCASE {
  int mode;
  double from, to;
  int result;
};

TEST_F(MoveTest, ClampXModesAndEdges) {
  ASSERT_EQ(Scene().m_ScrollX.m_nMin, 480);
  ASSERT_EQ(Scene().m_ScrollX.m_nMax, 992);
  const CLAMPCASE cases[] = {
      {CLAMP_SCROLL, 470, 480, 0},  {CLAMP_SCROLL, 980, 976, 0},  {CLAMP_SCROLL, 600, 600, 0},
      {CLAMP_STAGE, 300, 320, 0},   {CLAMP_STAGE, 1270, 1264, 0}, {CLAMP_STAGE, 470, 470, 1},
      {CLAMP_STAGE, 980, 980, 1},   {CLAMP_STAGE, 600, 600, 0},   {CLAMP_MAP, -3, 0, 3},
      {CLAMP_MAP, 1590, 1584, 3},   {CLAMP_MAP, 300, 300, 2},     {CLAMP_MAP, 1270, 1270, 2},
      {CLAMP_MAP, 470, 470, 1},     {CLAMP_MAP, 980, 980, 1},     {CLAMP_MAP, 600, 600, 0},
      {3, -3, -3, 0},               {-1, 2000, 2000, 0},
  };
  int calls = 0;
  // From the table: CLAMP_SCROLL pulls the body into the scroll range and returns 0. CLAMP_STAGE
  // pulls it to the stage edge (320 to 1280) and returns 1 for a body that is only past the scroll
  // range. CLAMP_MAP pulls back only past the map (0 to 1600) with code 3, and returns 2 past the
  // stage and 1 past the scroll range. Unknown modes change nothing.
  for (const CLAMPCASE& c : cases) {
    m_Obj.m_rcBody.dLeft = c.from;
    EXPECT_EQ(m_Obj.ClampX(c.mode), c.result) << c.mode << " " << c.from;
    EXPECT_EQ(m_Obj.m_rcBody.dLeft, c.to) << c.mode << " " << c.from;
    EXPECT_EQ(m_Obj.m_rcBody.dRight, c.to + 15);
    EXPECT_EQ(m_Obj.m_nCellLeft, static_cast<int>(c.to) >> 5);
    EXPECT_EQ(m_Obj.m_nCellRight, static_cast<int>(c.to + 15) >> 5);
    // Every ClampX call notifies once, whether or not it moved the body.
    EXPECT_EQ(m_Obj.m_nMovedX, ++calls);
  }
}

TEST_F(MoveTest, ClampYModesAndEdges) {
  const CLAMPCASE cases[] = {
      {CLAMP_SCROLL, 380, 384, 0}, {CLAMP_SCROLL, 660, 648, 0}, {CLAMP_SCROLL, 500, 500, 0},
      {CLAMP_STAGE, 300, 320, 0},  {CLAMP_STAGE, 790, 776, 0},  {CLAMP_STAGE, 380, 380, 1},
      {CLAMP_STAGE, 660, 660, 4},  {CLAMP_STAGE, 500, 500, 0},  {CLAMP_MAP, -3, 0, 3},
      {CLAMP_MAP, 1100, 1096, 6},  {CLAMP_MAP, 300, 300, 2},    {CLAMP_MAP, 790, 790, 5},
      {CLAMP_MAP, 380, 380, 1},    {CLAMP_MAP, 660, 660, 4},    {CLAMP_MAP, 500, 500, 0},
      {9, -40, -40, 0},
  };
  // Y returns the same codes as X at the top (1, 2, 3) and the codes 4, 5, 6 at the bottom: 660 is
  // past the scroll range (4), 790 past the stage (5), and 1100 past the map, which ends at 1096 +
  // 24 = 1120 (6).
  for (const CLAMPCASE& c : cases) {
    m_Obj.m_rcBody.dTop = c.from;
    EXPECT_EQ(m_Obj.ClampY(c.mode), c.result) << c.mode << " " << c.from;
    EXPECT_EQ(m_Obj.m_rcBody.dTop, c.to) << c.mode << " " << c.from;
    EXPECT_EQ(m_Obj.m_rcBody.dBottom, c.to + 23);
    EXPECT_EQ(m_Obj.m_nCellTop, static_cast<int>(c.to) >> 5);
    EXPECT_EQ(m_Obj.m_nCellBottom, static_cast<int>(c.to + 23) >> 5);
  }
  EXPECT_EQ(m_Obj.m_nMovedY, 16);
}

// A body 320 or more dots tall is left in place. At 319 dots it is pushed back: 900 becomes 801,
// so its last dot 801 + 318 = 1119 is the map's last dot.
TEST_F(MoveTest, ABodyAsTallAsTheMarginIsNeverPushedBack) {
  struct CASE {
    int height;
    double from, to;
    int result;
  };
  const CASE cases[] = {{320, -3, -3, 0}, {320, 900, 900, 0}, {400, -50, -50, 0},
                        {319, -3, 0, 3},  {319, 900, 801, 6}};
  for (const CASE& c : cases) {
    m_Obj.m_nBodyH = c.height;
    m_Obj.m_rcBody.dTop = c.from;
    EXPECT_EQ(m_Obj.ClampY(CLAMP_MAP), c.result) << c.height << " " << c.from;
    EXPECT_EQ(m_Obj.m_rcBody.dTop, c.to) << c.height << " " << c.from;
  }
}

// A move is capped at m_dSpeedCap and the capped value is written back into the speed: 10 moves 6
// dots and leaves 6, and -10 leaves -6. Speeds below the cap, such as 2.5, pass unchanged.
TEST_F(MoveTest, MovesAreCappedAndTheCapIsKept) {
  ASSERT_EQ(Scene().m_dSpeedCap, 6);
  PlaceBody(m_Obj, 600, 500);
  m_Obj.m_dSpeedX = 10;
  EXPECT_EQ(m_Obj.MoveByX(CLAMP_MAP), 0);
  EXPECT_EQ(m_Obj.m_rcBody.dLeft, 606);
  EXPECT_EQ(m_Obj.m_dSpeedX, 6);
  m_Obj.m_dSpeedX = -10;
  m_Obj.MoveByX(CLAMP_MAP);
  EXPECT_EQ(m_Obj.m_rcBody.dLeft, 600);
  EXPECT_EQ(m_Obj.m_dSpeedX, -6);
  m_Obj.m_dSpeedY = 200;
  EXPECT_EQ(m_Obj.MoveByY(CLAMP_STAGE), 0);
  EXPECT_EQ(m_Obj.m_rcBody.dTop, 506);
  m_Obj.m_dSpeedY = 2.5;
  EXPECT_EQ(m_Obj.MoveByY(CLAMP_MAP), 0);
  EXPECT_EQ(m_Obj.m_rcBody.dTop, 508.5);
}

// The third MakeStage argument is the hit level. Level 14 uses 4 sub-steps with a cap of 15 per
// step, so 4 * 15 = 60 dots per frame; level 4 caps at 6.
TEST_F(MoveTest, FastHitLevelsCapAtSixtyDotsPerFrame) {
  MakeStage(30, 15, 14);
  EXPECT_EQ(Scene().m_nSubSteps, 4);
  EXPECT_EQ(Scene().m_dSpeedCap, 15);
  MakeStage(30, 15, 4);
  EXPECT_EQ(Scene().m_dSpeedCap, 6);
  EXPECT_DOUBLE_EQ(Scene().m_dGravity, 0.4 / 16);
}

// Friction 0.5 moves the speed toward zero and stops at zero rather than crossing it, so 0.3 and
// -0.3 both become 0, never negative zero. Friction that is turned off leaves 2 as 2.
TEST_F(MoveTest, FrictionNeverFlipsTheSign) {
  m_Obj.m_dFriction = 0.5;
  struct CASE {
    double from, to;
    int enabled;
  };
  const CASE cases[] = {{2, 1.5, 1}, {0.3, 0, 1}, {0.5, 0, 1}, {-0.3, 0, 1}, {-2, -1.5, 1}, {0, 0, 1}, {2, 2, 0}};
  for (const CASE& c : cases) {
    double v = c.from;
    m_Obj.ApplyFriction(v, c.enabled);
    EXPECT_EQ(v, c.to) << c.from;
    EXPECT_FALSE(std::signbit(v) && v == 0) << c.from;
  }
}

// The plain object gains 0.4, and after SetFlyMode(1) it gains nothing more. A chara gets no
// gravity while riding, while m_bNoGravity is set, or while an upward impact (negative m_dImpactY)
// acts on it.
TEST_F(MoveTest, GravityForWalkersOnly) {
  m_Obj.ApplyGravity();
  EXPECT_DOUBLE_EQ(m_Obj.m_dSpeedY, 0.4);
  m_Obj.SetFlyMode(1);
  m_Obj.ApplyGravity();
  EXPECT_DOUBLE_EQ(m_Obj.m_dSpeedY, 0.4);
  cNpc& chara = AddChara(NpcParam(), 600, 500);
  struct CASE {
    int riding, noGravity;
    double impactY;
    bool falls;
  };
  const CASE cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, -0.5, false}, {0, 0, 0.5, true}};
  for (const CASE& c : cases) {
    chara.m_dSpeedY = 0;
    chara.m_bRiding = c.riding;
    chara.m_bNoGravity = c.noGravity;
    chara.m_dImpactY = c.impactY;
    chara.ApplyGravity();
    EXPECT_EQ(chara.m_dSpeedY != 0, c.falls) << c.riding << c.noGravity << c.impactY;
  }
}

// HblToDot reads a signed byte of 16-dot half blocks, so 3 is 48 and 255 is -1, giving -16.
// CentiToStep reads a signed 16-bit count of hundredths, so 65535 is -0.01, and at hit level 2 it
// divides by 4.
TEST_F(MoveTest, UnitConversions) {
  MakeStage(30, 15, 2);
  EXPECT_EQ(cChara::HblToDot(3), 48);
  EXPECT_EQ(cChara::HblToDot(255), -16);
  EXPECT_DOUBLE_EQ(CentiToStep(10), 10 * 0.01 / 4);
  EXPECT_DOUBLE_EQ(CentiToStep(65535), -0.01 / 4);
  EXPECT_DOUBLE_EQ(PerSecondToStep(120), 1);
}

TEST_F(MoveTest, JumpSpeedsStepsAndTimes) {
  struct CASE {
    int hitLevel;
    double gravity;
    int hbl, steps, time;
  };
  const CASE cases[] = {{1, 0.4, 4, 19, 4}, {2, 0.4, 4, 38, 4}, {2, 0.4, 0, 3, 1}, {1, 0.4, 1, 10, 2},
                        {3, 0.5, 2, 37, 3}};
  for (const CASE& c : cases) {
    MakeStage(30, 15, c.hitLevel, c.gravity);
    cNpc& chara = AddChara(NpcParam(), 600, 500);
    const double g = Scene().m_dGravity;
    const double v = chara.GetJumpSpeedHbl(c.hbl);
    // The expected speed is the negative root of v * v + g * v = 2 * g * h with h = hbl * 16 dots,
    // which is v = (-g - sqrt(g * (g + 8h))) / 2.
    EXPECT_DOUBLE_EQ(v, (-g - std::sqrt(g * (g + 8 * c.hbl * 16))) * 0.5);
    EXPECT_EQ(chara.GetJumpSteps(v), c.steps) << c.hitLevel << " " << c.hbl;
    EXPECT_EQ(chara.GetJumpTime(c.hbl), c.time) << c.hitLevel << " " << c.hbl;
  }
}

TEST_F(MoveTest, ImpossibleJumpsStayFinite) {
  cNpc& chara = AddChara(NpcParam(), 600, 500);
  // A negative height (a spring of signed half blocks) rises nothing beyond the first step.
  EXPECT_DOUBLE_EQ(chara.GetJumpSpeedHbl(0xF0), -0.2);
  EXPECT_EQ(chara.GetJumpTime(0xF0), 1);
  // With zero gravity the jump speed is 0, and GetJumpSteps gives the frame's sub-steps. Negative
  // gravity still gives a finite speed and one step.
  MakeStage(30, 15, 2, 0.0);
  EXPECT_EQ(chara.GetJumpSpeed(64), 0.0);
  EXPECT_EQ(chara.GetJumpSteps(-3), 2);  // no gravity: the sub-steps of one frame
  MakeStage(30, 15, 1, -0.4);
  EXPECT_TRUE(std::isfinite(chara.GetJumpSpeed(64)));
  EXPECT_EQ(chara.GetJumpSteps(-3), 1);
}

TEST_F(MoveTest, PlayerJumpDampingIsAnOlderProjectsRule) {
  cCharaParam param = NpcParam();
  param.m_byControl = CONTROL_PLAYER;
  cHero& hero = MakeHero(param, 400, 500);
  cNpc& chara = AddChara(NpcParam(), 600, 500);
  const double plain = chara.GetJumpSpeed(64);
  EXPECT_EQ(hero.GetJumpSpeed(64), plain);
  sysProject.m_bCompat845c = 1;
  // Only the hero's jump is damped, and only while sysProject.m_bCompat845c is set: the factor is
  // 0.99 - 0.4 * 0.025 = 0.98. The computer chara keeps the plain speed.
  EXPECT_DOUBLE_EQ(hero.GetJumpSpeed(64), plain * (0.99 - 0.4 * 0.025));
  EXPECT_EQ(chara.GetJumpSpeed(64), plain);
}

TEST_F(MoveTest, BlockPlacementPutsTheGraphicOnTheCell) {
  cNpc& chara = AddChara(NpcParam(), 600, 500);
  chara.SetBlockPos(3, 4, 1);
  // Cell (3, 4) is expected at (3 + 10) * 32 dots plus the graphic offset 8, with an extra half
  // dot on the left edge.
  EXPECT_EQ(chara.m_rcBody.dLeft, (3 + 10) * 32 + 8 + 0.5);
  EXPECT_EQ(chara.m_rcBody.dTop, (4 + 10) * 32 + 8);
  // At scale 2 the body stays centred and the graphic's bottom stays on the cell's bottom.
  chara.m_Param.m_byScale = 2;
  chara.SetScale(2, 1, 1);
  chara.SetBlockPos(3, 4, 1);
  EXPECT_EQ(chara.m_rcBody.dLeft, (3 + 10) * 32 + 8 + 0.5 - 8);
  EXPECT_EQ(chara.m_rcBody.dTop, (4 + 10) * 32 + 8 - 32 + 8);
}

}  // namespace
