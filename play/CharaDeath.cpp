// A chara's death: its death flows, its score, its held item and its death effect.
#include <algorithm>

#include "play/Chara.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"

namespace {

constexpr std::int64_t kScoreMax = 999999;

}  // namespace

int cChara::Die() {
  cSceneGame& scene = *pGameScene;
  FireFlows(5);
  Step(1);
  // In 64 bits: a record may hold any score.
  svPlay.m_nScore = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(svPlay.m_nScore) + m_Param.m_nScore, 0, kScoreMax));
  int given = 0;
  cHero* hero = scene.PlayerHero();
  if (cItem* item = GetHeldItem(); item && hero) given = scene.GiveItem(item, *hero);
  if (scene.m_nEndRequest == END_CLEAR || given == 1) return 1;
  UnlinkAll();
  m_bDead = 1;
  StartEffect(m_Param.m_nDefeatEffect, m_Param.m_byDefeatReverse, 0);
  return 0;
}
