// The hero's variable jump: while the jump command runs, the held key decides whether a jump
// starts and how long it rises.
#include <cmath>

#include "flow/CmdRun.h"
#include "flow/FlowRun.h"
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

// Jump modes of parameter 0.
enum eJumpMode { JUMP_FULL = 0, JUMP_BY_KEY = 1, JUMP_BY_SPEED = 2 };

// A jump from a ridden block chara leaves it this much faster (a single-precision 1.02).
constexpr double kRidingJumpFactor = static_cast<double>(1.02f);
// Letting the key go while rising cuts the rise.
constexpr double kReleaseFactor = 0.3;

}  // namespace

void cHero::Jump(cCmdRun* pRun) {
  if (m_bFlying || m_bJumpedThisStep) return;
  cSceneGame& scene = *pGameScene;
  const cVector<std::int32_t>& p = pRun->m_pCmd->m_vParam;
  const int mode = p[0];
  const cFlowRun* flow = scene.m_pFlowRun;
  const bool keyed = flow && !flow->m_vKeyConds.empty();
  int held = 0;
  if (mode == JUMP_FULL)
    held = 1;
  else if (keyed)
    held = CheckKeyCondition(m_pInput, *flow->m_vKeyConds.back());
  if (mode == JUMP_BY_SPEED) {
    // The faster the hero runs, the higher it jumps.
    const double v = std::fabs(m_dInertiaX);
    const double full = p[1] / (10 * scene.m_dSubSteps);
    const double least = p[3] / (10 * scene.m_dSubSteps);
    double height;
    if (v >= full)
      height = p[2];
    else if (v <= least)
      height = p[4];
    else
      height = p[4] + SubWrap(p[2], p[4]) * v / full;
    pRun->m_dSpeed = GetJumpSpeed(height * 16);
  }
  // The command's begun mark says that it has jumped.
  if (held && !m_bNoJumpFloor) {
    m_nJumpHold = AddWrap(m_nJumpHold, 1);
    if (m_nJumpHold == pRun->m_nTotal) {
      if ((!m_bJumping || m_bRiding) && m_bJumpReady && !m_bJumpLock && (m_dSpeedY < 0 || m_bRiding)) {
        m_bJumping = 1;
        m_bJumpReady = 0;
      }
    } else if (!m_bAirborne && m_nJumpHold <= scene.m_nSubSteps && (!m_bJumping || m_bRiding) && m_bJumpReady &&
               !m_bJumpLock && !m_bImpacted && !pRun->m_bBegun) {
      // A rider leaves its block chara only once the frame's moves are done.
      const bool riding = m_bRiding != 0;
      const bool now = !riding || scene.m_nSubStep == scene.m_nSubSteps;
      bool start;
      if (OptRidingJump()) {
        m_bJumpRise = 1;
        start = now;
      } else {
        // One jump per air time.
        start = !m_bJumpRise && now;
        if (start) m_bJumpRise = 1;
      }
      double speed = pRun->m_dSpeed;
      if (start && riding) {
        m_bRiding = 0;
        if (OptRidingJump()) speed *= kRidingJumpFactor;
      }
      if (start) {
        m_dSpeedY = speed;
        pRun->m_bBegun = 1;
        PlaySEdb(pRun->m_pCmd->m_nSound);
      }
    }
  } else {
    if (m_nJumpHold > 0 && m_nJumpHold < pRun->m_nTotal && !m_bJumping && !m_bJumpLock && !m_bNoJumpFloor &&
        !m_bImpacted) {
      m_bRiding = 0;
      if (m_dSpeedY < 0) m_dSpeedY *= kReleaseFactor;
      m_bJumping = 1;
    }
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bJumpLock = 0;
  }
  if (IsStandingOnBlock() && m_dSpeedY >= 0) {
    if (!keyed || !held) {
      m_nJumpHold = 0;
      m_bJumpReady = 1;
      m_bJumpLock = 0;
      m_bImpacted = 0;
    }
    // A keyed jump ends on landing; another may start again at once.
    if (keyed)
      pRun->m_nRemain = 0;
    else
      pRun->m_bBegun = 0;
  }
  m_bJumpedThisStep = 1;
}
