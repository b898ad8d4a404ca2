#include "play/Shot.h"

#include <algorithm>

#include "play/Chara.h"

cShot::~cShot() { ReleaseLinks(); }

void cShot::LinkTarget(cChara* pTarget) {
  if (m_pTarget == pTarget) return;
  if (m_pTarget) m_pTarget->RemoveShotLink(this, kShotLinkTarget);
  m_pTarget = pTarget;
  if (pTarget) pTarget->AddShotLink(this, kShotLinkTarget);
}

void cShot::LinkOwner(cChara* pOwner) {
  if (m_pOwner == pOwner) return;
  if (m_pOwner) m_pOwner->RemoveShotLink(this, kShotLinkOwner);
  m_pOwner = pOwner;
  if (pOwner) pOwner->AddShotLink(this, kShotLinkOwner);
}

void cShot::ReleaseLinks() {
  LinkTarget(nullptr);
  LinkOwner(nullptr);
}

bool cShot::HasHit(std::int32_t nCharaId) const {
  return std::find(m_lstHit.begin(), m_lstHit.end(), nCharaId) != m_lstHit.end();
}
