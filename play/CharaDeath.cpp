// Invincibility time, a chara's death and its death display.
#include <algorithm>

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"

namespace {

constexpr std::int32_t kScoreMax = 999999;

}  // namespace

void cChara::TickInvincibility() {
  if (m_nInvincible > 0) m_nInvincible = SubWrap(m_nInvincible, 1);
  for (auto it = m_lstAttackerInvincible.begin(); it != m_lstAttackerInvincible.end();) {
    it->nSteps = SubWrap(it->nSteps, 1);
    if (it->nSteps <= 0)
      it = m_lstAttackerInvincible.erase(it);
    else
      ++it;
  }
}

int cChara::Die() {
  cSceneGame& scene = *pGameScene;
  FireFlows(5);
  Step(1);
  svPlay.m_nScore = std::clamp(AddWrap(svPlay.m_nScore, m_Param.m_nScore), 0, kScoreMax);
  int given = 0;
  if (cItem* item = GetHeldItem()) given = scene.GiveItem(item, *scene.PlayerHero());
  if (scene.m_nEndRequest == END_CLEAR || given == 1) return 1;
  UnlinkAll();
  m_bDead = 1;
  StartEffect(m_Param.m_nDefeatEffect, m_Param.m_byDefeatReverse, 0);
  return 0;
}
