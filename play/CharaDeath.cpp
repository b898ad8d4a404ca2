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
  // Starting the record's defeat effect comes with the chara effects.
  return 0;
}

int cChara::DrawDeath(DDSURFACEDATA*, int bFrozen) {
  // No defeat effect runs before the chara effects come: a computer chara's display is over at
  // once, the player's after a second of frames.
  if (m_nControl != CONTROL_PLAYER) return 1;
  if (!bFrozen) m_nDeathFrames = AddWrap(m_nDeathFrames, 1);
  return m_nDeathFrames > pGameScene->TargetFrameRate() ? 1 : 0;
}
