// The movement commands on computer charas: the velocity each type gives per sub-step, its
// facing requests and its end, run as the play frame runs a chara (trigger 0, then its step).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "FlowFixture.h"
#include "flow/CmdRun.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "play/Scroll.h"
#include "project/SystemData.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"

using namespace flow_fixture;

namespace {

constexpr double kDiagonal = 0.7071067811865476;

struct MOVER {
  int nFly = 0;
  int nFacing = 0;  // 0 left, 1 right
  int nFixedFacing = 1;
};

class MoveCommandTest : public cFlowTest {
 protected:
  // A computer chara whose trigger-0 flow runs the one command.
  cNpc& Runner(const cFlowCommand& cmd, const MOVER& mover = {}) {
    cCharaParam param = play_fixture::NpcParam();
    param.m_byFly = static_cast<std::uint8_t>(mover.nFly);
    param.m_byFacing = static_cast<std::uint8_t>(mover.nFacing);
    param.m_byFixedFacing = static_cast<std::uint8_t>(mover.nFixedFacing);
    param.m_vFlow.assign(1, Flow(TRIGGER_ALWAYS, {cmd}));
    cNpc& chara = AddChara(param, 500, 300);
    chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
    return chara;
  }
  // One sub-step of the chara as the play frame runs it.
  static void Tick(cNpc& chara) {
    chara.FireFlows(TRIGGER_ALWAYS);
    chara.Step(0);
  }
  static cCmdRun& RunOf(cNpc& chara) { return chara.m_vFlowRuns[0].m_vCmdRuns[0]; }
  static bool Running(cNpc& chara) { return chara.m_vFlowRuns[0].m_bRunning != 0; }
};

// A straight movement by direction, speed in tenths of a dot per frame.
cFlowCommand Straight(int nDirection, int nSpeed, int nAngle = 0) {
  cFlowCommand cmd = Cmd(CMD_MOVE_LINE, 100);
  cEdMove& move = *cmd.m_pEdMove;
  move.m_byDestMode = 0;
  move.m_byDirection = static_cast<std::uint8_t>(nDirection);
  move.m_nSpeed = static_cast<std::int16_t>(nSpeed);
  move.m_nAngle = static_cast<std::int16_t>(nAngle);
  return cmd;
}

TEST_F(MoveCommandTest, StraightMovementByDirection) {
  struct CASE {
    const char* name;
    int nHitLevel;
    int nDirection;
    int nAngle;
    MOVER mover;
    double dVX;
    double dVY;
  };
  const double k = kDiagonal;
  const CASE cases[] = {
      // "前" at 20 tenths per frame over 2 sub-steps: one dot per sub-step toward the facing side.
      {"front left", 2, 0, 0, {0, 0}, -1.0, 0.0},
      {"front right", 2, 0, 0, {0, 1}, 1.0, 0.0},
      {"back right", 2, 1, 0, {0, 1}, -1.0, 0.0},
      {"up-left walker", 1, 8, 0, {0, 0}, -2 * k, 0.0},
      {"up-left flyer", 1, 8, 0, {1, 0}, -2 * k, -2 * k},
      {"down walker", 1, 7, 0, {0, 0}, 0.0, 0.0},
      {"front-Y flyer facing right", 1, 4, 0, {1, 1}, 0.0, 2.0},
      // Nothing held when the flow started: the facing side.
      {"input direction, nothing held", 1, 12, 0, {0, 1}, 2.0, 0.0},
      // An angle of 90 on "左" goes straight up for a flyer; a walker keeps only the horizontal part.
      {"angle 90 on left, flyer", 1, 2, 90, {1, 0}, -std::cos(90 * 0.017453292519943295) * 2, -2.0},
      {"angle 180 on left, walker", 1, 2, 180, {0, 0}, 2.0, 0.0},
  };
  for (const CASE& c : cases) {
    MakeStage(30, 15, c.nHitLevel);
    cNpc& chara = Runner(Straight(c.nDirection, 20, c.nAngle), c.mover);
    Tick(chara);
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, c.dVX) << c.name;
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, c.dVY) << c.name;
    // The velocity is kept for the later sub-steps.
    Tick(chara);
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, c.dVX) << c.name;
  }
}

TEST_F(MoveCommandTest, StraightMovementTurnsAChara) {
  // A chara of free facing turns toward its movement; a fixed one keeps its facing.
  cNpc& free = Runner(Straight(3, 10), {0, 0, 0});
  Tick(free);
  EXPECT_EQ(free.m_nFacing, 1);
  EXPECT_EQ(free.m_nCmdMoveDir, 1);  // moving, walking
  cNpc& fixed = Runner(Straight(3, 10), {0, 0, 1});
  Tick(fixed);
  EXPECT_EQ(fixed.m_nFacing, 0);
  cFlowCommand keep = Straight(3, 10);
  keep.m_pEdMove->m_byKeepFacing = 1;
  cNpc& kept = Runner(keep, {0, 0, 0});
  Tick(kept);
  EXPECT_EQ(kept.m_nFacing, 0);
}

TEST_F(MoveCommandTest, StraightMovementReversesWithTheFacing) {
  cNpc& chara = Runner(Straight(0, 10), {0, 0, 1});
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, -1.0);
  chara.m_nFacing = 1;  // turned by something else
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 1.0);
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 1.0);
}

TEST_F(MoveCommandTest, StraightMovementAxisLocks) {
  cFlowCommand cmd = Straight(8, 20);
  cmd.m_pEdMove->m_byLockX = 1;
  cNpc& chara = Runner(cmd, {1, 0});
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 0.0);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedY, -2 * kDiagonal);
  // Under the earlier rule the locks are not read.
  sysProject.m_bCompat773 = 1;
  cNpc& old = Runner(cmd, {1, 0});
  Tick(old);
  EXPECT_DOUBLE_EQ(old.m_dSpeedX, -2 * kDiagonal);
}

TEST_F(MoveCommandTest, PointMovementStopsOnArrival) {
  // 3 dots to the right at one dot per sub-step: three sub-steps, although its time is longer.
  cFlowCommand cmd = Cmd(CMD_MOVE_LINE, 100);
  cEdMove& move = *cmd.m_pEdMove;
  move.m_byDestMode = 1;
  move.m_byPointKind = 1;
  move.m_byOffsetUnit = 1;
  move.m_nTargetDotX = 3;
  move.m_nSpeed = 10;
  cNpc& chara = Runner(cmd, {0, 0, 0});
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dSpeedX, 1.0);
  EXPECT_EQ(chara.m_nFacing, 1);
  Tick(chara);
  EXPECT_TRUE(Running(chara));
  Tick(chara);
  EXPECT_FALSE(Running(chara));
}

TEST_F(MoveCommandTest, PointMovementTargets) {
  struct CASE {
    const char* name;
    int nPointKind;
    int nUnit;
    int nOffsetX;
    int nOffsetY;
    bool bStill;  // no velocity
  };
  const CASE cases[] = {
      {"relative", 1, 1, 0, 0, true},
      {"relative, one block up", 1, 0, 0, -1, false},
      {"screen centre of cell (0, 0)", 3, 0, 0, 0, false},
      {"kind without a point", 4, 0, 5, 5, true},
  };
  for (const CASE& c : cases) {
    cFlowCommand cmd = Cmd(CMD_MOVE_LINE, 100);
    cEdMove& move = *cmd.m_pEdMove;
    move.m_byDestMode = 1;
    move.m_byPointKind = static_cast<std::uint8_t>(c.nPointKind);
    move.m_byOffsetUnit = static_cast<std::uint8_t>(c.nUnit);
    move.m_nTargetX = static_cast<std::int16_t>(c.nOffsetX);
    move.m_nTargetY = static_cast<std::int16_t>(c.nOffsetY);
    move.m_byStopOnArrival = 0;
    cNpc& chara = Runner(cmd, {1, 0});
    Tick(chara);
    const double speed = std::hypot(chara.m_dSpeedX, chara.m_dSpeedY);
    if (c.bStill)
      EXPECT_EQ(speed, 0.0) << c.name;
    else
      EXPECT_DOUBLE_EQ(speed, 1.0) << c.name;
  }
}

// A jump command of a height in half blocks.
cFlowCommand JumpCmd(int nHeight, int nSound = 0) {
  cFlowCommand cmd = Cmd(CMD_JUMP);
  cmd.m_vParam[2] = nHeight;
  cmd.m_nSound = static_cast<std::int16_t>(nSound);
  cmd.m_bySoundOnScreen = 0;
  return cmd;
}

TEST_F(MoveCommandTest, NpcJumpStartsOnlyWhenFree) {
  struct CASE {
    int bAirborne, bJumpLock, bImpacted;
    bool bJumps;
  };
  const CASE cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}};
  for (const CASE& c : cases) {
    cNpc& chara = Runner(JumpCmd(4, 2));
    chara.m_bAirborne = c.bAirborne;
    chara.m_bJumpLock = c.bJumpLock;
    chara.m_bImpacted = c.bImpacted;
    m_vSounds.clear();
    Tick(chara);
    const double speed = RunOf(chara).m_dSpeed;
    EXPECT_LT(speed, 0.0);
    EXPECT_EQ(chara.m_dSpeedY == speed, c.bJumps) << c.bAirborne << c.bJumpLock << c.bImpacted;
    EXPECT_EQ(chara.m_bJumpRise != 0, c.bJumps);
    EXPECT_EQ(m_vSounds.size(), c.bJumps ? 1u : 0u);
    if (c.bJumps) {
      EXPECT_EQ(m_vSounds[0], 2 + 17);
    }
  }
}

TEST_F(MoveCommandTest, NpcJumpGivesUpAfterFourFrames) {
  MakeStage(30, 15, 2);
  cNpc& chara = Runner(JumpCmd(8));
  ASSERT_GT(RunOf(chara).m_nTotal, 16);
  chara.m_bAirborne = 1;
  for (int i = 0; i < 8; ++i) Tick(chara);
  EXPECT_TRUE(Running(chara));
  chara.m_bJumpLock = chara.m_bImpacted = 1;
  Tick(chara);
  EXPECT_FALSE(Running(chara));
  EXPECT_EQ(chara.m_bJumpLock, 0);
  EXPECT_EQ(chara.m_bImpacted, 0);
  EXPECT_EQ(chara.m_bJumpRise, 0);
}

TEST_F(MoveCommandTest, NpcJumpEndsOnLanding) {
  cNpc& chara = Runner(JumpCmd(8));
  chara.m_bAirborne = 0;
  Tick(chara);
  ASSERT_EQ(RunOf(chara).m_bJumped, 1);
  EXPECT_EQ(chara.m_bRiding, 0);
  chara.m_bAirborne = 1;
  Tick(chara);
  EXPECT_TRUE(Running(chara));
  // Standing again (here on a platform): the command ends.
  chara.m_bRiding = 1;
  chara.m_bJumpLock = 1;
  Tick(chara);
  EXPECT_FALSE(Running(chara));
  EXPECT_EQ(chara.m_bJumpLock, 0);
}

TEST_F(MoveCommandTest, NpcJumpAtOnceJumpsAgain) {
  for (int atOnce = 0; atOnce < 2; ++atOnce) {
    sysProject.m_bCompat749 = atOnce;
    cNpc& chara = Runner(JumpCmd(8, 1));
    m_vSounds.clear();
    chara.m_bAirborne = 0;
    Tick(chara);
    // Landed before the command's time is over.
    chara.m_bAirborne = chara.m_bJumpRise = 0;
    chara.m_dSpeedY = 0.0;
    Tick(chara);
    EXPECT_EQ(m_vSounds.size(), atOnce ? 2u : 1u);
    EXPECT_EQ(chara.m_dSpeedY != 0.0, atOnce == 1);
    // The at-once rule also waits for no time without ground.
    chara.m_bFallLock = 1;
    chara.m_dSpeedY = 0.0;
    Tick(chara);
    EXPECT_EQ(chara.m_dSpeedY, 0.0);
  }
}

TEST_F(MoveCommandTest, NpcJumpRuleOfTheRise) {
  // Without the ground rule, a chara that walked off a ledge (time without ground, no rise) may
  // still jump; with it, it may not.
  for (int needsGround = 0; needsGround < 2; ++needsGround) {
    sysProject.m_bCompat845b = needsGround;
    cNpc& chara = Runner(JumpCmd(4));
    chara.m_bAirborne = 0;
    chara.m_bFallLock = 3;
    Tick(chara);
    EXPECT_EQ(RunOf(chara).m_bJumped, needsGround ? 0 : 1);
  }
}

}  // namespace

namespace {

// A movement of the type at one dot per sub-step (at hit level 1).
cFlowCommand Movement(int nType, int nDirection = 0) {
  cFlowCommand cmd = Cmd(nType, 100);
  cmd.m_pEdMove->m_byDirection = static_cast<std::uint8_t>(nDirection);
  cmd.m_pEdMove->m_nSpeed = 10;
  return cmd;
}

// The graphic of an object on the screen: 32 x 32 around (nX, nY).
void CentreOnScreen(cObj& obj, int nX, int nY) {
  obj.m_HitBox.nLeft = nX - 16;
  obj.m_HitBox.nTop = nY - 16;
  obj.m_HitBox.nWidth = obj.m_HitBox.nHeight = 32;
  obj.m_HitBox.nRight = nX + 15;
  obj.m_HitBox.nBottom = nY + 15;
}

}  // namespace

TEST_F(MoveCommandTest, GroundTurnAtLedges) {
  enum { FLOOR_NONE, FLOOR_LEFT, FLOOR_RIGHT, FLOOR_BOTH };
  struct CASE {
    int nFloor, nSpeed, bCompat, nFacing;
    int nFacingAfter;
  };
  const CASE cases[] = {
      {FLOOR_LEFT, 10, 0, 1, 0},  {FLOOR_LEFT, -10, 0, 0, 1},  {FLOOR_LEFT, -10, 1, 1, 0},
      {FLOOR_RIGHT, 10, 0, 0, 1}, {FLOOR_RIGHT, -10, 0, 1, 0}, {FLOOR_RIGHT, -10, 1, 0, 1},
      {FLOOR_BOTH, 10, 0, 1, 1},  {FLOOR_NONE, 10, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    MakeStage(30, 15);
    sysProject.m_bCompat805 = c.bCompat;
    cFlowCommand cmd = Movement(CMD_MOVE_GROUND);
    cmd.m_pEdMove->m_nSpeed = static_cast<std::int16_t>(c.nSpeed);
    cNpc& chara = Runner(cmd, {0, c.nFacing, 1});
    const int row = static_cast<int>((chara.m_rcBody.dBottom + 1.1) / 32) - kMapMarginCells;
    if (c.nFloor & FLOOR_LEFT) PutBlock(chara.m_nCellLeft - kMapMarginCells, row);
    if (c.nFloor & FLOOR_RIGHT) PutBlock(chara.m_nCellRight - kMapMarginCells, row);
    Tick(chara);
    // The velocity of the sub-step is the facing's before the turn.
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, (c.nFacing ? 1 : -1) * c.nSpeed / 10.0) << c.nFloor << " " << c.nSpeed;
    EXPECT_EQ(chara.m_nFacing, c.nFacingAfter) << c.nFloor << " " << c.nSpeed << " " << c.bCompat;
  }
}

TEST_F(MoveCommandTest, GroundTurnIgnoresLedgesWhileKnockedBackAndAtTheMapsSide) {
  cNpc& chara = Runner(Movement(CMD_MOVE_GROUND), {0, 1, 1});
  const int row = static_cast<int>((chara.m_rcBody.dBottom + 1.1) / 32) - kMapMarginCells;
  PutBlock(chara.m_nCellLeft - kMapMarginCells, row);
  chara.m_dImpactX = 0.5;
  Tick(chara);
  EXPECT_EQ(chara.m_nFacing, 1);
  // Cells beyond the map's sides are tested as the outermost ones.
  cNpc& edge = Runner(Movement(CMD_MOVE_GROUND), {0, 0, 1});
  edge.m_nCellLeft = -3;
  edge.m_nCellRight = 100000;
  Tick(edge);
  EXPECT_DOUBLE_EQ(edge.m_dSpeedX, -1.0);
}

TEST_F(MoveCommandTest, GroundTurnPulledByTheRiddenBody) {
  cNpc& platform = AddChara(play_fixture::NpcParam(), 200, 200);
  for (const int dx : {3, -3}) {
    cNpc& chara = Runner(Movement(CMD_MOVE_GROUND), {0, 1, 1});
    chara.m_bLeftRide = 1;
    chara.m_nRideState = platform.m_nId;
    chara.m_rcRide = platform.m_rcBody;
    chara.m_rcRide.dLeft -= dx;
    Tick(chara);
    // Back the other way; a pull against the new direction counts twice.
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, -1.0 + (dx < 0 ? 2 * dx : dx)) << dx;
    EXPECT_EQ(chara.m_nFacing, 0);
    EXPECT_EQ(chara.m_bLeftRide, 0);
  }
}

TEST_F(MoveCommandTest, CircleOfRadiusZeroDoesNothing) {
  cFlowCommand cmd = Movement(CMD_MOVE_CIRCLE);
  cmd.m_pEdMove->m_nHoming = 0;
  cNpc& chara = Runner(cmd, {1, 0});
  for (int i = 0; i < 5; ++i) {
    Tick(chara);
    EXPECT_EQ(chara.m_dSpeedX, 0.0);
    EXPECT_EQ(chara.m_dSpeedY, 0.0);
  }
}

TEST_F(MoveCommandTest, DisablingMovementZeroesSixSpeeds) {
  cNpc& chara = Runner(Cmd(CMD_MOVE_CANCEL, 100), {1, 0});
  chara.m_dImpactX = chara.m_dImpactY = 2.0;
  chara.m_dInertiaX = chara.m_dInertiaY = 3.0;
  chara.m_bDispXSet = chara.m_bDispYSet = 1;
  Tick(chara);
  for (double v : {chara.m_dImpactX, chara.m_dImpactY, chara.m_dInertiaX, chara.m_dInertiaY, chara.m_dSpeedX,
                   chara.m_dSpeedY})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(chara.m_bNoGravity, 1);
  EXPECT_EQ(chara.m_bDispXSet, 0);
}

TEST_F(MoveCommandTest, TurnKinds) {
  struct CASE {
    int nKind, nFacing, nBlockSide;
    bool bTarget;
    int nFacingAfter;
    bool bSound;
  };
  // Target 1 stands to the right.
  const CASE cases[] = {
      {0, 1, -1, true, 0, true},  {1, 0, -1, true, 1, true},   {2, 0, -1, true, 1, true},
      {3, 1, -1, true, 0, true},  {2, 0, -1, false, 0, false}, {4, 0, -1, true, 0, false},
      {10, 0, 1, true, 1, true},  {11, 1, 1, true, 0, true},   {10, 1, -1, true, 1, true},
      {12, 1, 0, true, 1, true},
  };
  for (const CASE& c : cases) {
    cFlowCommand cmd = Cmd(CMD_TURN, 100);
    cmd.m_vParam[0] = c.nKind;
    cmd.m_nSound = 3;
    cNpc& chara = Runner(cmd, {0, c.nFacing, 1});
    cNpc& other = AddChara(play_fixture::NpcParam(), 600, 300);
    if (c.bTarget) chara.SetTarget(0, &other);
    chara.m_nBlockSide = c.nBlockSide;
    m_vSounds.clear();
    Tick(chara);
    EXPECT_EQ(chara.m_nFacing, c.nFacingAfter) << c.nKind;
    EXPECT_EQ(m_vSounds.size(), c.bSound ? 1u : 0u) << c.nKind;
    // A missing target is looked for again at the next sub-step, silently.
    EXPECT_EQ(RunOf(chara).m_nTick, c.bSound ? 1 : 0) << c.nKind;
  }
}

TEST_F(MoveCommandTest, TurnIsChosenAgainEveryTenthOfASecond) {
  MakeStage(30, 15, 2);
  cFlowCommand cmd = Cmd(CMD_TURN, 100);
  cmd.m_vParam[0] = 0;
  cNpc& chara = Runner(cmd, {0, 1, 1});
  std::vector<int> facings;
  for (int i = 0; i < 13; ++i) {
    Tick(chara);
    facings.push_back(chara.m_nFacing);
    chara.m_nFacing = 1;
  }
  // Six frames of two sub-steps: the facing is chosen on sub-steps 1 and 13.
  EXPECT_EQ(facings, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  // A chara of free facing is not turned.
  cNpc& free = Runner(cmd, {0, 1, 0});
  Tick(free);
  EXPECT_EQ(free.m_nFacing, 1);
}

TEST_F(MoveCommandTest, HomingFollowsTheTrailOfItsDelay) {
  for (const int delay : {0, 2}) {
    cFlowCommand cmd = Movement(CMD_MOVE_HOMING);
    cmd.m_pEdMove->m_nHoming = static_cast<std::int16_t>(delay);
    cNpc& chara = Runner(cmd, {1, 0});
    cNpc& target = AddChara(play_fixture::NpcParam(), 600, 300);
    chara.SetTarget(0, &target);
    CentreOnScreen(chara, 100, 100);
    std::vector<std::array<double, 2>> speeds;
    for (int tick = 0; tick < 5; ++tick) {
      // The target stands right of the chara, then below it from the second sub-step on.
      CentreOnScreen(target, tick == 0 ? 200 : 100, tick == 0 ? 100 : 200);
      Tick(chara);
      speeds.push_back({chara.m_dSpeedX, chara.m_dSpeedY});
    }
    using V = std::vector<std::array<double, 2>>;
    if (delay == 0)
      EXPECT_EQ(speeds, (V{{1, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}));
    else
      EXPECT_EQ(speeds, (V{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}}));
  }
}

TEST_F(MoveCommandTest, AvoidanceNearTheScreensEdges) {
  struct CASE {
    int nDirection, nLeft, nTop;
    double dVX, dVY;
  };
  // Left 2, right 3, up 6, down 7; the graphic is 32 x 32.
  const CASE cases[] = {
      {2, 609, 200, -1, 0}, {2, 608, 200, 0, 0}, {3, 0, 200, 1, 0}, {3, 1, 200, 0, 0},
      {6, 300, 449, 0, -1}, {6, 300, 448, 0, 0}, {7, 300, 0, 0, 1}, {7, 300, 1, 0, 0},
  };
  for (const CASE& c : cases) {
    cNpc& chara = Runner(Movement(CMD_MOVE_AVOID, c.nDirection), {1, 0});
    CentreOnScreen(chara, c.nLeft + 16, c.nTop + 16);
    Tick(chara);
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, c.dVX) << c.nDirection << " " << c.nLeft << " " << c.nTop;
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, c.dVY) << c.nDirection << " " << c.nLeft << " " << c.nTop;
  }
}

TEST_F(MoveCommandTest, AvoidanceWhileTheViewScrolls) {
  // A 60 x 40 stage: 1920 x 1280 dots, view positions counted from the map's corner (the stage
  // starts at 320). The sideways axis alone chooses the rule for both axes; speed 1 a sub-step.
  MakeStage(60, 40);
  struct CASE {
    const char* name;
    double dSpeedX;
    int bAtLimitX;
    double dPosX;
    double dSpeedY;
    int nDirection, nLeft, nTop;
    double dVX, dVY;
  };
  const CASE cases[] = {
      // Up, 448 - |0 + 1| < 448 and the view at 500 <= 1280 - 480: scroll speed 0 - 1.
      {"up, the view scrolls sideways", 2, 0, 800, 0, 6, 300, 448, 0, -1},
      // Up by the plain rule: past 448, straight back; the vertical scroll is not added.
      {"up, the view scrolls only upright", 0, 0, 800, 2, 6, 300, 449, 0, -1},
      {"up, the sideways scroll at its end", 2, 1, 800, 2, 6, 300, 449, 0, -1},
      // Left: left > 608 - 3, P > 0 and 2 + P <= 1920 - 640 give 2 - 1.
      {"left, the view at the stage's start", 2, 0, 320, 0, 2, 606, 200, 1, 0},
      {"left, the view two dots before 1280", 2, 0, 1278, 0, 2, 606, 200, 1, 0},
      {"left, the view one dot before 1280", 2, 0, 1279, 0, 2, 606, 200, 0, 0},
      // Right: right < 3 + 32, 2 + P > 0 and P < 1280 give 2 + 1.
      {"right, the view at 1000", 2, 0, 1000, 0, 3, 0, 200, 3, 0},
      {"right, the view at 1400", 2, 0, 1400, 0, 3, 0, 200, 0, 0},
  };
  for (const CASE& c : cases) {
    cScroll& x = Scene().m_ScrollX;
    cScroll& y = Scene().m_ScrollY;
    x.m_dAutoSpeed = c.dSpeedX;
    x.m_bAtLimit = c.bAtLimitX;
    x.m_dPos = c.dPosX;
    y.m_dAutoSpeed = c.dSpeedY;
    y.m_bAtLimit = 0;
    y.m_dPos = 500;
    cNpc& chara = Runner(Movement(CMD_MOVE_AVOID, c.nDirection), {1, 0});
    CentreOnScreen(chara, c.nLeft + 16, c.nTop + 16);
    Tick(chara);
    EXPECT_DOUBLE_EQ(chara.m_dSpeedX, c.dVX) << c.name;
    EXPECT_DOUBLE_EQ(chara.m_dSpeedY, c.dVY) << c.name;
  }
}

TEST_F(MoveCommandTest, InertiaAcceleratesBrakesAndIsCapped) {
  cFlowCommand cmd = Movement(CMD_MOVE_LINE, 3);
  cmd.m_pEdMove->m_nSpeed = 60;
  cmd.m_pEdMove->m_byInertia = 1;
  cmd.m_pEdMove->m_nMaxSpeed = 2;
  cmd.m_pEdMove->m_dBraking = 0.5;
  cNpc& chara = Runner(cmd, {1, 0});
  // 6 dots a frame give a sixtieth of them per sub-step, up to 0.2.
  std::vector<double> inertia;
  for (int i = 0; i < 3; ++i) {
    Tick(chara);
    inertia.push_back(chara.m_dInertiaX);
  }
  EXPECT_DOUBLE_EQ(inertia[0], 0.1);
  EXPECT_DOUBLE_EQ(inertia[1], 0.2);
  EXPECT_DOUBLE_EQ(inertia[2], 0.2);
  EXPECT_EQ(chara.m_bFrictionX, 0);
  EXPECT_EQ(chara.m_dSpeedX, 0.0);
  // Against the inertial speed the braking factor applies and the friction stays.
  chara.m_dInertiaX = -0.15;
  Tick(chara);
  EXPECT_DOUBLE_EQ(chara.m_dInertiaX, -0.1);
  EXPECT_EQ(chara.m_bFrictionX, 1);
}
