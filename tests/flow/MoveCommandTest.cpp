// The movement commands on computer charas: the velocity each type gives per sub-step, its
// facing requests and its end, run as the play frame runs a chara (trigger 0, then its step).
#include <gtest/gtest.h>

#include <cmath>

#include "FlowFixture.h"
#include "flow/CmdRun.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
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
