// Impacts: the knock-back of a hit, turned into speeds that decay by 1/N per sub-step.
#include <algorithm>
#include <cmath>

#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "play/Shot.h"
#include "project/SystemData.h"

namespace {

constexpr double kOppositeEpsilon = 1e-8;

// The speed that, decaying by 1/n per sub-step, carries an object 16 x |c| dots.
double ImpactSpeed(double c, double n) {
  if (c > 0) return (std::sqrt(1 + 128 * n * c) - 1) / (2 * n);
  if (c < 0) return -(std::sqrt(1 - 128 * n * c) - 1) / (2 * n);
  return 0.0;
}

// a and b point in opposite directions, each clearly away from 0.
bool Opposite(double a, double b) {
  return (a > kOppositeEpsilon && b < -kOppositeEpsilon) || (a < -kOppositeEpsilon && b > kOppositeEpsilon);
}

}  // namespace

void ComputeImpactSpeeds(double& vx, double& vy, std::int8_t s, double dx, double dy, double* pPrevY) {
  if (s == 0) return;
  if (!OptKeepImpactBase() && pPrevY) *pPrevY = 0.0;
  const double d = std::fabs(dx) + std::fabs(dy);
  if (d == 0) {
    vx = vy = 0.0;
    return;
  }
  const double n = pGameScene->m_dSubSteps;
  vx = ImpactSpeed(s * dx / d, n);
  vy = ImpactSpeed(s * dy / d, n);
}

int cChara::CalcImpact(std::int8_t s) const {
  const int resist = static_cast<std::int8_t>(m_Param.m_byImpactResist);
  const int r = s < 0 ? std::clamp(s + resist, -20, 0) : std::clamp(s - resist, 0, 20);
  if (resist <= 0) return r;
  // In 64 bits: the project may hold any minimum.
  const auto x = static_cast<std::int64_t>(
      std::trunc(static_cast<double>(static_cast<std::int64_t>(s) * sysProject.m_nMinImpactPercent) * 0.01));
  if (s < 0) {
    const auto m = static_cast<int>(std::clamp<std::int64_t>(x - sysProject.m_nMinImpactAdd, -20, 0));
    return r <= m ? r : std::max<int>(m, s);
  }
  const auto m = static_cast<int>(std::clamp<std::int64_t>(x + sysProject.m_nMinImpactAdd, 0, 20));
  return r >= m ? r : std::min<int>(m, s);
}

void cChara::ApplyImpact(std::int8_t s, double dx, double dy, int& nApplied) {
  if (s == 0) return;
  const int applied = CalcImpact(s);
  nApplied = applied;
  ComputeImpactSpeeds(m_dImpactX, m_dImpactY, static_cast<std::int8_t>(applied), dx, dy, &m_dPrevImpactY);
  // A knock-back against the way the chara moves stops that movement.
  if (m_dInertiaX != 0 && Opposite(m_dInertiaX, m_dImpactX)) m_dInertiaX = 0.0;
  if (m_dInertiaY != 0 && Opposite(m_dInertiaY, m_dImpactY)) m_dInertiaY = 0.0;
  if (m_dSpeedY != 0 && Opposite(m_dSpeedY, m_dImpactY)) m_dSpeedY = 0.0;
  m_bImpacted = 1;
}

void cChara::ApplyImpactFromChara(const cChara& attacker, int& nApplied) {
  double dy = attacker.m_dSpeedY;
  // A walker pushes down only once it falls as fast as 8 frames of free fall make it.
  const cSceneGame& scene = *pGameScene;
  if (attacker.m_Param.m_byFly == 0 && !(attacker.m_dSpeedY >= 8 * scene.m_dSubSteps * scene.m_dGravity)) dy = 0.0;
  ApplyImpact(static_cast<std::int8_t>(attacker.m_Param.m_byBodyImpact), attacker.m_dSpeedX, dy, nApplied);
}

void cChara::ApplyImpactFromShot(const cShot& shot, int& nApplied) {
  if (shot.m_bIsShot)
    ApplyImpact(shot.GetImpact(), shot.m_dSpeedX, shot.m_dSpeedY, nApplied);
  else
    ApplyImpact(shot.GetImpact(), shot.GetFacingSign(), 0.0, nApplied);
}

void cChara::ApplyImpactY() {
  if (m_dImpactY != 0) {
    if (m_bFlying) {
      m_dSpeedY += m_dImpactY;
    } else if (m_dImpactY > 0 && IsStandingOnBlock()) {
      ResetImpactY();
    } else {
      const double n = pGameScene->m_dSubSteps;
      const bool held = OptKeepImpactBase() && !OptFreeVerticalImpact() && m_dPrevImpactY - m_dSpeedY > 1 / n;
      if (!held) m_dSpeedY += m_dImpactY - m_dPrevImpactY;
    }
  }
  m_dPrevImpactY = m_dImpactY;
}

void cChara::DecayImpactX() { MoveTowardZero(m_dImpactX, 1 / pGameScene->m_dSubSteps); }

void cChara::DecayImpactY() {
  if (m_dImpactY == 0) return;
  MoveTowardZero(m_dImpactY, 1 / pGameScene->m_dSubSteps);
  if (m_dImpactY == 0) ResetImpactY();
}

void cChara::ResetImpactY() {
  m_dImpactY = 0.0;
  m_dPrevImpactY = 0.0;
}
