// "フローの操作": the six operations on this flow, the others and the flows of an ID (of the chara
// or of a target), with the report and the deletions that wait for the chara's step.
#include <gtest/gtest.h>

#include <vector>

#include "FlowFixture.h"
#include "flow/FlowOpCommand.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/CondList.h"

using namespace flow_fixture;

namespace {

constexpr int kOwnId = 3;

cFlowCommand FlowOp(int op, int which, int id = 0, int whose = 0, int report = 1) {
  cFlowCommand cmd = Cmd(CMD_FLOW_OPERATION);
  cmd.m_vParam = {op, which, id, whose, report};
  return cmd;
}

// A flow of an ID that waits a second.
cFlow Waiting(int id) {
  cFlow flow = Flow(TRIGGER_NONE, {Cmd(CMD_WAIT, 10)});
  flow.m_byID = static_cast<std::uint8_t>(id);
  return flow;
}

class FlowOpCommandTest : public cFlowTest {
 protected:
  // A chara whose first flow (ID kOwnId) runs cmd and then waits, and whose next flows wait:
  // IDs 1, 1, 2. Every flow is running.
  cNpc& Commanding(const cFlowCommand& cmd) {
    cFlow own = Flow(TRIGGER_NONE, {cmd, Cmd(CMD_WAIT, 10)});
    own.m_byID = kOwnId;
    cNpc& chara = CharaWith({own, Waiting(1), Waiting(1), Waiting(2)});
    StartAll(chara);
    return chara;
  }
  cNpc& Target() {
    cNpc& chara = CharaWith({Waiting(1), Waiting(1), Waiting(2)});
    StartAll(chara);
    return chara;
  }
  static void StartAll(cChara& chara) {
    for (cFlowRun& run : chara.m_vFlowRuns) run.Start(chara);
  }
  // The flows' IDs in order.
  static std::vector<int> Ids(const cChara& chara) {
    std::vector<int> ids;
    for (const cFlowRun& run : chara.m_vFlowRuns) ids.push_back(run.m_pFlow->m_byID);
    return ids;
  }
};

TEST_F(FlowOpCommandTest, OperationsOnTheOtherFlows) {
  struct CASE {
    int op;
    int running, paused, stopped;
  };
  const CASE cases[] = {
      {FLOWOP_START, 1, 0, 0}, {FLOWOP_END, 0, 0, 0},     {FLOWOP_PAUSE, 1, 1, 0},
      {FLOWOP_RESUME, 1, 0, 0}, {FLOWOP_STOP_FOREVER, 1, 0, 1},
  };
  for (const CASE& c : cases) {
    cNpc& chara = Commanding(FlowOp(c.op, FLOWOP_OTHERS));
    for (int i = 1; i < 4; ++i) chara.m_vFlowRuns[i].m_bPaused = c.op == FLOWOP_RESUME;
    SubStep(chara);
    const cFlowRun& own = chara.m_vFlowRuns[0];
    EXPECT_EQ(own.m_nVar[0], 1) << c.op;
    EXPECT_EQ(own.m_bRunning, 1) << c.op;
    EXPECT_EQ(own.m_bPaused, 0) << c.op;
    EXPECT_EQ(own.m_nCurrent, 1) << c.op;  // the command finished and the flow went on
    for (int i = 1; i < 4; ++i) {
      const cFlowRun& run = chara.m_vFlowRuns[i];
      EXPECT_EQ(run.m_bRunning, c.running) << c.op << " " << i;
      EXPECT_EQ(run.m_bPaused, c.paused) << c.op << " " << i;
      EXPECT_EQ(run.m_bStopped, c.stopped) << c.op << " " << i;
      // Only running flows that were neither paused nor stopped took their first step.
      const int stepped = c.running && !c.paused && !c.stopped;
      EXPECT_EQ(run.m_vCmdRuns[0].m_nRemain, stepped ? run.m_vCmdRuns[0].m_nTotal - 1 : 0) << c.op << " " << i;
    }
  }
}

TEST_F(FlowOpCommandTest, OperationsOnThisFlowCutThePassButResume) {
  struct CASE {
    int op;
    int abort, running, paused;
  };
  const CASE cases[] = {
      {FLOWOP_END, 1, 0, 0}, {FLOWOP_PAUSE, 1, 1, 1}, {FLOWOP_RESUME, 0, 1, 0}, {FLOWOP_STOP_FOREVER, 1, 1, 0},
  };
  for (const CASE& c : cases) {
    // The operation is parallel, so without an abort the pass goes on to the next commands.
    cFlowCommand op = FlowOp(c.op, FLOWOP_THIS);
    op.m_byParallel = 1;
    cNpc& chara = CharaWith({Flow(TRIGGER_NONE, {op, Cmd(CMD_WAIT, 10, 1), Cmd(CMD_WAIT, 10)})});
    StartAll(chara);
    SubStep(chara);
    const cFlowRun& run = chara.m_vFlowRuns[0];
    EXPECT_EQ(run.m_bAbortPass, c.abort) << c.op;
    EXPECT_EQ(run.m_bRunning, c.running) << c.op;
    EXPECT_EQ(run.m_bPaused, c.paused) << c.op;
    EXPECT_EQ(run.m_vCmdRuns[1].m_nRemain != 0, c.op == FLOWOP_RESUME) << c.op;
  }
}

TEST_F(FlowOpCommandTest, DeletionsOfTheCharasOwnFlowsWaitForItsStep) {
  struct CASE {
    int which, id, whose;
    std::vector<int> left;
  };
  const CASE cases[] = {
      {FLOWOP_THIS, 0, 0, {1, 1, 2}},
      {FLOWOP_OTHERS, 0, 0, {kOwnId}},
      {FLOWOP_BY_ID, 1, 0, {kOwnId, 2}},
      {FLOWOP_BY_ID, kOwnId, 0, {1, 1, 2}},
      // The chara itself through a target slot: its own run must not go under the runner.
      {FLOWOP_BY_ID, kOwnId, 2, {1, 1, 2}},
      {FLOWOP_BY_ID, 1, 2, {kOwnId, 2}},
      {FLOWOP_BY_ID, 0, 0, {kOwnId, 1, 1, 2}},  // ID 0 names no flow
  };
  for (const CASE& c : cases) {
    cNpc& chara = Commanding(FlowOp(FLOWOP_DELETE, c.which, c.id, c.whose));
    chara.SetTarget(1, &chara);
    chara.FireFlows(TRIGGER_ALWAYS);
    ASSERT_EQ(chara.StepFlowRuns(0, 1), 0);
    EXPECT_EQ(Ids(chara), (std::vector<int>{kOwnId, 1, 1, 2})) << c.which << " " << c.id;
    EXPECT_EQ(chara.m_nCmdState2, c.left.size() != 4 ? 1 : 0) << c.which << " " << c.id;
    chara.FinishFlowStep();
    EXPECT_EQ(Ids(chara), c.left) << c.which << " " << c.id;
  }
}

TEST_F(FlowOpCommandTest, ATargetsFlowsOfAnIdGoAtOnceBothOfThem) {
  cNpc& target = Target();
  cNpc& chara = Commanding(FlowOp(FLOWOP_DELETE, FLOWOP_BY_ID, 1, 1));
  chara.SetTarget(0, &target);
  SubStep(chara);
  EXPECT_EQ(Ids(target), std::vector<int>{2});
  EXPECT_EQ(target.m_nCmdState2, 0);
  EXPECT_EQ(Ids(chara), (std::vector<int>{kOwnId, 1, 1, 2}));
  EXPECT_EQ(chara.m_vFlowRuns[0].m_nVar[0], 1);
}

TEST_F(FlowOpCommandTest, OperationsOnATargetsFlowsOfAnId) {
  cNpc& target = Target();
  for (cFlowRun& run : target.m_vFlowRuns) run.m_bPaused = 1;
  cNpc& chara = Commanding(FlowOp(FLOWOP_RESUME, FLOWOP_BY_ID, 1, 1));
  chara.SetTarget(0, &target);
  SubStep(chara);
  EXPECT_EQ(target.m_vFlowRuns[0].m_bPaused, 0);
  EXPECT_EQ(target.m_vFlowRuns[1].m_bPaused, 0);
  EXPECT_EQ(target.m_vFlowRuns[2].m_bPaused, 1);
  // The chara's own flows of that ID are not the target's.
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bPaused, 0);
  cNpc& ender = Commanding(FlowOp(FLOWOP_END, FLOWOP_BY_ID, 2, 1));
  ender.SetTarget(0, &target);
  SubStep(ender);
  EXPECT_EQ(target.m_vFlowRuns[2].m_bRunning, 0);
  EXPECT_EQ(target.m_vFlowRuns[0].m_bRunning, 1);
}

TEST_F(FlowOpCommandTest, Reports) {
  struct CASE {
    int op, which, whose, report, compat;
    bool failingConditions;
    int a, b;
    bool paused;
  };
  const CASE cases[] = {
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 0, 1, 0, false, 1, 7, true},
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 0, 1, 1, false, 1, 0, true},
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 0, 0, 0, false, 7, 7, true},
      // a missing target, failing conditions: 2 and nothing changes
      {FLOWOP_PAUSE, FLOWOP_BY_ID, 3, 1, 0, false, 2, 7, false},
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 0, 1, 1, true, 2, 0, false},
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 0, 0, 0, true, 7, 7, false},
      // values outside the lists do nothing and still report 1; a slot outside 1-4 is the chara
      {9, FLOWOP_OTHERS, 0, 1, 0, false, 1, 7, false},
      {FLOWOP_PAUSE, 5, 0, 1, 0, false, 1, 7, false},
      {FLOWOP_PAUSE, FLOWOP_OTHERS, 7, 1, 0, false, 1, 7, true},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat981 = c.compat;
    cFlowCommand cmd = FlowOp(c.op, c.which, 1, c.whose, c.report);
    MakeCondList(cmd.m_pCondList);
    cmd.m_pCondList->m_byEnabled = c.failingConditions;
    cmd.m_pCondList->m_vCondition.push_back(StageVarIs(0, 1));
    cNpc& chara = Commanding(cmd);
    cFlowRun& own = chara.m_vFlowRuns[0];
    own.m_nVar[0] = own.m_nVar[1] = 7;
    SubStep(chara);
    const auto label = ::testing::Message() << c.op << " " << c.which << " " << c.whose << " " << c.failingConditions;
    EXPECT_EQ(own.m_nVar[0], c.a) << label;
    EXPECT_EQ(own.m_nVar[1], c.b) << label;
    EXPECT_EQ(chara.m_vFlowRuns[1].m_bPaused, c.paused ? 1 : 0) << label;
  }
}

TEST_F(FlowOpCommandTest, AStageStartFlowThatEndsItselfStopsItsRunThere) {
  cFlowCommand end = FlowOp(FLOWOP_END, FLOWOP_THIS);
  end.m_byParallel = 1;
  cNpc& chara = CharaWith({Flow(TRIGGER_STAGE_START, {end, Cmd(CMD_WAIT, 0, 1)})});
  chara.FireFlows(TRIGGER_STAGE_START);
  const cFlowRun& run = chara.m_vFlowRuns[0];
  EXPECT_EQ(run.m_bRunning, 0);
  EXPECT_EQ(run.m_vCmdRuns[0].m_bDone, 1);
  EXPECT_EQ(run.m_vCmdRuns[1].m_bDone, 0);
}

}  // namespace
