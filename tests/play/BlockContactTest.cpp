// Block contact: walls, floors, ceilings and deadly blocks, with the project's contact options.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/Npc.h"
#include "project/SystemData.h"

namespace {

using namespace play_fixture;

// Stage dots to map dots.
constexpr double kOrigin = kMapMarginDots;

class BlockContactTest : public cPlayTest {
 protected:
  // A computer chara whose body's top-left corner is at (dX, dY) in stage dots.
  cNpc& Walker(double dX, double dY, int nControl = CONTROL_COMPUTER) {
    cCharaParam param = NpcParam();
    param.m_byControl = static_cast<std::uint8_t>(nControl);
    // The scale sets how many edge samples a body gets; the edge tests near the end change it
    // through m_Param.
    param.m_byScale = 1;
    cNpc& chara = AddChara(param, kOrigin + dX, kOrigin + dY);
    return chara;
  }
  cSceneGame& scene() { return Scene(); }
};

// The block at column 2 covers x 64 ... 95. The body's left edge at 70.4 goes to 96.4, the first
// dot past the cell, and keeps its fraction of .4. Its right edge moves by the same amount and its
// x inertia is cleared.
TEST_F(BlockContactTest, LeftWallPutsTheBodyOnTheCellBoundaryKeepingTheFraction) {
  PutBlock(2, 3);
  cNpc& chara = Walker(70.4, 3 * 32 + 4);
  chara.m_dSpeedX = -1.0;
  chara.m_dInertiaX = -0.5;
  EXPECT_EQ(scene().BlockContactX(chara), 0);
  EXPECT_DOUBLE_EQ(chara.m_rcBody.dLeft - kOrigin, 96.4);
  EXPECT_DOUBLE_EQ(chara.m_rcBody.dRight - kOrigin, 96.4 + kBodyW - 1);
  EXPECT_EQ(chara.m_bTouchLeft, 1);
  EXPECT_EQ(chara.m_nBlockSide, 0);
  EXPECT_EQ(chara.m_dInertiaX, 0.0);
}

TEST_F(BlockContactTest, RightWallStepsOutByTenthsUnlessContactIsLegacy) {
  for (int legacy = 0; legacy < 2; ++legacy) {
    SCOPED_TRACE(legacy);
    // The legacy project setting is switched in each round, and the stage is rebuilt so that each
    // round starts from an empty map.
    sysProject.m_bCompat912 = legacy;
    MakeStage(30, 15);
    PutBlock(4, 3);
    cNpc& chara = Walker(130.6 - (kBodyW - 1), 3 * 32 + 4);
    chara.m_dSpeedX = 1.0;
    EXPECT_EQ(scene().BlockContactX(chara), 0);
    const double right = chara.m_rcBody.dRight - kOrigin;
    if (legacy) {
      // Legacy contact puts the right edge at 127.6: one dot before the wall's cell at 128,
      // keeping the fraction of .6.
      EXPECT_DOUBLE_EQ(right, 127.6);
    } else {
      // Two dots back to 128.6, then tenths until the right edge leaves the wall's cell.
      EXPECT_LT(right, 128.0);
      EXPECT_GT(right, 127.85);
    }
    EXPECT_EQ(chara.m_bTouchRight, 1);
    EXPECT_EQ(chara.m_nBlockSide, 1);
  }
}

TEST_F(BlockContactTest, TenthStepsStopAfterFifteen) {
  // A wall two cells thick: fifteen tenths do not get the body out.
  PutBlock(4, 3);
  PutBlock(3, 3);
  cNpc& chara = Walker(130.6 - (kBodyW - 1), 3 * 32 + 4);
  scene().HitBlockRight(chara);
  // The wall covers x 96 ... 159. After the two dots back to 128.6, fifteen tenths end at 127.1,
  // which still lies in column 3 (96 ... 127), and the stepping stops there.
  EXPECT_NEAR(chara.m_rcBody.dRight - kOrigin, 128.6 - 1.5, 1e-9);
}

TEST_F(BlockContactTest, DeadlyBlockKillsThePlayersCharaAndCarriesAComputerOne) {
  for (int control = 0; control < 2; ++control) {
    SCOPED_TRACE(control);
    MakeStage(30, 15);
    // Hit type 2 is the deadly block. The player's chara gets the answer 2, while the computer's
    // chara lands on it like a floor, with its bottom at 159, just above the cell's top at 160.
    PutBlock(2, 5, 2);
    cNpc& chara = Walker(2 * 32 + 8, 5 * 32 - kBodyH + 3, control);
    chara.m_dSpeedY = 2.0;
    const int answer = scene().BlockContactY(chara);
    if (control == CONTROL_PLAYER) {
      EXPECT_EQ(answer, 2);
    } else {
      EXPECT_EQ(answer, 0);
      EXPECT_EQ(chara.m_bTouchBottom, 1);
      EXPECT_EQ(chara.m_dSpeedY, 0.0);
      EXPECT_DOUBLE_EQ(chara.m_rcBody.dBottom - kOrigin, 5 * 32 - 1);
      EXPECT_EQ(chara.m_pFootCell, &Cell(2, 5));
    }
    // Clearing the charas and group lists between rounds leaves the next round's walker alone on
    // the stage.
    scene().m_World.m_lstChara.clear();
    for (auto& list : scene().m_vCharaByGroup) list.clear();
  }
}

TEST_F(BlockContactTest, NoLandingWhileRisingWithoutTheOption) {
  for (int option = 0; option < 2; ++option) {
    SCOPED_TRACE(option);
    // The rising chara gets no stop either way (the answer is 0). The option decides only whether
    // it still records touching the floor.
    sysProject.m_bCompat677 = option;
    MakeStage(30, 15);
    PutBlock(2, 5);
    cNpc& chara = Walker(2 * 32 + 8, 5 * 32 - kBodyH + 3);
    chara.m_dSpeedY = -2.0;
    EXPECT_EQ(scene().HitBlockBottom(chara), 0);
    EXPECT_EQ(chara.m_bTouchBottom, option);
    scene().m_World.m_lstChara.clear();
    for (auto& list : scene().m_vCharaByGroup) list.clear();
  }
}

TEST_F(BlockContactTest, CeilingStopsARisingChara) {
  PutBlock(2, 4);
  cNpc& chara = Walker(2 * 32 + 8, 5 * 32 - 3);
  chara.m_dSpeedY = -3.0;
  EXPECT_EQ(scene().BlockContactY(chara), 0);
  EXPECT_EQ(chara.m_bTouchTop, 1);
  // The block in row 4 covers y 128 ... 159, so a top at 157 is pushed down to 160.
  EXPECT_DOUBLE_EQ(chara.m_rcBody.dTop - kOrigin, 5 * 32);
}

TEST_F(BlockContactTest, AirborneAfterEightFramesWithoutGround) {
  MakeStage(30, 15, 2);
  cNpc& chara = Walker(64, 64);
  chara.m_bAirborne = 0;
  // Fifteen calls without ground leave the walker grounded. The sixteenth sets it airborne and
  // puts 16 into its fall lock.
  for (int i = 1; i < 16; ++i) scene().HitBlockBottom(chara);
  EXPECT_EQ(chara.m_bAirborne, 0);
  scene().HitBlockBottom(chara);
  EXPECT_EQ(chara.m_bAirborne, 1);
  EXPECT_EQ(chara.m_bFallLock, 16);
}

TEST_F(BlockContactTest, FlyersThatPassBlocksHaveNoContact) {
  PutBlock(2, 3);
  cNpc& chara = Walker(70.4, 3 * 32 + 4);
  chara.SetFlyMode(1);
  // In fly mode 1 the body passes the block: no contact, and its left edge stays at 70.4. Fly mode
  // 3 gets the answer 2 from the same block.
  EXPECT_EQ(scene().BlockContactX(chara), 0);
  EXPECT_DOUBLE_EQ(chara.m_rcBody.dLeft - kOrigin, 70.4);
  chara.SetFlyMode(3);
  EXPECT_EQ(scene().BlockContactX(chara), 2);
}

TEST_F(BlockContactTest, EdgeSamplesFollowTheScale) {
  cNpc& chara = Walker(64, 64);
  chara.m_nBaseBodyH = 24;
  PutBlock(2, 2, 1);
  // With a body height of 24 and scale 3, the samples fall at y 64, 87, 110 and 133. The first two
  // are in the type-1 cell, the third is in the empty row 3, and the answer is the cell of the
  // sample at 133 in the type-2 cell.
  PutBlock(2, 4, 2);  // y 128-159: the fourth sample of scale 3 lies at 64 + 69 = 133
  const int x = static_cast<int>(kOrigin) + 70;
  const int y = static_cast<int>(kOrigin) + 64;
  chara.m_Param.m_byScale = 3;
  EXPECT_EQ(scene().FindEdgeCell(chara, x, y, x, y + 100), scene().CellIndex(x, y + 69));
  chara.m_Param.m_byScale = 0;
  // Scale 0 gives the cell of the first point, and scale 0xFF gives 0.
  EXPECT_EQ(scene().FindEdgeCell(chara, x, y, x, y + 100), scene().CellIndex(x, y));
  chara.m_Param.m_byScale = 0xFF;
  EXPECT_EQ(scene().FindEdgeCell(chara, x, y, x, y + 100), 0);
  // A pair that is no edge.
  chara.m_Param.m_byScale = 1;
  EXPECT_EQ(scene().FindEdgeCell(chara, x, y, x + 1, y + 1), 0);
}

TEST_F(BlockContactTest, HorizontalEdgePrefersTheMiddleAmongEquals) {
  cNpc& chara = Walker(64, 64);
  chara.m_nBaseBodyW = 20;
  chara.m_Param.m_byScale = 2;  // samples at x1, x1 + 19, x1 + 38
  const int y = static_cast<int>(kOrigin) + 64;
  const int x1 = static_cast<int>(kOrigin) + 40;
  PutBlock(1, 2);
  // The block in column 3 starts at x 96, past the last sample at 78, so it takes no part.
  PutBlock(3, 2);
  // Samples at 40 (cell 1), 59 (cell 1), 78 (cell 2, empty); middle 59.
  EXPECT_EQ(scene().FindEdgeCell(chara, x1, y, x1 + 38, y), scene().CellIndex(x1 + 19, y));
}

TEST_F(BlockContactTest, FootCellWithOneSampleTakesTheCentre) {
  cNpc& chara = Walker(64, 5 * 32 - kBodyH);
  chara.m_Param.m_byScale = 0xFF;  // -1: one sample
  PutBlock(2, 4);
  const int left = static_cast<int>(chara.m_rcBody.dLeft);
  const int right = static_cast<int>(chara.m_rcBody.dRight);
  const int bottom = static_cast<int>(chara.m_rcBody.dBottom);
  // With a single sample, the foot cell is read under the middle of the body's left and right
  // edges, and no fatal error is raised.
  EXPECT_EQ(scene().FindFootCell(chara), scene().CellIndex((left + right) / 2, bottom));
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(BlockContactTest, FootSamplesOutsideTheMapReadEmpty) {
  cNpc& chara = Walker(64, 64);
  chara.m_rcBody.dBottom = scene().m_ScrollY.m_nSpan + 40;
  // A bottom 40 dots past the map's span reads as no cell (-1) rather than raising a fatal error.
  EXPECT_EQ(scene().FindFootCell(chara), -1);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(BlockContactTest, GroundStickKeepsAWalkerOnADownSlope) {
  cNpc& chara = Walker(64, 5 * 32 - kBodyH - 2);
  chara.m_bAirborne = 0;
  chara.m_dSpeedY = 0.0;
  PutBlock(2, 5);
  scene().SnapToGround(chara);
  // A grounded walker 2 dots above a floor gets a y speed of 7.0. With the compatibility option
  // on, a speed of 0.5 becomes 1.5 instead.
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 7.0);
  sysProject.m_bCompat793 = 1;
  chara.m_dSpeedY = 0.5;
  scene().SnapToGround(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, 1.5);
}

}  // namespace
