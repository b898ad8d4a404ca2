// Block hits, landing and bumping, touch records, crushes, riding and the screen-out and range
// tests.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "project/SystemData.h"
#include "stagedata/ScreenOutArea.h"

using namespace play_fixture;

namespace {

class BlockHitTest : public cPlayTest {};

TEST_F(BlockHitTest, PassGroupsAndFailingConditionsNeverStop) {
  // The chara, of group 2, stands in cell (4, 4), counted with the 10-cell offset that these
  // positions carry.
  cNpc& chara = AddChara(NpcParam(2), (10 + 4) * 32 + 4, (10 + 4) * 32 + 4);
  cBlockCell& cell = PutBlock(4, 4, 2);
  EXPECT_EQ(chara.HitsBlockAtCorners(), 1);
  cell.m_byPassGroup = 2;
  EXPECT_EQ(cell.GetHitType(2), 0);
  EXPECT_EQ(cell.GetHitType(1), 2);
  // Pass group 2 clears the hit for group 2 only; group 1 still gets type 2, and the group-2 chara
  // no longer hits.
  EXPECT_EQ(chara.HitsBlockAtCorners(), 0);
  // Pass group 255 lets the hit count for every group again, so that only the failing condition
  // stops it.
  cell.m_byPassGroup = 255;
  cCondition never;
  never.m_byKind = COND_STAGE_VAR;
  never.m_nValue = 1;
  cell.m_vCondition = {never};
  EXPECT_EQ(chara.HitsBlockAtCorners(), 0);
  cell.m_byHitType = 0;
  cell.m_vCondition.clear();
  EXPECT_EQ(chara.HitsBlockAtCorners(), 0);  // hit type 0: no hit
}

TEST_F(BlockHitTest, OnlyTheCornersAreTested) {
  cObj wide;
  wide.Setup(1, 1, 0, 1, 1, nullptr, 0, 0, 0, 80, 24, 96, 32, 0, 0, 0);
  // The body spans three columns, so the block in the middle column 4 touches no corner and is not
  // seen.
  PlaceBody(wide, (10 + 3) * 32 + 4, (10 + 4) * 32 + 4);  // columns 3, 4, 5 of row 4
  PutBlock(4, 4);
  EXPECT_EQ(wide.HitsBlockAtCorners(), 0);
  PutBlock(5, 4);
  EXPECT_EQ(wide.HitsBlockAtCorners(), 1);
  struct CASE {
    int col, row;
  };
  for (const CASE& c : {CASE{3, 4}, CASE{5, 4}, CASE{3, 5}, CASE{5, 5}}) {
    for (int col = 3; col <= 5; ++col)
      for (int row = 4; row <= 5; ++row) Cell(col, row).m_byHitType = 0;
    // Moving the top down makes the body span rows 4 and 5. Each round clears the six cells and
    // puts one block under a single corner, which alone must register.
    wide.m_rcBody.dTop = (10 + 4) * 32 + 20;  // rows 4 and 5
    wide.ClampY(CLAMP_MAP);
    PutBlock(c.col, c.row);
    EXPECT_EQ(wide.HitsBlockAtCorners(), 1) << c.col << " " << c.row;
  }
}

TEST_F(BlockHitTest, CellsOutsideTheMapAreEmpty) {
  cObj tall;
  tall.Setup(1, 1, 0, 1, 1, nullptr, 0, 0, 0, 16, 400, 32, 400, 0, 0, 0);
  tall.m_rcBody = {100, -200, 115, 199};
  // The first body reaches above the map (cell top below 0), and the body after it reaches below
  // the map (cell bottom at or past the pitch). Corners outside the map read as empty cells, and
  // the lookups there return nothing, without a fatal error.
  tall.ClampY(CLAMP_MAP);
  ASSERT_LT(tall.m_nCellTop, 0);
  tall.m_rcBody = {100, 900, 115, 1299};
  tall.ClampY(CLAMP_MAP);
  ASSERT_GE(tall.m_nCellBottom, Scene().m_ScrollY.m_nPitch);
  EXPECT_EQ(tall.HitsBlockAtCorners(), 0);
  tall.m_rcBody.dTop = -200;
  tall.ClampY(CLAMP_MAP);
  EXPECT_EQ(tall.HitsBlockAtCorners(), 0);
  EXPECT_EQ(Scene().FindBlockCell(-1, 0), nullptr);
  EXPECT_EQ(Scene().FindBlockCell(0, 35), nullptr);
  EXPECT_EQ(Scene().GetCellHitType(0, -1, 0), 0);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(BlockHitTest, LandingPutsTheFeetOnTheCellAbove) {
  cNpc& chara = AddChara(NpcParam(), 500, 95 - 23);
  ASSERT_EQ(chara.m_rcBody.dBottom, 95.0);
  chara.m_dSpeedY = 3;
  chara.m_dInertiaY = 1;
  chara.m_dTouchSpeedBottom = 2;
  chara.m_bAirborne = chara.m_bJumping = chara.m_bJumpRise = chara.m_bJumpLock = chara.m_bFallLock = 1;
  chara.m_bImpacted = 1;
  chara.LandOnBlock();
  chara.ClampY(CLAMP_MAP);
  // The bottom at 95 lies in the cell 64 ... 95, so landing puts it at 63, and the top follows at
  // 40 for a 24-dot body. Landing also clears the speeds, the touch speed and every jump and fall
  // flag.
  EXPECT_EQ(chara.m_rcBody.dBottom, 63.0);
  EXPECT_EQ(chara.m_rcBody.dTop, 40.0);
  EXPECT_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(chara.m_dInertiaY, 0);
  EXPECT_EQ(chara.m_dTouchSpeedBottom, 0);
  EXPECT_EQ(chara.m_bTouchBottom, 1);
  for (int flag : {chara.m_bAirborne, chara.m_bJumping, chara.m_bJumpRise, chara.m_bJumpLock, chara.m_bFallLock,
                   chara.m_bImpacted})
    EXPECT_EQ(flag, 0);
  // A player's chara keeps its jump lock until its own jump code frees it.
  cCharaParam player = NpcParam();
  player.m_byControl = CONTROL_PLAYER;
  cHero& hero = MakeHero(player, 500, 500.5);
  hero.m_bJumpLock = 1;
  // The hero's bottom at 523.5 lies 11 dots into its cell, so landing lifts it by 12 and keeps the
  // .5.
  hero.LandOnBlock();
  EXPECT_EQ(hero.m_bJumpLock, 1);
  EXPECT_EQ(hero.m_rcBody.dTop, 500.5 - 12);  // bottom 523.5: 523 & 31 = 11
}

TEST_F(BlockHitTest, ACeilingStopsTheRise) {
  cNpc& chara = AddChara(NpcParam(), 500, 100.5);
  chara.m_dSpeedY = -3;
  chara.m_dImpactY = -2;
  chara.m_dPrevImpactY = -2;
  chara.HitCeiling();
  // A top at 100.5 in the cell 96 ... 127 is pushed to 128.5, and the y speed and both impacts are
  // cleared.
  EXPECT_EQ(chara.m_rcBody.dTop, 128.5);
  EXPECT_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(chara.m_dImpactY, 0);
  EXPECT_EQ(chara.m_dPrevImpactY, 0);
  for (int flag : {chara.m_bJumping, chara.m_bJumpRise, chara.m_bTouchTop, chara.m_bJumpLock}) EXPECT_EQ(flag, 1);
  sysProject.m_bCompat781 = 1;  // an older project keeps the rising impact
  chara.m_dImpactY = -2;
  chara.HitCeiling();
  EXPECT_EQ(chara.m_dImpactY, -2);
  // No block is put here, and the call still moves the top from 128.5 out of the cell 128 ... 159
  // to 160.5.
  EXPECT_EQ(chara.m_rcBody.dTop, 160.5);
}

TEST_F(BlockHitTest, Crushes) {
  struct CASE {
    int touchA, touchB;
    double speedA, speedB;
    int crushed;
  };
  const CASE cases[] = {
      {1, 1, -1, 1, 0},    // moving apart
      {1, 1, 1, 0, 1},     // pushed against a standing one
      {1, 1, 0, -1, 1},
      {1, 1, 0, 0, 0},     // both standing
      {1, 1, 1, 2, 0},     // the far one moves away faster
      {1, 1, 2, 2, 1},
      {1, 0, 1, 0, 0},     // one side only
      {0, 1, 1, 0, 0},
      {1, 1, 1e-9, 0, 0},  // within 1e-8 of standing
      {1, 1, 0, -2e-8, 1},
  };
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  for (const CASE& c : cases) {
    // Each case sets the left and top alike and the right and bottom alike, so one table checks
    // the x and y crush tests together.
    chara.m_bTouchLeft = chara.m_bTouchTop = c.touchA;
    chara.m_bTouchRight = chara.m_bTouchBottom = c.touchB;
    chara.m_dTouchSpeedLeft = chara.m_dTouchSpeedTop = c.speedA;
    chara.m_dTouchSpeedRight = chara.m_dTouchSpeedBottom = c.speedB;
    EXPECT_EQ(chara.IsCrushedX(), c.crushed) << c.speedA << " " << c.speedB;
    EXPECT_EQ(chara.IsCrushedY(), c.crushed) << c.speedA << " " << c.speedB;
  }
  // Resetting clears the touch flags and the touch speeds.
  chara.ResetContacts();
  EXPECT_EQ(chara.m_bTouchLeft + chara.m_bTouchRight + chara.m_bTouchTop + chara.m_bTouchBottom, 0);
  EXPECT_EQ(chara.m_dTouchSpeedLeft, 0);
}

TEST_F(BlockHitTest, TouchRecordsTakeTheTouchersSpeed) {
  cNpc& chara = AddChara(NpcParam(), 500, 500);
  cNpc& other = AddChara(NpcParam(), 520, 500);
  other.m_dSpeedX = -1.5;
  other.m_dSpeedY = 2.5;
  chara.SetTouchRight(other);
  chara.SetTouchBottom(other);
  EXPECT_EQ(chara.m_bTouchRight, 1);
  // A touch on the right records the toucher's x speed, and a touch on the bottom its y speed.
  EXPECT_EQ(chara.m_dTouchSpeedRight, -1.5);
  EXPECT_EQ(chara.m_dTouchSpeedBottom, 2.5);
  sysProject.m_bCompat912 = 1;  // earlier contact rules record no speed
  chara.SetTouchLeft(other);
  chara.SetTouchTop(other);
  EXPECT_EQ(chara.m_bTouchLeft, 1);
  EXPECT_EQ(chara.m_bTouchTop, 1);
  EXPECT_EQ(chara.m_dTouchSpeedLeft, 0);
  EXPECT_EQ(chara.m_dTouchSpeedTop, 0);
}

TEST_F(BlockHitTest, StandingRidingAndSavedPositions) {
  cNpc& chara = AddChara(NpcParam(2), 500, 500);
  // With no foot cell the chara does not stand. A block cell makes it stand, a pass group that
  // matches its group 2 stops that, and riding makes it stand again, whatever the cell.
  EXPECT_EQ(chara.IsStandingOnBlock(), 0);
  cBlockCell& cell = PutBlock(3, 3);
  chara.m_pFootCell = &cell;
  EXPECT_EQ(chara.IsStandingOnBlock(), 1);
  cell.m_byPassGroup = 2;
  EXPECT_EQ(chara.IsStandingOnBlock(), 0);
  chara.m_bRiding = 1;
  EXPECT_EQ(chara.IsStandingOnBlock(), 1);
  chara.m_dSpeedY = 2;
  chara.m_dImpactY = 1;
  // With an impact of 1 and an argument of 0, ending the ride keeps the y speed and leaves the
  // left-ride flag at 0. With an impact of 0 and an argument of 1, it clears the speed and sets
  // the flag.
  chara.EndRide(0);
  EXPECT_EQ(chara.m_bRiding, 0);
  EXPECT_EQ(chara.m_dSpeedY, 2);
  EXPECT_EQ(chara.m_bLeftRide, 0);
  chara.m_dImpactY = 0;
  chara.EndRide(1);
  EXPECT_EQ(chara.m_dSpeedY, 0);
  EXPECT_EQ(chara.m_bLeftRide, 1);
  chara.SavePosition();
  PlaceBody(chara, 700, 600);
  chara.RestorePosition();
  EXPECT_EQ(chara.m_rcBody.dLeft, 500);
  // Restoring brings back the saved position: a left of 500 and a bottom of 523 for the body
  // placed at y 500.
  EXPECT_EQ(chara.m_rcBody.dBottom, 523);
}

TEST_F(BlockHitTest, ScreenOutAreas) {
  // View at (320, 320).
  struct CASE {
    int side;  // 0 left, 1 right, 2 top, 3 bottom; -1 none enabled
    int margin;
    double left, top;
    int out;
  };
  const CASE cases[] = {
      {0, 2, 256 - 15, 500, 1},     {0, 2, 256.5 - 15, 500, 0}, {1, 1, 992, 500, 1},  {1, 1, 991.9, 500, 0},
      {3, 0, 500, 800, 1},          {3, 0, 500, 799.5, 0},      {2, 3, 500, 224 - 23, 1}, {2, 3, 500, 201.5, 0},
      {-1, 0, 0, 500, 1},           {-1, 0, 1584, 500, 1},      {-1, 0, 500, 1096, 1}, {-1, 0, 100, 100, 0},
  };
  cObj obj;
  obj.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  for (const CASE& c : cases) {
    cScreenOutArea area;
    // The margins fit cells of 32 dots past the view (320 ... 959 by 320 ... 799). With a left
    // margin of 2, a right edge at 256 is out and one at 256.5 is not. With a right margin of 1, a
    // left edge at 992 is out. With a top margin of 3, a bottom at 224 is out and one at 224.5 is
    // not.
    area.Set(c.side == 0, c.side == 1, c.side == 2, c.side == 3, c.margin, c.margin, c.margin, c.margin);
    PlaceBody(obj, c.left, c.top);
    obj.m_bOnScreen = 0;
    EXPECT_EQ(obj.IsOutOfArea(area), c.out) << c.side << " " << c.left << " " << c.top;
    obj.m_bOnScreen = 1;
    // A body marked on screen is never out of the area, whatever the case.
    EXPECT_EQ(obj.IsOutOfArea(area), 0);
  }
}

TEST_F(BlockHitTest, RangeAxes) {
  cObj self;
  cObj other;
  other.Setup(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 16, 24, 32, 32, 0, 0, 0);
  PlaceBody(other, 500, 500);
  struct CASE {
    int back, front, whole, lo, hi, margin, heightRule, strict, result;
  };
  // pos 100, size 20: centre 110.
  const CASE cases[] = {
      {10, 5, 0, 120, 130, 2, 0, 1, 1},  {10, 5, 0, 120, 130, 6, 0, 1, 0},  {0, 0, 0, 100, 110, 0, 0, 1, 1},
      {0, 0, 0, 111, 120, 0, 0, 1, 0},   {0, 0, 1, 115, 130, 0, 0, 1, 1},   {0, 7, 0, 50, 60, 0, 0, 1, 0},
      // The height rule drops the margin of the first comparison for a body short against its graphic.
      {10, 15, 0, 80, 95, 8, 1, 1, 0},   {10, 15, 0, 80, 95, 8, 1, 0, 1},   {10, 15, 0, 80, 95, 7, 1, 0, 0},
      {10, 15, 0, 80, 95, 8, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    // The strict rule is the one used with the compatibility option off.
    sysProject.m_bCompat733 = c.strict ? 0 : 1;
    // The body at 100 with size 20 has its centre at 110. With no back or front reach only that
    // centre counts: lo 100 to hi 110 holds it, and lo 111 does not. The whole flag takes the full
    // span 100 ... 119, which meets lo 115. The pairs with margin 2 against 6, and 8 against 7,
    // mark where the reach ends.
    EXPECT_EQ(self.TestRangeAxis(100, 20, c.lo, c.hi, c.margin, c.back, c.front, c.whole, c.heightRule, &other),
              c.result)
        << c.back << " " << c.front << " " << c.lo << " " << c.margin << " " << c.heightRule << c.strict;
  }
}

}  // namespace
