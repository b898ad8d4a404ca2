// The flows a hit starts: triggers 1-4 on the victim with the attacker (or the parent it reports
// to) as partner, and 20-23 on the side that asked for reports, with its report id.
#include "play/Chara.h"
#include "play/Shot.h"

namespace {

// One pair of events: the first trigger of each pair on every hit, the second when the hit
// took effect. pReporter, when given, hears of the hit with nReportId.
void FirePair(cChara& victim, cChara* pPartner, cChara* pReporter, std::int8_t nReportId, std::int8_t nTrigger,
              std::int8_t nReportTrigger, bool bEffective) {
  victim.FireFlowsWith(nTrigger, pPartner, 0);
  if (bEffective) victim.FireFlowsWith(static_cast<std::int8_t>(nTrigger + 1), pPartner, 0);
  if (!pReporter) return;
  pReporter->FireFlowsWith(nReportTrigger, &victim, nReportId);
  if (bEffective) pReporter->FireFlowsWith(static_cast<std::int8_t>(nReportTrigger + 1), &victim, nReportId);
}

}  // namespace

void cChara::FireCharaHitEvents(cChara& attacker, int nDealt, int nImpact) {
  // A chara that reports its hits to its parent lets the parent take its place as the partner.
  cChara* parent = attacker.m_pParent && attacker.m_bReportHits ? attacker.m_pParent : nullptr;
  cChara* partner = parent ? parent : &attacker;
  if (attacker.m_Param.m_nBodyPower != 0) FirePair(*this, partner, parent, attacker.m_nReportId, 1, 20, nDealt >= 1);
  if (attacker.m_Param.m_byBodyImpact != 0) FirePair(*this, partner, parent, attacker.m_nReportId, 3, 22, nImpact != 0);
}

void cChara::FireShotHitEvents(cShot& shot, int nDealt, int nImpact) {
  cChara* owner = shot.m_pOwner;
  cChara* reporter = owner && shot.m_Param.m_byReportHits ? owner : nullptr;
  const auto id = static_cast<std::int8_t>(shot.m_Param.m_byReportId);
  if (shot.m_Param.m_nPower != 0) FirePair(*this, owner, reporter, id, 1, 20, nDealt > 0);
  if (shot.m_Param.m_byImpact != 0) FirePair(*this, owner, reporter, id, 3, 22, nImpact != 0);
}
