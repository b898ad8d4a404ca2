#include "play/SceneGame.h"

void cSceneGame::UpdateActivation() {
  if (cHero* hero = PlayerHero()) {
    hero->m_bActive = 1;
    hero->m_bOnScreen = 1;
  }
  m_vGroupInRange.Fill(0);
  for (cNpc& chara : m_World.m_lstChara) {
    if (TestCharaConditions(chara)) {
      chara.m_bActive = 1;
      chara.m_bOnScreen = chara.IsOnScreen();
      chara.IsInActivityRange(m_vGroupInRange);
    } else {
      chara.m_bActive = 0;
      chara.m_bOnScreen = 0;
    }
  }
  // Every group is marked before any chara decides, so a chara in range wakes its whole group
  // wherever the others stand in the list.
  for (cNpc& chara : m_World.m_lstChara) chara.m_bAwake = chara.m_bActive && chara.IsAwake(m_vGroupInRange) ? 1 : 0;
  for (cItem& item : m_World.m_lstItem) {
    if (TestItemConditions(item)) {
      item.m_bActive = 1;
      item.m_bOnScreen = item.IsOnScreen();
    } else {
      item.m_bActive = 0;
      item.m_bOnScreen = 0;
    }
  }
  for (cShot& shot : m_World.m_lstShot) {
    shot.m_bActive = 1;
    shot.m_bOnScreen = shot.IsOnScreen();
  }
}
