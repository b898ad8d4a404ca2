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

// A hit of attack power nPower on the victim's area rcVictim: the damage, then the hit effect
// between the two areas at the attacker's scale; 1 when HP reached 0. The impact is the caller's.
int TakeHit(cChara& victim, int nPower, std::int16_t nEffect, const DRECT& rcVictim, const DRECT& rcAttacker,
            int nScale, int& nDealt) {
  const int d = victim.CalcDamage(nPower);
  nDealt = victim.m_Param.m_byInvincible == 0 ? d : 0;
  const int result = victim.AddHp(NegWrap(d), 0, 1);
  if (nEffect != 0) StartHitEffect(nEffect, rcVictim, rcAttacker, nScale);
  return result;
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
  const int result = TakeHit(*this, attacker.m_Param.m_nBodyPower, attacker.m_Param.m_nEffect, m_HitArea1,
                             attacker.m_HitArea1, attacker.GetScale(), nDealt);
  ApplyImpactFromChara(attacker, nImpact);
  return result;
}

int cChara::TakeShotHit(const cShot& shot, int& nDealt, int& nImpact) {
  const int result = TakeHit(*this, shot.m_Param.m_nPower, shot.m_Param.m_nEffect, m_HitArea2, shot.m_areaHit,
                             shot.m_Param.m_bySize, nDealt);
  ApplyImpactFromShot(shot, nImpact);
  return result;
}
