/*
 * Finds a chara by id and decides whether a position refers to a chara's feet.
 */
#include "flow/CmdSupport.h"

#include "play/SceneGame.h"

cChara* FindObjectById(std::int32_t nId) {
  cPlayWorld& world = pGameScene->m_World;
  // Heroes are searched first, so a hero wins a shared id.
  for (cHero& hero : world.m_vHero)
    if (hero.m_nId == nId) return &hero;
  for (cNpc& chara : world.m_lstChara)
    if (chara.m_nId == nId) return &chara;
  return nullptr;
}

std::int32_t IsFootReference(std::int32_t nRefPoint, std::int32_t bFlying) {
  return nRefPoint == 1 || (nRefPoint == 2 && !bFlying) ? 1 : 0;
}
