/*
 * Starts, steps and times one command's run: Reset refills the count and applies the queued
 * arrangements, Step runs the handler and counts down, and SetTimeSpeed fills in a movement's time
 * or speed.
 */
#include "flow/CmdRun.h"

#include "flow/CmdDispatch.h"
#include "flow/FlowArranges.h"
#include "flow/FlowRun.h"
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/CmdTable.h"

void cCmdRun::Reset() {
  m_nRemain = m_nTotal;
  m_bDone = m_nTick = m_bBegun = m_bJumped = 0;
  m_dPhaseX = m_dPhaseY = 0.0;
  // Returning here leaves the queue untouched, so those arrangements reach the next command's
  // Reset.
  if (m_pCmd->m_byType == CMD_ARRANGE) return;
  cSceneGame& scene = *pGameScene;
  ApplyFlowArranges(m_pCmd, scene.m_pFlowObj, scene.m_pFlowRun);
  if (scene.m_pFlowRun) scene.m_pFlowRun->m_lstArranges.clear();
}

int cCmdRun::Step() {
  cSceneGame& scene = *pGameScene;
  scene.m_pFlowCmd = this;
  DispatchCommand(scene.m_pFlowObj, this);
  m_nRemain = SubWrap(m_nRemain, 1);
  if (m_nRemain > 0) return 0;
  // A count that went below zero, as from 0 to -1, is held at 0.
  m_nRemain = 0;
  return 1;
}

void cCmdRun::SetTimeSpeed(const cFlowCommand* pCmd, std::int16_t nCopy) {
  const cEdMove& move = *pCmd->m_pEdMove;
  int distance = AddWrap(MulWrap(move.m_nDistancePerClone, nCopy), move.m_nDistance);
  // Any unit but 1 scales the distance by 16.
  if (move.m_byDistanceUnit != 1) distance = MulWrap(distance, 16);
  // A time or a speed of 0 would divide by 0: such a movement lasts its time and moves nothing.
  if (move.m_byValuesGiven == 1) {
    m_dSpeed = m_nTotal == 0 ? 0.0 : distance / static_cast<double>(m_nTotal);
  } else if (move.m_byValuesGiven == 2) {
    const int steps = m_dSpeed == 0.0 ? 0 : DoubleToInt(distance / m_dSpeed);
    m_nTotal = steps < 0 && !OptCompatNegTime() ? NegWrap(steps) : steps;
  }
}
