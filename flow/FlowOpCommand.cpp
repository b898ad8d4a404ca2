/*
 * Runs the flow-operation command for one chara. It checks the command's condition list and picks
 * the chara whose flows are addressed, then applies one operation to the flow being stepped, to
 * the subject's other flows, or to every flow with a given ID. Operate changes a run and its
 * animations. For every operation except resume, it sets the run's abort-pass flag so that the
 * runner's pass over that run ends. Deleting one of the subject's own runs only marks it, and
 * cChara::FinishFlowStep removes it after the step. Report writes the outcome into the flow
 * variables of the flow being stepped.
 */
#include "flow/FlowOpCommand.h"

#include "flow/CmdRun.h"
#include "flow/FlowRun.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/CondList.h"
#include "stagedata/FlowCommand.h"

namespace {

// Indices into the command's m_vParam.
enum { FP_OPERATION = 0, FP_WHICH, FP_ID, FP_WHOSE, FP_REPORT };

void Report(const cFlowCommand& cmd, std::int32_t nResult) {
  std::int32_t* vars = pGameScene->m_pFlowVars;
  // Nothing is written unless the command's report flag is set and a flow's variables are current.
  if (!cmd.m_vParam[FP_REPORT] || !vars) return;
  vars[0] = nResult;
  // In the 981 compatibility mode, flow variable B is cleared along with the result.
  if (sysProject.m_bCompat981) vars[1] = 0;
}

// One operation on one run of owner; the deletion is left to owner's step.
void Operate(cChara& owner, cFlowRun& run, int nOp) {
  switch (nOp) {
    case FLOWOP_START:
      // Start first ends the run, which does nothing if it is not running, so a running flow
      // restarts from its first command.
      run.End(owner);
      owner.RemoveFlowAnimes(run.m_nSerial);
      run.Start(owner);
      break;
    case FLOWOP_END:
      run.End(owner);
      owner.RemoveFlowAnimes(run.m_nSerial);
      break;
    case FLOWOP_PAUSE:
      run.Pause();
      owner.StopFlowAnimes(run.m_nSerial);
      break;
    case FLOWOP_RESUME:
      run.Resume();
      owner.ResumeFlowAnimes(run.m_nSerial);
      // Resume returns here, so it is the one operation that leaves the pass running.
      return;
    case FLOWOP_DELETE:
      run.m_bDeletePending = 1;
      owner.m_nCmdState2 = 1;
      break;
    case FLOWOP_STOP_FOREVER:
      run.StopForever(owner);
      owner.RemoveFlowAnimes(run.m_nSerial);
      break;
    default: return;
  }
  // Step clears this flag at the start of each pass, so it only cuts short the pass of the run
  // that is being stepped.
  run.m_bAbortPass = 1;
}

// An ID of 0 never matches, so flows without an ID are never reached by ID.
bool HasId(const cFlowRun& run, std::int32_t nId) { return run.m_pFlow->m_byID != 0 && run.m_pFlow->m_byID == nId; }

}  // namespace

int CmdFlowOp(cChara* pSubject, cCmdRun* pCmd) {
  cSceneGame& scene = *pGameScene;
  const cFlowCommand& cmd = *pCmd->m_pCmd;
  const cCondList* conds = cmd.m_pCondList.get();
  // The conditions are tested against the variables of the flow being stepped. If they fail,
  // nothing is operated on and the result is 2.
  if (conds && conds->m_byEnabled &&
      !scene.TestConditionList(conds->m_vCondition, conds->m_byMode, pSubject, scene.m_pFlowVars)) {
    Report(cmd, 2);
    return 0;
  }
  cChara* whose = pSubject;
  const std::int32_t slot = cmd.m_vParam[FP_WHOSE];
  // Slot 0, or any slot outside 1 to kTargetSlots, keeps the subject. Slot 2, for example, reads
  // m_vTargets[1].
  if (slot >= 1 && slot <= kTargetSlots) {
    whose = pSubject->m_vTargets[slot - 1];
    if (!whose) {
      Report(cmd, 2);
      return 0;
    }
  }
  const std::int32_t op = cmd.m_vParam[FP_OPERATION];
  // This is the run that cFlowRun::Step or a stage-start Start has made current. It may be null.
  cFlowRun* running = scene.m_pFlowRun;
  switch (cmd.m_vParam[FP_WHICH]) {
    case FLOWOP_THIS:
      // THIS and OTHERS work on the subject's own runs, whatever whose names.
      if (running) Operate(*pSubject, *running, op);
      break;
    case FLOWOP_OTHERS:
      for (cFlowRun& run : pSubject->m_vFlowRuns)
        if (&run != running) Operate(*pSubject, run, op);
      break;
    case FLOWOP_BY_ID: {
      const std::int32_t id = cmd.m_vParam[FP_ID];
      cVector<cFlowRun>& runs = whose->m_vFlowRuns;
      // Another chara's flows go at once; the commanding chara's own wait for the end of its
      // step, whichever slot names it, so the run being stepped stays where it is.
      if (op == FLOWOP_DELETE && whose != pSubject) {
        // i moves on only when the run at i stays, so that the runs after a deleted one are still
        // tested.
        for (int i = 0; i < runs.Count();) {
          if (HasId(runs[i], id))
            whose->DeleteFlow(i);
          else
            ++i;
        }
        break;
      }
      for (cFlowRun& run : runs)
        if (HasId(run, id)) Operate(*whose, run, op);
      break;
    }
    default: break;
  }
  // The result is 1 even when no run matched.
  Report(cmd, 1);
  return 0;
}
