/*
 * Runs the world map. Build places the walker on its saved cell, selects the entry it stands on,
 * and saves the slot after a game when auto-save is on. Walk moves the walker a cell in the held
 * direction, stopped by walls and impassable chips. It opens the entry menu at once on a forced
 * entry, or on a decision on a passive one unless that entry is cleared and not replayable.
 * m_mcSaved holds the walker before each step, m_mcSetup the cell whose entry was last selected,
 * and the save data carries the cell and facing between visits.
 */
#include "app/SceneMap.h"

#include <algorithm>

#include "app/MapEntry.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "foundation/Report.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/SceneMgr.h"
#include "project/PlayStageLoad.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"
#include "project/SystemBitmapSets.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemTextBox.h"
#include "project/WorldMap.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kStoryMode = PLAYMODE_STORY;
constexpr int kEntryMenuCentre = 304;
constexpr int kEntryMenuY = 260;
constexpr int kEntryMenuText = 10;
constexpr int kRankingWidth = 272;
constexpr int kRankingHeight = 353;
constexpr int kSoundMapMenu = 4;

enum eMapState { MAPSTATE_WALK = 1, MAPSTATE_ENTRY_MENU = 2 };

// A cell pulled onto the map's nearest edge.
int MapColumn(int x) { return std::clamp(x, 0, std::max(0, wmProject.m_nWidth - 1)); }
int MapRow(int y) { return std::clamp(y, 0, std::max(0, wmProject.m_nHeight - 1)); }

void ShowStageLoadError(const cMapStage& entry) {
  ErrorBoxf("ステージファイル %s が読み込めません！", entry.m_strStageFile.c_str());
}

}  // namespace

cSceneMap::cSceneMap() : cFrontEndScene(SCENE_MAP, 1, SYSBMPSET_WORLD_MAP, 15) {
  SetStates({static_cast<STATEHANDLER>(&cSceneMap::Walk), static_cast<STATEHANDLER>(&cSceneMap::EntryMenu)});
  // -1 matches no cell, so the first entry reached is selected.
  m_mcSetup.nColumn = m_mcSetup.nRow = -1;
}

void cSceneMap::Init() {
  SetWorldBackBitmap(wmProject.m_strBackPicture.c_str());
  cFrontEndScene::Init();
}

void cSceneMap::Build() {
  svPlay.RecomputeBestTotal();
  m_nDir = svPlay.m_nMapDir;
  PlaceWalker(svPlay.m_nMapX, svPlay.m_nMapY);
  m_mcSaved = mcMenu.Top();
  MakeWorkSurface(kRankingWidth, kRankingHeight, 1);
  if (OnStageEntry()) {
    SelectEntry();
    m_mcSetup = mcMenu.Top();
  }
  // Only after a return from the game scene with auto-save on; a failed save is only reported to
  // the debug output.
  if (svPlay.m_bAutoSave && smMain.m_nPrevType == SCENE_GAME && !svPlay.SaveSlot(svPlay.m_nSlot))
    ReportPrintfDebug("story slot %d was not saved", svPlay.m_nSlot);
  DrawMapView();
  m_nSubStep = 0;
}

void cSceneMap::PlaceWalker(int x, int y) {
  // A cell outside the map (a saved position or a start cell beyond it) is pulled onto its edge
  // before any cell is read.
  MENUCURSOR& walker = mcMenu.Top();
  walker.nColumn = MapColumn(x);
  walker.nRow = MapRow(y);
  walker.nX = kWalkerX;
  walker.nY = kWalkerY;
  FollowWalker();
  LookUpEntry();
}

void cSceneMap::FollowWalker() {
  const MENUCURSOR& walker = mcMenu.Top();
  // The view's top-left cell is the walker's cell less the walker's fixed place in the view; the
  // map is redrawn only when that corner moved.
  m_nViewX = SubWrap(walker.nColumn, kWalkerColumn);
  m_nViewY = SubWrap(walker.nRow, kWalkerRow);
  if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY) DrawMapView();
}

void cSceneMap::LookUpEntry() {
  const MENUCURSOR& walker = mcMenu.Top();
  m_pPoint = wmProject.FindPointAt(walker.nColumn, walker.nRow);
  m_pEntry = FindActiveEntry(m_pPoint, svPlay);
}

// Only world-stage entries count as stage entries here; a wall or other kind does not.
bool cSceneMap::OnStageEntry() const { return m_pEntry && m_pEntry->m_nKind == MAPSTAGE_WORLD; }

void cSceneMap::SelectEntry() {
  svPlay.SetStageKey(m_pEntry->m_strStageFile.c_str(), m_pEntry->m_bVariation, m_pEntry->m_nVariationNumber,
                     m_pEntry->m_nVariationValue);
  m_nBest = svPlay.GetBestScore(svPlay.m_strStageKey.c_str());
  // Without rankings, only the stage key and best score are set, and the ranking surface is not
  // redrawn.
  if (!smMain.m_bRanking) return;
  rkStage.LoadForStage(smMain.m_nPlayMode, svPlay.m_strStage.c_str(), svPlay.m_bVariation, svPlay.m_nVariationNo,
                       svPlay.m_nVariationValue);
  svPlay.StepRankingList(smMain.m_nPlayMode, 0);
  DrawWorkSurface(0);
}

void cSceneMap::SaveWalkerCell() {
  svPlay.m_nMapX = mcMenu.Top().nColumn;
  svPlay.m_nMapY = mcMenu.Top().nRow;
}

void cSceneMap::Walk() {
  const std::uint16_t* dir = Dir();
  if (*dir) {
    MENUCURSOR& walker = mcMenu.Top();
    // The cell before the step is kept for FadeIn, which puts the walker back there after a return
    // from a stage that was not cleared.
    svPlay.m_nMapLastX = walker.nColumn;
    svPlay.m_nMapLastY = walker.nRow;
    m_mcSaved = walker;
    // One axis per step, tested in the order left, right, up, down; facing becomes 2, 3, 1 or 0 in
    // the same order.
    if (*dir & 1) {
      --walker.nColumn;
      m_nDir = 2;
    } else if (*dir & 2) {
      ++walker.nColumn;
      m_nDir = 3;
    } else if (*dir & 4) {
      --walker.nRow;
      m_nDir = 1;
    } else if (*dir & 8) {
      ++walker.nRow;
      m_nDir = 0;
    }
    walker.nColumn = MapColumn(walker.nColumn);
    walker.nRow = MapRow(walker.nRow);
    const cMapStage* entry = FindActiveEntry(wmProject.FindPointAt(walker.nColumn, walker.nRow), svPlay);
    const int cell = wmProject.CellIndex(walker.nColumn, walker.nRow);
    // An active entry decides by its kind alone, over the chip; without one, the chip under the
    // cell decides.
    const bool blocked =
        entry ? entry->m_nKind == MAPSTAGE_WALL : wmProject.m_vChip[wmProject.m_vCell[cell]].m_bImpassable != 0;
    // A wall puts the walker back but leaves it facing the wall. The map's edge holds it on its
    // cell without putting it back, so the kept direction turns as after a step.
    if (blocked) {
      walker = m_mcSaved;
    } else {
      FollowWalker();
      svPlay.m_nMapDir = m_nDir;
    }
  }
  // The step sound plays whenever a direction is held, also against a wall or the edge.
  PlayCursorSound(dir, 3, SE_CURSOR);
  LookUpEntry();

  if (OnStageEntry()) {
    const MENUCURSOR& walker = mcMenu.Top();
    // The entry is selected again only on reaching a cell other than the last one set up, so
    // rankings are not reloaded each frame.
    if (walker.nColumn != m_mcSetup.nColumn || walker.nRow != m_mcSetup.nRow) {
      SelectEntry();
      m_mcSetup = walker;
    }
    // A forced entry opens the menu without a decision.
    if (!IsEntryPassive(*m_pEntry, svPlay)) {
      OpenEntryMenu();
      return;
    }
    if (Decided()) {
      // Deciding on a cleared entry that is not replayable does nothing, and this frame is not
      // drawn.
      if (IsEntryCleared(*m_pEntry, svPlay) && !m_pEntry->m_bReplayable) return;
      OpenEntryMenu();
      return;
    }
    RankingButtons(smMain.m_nPlayMode);
  }
  if (Cancelled()) {
    PlaySE(kSoundMapMenu);
    SaveWalkerCell();
    m_nSubStep = 0;
    LeaveTo(SCENE_MAP_MENU);
    return;
  }
  DrawFrame(true);
}

void cSceneMap::OpenEntryMenu() {
  SaveWalkerCell();
  mcMenu.Push(0);
  m_nSubStep = 0;
  SetState(MAPSTATE_ENTRY_MENU);
}

void cSceneMap::EntryMenu() {
  // The stage is loaded once, when the menu opens. After a failed load the menu still shows, but
  // its first row then only closes it.
  if (m_nSubStep == 0) {
    PlaySE(SE_DECIDE);
    m_bStageLoaded = LoadPlayStage(m_pEntry->m_strStageFile.c_str(), 1, &stgInitial, &prmHero);
    if (!m_bStageLoaded && !PlayStageLoadStopped()) ShowStageLoadError(*m_pEntry);
    // The cursor starts on the second row, which closes the menu.
    mcMenu.Top().nRow = 1;
    m_nSubStep = 1;
  }
  const int x = CenterTextBoxX(kEntryMenuCentre, kEntryMenuText, 2, 1);
  mcMenu.MoveGrid(Dir(), x, kEntryMenuY, 0, 16, 1, 2);
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  if (Decided()) {
    PlaySE(SE_DECIDE);
    if (mcMenu.Top().nRow == 0 && m_bStageLoaded) {
      svPlay.m_nMapDir = m_nDir;
      StartMapStage();
      m_nSubStep = 0;
      LeaveTo(SCENE_GAME);
      return;
    }
    CloseEntryMenu();
    return;
  }
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    CloseEntryMenu();
    return;
  }
  RankingButtons(smMain.m_nPlayMode);
  DrawFrame(true);
  DrawSystemTextBox(&sdBackBuffer, x, kEntryMenuY, kEntryMenuText, 2, 1);
  const MENUCURSOR& cursor = mcMenu.Top();
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 64, 0, 1);
}

void cSceneMap::CloseEntryMenu() {
  const bool forced = !IsEntryPassive(*m_pEntry, svPlay);
  mcMenu.Pop(1);
  // Declining a forced entry steps the walker back off its point.
  if (forced) {
    // m_mcSaved is the walker before its step onto the point, so the walker leaves the point and
    // the entry is looked up afresh.
    mcMenu.Top() = m_mcSaved;
    FollowWalker();
    LookUpEntry();
  }
  m_nSubStep = 0;
  SetState(MAPSTATE_WALK);
}

void cSceneMap::StartMapStage() {
  svPlay.m_nClearAction = m_pEntry->m_nAfterClear;
  svPlay.SetStageKey(strPlayStage.c_str(), m_pEntry->m_bVariation, m_pEntry->m_nVariationNumber,
                     m_pEntry->m_nVariationValue);
  svPlay.m_nStageNo = m_pEntry->m_nClearFlag;
  svPlay.m_nPart = 1;
  // Story lives are unlimited, the current lives plus one through AddWrap, or the project's start
  // count.
  if (sysProject.m_vInfiniteLives[kStoryMode]) svPlay.m_nStartLives = kUnlimitedLives;
  else if (sysProject.m_bStoryKeepLives) svPlay.m_nStartLives = AddWrap(svPlay.m_nLives, 1);
  else svPlay.m_nStartLives = sysProject.m_vStartLives[kStoryMode];
}

void cSceneMap::FadeIn() {
  cFrontEndScene::FadeIn();
  if (m_nState != MAPSTATE_WALK || !OnStageEntry()) return;
  if (svPlay.m_bMapReturn) {
    svPlay.m_bMapReturn = 0;
    // After a return from the game, the walker goes back to the cell before its step unless the
    // entry is now cleared.
    if (!IsEntryCleared(*m_pEntry, svPlay)) PlaceWalker(svPlay.m_nMapLastX, svPlay.m_nMapLastY);
    return;
  }
  // Past this point a forced entry under the walker when the map fades in starts at once, unless
  // the map was reached from the map menu.
  if (smMain.m_nPrevType == SCENE_MAP_MENU || IsEntryPassive(*m_pEntry, svPlay)) return;
  if (!LoadPlayStage(m_pEntry->m_strStageFile.c_str(), 1, &stgInitial, &prmHero)) {
    // A load that the program's close cut short is no failure.
    if (PlayStageLoadStopped()) return;
    ShowStageLoadError(*m_pEntry);
    // A forced entry whose stage cannot be read goes to FatalErrorPath after its message, not back
    // to walking.
    FatalErrorPath();
    return;
  }
  StartMapStage();
  // The current cell becomes the return cell, so a return without a clear puts the walker back on
  // this point.
  svPlay.m_nMapLastX = mcMenu.Top().nColumn;
  svPlay.m_nMapLastY = mcMenu.Top().nRow;
  m_nSubStep = 0;
  LeaveTo(SCENE_GAME);
}

void cSceneMap::Leave() {
  DrawFrame(true);
  cFrontEndScene::Leave();
}
