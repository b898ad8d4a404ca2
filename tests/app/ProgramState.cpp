/*
 * Puts the program globals that start-up and play change back to default-constructed values, so
 * that tests starting the program one after another in one process each begin as a new process
 * would. ResetProgramState clears the flags, project data, play and replay state, input, sound
 * lists, palettes and system surfaces, then deletes all scenes, restarts the scene manager through
 * StartSceneManagerAtTitle, and zeroes the frame rate and fade step before resetting the menu
 * cursor.
 */
#include "ProgramState.h"

#include <algorithm>
#include <iterator>

#include "app/AppState.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "media/Input.h"
#include "media/KeyConfig.h"
#include "media/Sound.h"
#include "media/gfx/Palette.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "project/WorldMap.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

namespace app_test {

void ResetProgramState() {
  bAppStarted = 0;
  bFatalError = 0;
  bEditorLaunch = 0;
  bTestPlay = 0;
  bStartFilePlay = 0;
  strCmdLineStage.clear();
  // Start-up leaves what a missing file would give as it is.
  dbProject = cDatabase();
  sysProject = cSystemData();
  wmProject = cWorldMap();
  pltCommon = cPalette();
  iniSystem = SYSTEMINI{};
  optUser = cOptionData();
  flFree = cFreeListPos();
  rlReplay = cReplayListPos();
  svPlay = cSaveData();
  svReplayNow = cSaveData();
  svReplayPrev = cSaveData();
  rpNow = cReplay();
  rpPrev = cReplay();
  stgPlay = cStage();
  stgInitial = cStage();
  prmHero = cCharaParam();
  strPlayStage.clear();
  // vInput is left holding one default input rather than being emptied.
  vInput.assign(1, cInput());
  kcKeyConfig = KEYCONFIG{};
  vSoundSet.clear();
  vSoundFile.clear();
  // What the graphics library's start and the system images leave behind.
  std::fill(std::begin(palBase), std::end(palBase), PALETTEENTRY{});
  std::fill(std::begin(palScreen), std::end(palScreen), PALETTEENTRY{});
  for (DDSURFACEDATA& surface : sdSystem) surface = DDSURFACEDATA();
  for (DDSURFACEDATA& surface : sdDigit) surface = DDSURFACEDATA();
  vSceneSurface.clear();
  vSceneSurfaceParam.clear();
  // Scenes are deleted before the restart; StartSceneManagerAtTitle sets only the scene types,
  // entry, mode, cursors, ranking flag, music and loop, so the frame rate and fade step are zeroed
  // on their own afterwards.
  smMain.DeleteAll();
  StartSceneManagerAtTitle();
  smMain.m_nFps = smMain.m_nFadeStep = 0;
  mcMenu.Reset();
}

void StartSceneManagerAtTitle() {
  smMain.m_nCurrentType = SCENE_TITLE;
  smMain.m_nNextType = smMain.m_nPrevType = 0;
  smMain.m_nEntryItem = smMain.m_nPlayMode = 0;
  smMain.m_anChallengeCursor[0] = smMain.m_anChallengeCursor[1] = 0;
  smMain.m_bRanking = 0;
  smMain.m_nLastBgm = smMain.m_nLastBgmLoop = 0;
  smMain.m_nLoop = FRAMELOOP_GAME;
}

}  // namespace app_test
