#include "flow/FlowRun.h"

#include "foundation/DebugLog.h"
#include "play/Chara.h"
#include "play/FlowContextGuard.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/CmdTable.h"

namespace {

// A message that waits for nothing before the flow's next message: the next one follows it at
// once.
bool IsChainedMessage(const cFlowCommand& cmd) {
  return cmd.m_byType == CMD_MESSAGE && cmd.m_vParam[15] == 0 && cmd.m_vParam[6] == 0;
}

// Releases the flow's flag group after the owner's step.
void ReleaseGroup(cChara& owner, int group) {
  if (group == 0) return;
  owner.m_vGroupRelease[group] = 1;
  owner.m_nCmdState1 = 1;
}

}  // namespace

int cFlowRun::FlagGroup() const {
  const int group = m_pFlow->m_byFlagGroup;
  return group < kFlowGroups ? group : 0;
}

void cFlowRun::Start(cChara& owner) {
  // A stage-start flow that starts itself from its own immediate run would recurse.
  if (m_bImmediate) return;
  m_bRunning = 1;
  m_nCurrent = 0;
  m_nStepCount = 0;
  m_bMsgHold = 0;
  for (cCmdRun& cmd : m_vCmdRuns) cmd.m_bDone = 0;
  m_bStartedThisFrame = 1;
  const int group = FlagGroup();
  if (Trigger() == TRIGGER_ALWAYS && group != 0) {
    owner.m_vGroupBusy[group] = 1;
    owner.m_vGroupHeld[group] = 1;
  }
  if (m_vCmdRuns.empty() || Trigger() != TRIGGER_STAGE_START) return;
  // The commanding flow's context comes back afterwards, so that its later commands still
  // report into their own flow.
  {
    cFlowContextGuard context(*pGameScene, &owner, this, m_nVar, pGameScene->m_pFlowCmd);
    m_bImmediate = 1;
    m_bAbortPass = 0;
    for (cCmdRun& cmd : m_vCmdRuns) {
      if (cmd.m_pCmd->m_byType < CMD_FLOW_OPERATION || cmd.m_pCmd->m_byParallel == 0) continue;
      cmd.Reset();
      if (!cmd.Step()) DebugErrorBoxf("使用時間0なので、ここにくることはあり得ないはず！");
      cmd.m_bDone = 1;
      if (m_bAbortPass) break;
    }
    m_bImmediate = 0;
  }
  End(owner);
}

int cFlowRun::Step() {
  cSceneGame& scene = *pGameScene;
  scene.m_pFlowRun = this;
  scene.m_pFlowVars = m_nVar;
  m_bAbortPass = 0;
  const int count = m_vCmdRuns.Count();
  if (count == 0) return 1;
  for (int i = 0; i <= m_nCurrent; ++i) {
    if (i >= count || m_vCmdRuns[i].m_bDone) continue;
    cCmdRun& cmd = m_vCmdRuns[i];
    const cFlowCommand& def = *cmd.m_pCmd;
    if (cmd.m_nRemain == 0) {
      cmd.Reset();
      if (def.m_byParallel != 1 && !IsChainedMessage(def)) m_bMsgHold = 0;
    }
    if (def.m_byParallel == 1) {
      if (cmd.Step()) {
        cmd.m_bDone = 1;
        if (i == count - 1) return 1;
      }
      // The next command is reached in this same pass.
      if (i == m_nCurrent) m_nCurrent = i + 1;
      if (m_bAbortPass) return 0;
      continue;
    }
    if (!cmd.Step()) {
      if (m_bAbortPass) return 0;
      continue;
    }
    cmd.m_bDone = 1;
    if (IsChainedMessage(def)) m_bMsgHold = 1;
    if (i == count - 1) return 1;
    // The next blocking command starts in the next pass.
    ++m_nCurrent;
    break;
  }
  if (m_vCmdRuns[count - 1].m_bDone) return 1;
  ++m_nStepCount;
  return 0;
}

void cFlowRun::End(cChara& owner) {
  if (!m_bRunning) return;
  m_bRunning = 0;
  m_lstArranges.clear();
  for (cCmdRun& cmd : m_vCmdRuns) cmd.m_nRemain = 0;
  ReleaseGroup(owner, FlagGroup());
  if (!OptCompatKeepKeyEdge() && Trigger() != TRIGGER_ALWAYS) m_bKeyArmed = 0;
}

void cFlowRun::StopForever(cChara& owner) {
  m_bStopped = 1;
  if (!m_bRunning) return;
  for (cCmdRun& cmd : m_vCmdRuns) cmd.m_nRemain = 0;
  ReleaseGroup(owner, FlagGroup());
}
