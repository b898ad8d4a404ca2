// The hero's sub-step: the speeds the view's automatic scroll gives it, its flows, the item flow
// changes that arrived while they ran, and its pattern.
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/ItemFlowChange.h"
#include "play/SceneGame.h"

int cHero::Step(int bDyingOnly) {
  if (!OptScrollAddSteering()) {
    TakeBaseSpeeds();
  } else if (!m_bFlying) {
    m_dSpeedX = 0.0;
  } else {
    const cSceneGame& scene = *pGameScene;
    m_dSpeedX = scene.m_ScrollX.CarrySpeed();
    m_dSpeedY = scene.m_ScrollY.CarrySpeed();
  }
  m_bNoGravity = 0;
  m_nCmdMoveLevel = 0;
  m_bFrictionX = m_bFrictionY = 1;
  m_bNoDirInput = m_bNoButtonInput = 0;
  m_bCmdMoved = 0;
  m_bJumpedThisStep = 0;
  if (m_nResizeCountdown > 0) {
    --m_nResizeCountdown;
    if (m_nResizeCountdown == 0) m_bRestorePending = 0;
  }
  if (StepFlowRuns(bDyingOnly, 0)) return 1;
  // Taken out first: a change may not find the queue it is being read from.
  cVector<cFlowCommand> queued;
  queued.swap(m_vQueuedFlowChange);
  for (const cFlowCommand& cmd : queued) ItemFlowChange(this, &cmd, 1);
  FinishFlowStep();
  m_nStepCount = AddWrap(m_nStepCount, 1);
  if (m_bCmdMoved)
    m_Pattern.Change(m_nCmdMoveDir, 0);
  else if (m_dInertiaX == 0 && m_dInertiaY == 0)
    m_Pattern.Change(m_bFlying ? 2 : 0, 0);
  if (!m_bJumpedThisStep) {
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bJumpLock = 0;
  }
  return m_nHp <= 0 ? 1 : 0;
}
