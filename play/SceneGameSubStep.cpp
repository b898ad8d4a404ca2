// The sub-steps of a play frame: activation, lifetimes, the block charas, the hero, the other
// charas, the shots, the screen-out areas, the hits and the item pick-up, in this order.
#include <climits>

#include "foundation/Int32.h"
#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

namespace {

// Pressed from both sides on one axis.
bool TouchedOnBothSides(const cChara& chara) {
  return (chara.m_bTouchLeft && chara.m_bTouchRight) || (chara.m_bTouchTop && chara.m_bTouchBottom);
}

// The crush test after the moves: by the touch speeds, or under the earlier contact rules by
// the touch flags alone.
bool IsCrushed(const cChara& chara) {
  if (OptLegacyContact()) return TouchedOnBothSides(chara);
  return chara.IsCrushedX() || chara.IsCrushedY();
}

// A chara that acts in this sub-step: not dying, active and awake.
bool Acts(const cNpc& chara) { return !chara.m_bDead && chara.m_bActive && chara.m_bAwake; }

}  // namespace

// Every path that clears the stage in a sub-step ends the frame here.
int cSceneGame::ExitStageClear() {
  BeginStageClear();
  SetPhase(PHASE_CLEAR);
  return FRAME_END;
}

// Die returning 1 turns the hero's death into a stage clear.
int cSceneGame::ExitHeroDies() {
  PlaySE(9);
  if (PlayerHero()->Die() == 1) return ExitStageClear();
  return FRAME_END;
}

// This maps the results of the block, hit and pick-up tests. 1 clears the stage, 2 kills the hero,
// any other non-zero value ends the frame, and 0 goes on.
int cSceneGame::ExitByResult(int nResult) {
  if (nResult == 1) return ExitStageClear();
  if (nResult == 2) return ExitHeroDies();
  return nResult ? FRAME_END : FRAME_GO_ON;
}

cList<cNpc>::iterator cSceneGame::RemoveChara(cList<cNpc>::iterator it) {
  return RemoveCharaNode(m_World.m_lstChara, it);
}

// The flag is cleared before the check, so each request runs CheckHp once.
int cSceneGame::RunCheckHp() {
  if (!m_bCheckHp) return FRAME_GO_ON;
  m_bCheckHp = 0;
  return CheckHp() == 1 ? FRAME_END : FRAME_GO_ON;
}

// The order is fixed. Lifetimes count down before anything moves, and block charas step before the
// hero, so FollowPlatform reads their moved rects. Other charas step after the hero. Any FRAME_END
// leaves the sub-step at once.
int cSceneGame::RunSubStep(int k) {
  m_nSubStep = k;
  m_nSubStepTotal = AddWrap(m_nSubStepTotal, 1);
  UpdateActivation();
  cHero& hero = *PlayerHero();
  cList<cNpc>& charas = m_World.m_lstChara;
  if (!hero.m_bDead) {
    for (auto it = charas.begin(); it != charas.end();) {
      // INT_MAX means no limit, and dying charas are not counted down. A life of 2 becomes 1, then
      // 0, and the chara is removed on the third sub-step, at -1.
      if (it->m_nLife != INT_MAX && !it->m_bDead) {
        it->m_nLife = SubWrap(it->m_nLife, 1);
        if (it->m_nLife < 0) {
          it = RemoveChara(it);
          continue;
        }
      }
      ++it;
    }
    cList<cItem>& items = m_World.m_lstItem;
    for (auto it = items.begin(); it != items.end();) {
      if (it->m_nLife != INT_MAX) {
        it->m_nLife = SubWrap(it->m_nLife, 1);
        if (it->m_nLife < 0) {
          it = items.erase(it);
          continue;
        }
      }
      ++it;
    }
  }
  // Every chara, active or not, has its contacts reset and its position saved before any move, so
  // the flags read later belong to this sub-step.
  for (cNpc& chara : charas) {
    chara.TickInvincibility();
    chara.ResetContacts();
    chara.SavePosition();
    if (!OptNoRectRefresh()) chara.UpdateScreenRect();
  }
  hero.TickInvincibility();
  hero.ResetContacts();
  hero.SavePosition();
  hero.RememberFacing();
  hero.RememberFootCell();
  m_ScrollX.Advance();
  m_ScrollY.Advance();
  if (!hero.m_bDead) {
    if (RunCharaPass(1) == FRAME_END) return FRAME_END;
    if (RunHero(hero) == FRAME_END) return FRAME_END;
    if (RunCharaPass(0) == FRAME_END) return FRAME_END;
  }
  StepShots(k);
  // Screen-out removal, like the shots' screen-out test, runs only in sub-step 1.
  if (k == 1 && !hero.m_bDead) RemoveOutOfArea();
  if (!hero.m_bDead) {
    if (ExitByResult(CheckHeroItemBlock(hero)) == FRAME_END) return FRAME_END;
    if (ExitByResult(HitShotsAndBodies()) == FRAME_END) return FRAME_END;
    if (ExitByResult(PickUpItems(hero)) == FRAME_END) return FRAME_END;
  }
  return FRAME_GO_ON;
}

// A result of 1 also removes the chara; any non-zero result ends the frame.
int cSceneGame::EndCharaByDeath(cList<cNpc>::iterator& it) {
  PlaySE(10);
  const int r = HandleCharaDeath(*it);
  if (r == 1) RemoveChara(it);
  return r ? FRAME_END : FRAME_GO_ON;
}

// With the death animation option, the chara stays unless the result is 1. Without it, the chara
// is always removed and bRemoved tells the caller the iterator has already moved on.
int cSceneGame::EndCharaByFlows(cList<cNpc>::iterator& it, bool& bRemoved) {
  const int r = HandleCharaDeath(*it);
  if (OptDeathAnime()) {
    if (r == 1) {
      RemoveChara(it);
      return FRAME_END;
    }
    PlaySE(10);
  } else {
    it = RemoveChara(it);
    bRemoved = true;
  }
  return r ? FRAME_END : FRAME_GO_ON;
}

int cSceneGame::RunCharaPass(int bBlockCharas) {
  cList<cNpc>& charas = m_World.m_lstChara;
  for (auto it = charas.begin(); it != charas.end();) {
    cNpc& chara = *it;
    // The comparison is done as booleans, so any non-zero m_byBlockChara counts as a block chara.
    if ((chara.m_Param.m_byBlockChara != 0) != (bBlockCharas != 0) || !Acts(chara)) {
      ++it;
      continue;
    }
    chara.FireFlows(0);
    if (chara.Step(0)) {
      // A chara that a command made vanish leaves without a death.
      if (!bBlockCharas && chara.m_bVanishNow) {
        it = RemoveChara(it);
        continue;
      }
      bool removed = false;
      if (EndCharaByFlows(it, removed) == FRAME_END) return FRAME_END;
      if (!removed) ++it;
      continue;
    }
    if (RunCheckHp() == FRAME_END) return FRAME_END;
    if (!bBlockCharas && chara.m_bRiding) FollowPlatform(chara);
    bool vanish = false, kill = false;
    // MoveX 4 and MoveY 8 make the chara vanish, while MoveY 7 and a block contact of 2 kill it.
    // When both apply, the death path is taken.
    if (chara.MoveX() == 4) vanish = true;
    if (BlockContactX(chara) == 2) kill = true;
    chara.ApplyGravity();
    const int moveY = chara.MoveY();
    if (moveY == 7) kill = true;
    if (moveY == 8) vanish = true;
    if (BlockContactY(chara) == 2) kill = true;
    // Block charas are the solid bodies: they neither meet bodies nor get crushed.
    if (!bBlockCharas) {
      if (ResolveBodyContacts(chara) == 2) kill = true;
      TouchBlocksX(chara);
      TouchBlocksY(chara);
      if (IsCrushed(chara)) kill = true;
    }
    if (kill) {
      if (EndCharaByDeath(it) == FRAME_END) return FRAME_END;
      ++it;
      continue;
    }
    if (vanish) {
      it = RemoveChara(it);
      continue;
    }
    chara.DecayImpactX();
    chara.DecayImpactY();
    ++it;
  }
  return FRAME_GO_ON;
}

// Each death or clear path returns at once. The view push is repeated after the block contact on
// each axis, because that contact may have moved the hero again.
int cSceneGame::RunHero(cHero& hero) {
  hero.FireFlows(0);
  if (hero.Step(0)) return ExitHeroDies();
  if (m_nEndRequest == END_CLEAR) return ExitStageClear();
  if (m_nEndRequest == END_HERO_DIES) return ExitHeroDies();
  if (RunCheckHp() == FRAME_END) return FRAME_END;
  if (ExitByResult(ApplyHeroBlockEffect(hero)) == FRAME_END) return FRAME_END;
  if (hero.m_bRiding) FollowPlatform(hero);
  hero.MoveX();
  PushByViewX(hero);
  if (BlockContactX(hero) == 2) return ExitHeroDies();
  PushByViewX(hero);
  hero.ApplyGravity();
  if (hero.MoveY() == 7) return ExitHeroDies();
  if (PushByViewY(hero) == 2) return ExitHeroDies();
  if (BlockContactY(hero) == 2) return ExitHeroDies();
  if (PushByViewY(hero) == 2) return ExitHeroDies();
  // Crushed between blocks; the grace after a fly-mode change spares the hero.
  if (TouchedOnBothSides(hero) && hero.RestoreSavedRect() == 0) {
    hero.RestorePosition();
    return ExitHeroDies();
  }
  // RestoreSavedRect returning non-zero spares the hero. In the X block test it ends the frame
  // instead.
  if (ResolveBodyContacts(hero) == 2 && !hero.m_bDead && hero.RestoreSavedRect() == 0) return ExitHeroDies();
  if ((hero.m_bTouchLeft || hero.m_bTouchRight) && TouchBlocksX(hero) == 2 && !hero.m_bDead)
    return hero.RestoreSavedRect() ? FRAME_END : ExitHeroDies();
  if ((hero.m_bTouchTop || hero.m_bTouchBottom) && TouchBlocksY(hero) == 2 && !hero.m_bDead &&
      hero.RestoreSavedRect() == 0)
    return ExitHeroDies();
  if (IsCrushed(hero) && hero.RestoreSavedRect() == 0) {
    hero.RestorePosition();
    return ExitHeroDies();
  }
  hero.DecayImpactX();
  hero.DecayImpactY();
  return FRAME_GO_ON;
}

// Block charas use area 1 under m_bOutArea2, and the other charas use area 0 under m_bOutArea1.
// Items use area 2 under m_bOutArea3, whatever their state.
void cSceneGame::RemoveOutOfArea() {
  cList<cNpc>& charas = m_World.m_lstChara;
  for (auto it = charas.begin(); it != charas.end();) {
    const bool block = it->m_Param.m_byBlockChara != 0;
    const bool enabled = block ? m_bOutArea2 : m_bOutArea1;
    const cScreenOutArea& area = stgPlay.m_aArea[block ? 1 : 0];
    if (enabled && !it->m_bDead && it->m_bActive && it->IsOutOfArea(area))
      it = RemoveChara(it);
    else
      ++it;
  }
  if (!m_bOutArea3) return;
  cList<cItem>& items = m_World.m_lstItem;
  for (auto it = items.begin(); it != items.end();) {
    if (it->IsOutOfArea(stgPlay.m_aArea[2]))
      it = items.erase(it);
    else
      ++it;
  }
}
