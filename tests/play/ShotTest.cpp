// Shots and swords: set-up, lifetimes, acceleration, the map's width, blocks, swords beside
// their owner, links; the formations' places and velocities; trajectories; summons.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayFixture.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "foundation/Random.h"
#include "flow/CmdRun.h"
#include "play/ShotFormations.h"
#include "project/Database.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Palette.h"

using namespace play_fixture;

namespace {

// One over the square root of two: each component of a diagonal unit velocity, so a diagonal
// flight at speed 2 moves 2 * K on both axes.
constexpr double K = 0.7071067811865476;

class ShotTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    // Every test starts from a shot command; the derived fixtures switch to another type with
    // UseCommand.
    UseCommand(CMD_SHOT);
  }
  // Sets the command type, rebuilds its shot parameters with MakeEdShot and points the run at the
  // command, so Param() edits what FireShots and the summons read through m_Run.
  void UseCommand(int nType) {
    m_Cmd.m_byType = static_cast<std::int8_t>(nType);
    MakeEdShot(m_Cmd.m_pEdShot);
    m_Run.m_pCmd = &m_Cmd;
  }
  cEdShot& Param() { return *m_Cmd.m_pEdShot; }
  // A computer chara whose graphic's stage rectangle is (dX - 8, dY - 8) ... 32 x 32.
  cNpc& Owner(double dX = 500, double dY = 300, int nFacing = 0) {
    cNpc& owner = AddChara(NpcParam(), dX, dY);
    owner.m_nFacing = nFacing;
    owner.UpdateScreenRect();
    return owner;
  }
  // A shot made directly from the parameters and a spawn record.
  cShot& Make(cChara& owner, const SHOTSPAWN& spawn, int nKind = kShotKind) {
    // The returned reference is the shot in the scene's list, so later steps and removals act on
    // the same object.
    return Scene().AddShotToList(owner, nKind, Param(), spawn);
  }
  std::vector<cShot*> Shots() {
    // Pointers are collected in list order, which is the order the shots were added, so index i is
    // the i-th shot of a volley.
    std::vector<cShot*> shots;
    for (cShot& shot : Scene().m_World.m_lstShot) shots.push_back(&shot);
    return shots;
  }
  int N() { return Scene().m_nSubSteps; }

  cFlowCommand m_Cmd;
  cCmdRun m_Run;
};

SHOTSPAWN Spawn(double dVX, double dVY, int nX = 600, int nY = 400) {
  SHOTSPAWN spawn;
  spawn.dVX = dVX;
  spawn.dVY = dVY;
  // The speed is the length of the velocity, for example (3, 4) gives 5, so SplitAccel and range
  // lives see a consistent magnitude.
  spawn.dSpeed = std::sqrt(dVX * dVX + dVY * dVY);
  spawn.nX = nX;
  spawn.nY = nY;
  return spawn;
}

TEST_F(ShotTest, FacingComesFromTheVelocityOrTheOwner) {
  struct CASE {
    double dVX;
    int nOwnerFacing;
    int nFacing;
  };
  // A positive X velocity faces right (1) and a negative one left (0); with no X velocity the shot
  // takes the owner's facing.
  for (const CASE& c : {CASE{2, 0, 1}, CASE{-2, 1, 0}, CASE{0, 1, 1}, CASE{0, 0, 0}}) {
    cNpc& owner = Owner(500, 300, c.nOwnerFacing);
    EXPECT_EQ(Make(owner, Spawn(c.dVX, -1)).m_nFacing, c.nFacing) << c.dVX << " " << c.nOwnerFacing;
  }
}

TEST_F(ShotTest, HitAreaIsTheOwnersKindCentredInTheCell) {
  stgPlay.m_nPlayerShotW = 12;
  stgPlay.m_nPlayerShotH = 6;
  stgPlay.m_nComShotW = 30;
  stgPlay.m_nComShotH = 20;
  cNpc& npc = Owner();
  // A computer chara's shot takes the computer shot size, 30 x 20, centred in the 16-dot cell.
  cShot& computer = Make(npc, Spawn(1, 0, 600, 400));
  // Half the 16-dot cell less half the 30-dot width gives -7, so the left edge is 600 - 7 = 593.
  EXPECT_EQ(computer.m_areaHit.nOffsetX, 8 - 15);
  EXPECT_EQ(computer.m_areaHit.nOffsetY, 8 - 10);
  EXPECT_EQ(computer.m_areaHit.dLeft, 593);
  // The top is 400 - 2 = 398, and a 20-dot height puts the inclusive bottom at 398 + 19.
  EXPECT_EQ(computer.m_areaHit.dBottom, 398 + 19);
  cHero& hero = MakeHero(NpcParam(), 400, 300);
  // Control 0 makes the hero a player chara, so its shots take the player size, 12 x 6: the top is
  // 400 + 8 - 3.
  hero.m_nControl = 0;
  cShot& player = Make(hero, Spawn(1, 0, 600, 400));
  EXPECT_EQ(player.m_areaHit.nWidth, 12);
  EXPECT_EQ(player.m_areaHit.dTop, 400 + 5);
  // Scale 2 doubles the area and its offsets.
  Param().m_bySize = 2;
  cShot& big = Make(npc, Spawn(1, 0, 600, 400));
  EXPECT_EQ(big.m_nBodyW, 32);
  EXPECT_EQ(big.m_areaHit.nWidth, 60);
  // At scale 2 the cell is 32, the width 60, and the offset 16 - 30 = -14.
  EXPECT_EQ(big.m_areaHit.nOffsetX, -14);
}

TEST_F(ShotTest, RangeLifeAndTheOneFrameRange) {
  // Two sub-steps a frame, so the -3 a frame below becomes 1.5 dots a sub-step.
  MakeStage(30, 15, 2);
  cNpc& owner = Owner();
  Param().m_byRangeOn = 1;
  SHOTSPAWN spawn = Spawn(-3, 0);
  spawn.nRange = 4;  // 64 dots, less the 16-dot width, at 1.5 dots a sub-step
  // Range units are 16 dots: 4 * 16 = 64, and (64 - 16) / 1.5 gives 32 sub-steps.
  EXPECT_EQ(Make(owner, spawn).m_nRangeLife, 32);
  // Range 0 faster than its width per frame: still for one frame, then gone.
  spawn = Spawn(-20, 0);
  spawn.nRange = 0;
  cShot& still = Make(owner, spawn);
  // The range life is one frame of two sub-steps, and the velocity is zeroed so the shot stays at
  // its spawn.
  EXPECT_EQ(still.m_nRangeLife, 2);
  EXPECT_EQ(still.m_dVelX, 0.0);
  // A return of 0 keeps the shot and 1 ends it, so the shot is still for two sub-steps and goes on
  // the third.
  for (int k = 0; k < 2; ++k) EXPECT_EQ(still.StepTrajectory(), 0);
  EXPECT_EQ(still.m_rcBody.dLeft, 600);
  EXPECT_EQ(still.StepTrajectory(), 1);
  // With stop-at-range it stops and flies straight from then on.
  Param().m_byStopAtRange = 1;
  Param().m_byMoveType = 4;
  cShot& stopping = Make(owner, spawn);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(stopping.StepTrajectory(), 0);
  // Reaching the range switches movement type 4 to straight flight (0) and clears the X speed.
  EXPECT_EQ(stopping.m_Param.m_byMoveType, 0);
  EXPECT_EQ(stopping.m_dSpeedX, 0.0);
}

TEST_F(ShotTest, TimeLife) {
  // Three sub-steps a frame for this test.
  MakeStage(30, 15, 3);
  cNpc& owner = Owner();
  Param().m_byTimeOn = 1;
  SHOTSPAWN spawn = Spawn(-3, 0);
  spawn.nTime = 2;
  cShot& timed = Make(owner, spawn);
  // A time unit is six frames of N sub-steps: 2 units * 3 * 6 = 36.
  EXPECT_EQ(timed.m_nTimeLife, 2 * 3 * 6);
  // ASSERT stops at the first early end, so the loop proves all 36 sub-steps survive before the
  // 37th ends the shot.
  for (int k = 0; k < 36; ++k) ASSERT_EQ(timed.StepTrajectory(), 0) << k;
  EXPECT_EQ(timed.StepTrajectory(), 1);
  spawn.nTime = 0;
  // A time of 0 ends the shot on its very first sub-step.
  EXPECT_EQ(Make(owner, spawn).StepTrajectory(), 1);
}

TEST_F(ShotTest, SplitAccelInAllFourCases) {
  cNpc& owner = Owner();
  cShot& shot = Make(owner, Spawn(1, 0));
  shot.m_dAccel = 60;  // one dot per sub-step at N = 1
  struct CASE {
    double dVX, dVY, dX, dY;
  };
  // The acceleration is split along the unit velocity: (3, 4) gives (0.6, 0.8) of one dot, and a
  // zero velocity gives zero with no division.
  for (const CASE& c : {CASE{3, 4, 0.6, 0.8}, CASE{-5, 0, -1, 0}, CASE{0, 2, 0, 1}, CASE{0, 0, 0, 0}}) {
    // Starting the outputs at 9 shows that SplitAccel writes both of them, including in the zero
    // case.
    double x = 9, y = 9;
    shot.SplitAccel(x, y, c.dVX, c.dVY);
    EXPECT_DOUBLE_EQ(x, c.dX) << c.dVX << "," << c.dVY;
    EXPECT_DOUBLE_EQ(y, c.dY) << c.dVX << "," << c.dVY;
  }
  // An accelerating shot adds its acceleration to its own velocity each sub-step.
  Param().m_byAccelOn = 1;
  Param().m_nAccel = 600;
  cShot& fast = Make(owner, Spawn(-2, 0));
  // The inertia is the per-sub-step addition along the flight direction, here -1 dot to the left.
  EXPECT_DOUBLE_EQ(fast.m_dInertiaX, -1.0);
  fast.StepTrajectory();
  // One sub-step adds the inertia to the velocity: -2 + -1 = -3.
  EXPECT_DOUBLE_EQ(fast.m_dVelX, -3.0);
}

TEST_F(ShotTest, ClampMapXCodes) {
  cNpc& owner = Owner();
  cSceneGame& scene = Scene();
  const int span = scene.m_ScrollX.m_nSpan;
  cShot& shot = Make(owner, Spawn(1, 0));
  struct CASE {
    double dX;
    int nWidth;
    int nCode;
    double dAfter;
  };
  // Code 3 means the body was pulled back inside the map: a left edge of -3 goes to 0, and a left
  // edge past span - 16 goes to span - 16. A body exactly at span - 16 is left alone, and a
  // 320-dot body is never clamped.
  const CASE cases[] = {{100, 16, 0, 100},       {-3, 16, 3, 0},          {span - 10.0, 16, 3, span - 16.0},
                        {span - 16.0, 16, 0, span - 16.0}, {-3, 320, 0, -3}, {span - 10.0, 320, 0, span - 10.0}};
  for (const CASE& c : cases) {
    shot.m_nBodyW = c.nWidth;
    shot.m_rcBody.dLeft = c.dX;
    EXPECT_EQ(shot.ClampMapX(), c.nCode) << c.dX << " " << c.nWidth;
    EXPECT_EQ(shot.m_rcBody.dLeft, c.dAfter);
    // The right edge follows the left edge after a clamp, kept inclusive as left + width - 1.
    EXPECT_EQ(shot.m_rcBody.dRight, c.dAfter + c.nWidth - 1);
  }
}

TEST_F(ShotTest, BlocksAtTheCornersOrUnderAWideBody) {
  cNpc& owner = Owner();
  // A block under the middle of a 64-dot body: the corners miss it, the scan finds it.
  PutBlock(11, 5);
  Param().m_bySize = 1;
  // The map starts 320 dots in, 32 dots a cell. This 16-dot body lies wholly in column 10, so it
  // misses the block in column 11.
  cShot& small = Make(owner, Spawn(1, 0, 320 + 32 * 10, 320 + 32 * 5));
  EXPECT_EQ(small.HitsBlock(), 0);
  Param().m_bySize = 4;
  cShot& wide = Make(owner, Spawn(1, 0, 320 + 32 * 10 + 8, 320 + 32 * 5 + 8));
  ASSERT_EQ(wide.m_nBodyW, 64);
  // The 64-dot body at +8 spans columns 10 to 12 and rows 5 to 7, so its corners lie in columns 10
  // and 12 and only a scan across the middle meets column 11.
  EXPECT_EQ(wide.m_nCellLeft + 2, wide.m_nCellRight);
  EXPECT_EQ(wide.HitsBlock(), 1);
  // A block only in the last column and row, less than 32 dots from the one before.
  PutBlock(11, 5, 0);
  Cell(11, 5).m_nGraphic = 0;
  PutBlock(12, 7);
  cShot& edge = Make(owner, Spawn(1, 0, 320 + 32 * 10 + 20, 320 + 32 * 5 + 20));
  // The right edge 723 >> 5 gives 22, that is map column 12 once the 10-column offset is taken
  // off.
  ASSERT_EQ(DoubleToInt(edge.m_rcBody.dRight) >> 5, 10 + 12);
  EXPECT_EQ(edge.HitsBlock(), 1);
  // Shots that pass blocks never hit one.
  Param().m_byPassBlocks = 1;
  // The wide shot sits on the block at (12, 7), yet a shot that passes blocks reports no hit.
  EXPECT_EQ(Make(owner, Spawn(1, 0, 320 + 32 * 12, 320 + 32 * 7)).HitsBlock(), 0);
  Param().m_byPassBlocks = 0;
  Param().m_bySize = 1;
  // The same place with a 16-dot body, no longer passing blocks, hits.
  EXPECT_EQ(Make(owner, Spawn(1, 0, 320 + 32 * 12 + 4, 320 + 32 * 7 + 4)).HitsBlock(), 1);
}

class SwordTest : public ShotTest {
 protected:
  void SetUp() override {
    ShotTest::SetUp();
    // Switching to a sword command; the single sword type below has two entries, which Entry(0)
    // and Entry(1) edit in the project database.
    UseCommand(CMD_SWORD);
    cDbSwordType type;
    type.m_vFrame.assign(2, cDbSwordTypeEntry());
    m_First = &type.m_vFrame[0];
    dbProject.m_vSwordType.assign(1, type);
  }
  // Reaches into dbProject, so edits made after SetUp are what the sword reads when it is made.
  cDbSwordTypeEntry& Entry(int i) { return dbProject.m_vSwordType[0].m_vFrame[i]; }
  cDbSwordTypeEntry* m_First = nullptr;
};

TEST_F(SwordTest, PlacesBesideTheOwnerWithMirroredOffsets) {
  struct CASE {
    int nPlace;
    int nFacing;
    double dX, dY;
    int nSwordFacing;
  };
  // Owner graphic (492, 292) - (523, 323), centre (508, 308); sword 20 x 10, offsets (3, 4)
  // with X mirrored.
  const CASE cases[] = {
      {0, 1, 524 - 3, 303 + 4, 1}, {0, 0, 472 + 3, 303 + 4, 0}, {1, 1, 472 - 3, 303 + 4, 0},
      {1, 0, 524 + 3, 303 + 4, 1}, {2, 1, 498 - 3, 282 + 4, 1}, {2, 0, 498 + 3, 282 + 4, 0},
      {3, 1, 498 - 3, 324 + 4, 1}, {3, 0, 498 + 3, 324 + 4, 0},
  };
  // Place 0 is in front of the owner and 1 behind it, where the sword faces away. Places 2 and 3
  // are above and below, centred: 508 - 10 = 498. Place 0 facing left gives 492 - 20 = 472 + 3.
  // Vertically 308 - 5 = 303 + 4.
  for (const CASE& c : cases) {
    Entry(0).m_nWidth = 20;
    Entry(0).m_nHeight = 10;
    Entry(0).m_nOffsetX = 3;
    Entry(0).m_nOffsetY = 4;
    Entry(0).m_bReverseX = 1;
    Entry(0).m_nPlacement = c.nPlace;
    Entry(0).m_nDuration = 1;
    cNpc& owner = Owner(500, 300, c.nFacing);
    cShot& sword = Make(owner, SHOTSPAWN{}, kSwordKind);
    // A sword is made through the shot list but is flagged as not a shot.
    EXPECT_EQ(sword.m_bIsShot, 0);
    // The first sub-step places the sword, so the positions are checked after it.
    EXPECT_EQ(sword.StepTrajectory(), 0);
    EXPECT_EQ(sword.m_rcBody.dLeft, c.dX) << c.nPlace << " " << c.nFacing;
    EXPECT_EQ(sword.m_rcBody.dTop, c.dY) << c.nPlace << " " << c.nFacing;
    EXPECT_EQ(sword.m_nFacing, c.nSwordFacing);
    EXPECT_EQ(sword.m_areaHit.nWidth, 20);
  }
}

TEST_F(SwordTest, EachEntryLastsItsTimePlusOneSubStep) {
  // Two sub-steps a frame: one duration unit is 6 * 2 = 12 sub-steps.
  MakeStage(30, 15, 2);
  Entry(0).m_nDuration = 1;
  Entry(0).m_nWidth = 8;
  Entry(1).m_nDuration = 1;
  Entry(1).m_nWidth = 24;
  cNpc& owner = Owner();
  cShot& sword = Make(owner, SHOTSPAWN{}, kSwordKind);
  // The first entry holds for its 12 sub-steps plus one, 13 in all, before the sword moves to
  // entry 1.
  for (int k = 0; k < 13; ++k) {
    ASSERT_EQ(sword.StepTrajectory(), 0) << k;
    EXPECT_EQ(sword.m_nBodyW, 8);
  }
  EXPECT_EQ(sword.m_nSwordFrame, 1);
  // The last entry's last sub-step ends the sword.
  for (int k = 0; k < 12; ++k) {
    ASSERT_EQ(sword.StepTrajectory(), 0) << k;
    EXPECT_EQ(sword.m_nBodyW, 24);
  }
  // The last entry gets 12 sub-steps, and the 13th ends the sword instead of moving on.
  EXPECT_EQ(sword.StepTrajectory(), 1);
}

TEST_F(SwordTest, GoesInTheSubStepAfterItsOwner) {
  Entry(0).m_nDuration = 10;
  cNpc& owner = Owner();
  Make(owner, SHOTSPAWN{}, kSwordKind);
  cSceneGame& scene = Scene();
  // While the owner lives, a step keeps the sword.
  scene.StepShots(1);
  EXPECT_EQ(scene.m_World.m_lstShot.size(), 1u);
  owner.m_bDead = 1;  // a dying owner keeps its sword
  scene.StepShots(2);
  EXPECT_EQ(scene.m_World.m_lstShot.size(), 1u);
  // The owner was the last chara added; removing it clears the sword's owner pointer instead of
  // removing the sword at once.
  scene.RemoveChara(std::prev(scene.m_World.m_lstChara.end()));
  EXPECT_EQ(scene.m_World.m_lstShot.front().m_pOwner, nullptr);
  // The next step finds no owner and removes the sword, also from its group list.
  scene.StepShots(1);
  EXPECT_TRUE(scene.m_World.m_lstShot.empty());
  EXPECT_TRUE(scene.m_vShotByGroup[1].empty());
}

TEST_F(ShotTest, LinksByMovementType) {
  cSceneGame& scene = Scene();
  cNpc& owner = Owner();
  cNpc& target = Owner(700, 300);
  // Slot 2 matches m_byTargetSlot below, so the linking movement types find this target.
  owner.SetTarget(2, &target);
  Param().m_byTargetSlot = 2;
  for (int type = 0; type <= 9; ++type) {
    Param().m_byMoveType = static_cast<std::uint8_t>(type);
    cShot& shot = Make(owner, Spawn(1, 0));
    // Only movement types 3 and 6 take a target and link to it; every type links to its owner.
    const bool linked = type == 3 || type == 6;
    EXPECT_EQ(shot.m_pTarget, linked ? &target : nullptr) << type;
    EXPECT_EQ(target.m_vShotLinks.Contains(SHOTLINK{&shot, kShotLinkTarget}), linked ? 1 : 0) << type;
    EXPECT_EQ(owner.m_vShotLinks.Contains(SHOTLINK{&shot, kShotLinkOwner}), 1) << type;
  }
  EXPECT_EQ(target.m_vShotLinks.Count(), 2);
  // Ten movement types make ten owner links, and types 3 and 6 make two target links.
  EXPECT_EQ(owner.m_vShotLinks.Count(), 10);
  // The target goes: the shots forget it.
  scene.RemoveChara(std::prev(scene.m_World.m_lstChara.end()));
  for (cShot& shot : scene.m_World.m_lstShot) EXPECT_EQ(shot.m_pTarget, nullptr);
  // Removing every shot leaves no link behind.
  for (auto it = scene.m_World.m_lstShot.begin(); it != scene.m_World.m_lstShot.end();) it = scene.RemoveShot(it);
  EXPECT_TRUE(owner.m_vShotLinks.empty());
  EXPECT_TRUE(scene.m_vShotByGroup[owner.m_nBlockGroup].empty());
}

TEST_F(ShotTest, ShotsTakeTheNextObjectIdAndTheOwnersGroup) {
  cSceneGame& scene = Scene();
  cNpc& owner = Owner();
  // Shots draw ids from the same counter as charas.
  const int id = scene.m_nCharaId;
  Param().m_byForce = 7;
  EXPECT_EQ(Make(owner, Spawn(1, 0)).m_nId, id);
  EXPECT_EQ(scene.m_vShotByGroup[owner.m_nBlockGroup].size(), 1u);
  // With the owner-group flag off, the shot's group comes from m_byForce (7) instead of the
  // owner's group.
  Param().m_byOwnerGroup = 0;
  cShot& own = Make(owner, Spawn(1, 0));
  EXPECT_EQ(own.m_nId, id + 1);
  EXPECT_EQ(own.m_nBlockGroup, 7);
  EXPECT_EQ(scene.m_vShotByGroup[7].front(), &own);
  // Two shots advanced the shared counter by two.
  EXPECT_EQ(scene.m_nCharaId, id + 2);
}

// A formation fired once from an owner at (500, 300), facing left, with shots of 16 dots at 2
// dots a frame.
struct PLACE {
  int nX, nY;
  double dVX, dVY;
};

class FormationTest : public ShotTest {
 protected:
  // Each call clears the shot list and the group lists, so the result holds this volley only.
  std::vector<PLACE> Fire(int nFormation, int nDirection, int nCount, int nValue1, int nFacing = 0) {
    Param().m_byFormation = static_cast<std::uint8_t>(nFormation);
    Param().m_byDirection = static_cast<std::uint8_t>(nDirection);
    Param().m_byCount = static_cast<std::uint8_t>(nCount);
    Param().m_anFormation[0] = static_cast<std::int16_t>(nValue1);
    // A speed of 20 gives 2 dots a frame.
    Param().m_nSpeed = 20;
    cSceneGame& scene = Scene();
    scene.m_World.m_lstShot.clear();
    for (auto& group : scene.m_vShotByGroup) group.clear();
    // The first call makes the owner; later calls reuse it, so a sequence of volleys comes from
    // one chara with only its facing changed.
    cNpc& owner = m_pOwner ? *m_pOwner : Owner(500, 300, nFacing);
    m_pOwner = &owner;
    owner.m_nFacing = nFacing;
    FireShots(owner, &m_Run, Param());
    std::vector<PLACE> places;
    for (cShot& shot : scene.m_World.m_lstShot)
      places.push_back({DoubleToInt(shot.m_rcBody.dLeft), DoubleToInt(shot.m_rcBody.dTop), shot.m_dVelX, shot.m_dVelY});
    return places;
  }
  static void Expect(const std::vector<PLACE>& got, const std::vector<PLACE>& want, const char* what) {
    // Sizes are asserted first, so the element loop never indexes past either vector.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].nX, want[i].nX) << what << " #" << i;
      EXPECT_EQ(got[i].nY, want[i].nY) << what << " #" << i;
      EXPECT_NEAR(got[i].dVX, want[i].dVX, 1e-9) << what << " #" << i;
      EXPECT_NEAR(got[i].dVY, want[i].dVY, 1e-9) << what << " #" << i;
    }
  }
  cNpc* m_pOwner = nullptr;
};

TEST_F(FormationTest, PlacesAndVelocitiesPerFormationAndDirection) {
  // s is a straight speed and d each component of a diagonal one.
  const double s = 2.0, d = 2 * K;
  struct CASE {
    const char* name;
    int nFormation, nDirection, nCount, nValue1, nFacing;
    std::vector<PLACE> places;
  };
  // Direction codes follow the case names: 0 is front, 2 left, 3 right, 6 up, 7 down, 8 to 11 the
  // diagonals. Right-side shots start at the owner's right edge + 1 (524). The burst of four at
  // the owner turns 90 degrees between shots.
  const CASE cases[] = {
      {"A left", 0, 2, 2, 1, 0, {{477, 284, -s, 0}, {477, 316, -s, 0}}},
      {"A right", 0, 3, 2, 1, 0, {{524, 284, s, 0}, {524, 316, s, 0}}},
      {"A front, facing right", 0, 0, 2, 1, 1, {{524, 284, s, 0}, {524, 316, s, 0}}},
      {"A up", 0, 6, 2, 1, 0, {{484, 276, 0, -s}, {516, 276, 0, -s}}},
      {"A down", 0, 7, 2, 1, 0, {{484, 324, 0, s}, {516, 324, 0, s}}},
      {"A up-left", 0, 8, 2, 1, 0, {{472, 294, -d, -d}, {504, 262, -d, -d}}},
      {"A down-left", 0, 9, 2, 1, 0, {{472, 305, -d, d}, {504, 337, -d, d}}},
      {"A up-right", 0, 10, 2, 1, 0, {{505, 271, d, -d}, {537, 303, d, -d}}},
      {"A down-right", 0, 11, 2, 1, 0, {{505, 328, d, d}, {537, 296, d, d}}},
      {"B left", 1, 2, 2, 1, 0, {{477, 308, -s, 0}, {477, 276, -s, 0}}},
      {"B right", 1, 3, 2, 1, 0, {{524, 308, s, 0}, {524, 276, s, 0}}},
      {"B up, facing left", 1, 6, 1, 1, 0, {{477, 308, 0, -s}}},
      {"B down, facing right", 1, 7, 1, 1, 1, {{524, 308, 0, s}}},
      {"B up-left", 1, 8, 1, 1, 0, {{477, 308, -d, -d}}},
      {"B down-right", 1, 11, 1, 1, 0, {{524, 308, d, d}}},
      {"fan left", 2, 2, 1, 0, 0, {{477, 300, -s, 0}}},
      {"fan right", 2, 3, 1, 0, 0, {{524, 300, s, 0}}},
      {"fan up", 2, 6, 1, 0, 0, {{500, 276, 0, -s}}},
      {"fan down", 2, 7, 1, 0, 0, {{500, 324, 0, s}}},
      {"fan up-left", 2, 8, 1, 0, 0, {{483, 283, -d, -d}}},
      {"fan down-left", 2, 9, 1, 0, 0, {{483, 316, -d, d}}},
      {"fan up-right", 2, 10, 1, 0, 0, {{516, 283, d, -d}}},
      {"fan down-right", 2, 11, 1, 0, 0, {{516, 316, d, d}}},
      {"burst", 4, 2, 4, 0, 0, {{500, 300, -s, 0}, {500, 300, 0, -s}, {500, 300, s, 0}, {500, 300, 0, s}}},
  };
  for (const CASE& c : cases) {
    // Each case makes a fresh owner, so its facing and place are independent of the last case.
    m_pOwner = nullptr;
    Expect(Fire(c.nFormation, c.nDirection, c.nCount, c.nValue1, c.nFacing), c.places, c.name);
  }
}

TEST_F(FormationTest, RingAroundTheAimOrigin) {
  Param().m_byAimOrigin = 2;  // the owner
  // Radius 32 from (500, 300): the half-dot rounding truncates towards zero on the negative side.
  Expect(Fire(5, 2, 4, 2), {{532, 300, -2, 0}, {500, 332, 0, -2}, {469, 300, 2, 0}, {500, 269, 0, 2}}, "ring");
  Param().m_byAimOrigin = 0;  // the owner's target, which it has not
  // An aim origin with no point to aim from fires nothing.
  EXPECT_TRUE(Fire(5, 2, 4, 2).empty());
  Param().m_byAimOrigin = 3;
  EXPECT_TRUE(Fire(5, 2, 4, 2).empty());
}

TEST_F(FormationTest, RainFromTheViewsEdge) {
  Param().m_byAimOrigin = 2;
  Param().m_anFormation[1] = 1;
  // From the view's top (320) down, rows a shot and an interval apart, on the owner's line.
  Expect(Fire(3, 7, 2, 1), {{500, 320, 0, 2}, {500, 352, 0, 2}}, "one column");
  // From the right edge: 320 + 640 - 16.
  Expect(Fire(3, 2, 1, 1), {{944, 300, -2, 0}}, "from the right");
  // Two columns 32 apart, centred on the line.
  Param().m_anFormation[1] = 2;
  Param().m_anFormation[2] = 2;
  Expect(Fire(3, 7, 2, 1), {{484, 320, 0, 2}, {516, 320, 0, 2}, {484, 352, 0, 2}, {516, 352, 0, 2}}, "two columns");
  // Older projects pack the rows.
  sysProject.m_bCompat555 = 1;
  // The compatibility flag makes the rows 16 apart instead of 32.
  Expect(Fire(3, 7, 2, 1), {{484, 320, 0, 2}, {516, 320, 0, 2}, {484, 336, 0, 2}, {516, 336, 0, 2}}, "packed");
  Param().m_anFormation[1] = 0;
  // Zero columns fire nothing.
  EXPECT_TRUE(Fire(3, 7, 2, 1).empty());
}

TEST_F(FormationTest, NothingIsFiredWithoutACountOrAFormation) {
  for (int formation = 0; formation < 6; ++formation) {
    Param().m_byAimOrigin = 2;
    Param().m_anFormation[1] = 1;
    // A count of 0 fires nothing for any of formations 0 to 5.
    EXPECT_TRUE(Fire(formation, 2, 0, 1).empty()) << formation;
  }
  // Formations 6 and 255 are outside the set and fire nothing.
  EXPECT_TRUE(Fire(6, 2, 3, 1).empty());
  EXPECT_TRUE(Fire(255, 2, 3, 1).empty());
}

TEST_F(FormationTest, CopiesAddTheirValuesOnceAndTwice) {
  // Two sub-steps a frame, so velocities are halved below.
  MakeStage(30, 15, 2);
  // Two clones make three shots; copy i adds each per-clone value i times.
  Param().m_byClones = 2;
  Param().m_nSpeedPerClone = 10;
  Param().m_nAnglePerClone = 90;
  Param().m_byMirror = 0;
  Param().m_nOffsetXPerClone = 4;
  Param().m_byMirrorOffsetX = 0;
  Param().m_byRangeOn = 1;
  Param().m_nRange = 10;
  Param().m_nRangePerClone = 5;
  Param().m_byTimeOn = 1;
  Param().m_nLifetime = 1;
  Param().m_nLifetimePerClone = 2;
  Fire(2, 2, 1, 0);
  const std::vector<cShot*> shots = Shots();
  // One original and two copies.
  ASSERT_EQ(shots.size(), 3u);
  const double speeds[] = {2, 3, 4};
  const int ranges[] = {10, 15, 20};
  const int times[] = {1, 3, 5};
  for (int i = 0; i < 3; ++i) {
    const cShot& shot = *shots[i];
    EXPECT_EQ(shot.m_nCopyIndex, i);
    // Each copy moves 4 dots further along X from 477.
    EXPECT_EQ(DoubleToInt(shot.m_rcBody.dLeft), 477 + 4 * i);
    // Angles 0, 90, 180: left, up, right, per sub-step of N = 2.
    const double r = 90 * i * kDegreeShort;
    EXPECT_NEAR(shot.m_dVelX, -speeds[i] * std::cos(r) / 2, 1e-12) << i;
    EXPECT_NEAR(shot.m_dVelY, -speeds[i] * std::sin(r) / 2, 1e-12) << i;
    // Range life is (range * 16 - 16) over the sub-step speed: copy 0 gives (160 - 16) / 1 = 144.
    EXPECT_EQ(shot.m_nRangeLife, DoubleToInt((ranges[i] * 16 - 16) / (speeds[i] / 2))) << i;
    // Lifetimes 1, 3 and 5 units at 2 sub-steps and 6 frames a unit.
    EXPECT_EQ(shot.m_nTimeLife, times[i] * 2 * 6) << i;
  }
}

TEST_F(FormationTest, MirroredAngleWhileFacingRight) {
  Param().m_nAngle = 30;
  // Facing right, "前" is right (180) and the angle 360 - 30: 510, that is 150 degrees.
  std::vector<PLACE> right = Fire(2, 0, 1, 0, 1);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_NEAR(right[0].dVX, -2 * std::cos(150 * kDegreeShort), 1e-12);
  EXPECT_NEAR(right[0].dVY, -2 * std::sin(150 * kDegreeShort), 1e-12);
  // Facing left, the angle 30 is used as it stands.
  std::vector<PLACE> left = Fire(2, 0, 1, 0, 0);
  EXPECT_NEAR(left[0].dVX, -2 * std::cos(30 * kDegreeShort), 1e-12);
  EXPECT_NEAR(left[0].dVY, -2 * std::sin(30 * kDegreeShort), 1e-12);
}

TEST_F(FormationTest, FanOfFourSpreadsAboutTheAim) {
  // Four shots 10 degrees apart, centred on the aim, all start at the owner's left side, 477.
  const std::vector<PLACE> fan = Fire(2, 2, 4, 10);
  ASSERT_EQ(fan.size(), 4u);
  const double angles[] = {-15, -5, 5, 15};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fan[i].nX, 477);
    EXPECT_NEAR(fan[i].dVX, -2 * std::cos(angles[i] * kDegreeShort), 1e-12) << i;
    EXPECT_NEAR(fan[i].dVY, -2 * std::sin(angles[i] * kDegreeShort), 1e-12) << i;
  }
  const std::vector<PLACE> odd = Fire(2, 2, 3, 10);
  // Three shots are -10, 0 and 10, so the first one's angle is -10.
  EXPECT_NEAR(odd[0].dVY, -2 * std::sin(-10 * kDegreeShort), 1e-12);
}

TEST_F(FormationTest, ASpreadDrawsForEveryCopyAndOnceMore) {
  // From seed 1 rand gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962 (state x
  // 214013 + 2531011, then (state >> 16) & 0x7FFF); a spread of 5 adds -5 + r % 11 of each: 3,
  // 4, 4, -4, 2, 0, 0, 5, -4.
  Param().m_nAngle = 30;
  Param().m_nAnglePerClone = 10;
  Param().m_byClones = 2;
  Param().m_nSpread = 5;
  // Seeded once before both volleys, so the second volley continues the first volley's sequence.
  SeedRand(1);
  // Each volley: 30, 40 and 50 with one draw each, then the draw after its last copy (-4, then
  // 5) that no shot takes.
  const int angles[2][3] = {{33, 44, 54}, {32, 40, 50}};
  for (const auto& volley : angles) {
    // The owner is reused, so both volleys draw from the one random sequence.
    const std::vector<PLACE> shots = Fire(2, 2, 1, 0);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(shots[i].dVX, -2 * std::cos(volley[i] * kDegreeShort), 1e-12) << volley[0] << " #" << i;
      EXPECT_NEAR(shots[i].dVY, -2 * std::sin(volley[i] * kDegreeShort), 1e-12) << volley[0] << " #" << i;
    }
  }
  // Copies + 2 draws a volley: the ninth number comes next.
  EXPECT_EQ(NextRand(), 26962);
}

TEST_F(FormationTest, AimAngleRoundsAndTruncatesWhileScrolling) {
  cNpc& owner = Owner(500, 300);
  cNpc& target = Owner(0, 0);
  owner.SetTarget(0, &target);
  // Places the target's graphic centre at (308, 208), 200 left of and 100 above the aim point.
  PlaceBody(target, 500 - 200, 300 - 100);
  target.UpdateScreenRect();
  Param().m_nSpeed = 20;
  SHOTSPAWN spawn;
  spawn.dSpeed = 2;
  // From (508, 308) up and left to (308, 208): 26.57 degrees rounds to 27.
  EXPECT_EQ(AimAngle(508, 308, owner, Param(), spawn), 27);
  owner.SetTarget(0, nullptr);
  // Without a target the angle is the facing: 0 facing left.
  EXPECT_EQ(AimAngle(508, 308, owner, Param(), spawn), 0);
  owner.m_nFacing = 1;
  // Facing right the angle is 180.
  EXPECT_EQ(AimAngle(508, 308, owner, Param(), spawn), 180);
  // The view scrolls under a screen-fixed target: the steering's angle, truncated.
  owner.SetTarget(0, &target);
  target.m_bScreenFixed = 1;
  // Any automatic scroll speed, however small, takes the scrolling path.
  Scene().m_ScrollX.m_dAutoSpeed = 1e-9;
  EXPECT_EQ(AimAngle(508, 308, owner, Param(), spawn), 26);
  // The steering path leaves the spawn speed at about 2.
  EXPECT_NEAR(spawn.dSpeed, 2.0, 1e-6);
}

class TrajectoryTest : public ShotTest {
 protected:
  // Every shot spawns at (500, 300) at 2 dots a frame, with the three movement values set as
  // given.
  cShot& Fly(cChara& owner, int nType, double dVX, double dVY, int v1 = 0, int v2 = 0, int v3 = 0) {
    Param().m_byMoveType = static_cast<std::uint8_t>(nType);
    Param().m_anMoveType[0] = static_cast<std::int16_t>(v1);
    Param().m_anMoveType[1] = static_cast<std::int16_t>(v2);
    Param().m_anMoveType[2] = static_cast<std::int16_t>(v3);
    Param().m_nSpeed = 20;
    return Make(owner, Spawn(dVX, dVY, 500, 300));
  }
};

TEST_F(TrajectoryTest, AimOnceWithoutDistanceTurnsAtOnce) {
  // The hero's graphic centre level with the shot's.
  cHero& hero = MakeHero(NpcParam(), 700, 300);
  hero.UpdateScreenRect();
  cNpc& owner = Owner();
  cShot& shot = Fly(owner, 1, -2, 0);
  shot.StepTrajectory();
  // With no distance, type 1 aims on its first sub-step and marks tracking done.
  EXPECT_EQ(shot.m_bTrackDone, 1);
  EXPECT_NEAR(shot.m_dVelX, 2.0, 1e-9);
  EXPECT_NEAR(shot.m_dVelY, 0.0, 1e-9);
  // With a distance of one half block at 2 dots a sub-step it turns on its ninth sub-step.
  cShot& late = Fly(owner, 1, -2, 0, 1);
  for (int k = 0; k < 8; ++k) late.StepTrajectory();
  EXPECT_EQ(late.m_dVelX, -2.0);
  late.StepTrajectory();
  EXPECT_NEAR(late.m_dVelX, 2.0, 1e-9);
}

TEST_F(TrajectoryTest, HomingWithoutAnEndFliesStraight) {
  MakeHero(NpcParam(), 700, 100).UpdateScreenRect();
  cNpc& owner = Owner();
  // Homing with a second value of 0 never turns and marks tracking done.
  cShot& shot = Fly(owner, 4, -2, 0);
  for (int k = 0; k < 5; ++k) shot.StepTrajectory();
  EXPECT_EQ(shot.m_dVelX, -2.0);
  EXPECT_EQ(shot.m_dVelY, 0.0);
  EXPECT_EQ(shot.m_bTrackDone, 1);
  // With a second value of 4 it turns on its first step towards the hero, up and to the right.
  cShot& homing = Fly(owner, 4, -2, 0, 0, 4);
  homing.StepTrajectory();
  EXPECT_GT(homing.m_dVelX, 0.0);
  EXPECT_LT(homing.m_dVelY, 0.0);
}

TEST_F(TrajectoryTest, NearestCharaIsSearchedEverySubStep) {
  for (int type : {5, 7}) {
    cSceneGame& scene = Scene();
    // Clears charas, shots and group lists so each type starts from the owner and the two
    // candidates only.
    scene.m_World.m_lstShot.clear();
    scene.m_World.m_lstChara.clear();
    for (auto& group : scene.m_vCharaByGroup) group.clear();
    for (auto& group : scene.m_vShotByGroup) group.clear();
    cNpc& owner = Owner();
    cNpc& above = AddChara(NpcParam(3), 500, 150);
    cNpc& below = AddChara(NpcParam(3), 500, 600);
    // Both candidates are marked active and on screen.
    for (cNpc* chara : {&above, &below}) chara->m_bActive = chara->m_bOnScreen = 1;
    cShot& shot = Fly(owner, type, -2, 0, 0, 100, 3);
    shot.StepTrajectory();
    // The one above, 150 dots away, is nearer than the one below at 300, so the shot turns up.
    EXPECT_LT(shot.m_dVelY, 0.0) << type;
    PlaceBody(above, 500, 50);
    PlaceBody(below, 500, 400);
    above.UpdateScreenRect();
    below.UpdateScreenRect();
    shot.UpdateScreenRect();
    // After the move the one below is 100 dots away and the one above 250, so a search made again
    // this sub-step turns the shot down.
    shot.StepTrajectory();
    EXPECT_GT(shot.m_dVelY, 0.0) << type;
  }
}

TEST_F(TrajectoryTest, WaveAcrossTheFirstVelocity) {
  cNpc& owner = Owner();
  // No wave speed: no wave, and no division by zero.
  cShot& flat = Fly(owner, 8, -2, 0, 2, 0, 0);
  flat.StepTrajectory();
  EXPECT_EQ(flat.m_dVelY, 0.0);
  cShot& wave = Fly(owner, 8, -2, 0, 2, 10, 90);
  wave.StepTrajectory();
  // The first value is turned into dots: 2 * 16 = 32.
  EXPECT_EQ(wave.m_Param.m_anMoveType[0], 32);
  EXPECT_EQ(wave.m_dVelX, -2.0);
  EXPECT_NE(wave.m_dVelY, 0.0);
  // A 90-degree wave across a leftward flight gives a cosine of 0 and a sine of 1.
  EXPECT_NEAR(wave.m_dWaveCos, 0.0, 1e-12);
  EXPECT_NEAR(wave.m_dWaveSin, 1.0, 1e-12);
  // Across a leftward flight the wave moves the shot up and down only.
  for (int k = 0; k < 100; ++k) {
    wave.StepTrajectory();
    EXPECT_NEAR(wave.m_dVelX, -2.0, 1e-12);
  }
}

TEST_F(TrajectoryTest, FallStartsAtItsDistance) {
  cNpc& owner = Owner();
  cShot& shot = Fly(owner, 9, -2, -1, 1);
  // The shot flies for 8 sub-steps before its fall starts.
  for (int k = 0; k < 8; ++k) shot.StepTrajectory();
  EXPECT_EQ(shot.m_bFlying, 1);
  shot.StepTrajectory();
  EXPECT_EQ(shot.m_bFlying, 0);
  // Once falling, the vertical speed takes the first velocity's -1, and tracking is marked done.
  EXPECT_EQ(shot.m_dSpeedY, -1.0);
  EXPECT_EQ(shot.m_bTrackDone, 1);
}

TEST_F(TrajectoryTest, MovementTypeOutsideTheTableFliesStraight) {
  cNpc& owner = Owner();
  // Type 200 has no entry, so the values set have no effect.
  cShot& shot = Fly(owner, 200, -2, 1, 1, 1, 1);
  for (int k = 0; k < 20; ++k) shot.StepTrajectory();
  EXPECT_EQ(shot.m_dVelX, -2.0);
  EXPECT_EQ(shot.m_dVelY, 1.0);
}

class SummonTest : public ShotTest {
 protected:
  // One object of the stage palette to the owner's right: x = 524, y = the owner's centre less
  // half the size.
  void Summoning(int nType) {
    UseCommand(nType);
    Param().m_byCount = 1;
    Param().m_byFormation = 2;
    Param().m_byDirection = 3;
    Param().m_bySummonPalette = 1;
  }
};

TEST_F(SummonTest, OutsideThePaletteOrAPlayerCharaSummonsNothing) {
  Summoning(CMD_SUMMON_CHARA);
  cNpc& owner = Owner(500, 400);
  cCharaParam player = NpcParam();
  player.m_byControl = 0;
  // Index 0 is a computer chara and index 1 a player chara (control 0).
  stgPlay.m_pltStage.m_vChara.assign({NpcParam(), player});
  cSceneGame& scene = Scene();
  const std::size_t before = scene.m_World.m_lstChara.size();
  // Index 2 is past the end, -1 negative, and 1 a player chara: none adds a chara.
  for (int index : {2, -1, 1}) {
    Param().m_nSummon = static_cast<std::int16_t>(index);
    SummonCharaByFormation(owner, &m_Run, Param());
    EXPECT_EQ(scene.m_World.m_lstChara.size(), before) << index;
  }
  // The rejected indices raise no fatal error.
  EXPECT_EQ(bFatalError, 0);
  Param().m_nSummon = 0;
  SummonCharaByFormation(owner, &m_Run, Param());
  // Index 0 adds exactly one chara.
  EXPECT_EQ(scene.m_World.m_lstChara.size(), before + 1);
}

TEST_F(SummonTest, CharaSizeFollowsTheRecordsScale) {
  Summoning(CMD_SUMMON_CHARA);
  Param().m_byFormation = 0;
  Param().m_byDirection = 2;  // left: x = 493 - size
  cNpc& owner = Owner(500, 400);
  for (int scale : {1, 2}) {
    cCharaParam record = NpcParam();
    record.m_byScale = static_cast<std::uint8_t>(scale);
    stgPlay.m_pltStage.m_vChara.assign(1, record);
    SummonCharaByFormation(owner, &m_Run, Param());
    // The home X is the summoned chara's left edge plus 16, for both scales.
    EXPECT_EQ(Scene().m_World.m_lstChara.back().m_dHomeX, 493 - 32 * scale + 16) << scale;
  }
}

TEST_F(SummonTest, BlocksToggleOncePerCommand) {
  Summoning(CMD_SUMMON_BLOCK);
  // All three summons land on one cell.
  Param().m_byCount = 3;  // three at one point
  Param().m_bySummonMode = 2;
  cBlockParam block;
  block.m_nGraphic = 5;
  block.m_byHitType = 1;
  stgPlay.m_pltStage.m_vBlock.assign(1, block);
  cNpc& owner = Owner(500, 400);
  // The spawn (524, 392) and the cell under (540.5, 408.5): map column 16, row 12.
  cBlockCell* cell = Scene().FindBlockCell(16, 12);
  ASSERT_NE(cell, nullptr);
  // The first command places graphic 5, although three summons hit that cell.
  SummonBlockByFormation(owner, &m_Run, Param());
  EXPECT_EQ(cell->m_nGraphic, 5);
  // The second command clears the cell again, so each command toggles it once.
  SummonBlockByFormation(owner, &m_Run, Param());
  EXPECT_EQ(cell->m_nGraphic, 0);
}

}  // namespace
