/*
 * Keeps a chara's target slots and the targets' back-link lists in step: the old target's link is
 * erased before the new target is stored and linked.
 */
#include "flow/TargetSlot.h"

#include <algorithm>

#include "play/Chara.h"

void SetTargetSlot(cChara& chara, int nSlot, cChara* pTarget, int bClear) {
  if (!bClear && !pTarget) return;
  if (nSlot < 0 || nSlot >= kTargetSlots) return;
  const TARGETLINK link{&chara, nSlot};
  cChara*& slot = chara.m_vTargets[nSlot];
  if (slot) {
    std::erase(slot->m_vBackLinks, link);
    slot = nullptr;
  }
  if (!pTarget) return;
  slot = pTarget;
  if (!pTarget->m_vBackLinks.Contains(link)) pTarget->m_vBackLinks.push_back(link);
}
