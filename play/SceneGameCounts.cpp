// Counts of what is in play, for the reports of the commands.
#include "play/SceneGame.h"

int cSceneGame::CountLiveCharas() {
  int count = 0;
  for (cList<cChara*>& group : m_vCharaByGroup)
    for (cChara* chara : group)
      if (TestCharaConditions(*chara) && !chara->m_bVanishNow && chara->m_nHp > 0) ++count;
  return count;
}
