/*
 * Takes charas and shots out of play. ExecVanish chooses the set by kind; VanishChildren recurses
 * through parent back-links and VanishOwnShots through owner shot links, and both end in
 * VanishChara or VanishShot. Inside the scene's shot pass, shots are only marked for removal. With
 * the report, live counts are taken before and after the removals.
 */
#include "flow/Vanish.h"

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/Shot.h"
#include "stagedata/FlowCommand.h"

namespace {

enum eVanishKind {
  VANISH_GROUP_CHARAS = 0,
  VANISH_GROUP_SHOTS,
  VANISH_CHILDREN,
  VANISH_OWN_SHOTS,
  VANISH_SHOTS_AND_FAMILY,
  VANISH_FAMILY
};
enum eVanishParam { VP_KIND = 0, VP_GROUP, VP_OFF_SCREEN, VP_REPORT, kVanishParams };
constexpr int kMaxFamilyDepth = 1000;

// An active object counts when it is on screen, or anywhere when the off-screen parameter is set.
bool Reached(const cObj& obj, int bOffScreen) { return obj.m_bActive && (bOffScreen || obj.m_bOnScreen); }

}  // namespace

void VanishChara(cChara& chara, const cChara* pSubject) {
  if (chara.m_nControl == CONTROL_COMPUTER)
    chara.m_bVanishNow = 1;
  else
    chara.m_nHp = 0;
  // Vanishing the subject itself does not raise the HP check. Children come through VanishChildren
  // with null, so they always raise it.
  if (&chara != pSubject) pGameScene->m_bCheckHp = 1;
}

void VanishShot(cShot& shot) {
  cSceneGame& scene = *pGameScene;
  if (scene.m_bInShotPass) {
    shot.m_bRemovePending = 1;
    return;
  }
  scene.RemoveShot(shot.m_itList);
}

void VanishOwnShots(cChara& chara) {
  // Removing a shot drops its link from the list walked here: walk a copy.
  const cVector<SHOTLINK> links = chara.m_vShotLinks;
  for (const SHOTLINK& link : links)
    if (link.nKind == kShotLinkOwner && link.pShot->m_bActive) VanishShot(*link.pShot);
}

void VanishChildren(cChara& chara, int nDepth, int bShots) {
  if (nDepth > kMaxFamilyDepth) return;
  // The loop walks a copy, so changes to the chara's back-links during the recursion cannot
  // disturb it.
  const cVector<TARGETLINK> links = chara.m_vBackLinks;
  for (const TARGETLINK& link : links) {
    if (link.nSlot != kParentSlot || !link.pChara->m_bActive) continue;
    cChara& child = *link.pChara;
    if (bShots) VanishOwnShots(child);
    // Recursing before VanishChara makes grandchildren go before their parent. Depth starts at 0,
    // so recursion stops past 1000 levels.
    VanishChildren(child, nDepth + 1, bShots);
    VanishChara(child, nullptr);
  }
}

int ExecVanish(cChara* pSubject, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  if (p.Count() < kVanishParams) return 0;
  cSceneGame& scene = *pGameScene;
  const bool report = p[VP_REPORT] && scene.m_pFlowVars;
  const int kind = p[VP_KIND];
  if (kind < VANISH_GROUP_CHARAS || kind > VANISH_FAMILY) {
    if (report) scene.m_pFlowVars[0] = scene.m_pFlowVars[1] = 0;
    return 0;
  }
  int charasBefore = 0;
  int shotsBefore = 0;
  if (report) {
    charasBefore = scene.CountLiveCharas();
    shotsBefore = scene.CountLiveShots();
  }
  const int group = p[VP_GROUP];
  const bool groupKnown = group >= 0 && group < scene.m_vCharaByGroup.Count();
  switch (kind) {
    case VANISH_GROUP_CHARAS:
      if (!groupKnown) break;
      for (cChara* chara : scene.m_vCharaByGroup[group])
        if (Reached(*chara, p[VP_OFF_SCREEN])) VanishChara(*chara, pSubject);
      break;
    case VANISH_GROUP_SHOTS: {
      cList<cShot>& list = scene.m_World.m_lstShot;
      // A removed shot's iterator comes back from RemoveShot; in every other branch the loop steps
      // on by hand.
      for (auto it = list.begin(); it != list.end();) {
        if (it->m_nBlockGroup != group || !Reached(*it, p[VP_OFF_SCREEN])) {
          ++it;
        } else if (scene.m_bInShotPass) {
          it->m_bRemovePending = 1;
          ++it;
        } else {
          it = scene.RemoveShot(it);
        }
      }
      break;
    }
    case VANISH_CHILDREN: VanishChildren(*pSubject, 0, 0); break;
    case VANISH_OWN_SHOTS: VanishOwnShots(*pSubject); break;
    case VANISH_SHOTS_AND_FAMILY:
      VanishOwnShots(*pSubject);
      VanishChildren(*pSubject, 0, 1);
      break;
    default: VanishChildren(*pSubject, 0, 1); break;
  }
  if (report) {
    // Before minus after gives the number that left play. For example, 12 live charas before and 9
    // after gives fA 3.
    scene.m_pFlowVars[0] = SubWrap(charasBefore, scene.CountLiveCharas());
    scene.m_pFlowVars[1] = SubWrap(shotsBefore, scene.CountLiveShots());
  }
  // Returns 0 whatever was removed.
  return 0;
}
