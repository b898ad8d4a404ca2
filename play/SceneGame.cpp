/*
 * Builds, sets up and tears down the game scene. The constructor fills the state table so that its
 * indices are the eGamePhase values, and makes the scene pGameScene. Run calls Init on the first
 * frame and enters PHASE_FADE_IN only when a stopped load did not cut Init short. Init picks up a
 * resumed story part and loads the system bitmaps. Unless the previous scene was also the game
 * scene, it loads the per-scene images and fresh play records, then sets up the stage.
 */
#include "play/SceneGame.h"

#include <cstdint>

#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "media/gfx/Surface.h"
#include "platform/KeyState.h"
#include "play/GfxSource.h"
#include "play/LoadingScreen.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "play/UiRequests.h"
#include "project/PlayStageLoad.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "project/SystemBitmapSets.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

cSceneGame* pGameScene = nullptr;

cSceneGame::cSceneGame()
    : cScene(SCENE_GAME),
      m_vCharaByGroup(kGroupLists),
      m_vShotByGroup(kGroupLists),
      m_vStageVar(kStageVariables, 0),
      m_vGroupInRange(kActivationGroups, 0),
      m_vRankPos(kRankingLists, -1),
      m_vResult(kRankingLists, 0) {
  // With FadeIn first and Leave last, the indices run Ready 1, Play 2, PauseMenu 3, StageClear 4,
  // GameOverMenu 5, WaitKey 6, Leave 7, matching eGamePhase.
  SetStates({static_cast<STATEHANDLER>(&cSceneGame::Ready), static_cast<STATEHANDLER>(&cSceneGame::Play),
             static_cast<STATEHANDLER>(&cSceneGame::PauseMenu), static_cast<STATEHANDLER>(&cSceneGame::StageClear),
             static_cast<STATEHANDLER>(&cSceneGame::GameOverMenu), static_cast<STATEHANDLER>(&cSceneGame::WaitKey)});
  nStageBgm = 0;
  pGameScene = this;
}

cSceneGame::~cSceneGame() {
  for (const int row : SystemBitmapRows(SYSBMPSET_GAME)) DDReleaseSurface(&sdSystem[row]);
  // The group lists point into the world: they go first, then every object.
  for (cList<cShot*>& list : m_vShotByGroup) list.clear();
  for (cList<cChara*>& list : m_vCharaByGroup) list.clear();
  m_World.Clear();
  // Cleared only when it still points here, so a newer scene's registration stays.
  if (pGameScene == this) pGameScene = nullptr;
}

int cSceneGame::StageFrameRate() const { return stgPlay.m_nFrameRate; }

int cSceneGame::TargetFrameRate() { return smMain.m_nFps; }

void cSceneGame::Run() {
  if (bFatalError) return;
  if (m_nState == -1) {
    try {
      Init();
    } catch (const char* text) {
      DebugPrintfFatal(hWndMain.load(), "%s", text);
    }
    // A set-up whose stage load the program's close cut short has set up nothing: the scene is
    // still to be set up.
    if (PlayStageLoadStopped()) return;
    SetPhase(PHASE_FADE_IN);
    if (bFatalError) return;
  }
  (this->*m_vState[m_nState])();
}

void cSceneGame::Init() {
  ShowLoadingScreen();
  // A story saved between the parts of a series goes on with its part, lives and totals.
  const bool story = smMain.m_nEntryItem == ENTRY_NEW_STORY || smMain.m_nEntryItem == ENTRY_CONTINUE_STORY;
  const bool resumed = story && svPlay.m_bResume;
  if (resumed && !LoadResumedStage()) return;
  m_vRankPos.assign(kRankingLists, 0);
  m_vResult.assign(kRankingLists, 0);
  SetStageBackgroundBitmaps(stgPlay);
  // A game scene that follows a game scene keeps its images, shot sheets and records: only the
  // stage backgrounds are loaded, and SetupStage gets bRestart 1.
  const bool reload = smMain.m_nPrevType == SCENE_GAME;
  if (!LoadSystemBitmapSet(reload ? SYSBMPSET_STAGE_BACKGROUNDS : SYSBMPSET_GAME)) {
    FatalErrorPath();
    return;
  }
  SelectWorkSurfaces();
  if (!reload) {
    LoadCharaExcImages();
    LoadSwordImages();
    LoadEffectImages();
    RebuildShotSheets();
    if (resumed) {
      LoadStageRankings();
    } else {
      ResetPlayRecords();
      // A new, non-resumed play takes one life at its start.
      UseLife(svPlay);
    }
  }
  SetupStage(reload ? 1 : 0, 1);
  mcMenu.Reset();
  PhaseStep() = 0;
}

void cSceneGame::ResetPlayRecords() {
  const bool replay = smMain.m_nEntryItem == ENTRY_REPLAY;
  // The variation value goes into its common variable before the totals reset; a replay leaves the
  // common variables alone.
  if (!replay && svPlay.m_bVariation) svPlay.m_vCommonVar[svPlay.m_nVariationNo] = svPlay.m_nVariationValue;
  svPlay.m_nLives = svPlay.m_nStartLives;
  svPlay.m_nScore = 0;
  svPlay.m_nTotalScore = svPlay.m_nTimeLeftSum = svPlay.m_nPlayTimeSum = svPlay.m_nHpSum = svPlay.m_nSpSum = 0;
  m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0.0;
  PhaseStep() = 0;
  m_nBannerCount = m_nGoCount = 0;
  m_bButtonMask = 0;
  m_nTimeLeft = 0;
  m_bRankDone = 0;
  m_lstMsgWnd.clear();
  if (!replay) {
    rpNow.Reset();
    rpPrev.Reset();
  }
  if (bTestPlay) svPlay.m_nStageNo = 1;
  LoadStageRankings();
}

int cSceneGame::LoadResumedStage() {
  cString path;
  // bKeepName 1 leaves the path named even when the file is missing, so the message below can name
  // it.
  if (GetSeriesStageFile(path, svPlay.m_nPart, 1) && LoadPlayStage(path.c_str(), 0, &stgInitial, &prmHero)) return 1;
  // A load that the program's close cut short is no failure.
  if (PlayStageLoadStopped()) return 0;
  // A loaded save always names its part; should none be named, the message names the save's
  // stage rather than nothing.
  if (path.empty()) path = svPlay.m_strStage;
  ErrorBoxf("ステージファイル %s が読み込めません！", path.c_str());
  FatalErrorPath();
  return 0;
}

void cSceneGame::LoadStageRankings() {
  if (smMain.m_bRanking)
    rkStage.LoadForStage(smMain.m_nPlayMode, svPlay.m_strStage.c_str(), svPlay.m_bVariation, svPlay.m_nVariationNo,
                         svPlay.m_nVariationValue);
}

int cSceneGame::UseLife(cSaveData& save) {
  // Test plays and the unlimited-lives value are checked first, so they never reach the count; a
  // count of 0 or less means the play cannot go on.
  if (bTestPlay || save.m_nLives == kUnlimitedLives) return 1;
  if (save.m_nLives <= 0) return 0;
  save.m_nLives = SubWrap(save.m_nLives, 1);
  return 1;
}

int cSceneGame::CheckPauseKey() {
  // Replays and the editor's test plays pause whatever the project says.
  const bool allowed = smMain.m_nEntryItem == ENTRY_REPLAY || sysProject.m_bSpacePause || (bEditorLaunch && bTestPlay);
  if (!allowed) return 0;
  // The high bit of the key state means the key is down now.
  if (!(GetAsyncKeyState(VK_SPACE) & 0x8000)) return 0;
  PlaySE(4);
  m_nSavedPhase = m_nState;
  m_nSavedStep = PhaseStep();
  return 1;
}

void cSceneGame::TakeStageRates(const cStage& stage) {
  m_nSubSteps = stage.m_nSubSteps;
  m_dSubSteps = stage.m_dSubSteps;
  m_dSubStepsSquared = stage.m_dSubStepsSquared;
  m_dGravity = stage.m_dGravityStep;
  m_dSpeedCap = stage.m_dSpeedLimitStep;
  m_dStageGravity = stage.m_dGravity;
  m_nAirborneSteps = stage.m_nEightSubSteps;
}

cBlockCell* cSceneGame::FindBlockCell(int nCol, int nRow) {
  // Rows are shifted by the map's shift, e.g. shift 8 puts column 3 of row 2 at 3 + 512 = 515. The
  // 64-bit sum keeps a large row from overflowing before the bounds test, and anything outside [0,
  // size) gives null.
  const std::int64_t index = nCol + (static_cast<std::int64_t>(nRow) << m_ScrollX.m_nShift);
  if (index < 0 || index >= static_cast<std::int64_t>(m_BlockMap.size())) return nullptr;
  return &m_BlockMap[static_cast<int>(index)];
}

cBlockCell* cSceneGame::KeptBlockCell(int nCol, int nRow) {
  const std::int64_t index = nCol + (static_cast<std::int64_t>(nRow) << m_ScrollX.m_nShift);
  if (index < 0 || index >= static_cast<std::int64_t>(m_BlockMap.size())) return nullptr;
  return m_BlockMap.Find(static_cast<int>(index));
}

std::uint8_t cSceneGame::GetCellHitType(int nCol, int nRow, int nGroup) {
  // An empty cell has no conditions and hit type 0.
  cBlockCell* cell = KeptBlockCell(nCol, nRow);
  return cell ? cell->GetHitType(nGroup) : 0;
}

cList<cNpc>::iterator RemoveCharaNode(cList<cNpc>& list, cList<cNpc>::iterator it) {
  it->UnlinkAll();
  cList<cChara*>& group = pGameScene->m_vCharaByGroup[it->m_nBlockGroup];
  // The group list is searched by address and only the first match is erased; a chara missing from
  // it is still destroyed. pGameScene must be set, since the group lists are the scene's.
  for (auto entry = group.begin(); entry != group.end(); ++entry) {
    if (*entry == &*it) {
      group.erase(entry);
      break;
    }
  }
  return list.erase(it);
}

