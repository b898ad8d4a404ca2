// The frame's drawing as far as it changes the play: the hero's drawing ends a hero's death, a
// chara whose death display is over leaves play. The stage itself is painted by the stage
// drawing passes.
#include "foundation/AppGlobals.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "play/PaletteAnimation.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

void cSceneGame::Draw(int, int bFrozen, int, int) {
  // The backgrounds, blocks, objects' images, pictures, effects, status and labels come with the
  // stage drawing; until then the stage shows as an empty screen.
  DDFillPal(&sdBackBuffer, 16);
  DrawHero(bFrozen);
  cList<cNpc>& charas = m_World.m_lstChara;
  for (auto it = charas.begin(); it != charas.end();) {
    if (DrawChara(*it, bFrozen))
      it = RemoveChara(it);
    else
      ++it;
  }
  DrawMsgWnds(&sdBackBuffer, bFrozen);
  AnimatePalette();
}

void cSceneGame::DrawHero(int bFrozen) {
  cHero& hero = *PlayerHero();
  hero.UpdateScreenRect();
  if (!hero.m_bDead) return;
  // A death ends on a frame of play only, never on a frame a sub-loop draws.
  if (!hero.DrawDeath(&sdBackBuffer, bFrozen) || bFrozen) return;
  if (smMain.m_nEntryItem == ENTRY_REPLAY) {
    StepReplay(0, 0);
    SetupStage(1, 1);
    SetPhase(PHASE_READY);
    return;
  }
  AutoSaveReplay();
  if (UseLife(svPlay) == 0) {
    SetPhase(PHASE_GAME_OVER);
    return;
  }
  if (stgPlay.m_bRestoreCarried) svPlay.ClearCarriedFlags();
  svPlay.RestoreStageStart(0, PlayContext());
  if (smMain.m_nPlayMode == PLAYMODE_STORY && sysProject.m_bStoryGameOverMenu) {
    SetPhase(PHASE_GAME_OVER_MENU);
    return;
  }
  SetupStage(1, 0);
  SetPhase(PHASE_READY);
}

int cSceneGame::DrawChara(cNpc& chara, int bFrozen) {
  if (chara.m_bDead) {
    chara.UpdateScreenRect();
    return chara.DrawDeath(&sdBackBuffer, bFrozen);
  }
  if (chara.m_bOnScreen) {
    chara.UpdateScreenRect();
    if (chara.m_Param.m_byTransparent) {
      chara.TickAnimes(0);
      chara.StepEffectOnly(0);
      chara.DrawHpGauge(&sdBackBuffer);
      chara.DrawSpGauge(&sdBackBuffer);
      return 0;
    }
    chara.Draw(&sdBackBuffer, bFrozen);
    chara.DrawHpGauge(&sdBackBuffer);
    chara.DrawSpGauge(&sdBackBuffer);
    chara.DrawHeldItemMark(&sdBackBuffer);
  } else if (chara.m_bAwake) {
    // Off the screen the animation goes on unseen.
    chara.UpdateScreenRect();
    chara.TickAnimes(0);
    chara.StepEffectOnly(0);
  }
  return 0;
}
