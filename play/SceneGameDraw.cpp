// The frame's drawing: the passes of the stage in their order, the objects of the eight drawing
// priorities, and the label of a test play. The hero's drawing ends a hero's death, a chara
// whose death display is over leaves play.
#include "foundation/AppGlobals.h"
#include "foundation/String.h"
#include "media/Font.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "play/PaletteAnimation.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kPriorities = 8;
constexpr int kLayerCharaSheets = 16;
constexpr int kTestPlayText = 30;
constexpr int kEditorText = 29;

// The accessory cells drawn with the charas, after every sheet.
constexpr int kCharaAccessoryCells[][2] = {{0, 208},  {0, 210},  {0, 212},  {0, 214},  {0, 216},
                                           {64, 208}, {64, 210}, {64, 212}, {64, 214}, {64, 216}};

// The label of a play started from a stage file, or by the editor.
void DrawTestPlayLabel() {
  int text = -1;
  if (bTestPlay && !bStartFilePlay)
    text = kTestPlayText;
  else if (bEditorLaunch)
    text = kEditorText;
  if (text < 0) return;
  const char* label = sysProject.m_vText[text].c_str();
  ftSystem[kMediumFont].Draw(&sdBackBuffer, 320 - CountChars(label) * 16 / 2, 456, label, 0);
}

}  // namespace

void cSceneGame::Draw(int bLive, int bFrozen, int bTimeSound, int bShowLabel) {
  DDSURFACEDATA* target = &sdBackBuffer;
  DDSURFACEDATA& shots = sdSystem[SYSBMP_SHOT32];
  DDSURFACEDATA& mirrored = sdSystem[SYSBMP_SHOT32_MIRROR];
  if (shots.bRestored || mirrored.bRestored) {
    RebuildShotSheets();
    shots.bRestored = mirrored.bRestored = 0;
  }
  // A running screen effect draws from the finished frame.
  if (m_ScrEffect.m_nNumber != 0) DDSetVirtualBackBuffer(1);
  ScrollBackgrounds();
  DrawBackgrounds(target, 0);
  if (!bLive && Phase() == PHASE_PAUSE_MENU && sysProject.m_bPauseHidesStage) {
    DrawBackgrounds(target, 1);
    m_ScreenColor.Apply(bFrozen);
    return;
  }
  DrawPictures(target, 0, bFrozen);
  DrawEffects(target, 0, bFrozen);
  DrawBlocks(target, 0);
  DrawPriorityPasses(bFrozen);
  DrawBlocks(target, 1);
  DrawBackgrounds(target, 1);
  PlayerHero()->DrawSightMask(target);
  DrawPictures(target, 1, bFrozen);
  DrawEffects(target, 1, bFrozen);
  DrawMsgWnds(target, bFrozen);
  // The status bar and the time limit are never transformed.
  RunScrEffect(bFrozen);
  DrawStatus(target);
  DrawTimeLimit(target, bTimeSound);
  if (bShowLabel) DrawTestPlayLabel();
  AnimatePalette();
  m_ScreenColor.Apply(bFrozen);
}

void cSceneGame::BeginCharaLayer() {
  DDBeginLayer(1);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_BLOCK]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_BLOCK + 1]);
  // Each special bitmap's normal and mirrored image, where it was loaded.
  for (int i = 0; i + 1 < vCharaExcSD.Count(); i += 2) {
    DDSURFACEDATA* normal = &vCharaExcSD[i];
    DDResolveRedirect(&normal);
    if (!normal->Surface()) continue;
    DDRegisterLayerSurface(&vCharaExcSD[i]);
    DDRegisterLayerSurface(&vCharaExcSD[i + 1]);
  }
  for (int i = 0; i < kLayerCharaSheets; ++i) DDRegisterLayerSurface(&sdSystem[SYSBMP_CHARA_FIRST + i]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_SHOT]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_SHOT32]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_SHOT_MIRROR]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_SHOT32_MIRROR]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_ITEM]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_MARK]);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_ITEM_MINI]);
  for (const auto& cell : kCharaAccessoryCells) DDRegisterLayerCell(&sdSystem[SYSBMP_ACCESSORY], cell[0], cell[1]);
}

void cSceneGame::DrawPriorityPasses(int bFrozen) {
  const bool layered = stgPlay.m_bLayered != 0;
  const bool grouped = lpDTCon && !sysProject.m_nDrawMode;
  cList<cNpc>& charas = m_World.m_lstChara;
  // The hero is looked up anew each time: the end of its death sets the stage up again, with
  // new heroes.
  for (int pass = 0; pass < (layered ? kPriorities : 1); ++pass) {
    auto inPass = [&](int priority) { return !layered || priority == pass; };
    if (inPass(PlayerHero()->m_Param.m_byZ)) DrawHero(bFrozen);
    DrawItems(layered ? pass : -1, bFrozen);
    if (grouped) BeginCharaLayer();
    for (auto it = charas.begin(); it != charas.end();) {
      if (inPass(it->m_Param.m_byZ) && DrawChara(*it, bFrozen))
        it = RemoveChara(it);
      else
        ++it;
    }
    if (grouped) DDEndLayer();
    DrawShots(layered, pass, bFrozen);
  }
  // A hero whose priority no pass draws still ends its death, or play would stand still.
  const cHero& hero = *PlayerHero();
  if (layered && hero.m_Param.m_byZ >= kPriorities && hero.m_bDead) DrawHero(bFrozen);
}

void cSceneGame::DrawItems(int nPass, int bFrozen) {
  if (lpDTCon) {
    DDBeginLayer(1);
    DDRegisterLayerSurface(&sdSystem[SYSBMP_MARK]);
  }
  // An item's drawing priority is its record's parameter 10.
  for (cItem& item : m_World.m_lstItem) {
    if (!item.m_bOnScreen || (nPass >= 0 && item.m_Param.m_byParam10 != nPass)) continue;
    item.UpdateScreenRect();
    item.Draw(&sdBackBuffer, bFrozen);
  }
  if (lpDTCon) DDEndLayer();
}

void cSceneGame::DrawHero(int bFrozen) {
  cHero& hero = *PlayerHero();
  hero.UpdateScreenRect();
  if (!hero.m_bDead) {
    hero.DrawAreaMarks(&sdBackBuffer, bFrozen);
    hero.DrawHpGauge(&sdBackBuffer);
    hero.DrawSpGauge(&sdBackBuffer);
    return;
  }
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
