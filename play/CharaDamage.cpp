// Damage: what an attack power does to a chara against its defence and the project's minimum,
// and a hit by a chara or a shot (damage, the hit effect, the impact).
#include <algorithm>
#include <cmath>

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/HitEffect.h"
#include "play/Shot.h"
#include "project/SystemData.h"

namespace {

constexpr std::int64_t kDamageMax = 999999;

// trunc(a x percent x 0.01) + base, in 64 bits: a record may hold any attack or setting.
std::int64_t Guaranteed(std::int64_t a, std::int32_t percent, std::int32_t base) {
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(a * percent) * 0.01)) + base;
}

}  // namespace

int cChara::CalcDamage(int a) const {
  if (a <= 0) return a;
  const std::int64_t r = std::clamp<std::int64_t>(static_cast<std::int64_t>(a) - m_Param.m_nDefence, 0, kDamageMax);
  if (m_Param.m_nDefence <= 0) return static_cast<int>(r);
  const std::int64_t m =
      std::clamp<std::int64_t>(Guaranteed(a, sysProject.m_nMinDamagePercent, sysProject.m_nMinDamageAdd), 0, kDamageMax);
  return static_cast<int>(r >= m ? r : std::min<std::int64_t>(m, a));
}

int cChara::TakeCharaHit(const cChara& attacker, int& nDealt, int& nImpact) {
  const int d = CalcDamage(attacker.m_Param.m_nBodyPower);
  nDealt = m_Param.m_byInvincible == 0 ? d : 0;
  const int result = AddHp(NegWrap(d), 0, 1);
  if (attacker.m_Param.m_nEffect != 0)
    StartHitEffect(attacker.m_Param.m_nEffect, m_HitArea1, attacker.m_HitArea1, attacker.GetScale());
  ApplyImpactFromChara(attacker, nImpact);
  return result;
}

int cChara::TakeShotHit(const cShot& shot, int& nDealt, int& nImpact) {
  const int d = CalcDamage(shot.m_Param.m_nPower);
  nDealt = m_Param.m_byInvincible == 0 ? d : 0;
  const int result = AddHp(NegWrap(d), 0, 1);
  if (shot.m_Param.m_nEffect != 0) StartHitEffect(shot.m_Param.m_nEffect, m_HitArea2, shot.m_areaHit, shot.m_Param.m_bySize);
  ApplyImpactFromShot(shot, nImpact);
  return result;
}
