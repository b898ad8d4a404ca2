/*
 * Finds charas for targeting commands and homing shots: the first of a list, the newest linked
 * one, or the nearest by screen distance. Every search runs candidates through one filter, which
 * also always rejects dead charas. The nearest search in addition needs active charas that meet a
 * range condition. The homing target uses only the kind-2 invincibility exclusion and the stage's
 * on-screen-hits setting.
 */
#include "play/CharaSearch.h"

#include <cstdlib>

#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "stagedata/Stage.h"

namespace {

bool Passes(cChara& chara, const CHARAFILTER& f) {
  if (f.bCidFilter && chara.m_Param.m_byCharaID != f.nCid) return false;
  if (chara.m_bDead) return false;
  if (f.bExcludeId && chara.m_nId == f.nId) return false;
  if (f.bExcludeInvincible1 && chara.m_Param.m_byInvincible == 1) return false;
  if (f.bExcludeInvincible2 && chara.m_Param.m_byInvincible == 2) return false;
  if (f.bExcludeBlockCharas && chara.m_Param.m_byBlockChara != 0) return false;
  if (f.bVarFilter && !CompareValue(chara.m_vVars[f.nVar], f.nValue, f.nCompare)) return false;
  return true;
}

// The nearest active chara that accept takes and the filter passes; null when there is none.
template <class ACCEPT>
cChara* Nearest(int nX, int nY, const cList<cChara*>& list, const CHARAFILTER& filter, ACCEPT accept) {
  cChara* best = nullptr;
  std::int64_t bestDistance = 0;
  for (cChara* chara : list) {
    if (!chara->m_bActive || !accept(*chara) || !Passes(*chara, filter)) continue;
    // The distance is the horizontal plus the vertical difference, taken in 64 bits. Example:
    // centre (13, 16) from (10, 20) is 3 + 4 = 7.
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(chara->ScreenCenterX()) - nX) +
                                  std::llabs(static_cast<std::int64_t>(chara->ScreenCenterY()) - nY);
    // Strictly less keeps the first of equally near charas, in list order.
    if (!best || distance < bestDistance) {
      best = chara;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

cChara* FindCharaInList(const cList<cChara*>& list, const CHARAFILTER& filter) {
  for (cChara* chara : list)
    if (Passes(*chara, filter)) return chara;
  return nullptr;
}

cChara* FindLinkedChara(const cVector<TARGETLINK>& links, int nSlot, int nGroup, int bAnyGroup,
                        const CHARAFILTER& filter) {
  // The walk runs from the end so the newest link is tried first. Links with a null chara are
  // skipped.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->nSlot != nSlot || !link->pChara) continue;
    if (!bAnyGroup && link->pChara->m_nBlockGroup != nGroup) continue;
    if (Passes(*link->pChara, filter)) return link->pChara;
  }
  return nullptr;
}

cChara* FindNearestChara(int nX, int nY, const cList<cChara*>& list, int nRange, const CHARAFILTER& filter) {
  const auto onScreen = [](const cChara& chara) { return chara.m_bOnScreen != 0; };
  const auto offScreen = [](const cChara& chara) { return chara.m_bOnScreen == 0; };
  const auto anywhere = [](const cChara&) { return true; };
  switch (nRange) {
    // The off-screen search runs only when no on-screen chara qualifies.
    case SEARCH_SCREEN_FIRST:
      if (cChara* found = Nearest(nX, nY, list, filter, onScreen)) return found;
      return Nearest(nX, nY, list, filter, offScreen);
    case SEARCH_ACTIVE:
      return Nearest(nX, nY, list, filter, anywhere);
    case SEARCH_SCREEN:
      return Nearest(nX, nY, list, filter, onScreen);
    default:
      return nullptr;
  }
}

cChara* FindNearestTarget(int nX, int nY, const cList<cChara*>& list) {
  CHARAFILTER filter;
  filter.bExcludeInvincible2 = 1;
  // Homing never picks kind-2 invincible charas. With on-screen hits it looks on the screen only;
  // otherwise it falls back to charas off the screen.
  return FindNearestChara(nX, nY, list, stgPlay.m_bOnScreenHits ? SEARCH_SCREEN : SEARCH_SCREEN_FIRST, filter);
}

cChara* cObj::FindNearestTarget(const cList<cChara*>& list) const {
  return ::FindNearestTarget(ScreenCenterX(), ScreenCenterY(), list);
}
