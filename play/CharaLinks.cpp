// Pointers between charas and from shots to charas, each mirrored by a back-link in the chara
// pointed at. Back-links stay in the order they were made, without duplicates: the linked-chara
// search walks them newest first.
#include <algorithm>

#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/Shot.h"

namespace {

// A link already present is not added again, so it keeps the place it had when it was first made.
template <class LINK>
void AddLink(cVector<LINK>& links, const LINK& link) {
  if (!links.Contains(link)) links.push_back(link);
}

template <class LINK>
void RemoveLinks(cVector<LINK>& links, const LINK& link) {
  // Erase-remove drops every equal entry and keeps the order of the rest.
  links.erase(std::remove(links.begin(), links.end(), link), links.end());
}

}  // namespace

void cChara::SetDefaultLinks(cChara* pParent) {
  SetTarget(0, pGameScene->PlayerHero());
  SetParent(pParent);
}

void cChara::SetTarget(int nSlot, cChara* pTarget) { SetSlot(nSlot, pTarget); }

void cChara::SetParent(cChara* pParent) { SetSlot(kParentSlot, pParent); }

// The old chara's back-link is dropped only when the slot changes to another chara, so setting the
// same chara again keeps its place in the newest-first search.
void cChara::SetSlot(int nSlot, cChara* pTo) {
  // kParentSlot selects m_pParent; any other number is an index into m_vTargets.
  cChara*& slot = nSlot == kParentSlot ? m_pParent : m_vTargets[nSlot];
  if (slot && slot != pTo) slot->RemoveBackLink({this, nSlot});
  slot = pTo;
  if (pTo) AddLink(pTo->m_vBackLinks, TARGETLINK{this, nSlot});
}

void cChara::RemoveBackLink(const TARGETLINK& link) { RemoveLinks(m_vBackLinks, link); }

// Unlinks in both directions. First, the slots of other charas that point here (found through the
// back-links). Then this chara's own slots and their back-links. Last, the owner and target
// pointers of shots.
void cChara::UnlinkAll() {
  for (const TARGETLINK& link : m_vBackLinks) {
    // A back-link whose slot is neither a target slot nor kParentSlot is skipped.
    if (link.nSlot >= 0 && link.nSlot < kTargetSlots)
      link.pChara->m_vTargets[link.nSlot] = nullptr;
    else if (link.nSlot == kParentSlot)
      link.pChara->m_pParent = nullptr;
  }
  m_vBackLinks.clear();
  for (int slot = 0; slot < m_vTargets.Count(); ++slot) {
    if (!m_vTargets[slot]) continue;
    m_vTargets[slot]->RemoveBackLink({this, slot});
    m_vTargets[slot] = nullptr;
  }
  if (m_pParent) {
    m_pParent->RemoveBackLink({this, kParentSlot});
    m_pParent = nullptr;
  }
  for (const SHOTLINK& link : m_vShotLinks) {
    if (link.nKind == kShotLinkTarget)
      link.pShot->m_pTarget = nullptr;
    else if (link.nKind == kShotLinkOwner)
      link.pShot->m_pOwner = nullptr;
  }
  m_vShotLinks.clear();
}

void cChara::AddShotLink(cShot* pShot, int nKind) { AddLink(m_vShotLinks, SHOTLINK{pShot, nKind}); }

void cChara::RemoveShotLink(cShot* pShot, int nKind) { RemoveLinks(m_vShotLinks, SHOTLINK{pShot, nKind}); }
