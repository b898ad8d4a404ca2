// HP running out: the HP check after status changes, the death of a chara and the hero's death
// that a player-controlled chara's death means.
#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"

int cSceneGame::KillChara(cChara& chara) {
  if (chara.m_nControl == CONTROL_PLAYER) return 2;
  if (chara.m_bDead) return 0;
  return chara.Die();
}

int cSceneGame::HandleCharaDeath(cChara& chara) {
  const int r = KillChara(chara);
  if (r == 2) {
    PlaySE(9);
    if (PlayerHero()->Die() == 1) ExitStageClear();
  } else if (r == 1) {
    ExitStageClear();
  }
  return r;
}

int cSceneGame::CheckHp() {
  cHero& hero = *PlayerHero();
  if (hero.m_nHp <= 0) {
    PlaySE(9);
    if (hero.Die() == 1) ExitStageClear();
    return 1;
  }
  cList<cNpc>& charas = m_World.m_lstChara;
  for (auto it = charas.begin(); it != charas.end();) {
    if (it->m_bVanishNow) {
      it = RemoveChara(it);
      continue;
    }
    if (it->m_nHp > 0) {
      ++it;
      continue;
    }
    const int r = HandleCharaDeath(*it);
    if (OptDeathAnime()) {
      if (r == 1) {
        RemoveChara(it);
        return 1;
      }
      PlaySE(10);
      ++it;
    } else {
      it = RemoveChara(it);
    }
    if (r != 0) return 1;
  }
  return 0;
}
