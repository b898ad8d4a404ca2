// The runner: which commands each pass steps, when a flow ends, the stage-start flows that run
// at once, pausing and stopping, and the chara's step around the passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "play/FlowContextGuard.h"
#include "play/SceneGame.h"

using namespace flow_fixture;

namespace {

// A command of the trace: its letter is its position ('A' first), its length in sub-steps.
struct TRACECMD {
  int nSubSteps;
  std::uint8_t byParallel;
};

class FlowRunnerTest : public cFlowTest {
 protected:
  // A started trigger-26 flow of these commands on a new chara.
  cFlowRun& Started(const std::vector<TRACECMD>& cmds) {
    cFlow flow = Flow(TRIGGER_NONE, {});
    for (const TRACECMD& c : cmds) flow.m_vCommand.push_back(Cmd(CMD_WAIT, 0, c.byParallel));
    m_pChara = &CharaWith({flow});
    cFlowRun& run = m_pChara->m_vFlowRuns[0];
    for (std::size_t i = 0; i < cmds.size(); ++i) run.m_vCmdRuns[static_cast<int>(i)].m_nTotal = cmds[i].nSubSteps;
    run.Start(*m_pChara);
    return run;
  }
  // Passes until the flow finishes: per pass the letters of the commands it stepped.
  std::vector<std::string> Trace(cFlowRun& run, int& nSteppedA) {
    cFlowContextGuard context(Scene(), m_pChara, nullptr, nullptr, nullptr);
    std::vector<std::string> passes;
    nSteppedA = 0;
    for (int finished = 0; !finished && passes.size() < 50;) {
      std::vector<std::pair<int, int>> before;
      for (const cCmdRun& cmd : run.m_vCmdRuns) before.emplace_back(cmd.m_nRemain, cmd.m_bDone);
      finished = run.Step();
      std::string stepped;
      for (int i = 0; i < run.m_vCmdRuns.Count(); ++i) {
        const cCmdRun& cmd = run.m_vCmdRuns[i];
        if (before[i] != std::make_pair(cmd.m_nRemain, cmd.m_bDone)) stepped += static_cast<char>('A' + i);
      }
      nSteppedA += stepped.find('A') != std::string::npos;
      passes.push_back(stepped);
    }
    return passes;
  }

  cNpc* m_pChara = nullptr;
};

TEST_F(FlowRunnerTest, PassTraces) {
  struct CASE {
    std::vector<TRACECMD> cmds;
    std::vector<std::string> passes;
    int steppedA, stepCount;
  };
  const CASE cases[] = {
      // A parallel command is cut off when the last command finishes.
      {{{10, 1}, {3, 0}}, {"AB", "AB", "AB"}, 3, 2},
      {{{2, 0}, {2, 0}}, {"A", "A", "B", "B"}, 2, 3},
      // A parallel command alone ends the flow when it finishes.
      {{{2, 1}}, {"A", "A"}, 2, 1},
      // A zero-time command runs once; the next blocking command starts in the next pass.
      {{{0, 0}, {1, 0}}, {"A", "B"}, 1, 1},
      // After a parallel command the next one starts in the same pass.
      {{{0, 1}, {1, 0}}, {"AB"}, 1, 0},
      {{{3, 1}, {1, 0}, {1, 1}, {2, 0}}, {"AB", "ACD", "AD"}, 3, 2},
      // Only a byte of exactly 1 makes a command parallel in passes.
      {{{1, 2}, {1, 0}}, {"A", "B"}, 1, 1},
  };
  for (const CASE& c : cases) {
    cFlowRun& run = Started(c.cmds);
    int steppedA = 0;
    EXPECT_EQ(Trace(run, steppedA), c.passes) << c.passes.front();
    EXPECT_EQ(steppedA, c.steppedA) << c.passes.front();
    EXPECT_EQ(run.m_nStepCount, c.stepCount) << c.passes.front();
  }
}

TEST_F(FlowRunnerTest, AStageStartFlowRunsItsLaterParallelCommandsAtOnce) {
  cFlowCommand unfinished = Cmd(CMD_STAGE_CLEAR, 0, 1);
  // "再開" of its own flow: a command of type 16 that does not cut the run short.
  cFlowCommand resume = Cmd(CMD_FLOW_OPERATION, 0, 1);
  resume.m_vParam[0] = 3;
  cNpc& chara = CharaWith({Flow(TRIGGER_STAGE_START,
                                {resume, Cmd(CMD_WAIT, 0, 1), Cmd(CMD_STATUS, 0, 0),
                                 Cmd(CMD_SOUND, 0, 2), unfinished})});
  cFlowRun& run = chara.m_vFlowRuns[0];
  run.m_vCmdRuns[4].m_nTotal = 5;
  // The context of a flow that fires the trigger comes back afterwards.
  cSceneGame& scene = Scene();
  cNpc& other = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1)})});
  cFlowRun& outer = other.m_vFlowRuns[0];
  cCmdRun& outerCmd = outer.m_vCmdRuns[0];
  cFlowContextGuard context(scene, &other, &outer, outer.m_nVar, &outerCmd);
  chara.FireFlows(TRIGGER_STAGE_START);
  EXPECT_EQ(scene.m_pFlowObj, &other);
  EXPECT_EQ(scene.m_pFlowRun, &outer);
  EXPECT_EQ(scene.m_pFlowVars, outer.m_nVar);
  EXPECT_EQ(scene.m_pFlowCmd, &outerCmd);
  EXPECT_EQ(run.m_bRunning, 0);
  EXPECT_EQ(run.m_bStartedThisFrame, 1);
  const int done[] = {1, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(run.m_vCmdRuns[i].m_bDone, done[i]) << i;
    EXPECT_EQ(run.m_vCmdRuns[i].m_nRemain, 0) << i;
  }
  // Not again in this frame, and a flow whose stage-start run is in progress does not start.
  run.m_vCmdRuns[0].m_bDone = 0;
  chara.FireFlows(TRIGGER_STAGE_START);
  EXPECT_EQ(run.m_vCmdRuns[0].m_bDone, 0);
  run.m_bImmediate = 1;
  run.Start(chara);
  EXPECT_EQ(run.m_bRunning, 0);
  EXPECT_EQ(run.m_vCmdRuns[0].m_bDone, 0);
}

TEST_F(FlowRunnerTest, PausedFlowsWaitAndStoppedFlowsNeverStartAgain) {
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0), Cmd(CMD_WAIT, 0), Cmd(CMD_WAIT, 0)})});
  cFlowRun& run = chara.m_vFlowRuns[0];
  PlayFrame(chara);
  EXPECT_EQ(run.m_nCurrent, 1);
  run.Pause();
  for (int i = 0; i < 3; ++i) PlayFrame(chara);
  EXPECT_EQ(run.m_nCurrent, 1);
  EXPECT_EQ(run.m_bRunning, 1);
  run.Resume();
  PlayFrame(chara);
  EXPECT_EQ(run.m_nCurrent, 2);
  run.StopForever(chara);
  for (int i = 0; i < 3; ++i) PlayFrame(chara);
  EXPECT_EQ(run.m_nCurrent, 2);
  run.End(chara);
  PlayFrame(chara);
  EXPECT_EQ(run.m_bRunning, 0);
}

TEST_F(FlowRunnerTest, AGroupStaysTakenUntilTheNextFrame) {
  MakeStage(30, 15, 2);
  cFlow first = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
  first.m_byFlagGroup = 3;
  first.m_vCondition = {StageVarIs(1, 0)};
  cFlow second = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 0)});
  second.m_byFlagGroup = 3;
  cNpc& chara = CharaWith({first, second});
  chara.ResetFlowFrameFlags();
  chara.FireFlows(TRIGGER_ALWAYS);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 1);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bRunning, 0);
  EXPECT_EQ(chara.StepFlowRuns(0, 1), 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 0);
  chara.FinishFlowStep();
  EXPECT_EQ(chara.m_vGroupBusy[3], 0);
  // The second sub-step: the group is free, but it was taken in this frame.
  Scene().m_vStageVar[1] = 1;
  SubStep(chara);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bStartedThisFrame, 0);
  PlayFrame(chara);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bStartedThisFrame, 1);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bStartedThisFrame, 0);
}

TEST_F(FlowRunnerTest, GroupsAbove26AreNoGroups) {
  cFlow flow = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1)});
  flow.m_byFlagGroup = 27;
  cNpc& chara = CharaWith({flow, flow});
  SubStep(chara);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bRunning, 1);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bRunning, 1);
  EXPECT_EQ(chara.m_nCmdState1, 0);
}

TEST_F(FlowRunnerTest, TheStepDeletesDeferredFlowsAndStopsOnDeath) {
  cFlow a = Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1)});
  cFlow death = Flow(TRIGGER_DEATH, {Cmd(CMD_WAIT, 1)});
  cNpc& chara = CharaWith({a, a, a, death});
  chara.m_vFlowRuns[1].m_vCmdRuns.clear();
  chara.m_Param.m_vFlow[1].m_vCommand.clear();
  cFlowContextGuard context(Scene(), &chara, nullptr, nullptr, nullptr);
  for (cFlowRun& run : chara.m_vFlowRuns) run.Start(chara);
  // Dying: only the flows of trigger 5 run; a running flow without commands ends.
  EXPECT_EQ(chara.StepFlowRuns(1, 1), 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[0].m_nRemain, 0);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bRunning, 0);
  EXPECT_EQ(chara.m_vFlowRuns[3].m_vCmdRuns[0].m_nRemain, 5);
  // HP at 0 after a flow stops the step there.
  chara.m_nHp = 0;
  EXPECT_EQ(chara.StepFlowRuns(0, 1), 1);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_vCmdRuns[0].m_nRemain, 5);
  EXPECT_EQ(chara.m_vFlowRuns[2].m_vCmdRuns[0].m_nRemain, 0);
  // A vanish request ends the step of a computer chara only.
  chara.m_nHp = 5;
  chara.m_bVanishNow = 1;
  EXPECT_EQ(chara.StepFlowRuns(0, 0), 0);
  EXPECT_EQ(chara.m_vFlowRuns[2].m_vCmdRuns[0].m_nRemain, 5);
  EXPECT_EQ(chara.StepFlowRuns(0, 1), 1);
  EXPECT_EQ(chara.m_vFlowRuns[2].m_vCmdRuns[0].m_nRemain, 5);
  chara.m_bVanishNow = 0;
  EXPECT_EQ(Scene().m_pFlowObj, &chara);
  // Two neighbours deferred for deletion both go.
  chara.m_vFlowRuns[1].m_bDeletePending = 1;
  chara.m_vFlowRuns[2].m_bDeletePending = 1;
  chara.m_nCmdState2 = 1;
  chara.FinishFlowStep();
  ASSERT_EQ(chara.m_vFlowRuns.Count(), 2);
  EXPECT_EQ(chara.m_vFlowRuns[1].Trigger(), TRIGGER_DEATH);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_pFlow, &chara.m_Param.m_vFlow[1]);
  EXPECT_EQ(chara.m_nCmdState2, 0);
}

TEST_F(FlowRunnerTest, TheFrameFlagsAndHeldGroupsClearEachFrame) {
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 1)})});
  chara.m_vFlowRuns[0].m_bFiredThisFrame = chara.m_vFlowRuns[0].m_bStartedThisFrame = 1;
  chara.m_vGroupHeld[5] = 1;
  chara.ResetFlowFrameFlags();
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bFiredThisFrame, 0);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bStartedThisFrame, 0);
  EXPECT_EQ(chara.m_vGroupHeld[5], 0);
}

TEST_F(FlowRunnerTest, CommandsOutsideTheTableOnlyLastTheirTime) {
  cFlowRun& run = Started({{2, 0}, {1, 0}});
  run.m_vCmdRuns[0].m_pCmd->m_byType = -3;
  run.m_vCmdRuns[1].m_pCmd->m_byType = 90;
  int steppedA = 0;
  EXPECT_EQ(Trace(run, steppedA), (std::vector<std::string>{"A", "A", "B"}));
}

}  // namespace
