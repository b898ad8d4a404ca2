// A computer chara's sub-step of flows and pattern, and its jump.
#include "flow/CmdRun.h"
#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

// Animation patterns of a chara without a movement request.
constexpr int kPatternStand = 0;
constexpr int kPatternFlyStand = 2;

}  // namespace

int cNpc::Step(int bDyingOnly) {
  TakeBaseSpeeds();
  m_bNoGravity = 0;
  m_bFrictionX = m_bFrictionY = 1;
  m_bCmdMoved = m_nCmdMoveLevel = 0;
  if (m_nResizeCountdown > 0) --m_nResizeCountdown;
  if (StepFlowRuns(bDyingOnly, 1)) return 1;
  FinishFlowStep();
  if (m_bCmdMoved)
    m_Pattern.Change(m_nCmdMoveDir, 0);
  else if (m_dInertiaX == 0 && m_dInertiaY == 0)
    m_Pattern.Change(m_bFlying ? kPatternFlyStand : kPatternStand, 0);
  return m_nHp <= 0 ? 1 : 0;
}

void cNpc::Jump(cCmdRun* pRun) {
  cCmdRun& run = *pRun;
  const cSceneGame& scene = *pGameScene;
  const bool free = !m_bAirborne && !m_bJumpLock && !m_bImpacted;
  const auto start = [this, &run] {
    m_dSpeedY = run.m_dSpeed;
    m_bJumpRise = m_bJumping = 1;
    m_bRiding = 0;
  };
  const auto end = [this, &run] {
    m_bJumpLock = m_bImpacted = 0;
    run.m_nRemain = 0;
  };
  if (OptNpcJumpAtOnce()) {
    if (free && m_bFallLock == 0) {
      run.m_bJumped = 1;
      PlaySEdb(run.m_pCmd->m_nSound);
      start();
    }
    return;
  }
  if (run.m_bJumped) {
    if (IsStandingOnBlock()) end();
    return;
  }
  if (free && (OptNpcJumpNeedsGround() ? m_bFallLock == 0 : !m_bJumpRise)) {
    run.m_bJumped = 1;
    if (!run.m_pCmd->m_bySoundOnScreen || m_bOnScreen) PlaySEdb(run.m_pCmd->m_nSound);
    start();
    return;
  }
  // A jump that could not start within four frames is given up.
  if (run.m_nTick >= 4 * scene.m_nSubSteps) {
    run.m_bJumped = 1;
    end();
  }
}
