// Installing flows: times and speeds in sub-steps, the per-type preparations, animation
// requests, loops, inserting and deleting flows, and runs that always point into the current
// definitions.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "play/FlowContextGuard.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SystemData.h"

using namespace flow_fixture;

namespace {

class FlowInstallTest : public cFlowTest {
 protected:
  // Anime entry n: frames of the given durations (tenths of a second); the loop-start flag on
  // the frame at loopAt (none when negative).
  void MakeAnime(int n, std::initializer_list<int> durations, int loopAt) {
    // Grows the table only when n is past its end, so earlier entries stay.
    if (dbProject.m_vAnime.Count() <= n) dbProject.m_vAnime.resize(n + 1);
    cDbAnime& anime = dbProject.m_vAnime[n];
    anime.m_vFrame.clear();
    for (int d : durations) {
      cDbAnimeFrame& frame = anime.m_vFrame.emplace_back();
      frame.m_nDuration = d;
      // Count() - 1 is the index of the frame just added, so the flag lands only on frame loopAt.
      // For durations 1, 1, 5 and loopAt 2, the two frames before it make the 2-tenth lead-in.
      frame.m_nActionPoint = anime.m_vFrame.Count() - 1 == loopAt;
    }
  }
};

TEST_F(FlowInstallTest, TimesAndSpeedsInSubSteps) {
  MakeStage(30, 15, 4);
  cFlowCommand move = Cmd(CMD_MOVE_LINE, 10);
  move.m_pEdMove->m_nSpeed = 10;
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {move, Cmd(CMD_WAIT, 0)})});
  const cFlowRun& run = chara.m_vFlowRuns[0];
  // Worked: 10 tenths at 6 frames a tenth and 4 sub-steps a frame give 240; speed 10 becomes 10 ×
  // 0.1 / 4 = 0.25 a sub-step.
  EXPECT_EQ(run.m_vCmdRuns[0].m_nTotal, 240);
  EXPECT_DOUBLE_EQ(run.m_vCmdRuns[0].m_dSpeed, 0.25);
  EXPECT_EQ(run.m_vCmdRuns[1].m_nTotal, 0);

  MakeStage(30, 15, 1);
  cFlowCommand wait = Cmd(CMD_WAIT, 10);
  wait.m_nTimePerClone = 5;
  cCharaParam param = play_fixture::NpcParam();
  param.m_vFlow = {Flow(TRIGGER_ALWAYS, {wait})};
  cNpc& copy = AddChara(param, 300, 300);
  copy.m_nCopyIndex = 2;
  copy.SetFlows(copy.m_Param.m_vFlow, 0, 0);
  // The time grows by m_nTimePerClone for each copy index: 10 + 2 × 5 = 20 tenths, × 6 frames × 1
  // sub-step = 120.
  EXPECT_EQ(copy.m_vFlowRuns[0].m_vCmdRuns[0].m_nTotal, 120);
}

TEST_F(FlowInstallTest, MovementTimeFromDistanceAndSpeed) {
  struct CASE {
    int mode;           // 1 time and distance, 2 speed and distance
    int time, speed, distance, unit;
    bool negTime;
    int total;
    double dSpeed;
  };
  // Distance unit 0 counts 16 dots a unit, so 4 gives 64 dots and, at 1 a sub-step, a count of 64.
  // In mode 1, 3 units are 48 dots spread over the 30 sub-steps of 5 tenths. Unit 1 is dots: 40 at
  // 2 a sub-step gives 20.
  const CASE cases[] = {
      {2, 0, -10, 4, 0, false, 64, -1.0},   // a negative speed still gives a positive count
      {2, 0, -10, 4, 0, true, -64, -1.0},   // unless the count stays negative
      {2, 0, 20, 40, 1, false, 20, 2.0},    // dots
      {1, 5, 0, 3, 0, false, 30, 48 / 30.0},
      // Degenerate settings: no movement, the command lasts its time.
      {1, 0, 10, 3, 0, false, 0, 0.0},
      {2, 7, 0, 3, 0, false, 0, 0.0},
  };
  for (const CASE& c : cases) {
    // m_bCompat695 decides whether a count made from a negative speed keeps its sign.
    sysProject.m_bCompat695 = c.negTime;
    cFlowCommand move = Cmd(CMD_MOVE_LINE, static_cast<std::int16_t>(c.time));
    move.m_pEdMove->m_byValuesGiven = static_cast<std::uint8_t>(c.mode);
    move.m_pEdMove->m_nSpeed = static_cast<std::int16_t>(c.speed);
    move.m_pEdMove->m_nDistance = static_cast<std::int16_t>(c.distance);
    move.m_pEdMove->m_byDistanceUnit = static_cast<std::uint8_t>(c.unit);
    cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {move})});
    const cCmdRun& run = chara.m_vFlowRuns[0].m_vCmdRuns[0];
    EXPECT_EQ(run.m_nTotal, c.total) << c.mode << " " << c.speed;
    EXPECT_DOUBLE_EQ(run.m_dSpeed, c.dSpeed) << c.mode << " " << c.speed;
  }
}

TEST_F(FlowInstallTest, ANegativeCountEndsAfterOneSubStep) {
  sysProject.m_bCompat695 = 1;
  cFlowCommand move = Cmd(CMD_MOVE_LINE);
  move.m_pEdMove->m_byValuesGiven = 2;
  move.m_pEdMove->m_nSpeed = -10;
  move.m_pEdMove->m_nDistance = 4;
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {move, Cmd(CMD_WAIT, 1)})});
  // Start and Step are called directly here, inside a flow context for this chara, as in this
  // file's other tests that start runs by hand.
  cFlowContextGuard context(Scene(), &chara, nullptr, nullptr, nullptr);
  cFlowRun& run = chara.m_vFlowRuns[0];
  run.Start(chara);
  // The negative count finishes the movement in one step: Step returns 0 and the run moves on to
  // the wait at index 1.
  EXPECT_EQ(run.Step(), 0);
  EXPECT_EQ(run.m_vCmdRuns[0].m_bDone, 1);
  EXPECT_EQ(run.m_nCurrent, 1);
}

TEST_F(FlowInstallTest, CircleRadiusAnglesAndSpeed) {
  struct CASE {
    int radius, facing, mirrorX, mirrorY, sense;
    int span, from, to, senseAfter;
  };
  MakeStage(30, 15, 2);
  // Values are doubled for 2 sub-steps a frame: the clamped radius 20 gives 20 × 16 × 2 = 640, and
  // angles 10 and 100 become 20 and 200. Mirroring acts only for a chara facing right: 10 and 100
  // turn into 190 and 280 before doubling, and sense 0 becomes 1. Mirroring both axes leaves sense
  // 1 as it was, and senses 2 and 3 never change.
  const CASE cases[] = {
      {25, 0, 1, 0, 0, 20 * 16 * 2, 2 * 10, 2 * 100, 0},        // radius clamped to 20
      {-3, 0, 0, 0, 1, 0, 20, 200, 1},                           // and to 0
      {2, 1, 1, 0, 0, 2 * 16 * 2, 2 * 190, 2 * 280, 1},         // mirrored for a chara facing right
      {2, 1, 1, 1, 1, 64, 380, 560, 1},                          // mirrored twice
      {2, 1, 1, 0, 3, 64, 380, 560, 3},                          // senses 2 and 3 stay
  };
  for (const CASE& c : cases) {
    cFlowCommand circle = Cmd(CMD_MOVE_CIRCLE, 3);
    cEdMove& move = *circle.m_pEdMove;
    move.m_nHoming = static_cast<std::int16_t>(c.radius);
    move.m_nAngle = 10;
    move.m_nDistance = 100;
    move.m_byMirrorX = static_cast<std::uint8_t>(c.mirrorX);
    move.m_byMirrorY = static_cast<std::uint8_t>(c.mirrorY);
    move.m_byDirection = static_cast<std::uint8_t>(c.sense);
    cCharaParam param = play_fixture::NpcParam();
    param.m_byFacing = static_cast<std::uint8_t>(c.facing);
    param.m_vFlow = {Flow(TRIGGER_ALWAYS, {circle})};
    cNpc& chara = AddChara(param, 300, 300);
    chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
    const cCmdRun& run = chara.m_vFlowRuns[0].m_vCmdRuns[0];
    EXPECT_EQ(run.m_nSpan, c.span) << c.radius;
    EXPECT_EQ(run.m_nAngleFrom, c.from) << c.radius;
    EXPECT_EQ(run.m_nAngleTo, c.to) << c.radius;
    EXPECT_EQ(run.m_nDirCode, c.senseAfter) << c.radius;
    // Time mode 0: the sweep of 90 degrees x S over the 36 sub-steps, per S.
    EXPECT_DOUBLE_EQ(run.m_dSpeed, 180 / 36.0 / 2) << c.radius;
  }
}

TEST_F(FlowInstallTest, CircleTimeFromSpeedAndDegenerateCircles) {
  struct CASE {
    int mode, time, speed, from, to;
    int total;
    double dSpeed;
  };
  // Worked: a 90-degree sweep at 20 × 0.1 = 2 a sub-step takes 45 sub-steps. The count ignores the
  // speed's sign and the order of the two angles.
  const CASE cases[] = {
      {1, 0, 20, 0, 90, 45, 2.0},    // 90 degrees at 2 a sub-step
      {1, 0, -20, 0, 90, 45, -2.0},  // a negative speed gives a positive count
      {1, 0, 20, 90, 0, 45, 2.0},    // the sweep runs from the larger base
      {1, 0, 0, 0, 90, 0, 0.0},      // no speed: no count
      {0, 0, 10, 0, 90, 0, 0.0},     // no time: no speed
  };
  for (const CASE& c : cases) {
    cFlowCommand circle = Cmd(CMD_MOVE_CIRCLE, static_cast<std::int16_t>(c.time));
    cEdMove& move = *circle.m_pEdMove;
    move.m_byValuesGiven = static_cast<std::uint8_t>(c.mode);
    move.m_nSpeed = static_cast<std::int16_t>(c.speed);
    move.m_nAngle = static_cast<std::int16_t>(c.from);
    move.m_nDistance = static_cast<std::int16_t>(c.to);
    cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {circle})});
    const cCmdRun& run = chara.m_vFlowRuns[0].m_vCmdRuns[0];
    EXPECT_EQ(run.m_nTotal, c.total) << c.mode << " " << c.speed;
    EXPECT_DOUBLE_EQ(run.m_dSpeed, c.dSpeed) << c.mode << " " << c.speed;
  }
}

TEST_F(FlowInstallTest, HomingDelayAndInertia) {
  MakeStage(30, 15, 3);
  cFlowCommand homing = Cmd(CMD_MOVE_HOMING, 2);
  homing.m_pEdMove->m_nHoming = 4;
  homing.m_pEdMove->m_nHomingPerClone = 1;
  homing.m_pEdMove->m_byInertia = 1;
  homing.m_pEdMove->m_nMaxSpeed = 30;
  homing.m_pEdMove->m_byDirection = 7;
  cCharaParam param = play_fixture::NpcParam();
  param.m_vFlow = {Flow(TRIGGER_ALWAYS, {homing})};
  cNpc& chara = AddChara(param, 300, 300);
  chara.m_nCopyIndex = 2;
  chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
  const cCmdRun& run = chara.m_vFlowRuns[0].m_vCmdRuns[0];
  // With copy index 2 the homing delay is 4 + 2 × 1 = 6, times 3 sub-steps = 18. The maximum speed
  // is scaled like a speed: 30 × 0.1 / 3.
  EXPECT_EQ(run.m_nSpan, 18);
  EXPECT_DOUBLE_EQ(run.m_dMaxSpeed, 30 * 0.1 / 3);
  EXPECT_EQ(run.m_nDirCode, 7);
}

TEST_F(FlowInstallTest, AJumpTakesItsFlightTimeAtEveryInstallation) {
  MakeStage(30, 15, 2, 0.4);
  cFlowCommand jump = Cmd(CMD_JUMP, 99);
  jump.m_vParam[2] = 4;
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {jump})});
  const cFlowCommand& def = chara.m_Param.m_vFlow[0].m_vCommand[0];
  // Installation rewrites the definition's time from the jump parameter and the stage, dropping
  // the 99 given. The count is that time × 2 sub-steps × 6 frames.
  EXPECT_EQ(def.m_nTime, 4);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[0].m_nTotal, 4 * 2 * 6);
  EXPECT_DOUBLE_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[0].m_dSpeed, chara.GetJumpSpeedHbl(4));
  // A steeper stage, the same definition: the time follows the stage.
  MakeStage(30, 15, 1, 0.4);
  chara.m_Param.m_vFlow[0].m_vCommand[0].m_vParam[2] = 1;
  // Reinstalling the same definition on the new stage recomputes its time: 2 tenths × 6 frames × 1
  // sub-step = 12.
  chara.SetFlows(chara.m_Param.m_vFlow, 0, 0);
  EXPECT_EQ(chara.m_Param.m_vFlow[0].m_vCommand[0].m_nTime, 2);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[0].m_nTotal, 12);
}

TEST_F(FlowInstallTest, AnimationRequestsStartSoThatTheLeadInEndsWithTheCommand) {
  MakeAnime(1, {1, 1, 5}, 2);  // lead-in 2 tenths: 12 frames
  MakeAnime(2, {3}, 0);        // no lead-in
  cFlowCommand animated = Cmd(CMD_WAIT, 4);
  animated.m_nAnime = 1;
  cFlowCommand sword = Cmd(CMD_SWORD, 4);
  sword.m_nAnime = 1;
  cFlowCommand moving = Cmd(CMD_MOVE_LINE, 2);
  moving.m_nAnime = 1;  // a movement shows its own animation only with choice 2
  cFlowCommand other = moving;
  other.m_pEdMove->m_byMoveAnime = 2;
  cFlowCommand noLeadIn = Cmd(CMD_WAIT, 1);
  noLeadIn.m_nAnime = 2;
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 3), animated}),
                           Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1), animated}),
                           Flow(TRIGGER_ALWAYS, {sword, Cmd(CMD_WAIT, 9, 1), moving, other}),
                           Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1), noLeadIn})});
  // Compares field by field, so a failure names the field that differs.
  const auto expect = [](const ANIMEREQ& r, ANIMEREQ e) {
    EXPECT_EQ(r.nStartStep, e.nStartStep);
    EXPECT_EQ(r.nStartStepCopy, e.nStartStepCopy);
    EXPECT_EQ(r.nAnime, e.nAnime);
    EXPECT_EQ(r.nSkipped, e.nSkipped);
    EXPECT_EQ(r.nLeadIn, e.nLeadIn);
    EXPECT_EQ(r.nCmdFrames, e.nCmdFrames);
    EXPECT_EQ(r.bStretch, e.bStretch);
  };
  ASSERT_EQ(chara.m_vFlowRuns[0].m_vAnimeReqs.Count(), 1);
  // Flow 0: the 3-tenth wait ends at frame 18, and the 12-frame lead-in must end there, so the
  // request starts at 6. The command's 4 tenths are 24 frames.
  expect(chara.m_vFlowRuns[0].m_vAnimeReqs[0], {6, 6, 1, 0, 12, 24, 1});
  ASSERT_EQ(chara.m_vFlowRuns[1].m_vAnimeReqs.Count(), 1);
  // Flow 1: the command starts at frame 6, sooner than the lead-in allows, so the request starts
  // at 0 and skips 6 of the 12 lead-in frames.
  expect(chara.m_vFlowRuns[1].m_vAnimeReqs[0], {0, 0, 1, 6, 6, 24, 1});
  // The first command starts with the flow, its whole lead-in cut; a parallel command takes no time from the ones
  // after it; a sword holds no frame.
  ASSERT_EQ(chara.m_vFlowRuns[2].m_vAnimeReqs.Count(), 2);
  expect(chara.m_vFlowRuns[2].m_vAnimeReqs[0], {0, 0, 1, 12, 0, 24, 0});
  // Other starts at frame 36, after the sword's 24 frames and moving's 12, since the parallel wait
  // adds none. Its request starts 12 lead-in frames earlier, at 24, and its 2 tenths give 12
  // frames; moving makes no request of its own.
  expect(chara.m_vFlowRuns[2].m_vAnimeReqs[1], {24 + 12 - 12, 24, 1, 0, 12, 12, 1});
  ASSERT_EQ(chara.m_vFlowRuns[3].m_vAnimeReqs.Count(), 1);
  // Anime 2 has no lead-in, so the request starts with the command at frame 6.
  expect(chara.m_vFlowRuns[3].m_vAnimeReqs[0], {6, 6, 2, 0, 0, 6, 1});
}

TEST_F(FlowInstallTest, LoopsExpandWhenFlowsAreInstalled) {
  cFlowCommand loop = Cmd(CMD_LOOP);
  loop.m_vParam = {3, 1};
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {loop, Cmd(CMD_WAIT, 1), Cmd(CMD_SOUND)})});
  const cFlow& flow = chara.m_Param.m_vFlow[0];
  // Expansion turns the three commands into four, and each command run points at the expanded
  // definition in m_Param.
  ASSERT_EQ(flow.m_vCommand.Count(), 4);
  EXPECT_EQ(flow.m_vCommand[2].m_byType, CMD_WAIT);
  EXPECT_EQ(flow.m_vCommand[3].m_byType, CMD_SOUND);
  ASSERT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns.Count(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[c].m_pCmd, &flow.m_vCommand[c]);
}

// Every run points at the flow, the key conditions and the commands at its own position.
void ExpectLinked(const cChara& chara) {
  ASSERT_EQ(chara.m_vFlowRuns.Count(), chara.m_Param.m_vFlow.Count());
  for (int i = 0; i < chara.m_vFlowRuns.Count(); ++i) {
    const cFlowRun& run = chara.m_vFlowRuns[i];
    const cFlow& flow = chara.m_Param.m_vFlow[i];
    EXPECT_EQ(run.m_nSlot, i);
    EXPECT_EQ(run.m_pFlow, &flow);
    ASSERT_EQ(run.m_vKeyConds.Count(), flow.m_vKeyCondition.Count());
    for (int k = 0; k < run.m_vKeyConds.Count(); ++k) EXPECT_EQ(run.m_vKeyConds[k], &flow.m_vKeyCondition[k]);
    ASSERT_EQ(run.m_vCmdRuns.Count(), flow.m_vCommand.Count());
    for (int c = 0; c < run.m_vCmdRuns.Count(); ++c) {
      EXPECT_EQ(run.m_vCmdRuns[c].m_pCmd, &flow.m_vCommand[c]);
      // Read through the pointer, so that a stale one shows under the address sanitizer.
      EXPECT_EQ(run.m_vCmdRuns[c].m_pCmd->m_byType, flow.m_vCommand[c].m_byType);
    }
  }
}

// Each flow gets one default key condition, so ExpectLinked also checks the key-condition
// pointers.
cFlow IdFlow(int id, int type) {
  cFlow flow = Flow(TRIGGER_ALWAYS, {Cmd(type, 1)});
  flow.m_byID = static_cast<std::uint8_t>(id);
  flow.m_vKeyCondition.resize(1);
  return flow;
}

TEST_F(FlowInstallTest, AddingFlowsInsertsOrAppendsAndRelinks) {
  cNpc& chara = CharaWith({IdFlow(1, CMD_WAIT), IdFlow(2, CMD_SOUND)});
  cVector<cFlow> added = {IdFlow(3, CMD_BGM), IdFlow(3, CMD_CODE)};
  added[1].m_byKeyRepeat = 1;
  // Inserting at position 1 returns the 2 flows added and gives IDs 1, 3, 3, 2. The new runs take
  // serials 2 and 3, while the moved flow keeps 1.
  EXPECT_EQ(chara.SetFlows(added, 1, 1), 2);
  ExpectLinked(chara);
  const int order[] = {1, 3, 3, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chara.m_Param.m_vFlow[i].m_byID, order[i]);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_nSerial, 2);
  EXPECT_EQ(chara.m_vFlowRuns[2].m_nSerial, 3);
  EXPECT_EQ(chara.m_vFlowRuns[3].m_nSerial, 1);
  // Added flows count a held key as old unless their keys are continuous.
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bKeyArmed, 1);
  EXPECT_EQ(chara.m_vFlowRuns[2].m_bKeyArmed, 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bKeyArmed, 0);

  EXPECT_EQ(chara.SetFlows(added, 1, 0xFFFFFFFFu), 2);
  // A position of 0xFFFFFFFF, or one at the end (6, with six flows installed), appends, giving 8
  // flows with the added CMD_CODE flow last.
  EXPECT_EQ(chara.SetFlows(added, 1, 6), 2);
  ExpectLinked(chara);
  EXPECT_EQ(chara.m_Param.m_vFlow.Count(), 8);
  EXPECT_EQ(chara.m_Param.m_vFlow[7].m_vCommand[0].m_byType, CMD_CODE);
  // The caller's flows may be the chara's own.
  EXPECT_EQ(chara.SetFlows(chara.m_Param.m_vFlow, 1, 0), 8);
  ExpectLinked(chara);
  // With first argument 2 the call returns 0 and 16 runs remain.
  EXPECT_EQ(chara.SetFlows(added, 2, 0), 0);
  EXPECT_EQ(chara.m_vFlowRuns.Count(), 16);
}

TEST_F(FlowInstallTest, DeletingFlowsById) {
  cNpc& chara = CharaWith({IdFlow(1, CMD_WAIT), IdFlow(2, CMD_SOUND), IdFlow(2, CMD_BGM), IdFlow(0, CMD_CODE),
                           IdFlow(2, CMD_EFFECT)});
  cFlowContextGuard context(Scene(), &chara, nullptr, nullptr, nullptr);
  chara.m_vFlowRuns[1].Start(chara);
  // The IDs are 1, 2, 2, 0, 2, and the run of the first ID-2 flow was started. Deleting ID 2
  // removes three flows and returns 1, leaving the flows with IDs 1 and 0.
  EXPECT_EQ(chara.DeleteFlowsById(2), 1);
  ExpectLinked(chara);
  ASSERT_EQ(chara.m_vFlowRuns.Count(), 2);
  EXPECT_EQ(chara.m_Param.m_vFlow[0].m_byID, 1);
  EXPECT_EQ(chara.m_Param.m_vFlow[1].m_vCommand[0].m_byType, CMD_CODE);
  EXPECT_EQ(chara.DeleteFlowsById(5), -1);
  // ID 0 removes every remaining flow, including the one with ID 1, and returns 0. On the empty
  // list ID 0 gives 0 again, while a nonzero ID gives -1.
  EXPECT_EQ(chara.DeleteFlowsById(0), 0);
  EXPECT_TRUE(chara.m_vFlowRuns.empty());
  EXPECT_TRUE(chara.m_Param.m_vFlow.empty());
  EXPECT_EQ(chara.DeleteFlowsById(0), 0);
  EXPECT_EQ(chara.DeleteFlowsById(3), -1);
}

TEST_F(FlowInstallTest, DeletingOneFlowEndsItAndReleasesItsGroup) {
  cFlow grouped = IdFlow(1, CMD_WAIT);
  grouped.m_byFlagGroup = 4;
  cNpc& chara = CharaWith({IdFlow(1, CMD_SOUND), grouped, IdFlow(1, CMD_BGM)});
  cFlowContextGuard context(Scene(), &chara, nullptr, nullptr, nullptr);
  // Starting the grouped flow marks group 4 busy; deleting that running flow sets the group's
  // release entry.
  chara.m_vFlowRuns[1].Start(chara);
  EXPECT_EQ(chara.m_vGroupBusy[4], 1);
  chara.DeleteFlow(1);
  ExpectLinked(chara);
  EXPECT_EQ(chara.m_vFlowRuns.Count(), 2);
  EXPECT_EQ(chara.m_vGroupRelease[4], 1);
  EXPECT_EQ(chara.m_nCmdState1, 1);
}

TEST_F(FlowInstallTest, CopiedRunsPointAtTheCopysFlows) {
  cNpc& chara = CharaWith({IdFlow(1, CMD_WAIT), IdFlow(2, CMD_SOUND)});
  chara.m_vFlowRuns[1].m_nVar[0] = 7;
  cNpc& copy = Scene().m_World.m_lstChara.emplace_back();
  // The copy's runs must point at the copy's own flows while keeping run state such as m_nVar.
  copy.CopyFrom(chara);
  ExpectLinked(copy);
  EXPECT_EQ(copy.m_vFlowRuns[1].m_nVar[0], 7);
  cNpc& other = Scene().m_World.m_lstChara.emplace_back();
  other.m_Param.m_vFlow = chara.m_Param.m_vFlow;
  // Runs taken from another chara are relinked to this chara's flows, which were copied
  // beforehand.
  other.AssignFlowRuns(chara.m_vFlowRuns);
  ExpectLinked(other);
}

TEST_F(FlowInstallTest, AnItemExpandsItsLoopsWhenSetUp) {
  cItemParam param;
  cFlowCommand loop;
  loop.m_byCmdSet = CMDSET_ITEM;
  // Item commands hold their type relative to kItemCmdOffset, in the item command set.
  loop.m_byType = CMD_LOOP - kItemCmdOffset;
  loop.m_vParam = {2, 1};
  cFlowCommand sound;
  sound.m_byCmdSet = CMDSET_ITEM;
  sound.m_byType = CMD_SOUND - kItemCmdOffset;
  param.m_vCommand = {loop, sound};
  cItem& item = Scene().m_World.m_lstItem.emplace_back();
  // After Setup the item still holds two commands, and the second is still the sound.
  item.Setup(1, &param, 1);
  ASSERT_EQ(item.m_Param.m_vCommand.Count(), 2);
  EXPECT_EQ(item.m_Param.m_vCommand[1].m_byType, CMD_SOUND - kItemCmdOffset);
}

}  // namespace
