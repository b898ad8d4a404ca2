#include "app/InitApplication.h"

#include <algorithm>

#include "app/AppState.h"
#include "app/DisplayMode.h"
#include "app/LifecycleObserver.h"
#include "app/MainWindow.h"
#include "app/RequestDialogs.h"
#include "app/SceneCreators.h"
#include "app/WindowPos.h"
#include "app/WindowScale.h"
#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Files.h"
#include "foundation/Int32.h"
#include "foundation/Random.h"
#include "foundation/Record.h"
#include "foundation/Report.h"
#include "media/Bgm.h"
#include "media/FontSet.h"
#include "media/Input.h"
#include "media/KeyConfig.h"
#include "media/Sound.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/DisplayReport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/Transmit.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"
#include "platform/TextCodec.h"
#include "platform/Time.h"
#include "play/BlendSet.h"
#include "play/EffectTables.h"
#include "play/LoadingScreen.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/BootData.h"
#include "project/DataFolder.h"
#include "project/Database.h"
#include "project/FontFaceTable.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Paths.h"
#include "project/ProjectFileLoad.h"
#include "project/ProjectStageDataHost.h"
#include "project/SaveData.h"
#include "project/SystemBitmapSets.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "project/WorldMap.h"
#include "stagedata/ArrangeParamTable.h"

namespace {

// Entries of the project's menus that the replay settings of System.ini switch.
constexpr int kTitleReplayEntry = 4;
constexpr int kOptionReplayAutoSaveEntry = 6;
constexpr int kOptionReplayOrderEntry = 7;
constexpr int kOptionReplayMessageEntry = 8;
// What a stage started at once is entered as.
constexpr int kStartFileEntryItem = 3;

// What the steps hand on to each other.
struct STARTUP {
  int nCmdShow = 0;
  int nShow = 0;  // how the window is shown (step 17 may make it maximised)
  cString strStartFile;  // the stage to start at once; empty: the title
};

// The player cancelled the boot dialog: the program ends without a failure.
bool bStartCancelled = false;

bool InitClocksAndVersions(STARTUP&) {
  SeedRand(timeGetTime());
  nVersion = kFormatVersion;
  bStripCR = 1;
  bFileTooNew = 0;
  InitArrangeParamTable();
  return true;
}

bool PrepareFolders(STARTUP&) {
  if (PrepareDataFolder(hWndMain.load())) return true;
  // A termination signal answered the question: the start is cut short, and nothing failed.
  if (TermSignalReceived()) return false;
  ReportPrintfBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  return false;
}

bool CreateFolders(STARTUP&) {
  CreateWorkFolders();
  return true;
}

bool LoadDatabases(STARTUP&) {
  if (dbProject.Load()) return true;
  ReportPrintfBox("データベースの読み込みに失敗…");
  return false;
}

// The working copies, patterns and prepared effect tables that play reads.
bool PrepareDatabases(STARTUP&) {
  PrepareDatabaseTables();
  return true;
}

// Scene music numbers are bounded by the Bgm database, which is loaded by now.
class cLoadedBgmHost : public cSystemDataHost {
 public:
  std::int32_t BgmEntryCount() const override { return dbProject.EntryCount(DB_BGM); }
};

cLoadedBgmHost bgmHost;

bool LoadSystemData(STARTUP&) {
  SetSystemDataHost(&bgmHost);
  const char* path = strPath[PATH_SYSTEM_DATA].c_str();
  if (!sysProject.LoadFile(path)) {
    ReportPrintfBox("%s の読み込みに失敗…", path);
    return false;
  }
  // Stage data is checked against this project from here on.
  InstallProjectStageDataHost();
  return true;
}

bool LoadSettings(STARTUP&) {
  LoadSystemIni(iniSystem, sysProject.m_vIniKey);
  return true;
}

// "Replay_On" switches the recording, its save keys and the title's replay entry together; with
// recording on, stages and replays are chosen in the list scenes instead of file dialogs.
bool ApplyReplayOn(STARTUP&) {
  const REPLAYINIKEY& key = iniSystem.Replay[REPLAYINI_ON];
  if (!key.bPresent) return true;
  const std::int32_t on = key.nValue != 0 ? 1 : 0;
  sysProject.m_bReplayOn = on;
  sysProject.m_bReplayKeys = on;
  sysProject.m_vTitleMenu[kTitleReplayEntry].m_bEnabled = on;
  if (sysProject.m_bReplayOn) sysProject.m_bFileDialogs = 0;
  return true;
}

// "Direct3D" 2 or more leaves the drawing library to the player: the boot dialog, unless the
// player asked not to be asked again.
bool ChooseDrawingLibrary(STARTUP&) {
  if (iniSystem.Direct3D < 2) return true;
  cBootData boot;
  boot.LoadFile(strPath[PATH_BOOT].c_str());
  if (!boot.m_bDontAsk && !RequestDialogs().Boot(boot)) {
    bStartCancelled = true;
    return false;
  }
  iniSystem.Direct3D = boot.m_bUseD3D == 1 ? 1 : 0;
  return true;
}

// The editor's stage replaces "FreeStage"; a test play without one starts nothing when the
// project keeps its start stage out of test plays.
bool TakeStartFile(STARTUP& start) {
  start.strStartFile = iniSystem.FreeStage;
  if (!bEditorLaunch) return true;
  if (!strCmdLineStage.empty()) start.strStartFile = strCmdLineStage;
  else if (sysProject.m_bFreeStageAsTest) start.strStartFile.clear();
  return true;
}

bool InitSceneManager(STARTUP&) {
  smMain.m_nFps = 60;
  smMain.m_nFadeStep = 10;
  RegisterSceneCreators();
  return true;
}

bool SetKeyRepeat(STARTUP&) {
  for (cInput& input : vInput) input.SetRepeat(18, 6);
  return true;
}

bool CheckDisplayMode(STARTUP&) {
  DISPLAYCHOICE choice;
  choice.nDirect3D = iniSystem.Direct3D;
  choice.nWindowMode = iniSystem.WindowMode;
  choice.nBpp = iniSystem.Bpp;
  choice.nVSync = iniSystem.VSync;
  choice.nDesktopBpp = SoftDisplay().nDesktopBpp;
  choice.bFixedKey = sysProject.m_bTrueColor;
  choice.nD3DDepth = sysProject.m_nD3DDepth;
  choice.nDDDepth = sysProject.m_nDDDepth;
  const DISPLAYMODE mode = ChooseDisplayMode(choice);
  bWindowMode = mode.bWindow;
  iniSystem.VSync = mode.nVSync;
  iniSystem.Bpp = mode.nBpp;
  if (mode.pszError) {
    ErrorBoxf("%s", mode.pszError);
    return false;
  }
  if (mode.bThickFrame) wndMain.ModifyStyle(WS_THICKFRAME, 0);
  return true;
}

bool AttachMainWindow(STARTUP&) {
  hWndMain = wndMain.Handle();
  SetScreenWindowTitle(wndMain.Handle(), SjisToUtf8(sysProject.m_strTitle).c_str());
  return true;
}

bool RunDDInit() {
  return DDInit(iniSystem.Direct3D, wndMain.Handle(), 640, 480, iniSystem.Bpp, iniSystem.VSync, bWindowMode, 1, 60,
                iniSystem.VSync, sdSystem, bdSystem, kSystemBitmapCount);
}

// Direct3D that cannot start falls back to DirectDraw with the same depth and vertical sync.
bool StartGraphics(STARTUP& start) {
  if (iniSystem.Bpp == 8) iniSystem.DD_VideoStretch = 0;
  if (RunDDInit()) return true;
  if (iniSystem.Direct3D) {
    DDRelease();
    iniSystem.Direct3D = 0;
    ShowScreenWindow(wndMain.Handle(), bWindowMode ? start.nCmdShow : SW_SHOW);
    if (RunDDInit()) return true;
  }
  DebugLog("DDInit失敗");
  return false;
}

bool PrepareDirect3D(STARTUP&) {
  if (!lpDTCon) return true;
  lpDTCon->strTextureErrMessage =
      "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\nSystem.iniファイルで「Direct3D=0」に変更して"
      "Direct3Dを無効にすれば改善される可能性があります。";
  LinkSystemRedirects();
  return true;
}

// The window where it was last time.
bool PlaceWindow(STARTUP& start) {
  start.nShow = start.nCmdShow;
  if (!bWindowMode) return true;
  // The size limits of the drawing library that has started (DirectDraw's) reach the window.
  wndMain.ApplySizing();
  cWindowPos pos;
  if (ReadWindowPos(pos)) {
    wndMain.Move(pos.m_nX, pos.m_nY);
    if (iniSystem.WindowMode == 2) {
      wndMain.Resize(pos.m_nWidth, pos.m_nHeight);
    } else if (iniSystem.WindowMode == 1) {
      // Only a whole multiple of the screen is taken back.
      if (pos.m_nWidth % 640 == 0 && pos.m_nHeight % 480 == 0) wndMain.Resize(pos.m_nWidth, pos.m_nHeight);
      else FitMaxScale();
    }
    if (pos.m_bMaximized) start.nShow = SW_MAXIMIZE;
  } else {
    FitMaxScale();
  }
  if (lpDDCon) SendMessage(wndMain.Handle(), WM_MOVE, 0, 0);
  return true;
}

bool ShowMainWindow(STARTUP& start) {
  ShowScreenWindow(wndMain.Handle(), bWindowMode ? start.nShow : SW_SHOW);
  WriteDisplayReport(1);
  DebugLog("DDInit成功");
  return true;
}

bool InitPalette(STARTUP&) {
  const char* paletteFile = bdSystem[SYSBMP_PALETTE].strFile.c_str();
  if (!DDLoadPaletteFromFile(palBase, paletteFile, bWindowMode)) {
    DebugLog("DDLoadPaletteFromFile失敗");
    return false;
  }
  std::copy(palBase, palBase + 256, palScreen);
  const std::uint8_t* key = sysProject.m_byTransColor;
  if (sysProject.m_bTrueColor && nScreenBpp != 16) {
    DDSetTransmit(key[0], key[1], key[2]);
    return true;
  }
  if (!DDSetTransmitFromFile(paletteFile)) {
    DebugLog("DDSetTransmit失敗");
    return false;
  }
  if (sysProject.m_bTrueColor) {
    RGBTRIPLE& stored = lpDTCon ? lpDTCon->rgbTransmit16 : lpDDCon->rgbTransmit16;
    stored = RGBTRIPLE{key[2], key[1], key[0]};
  }
  return true;
}

bool ChoosePresentMode(STARTUP&) {
  const int frequency = lpDDCon && !bWindowMode ? GetScreenRefreshRate() : 0;
  bCopyPresent = ChooseCopyPresent(lpDTCon != nullptr, bWindowMode, iniSystem.VSync, frequency, smMain.m_nFps);
  return true;
}

bool ShowFirstLoadingScreen(STARTUP&) {
  const DDSURFACEPARAM& row = bdSystem[SYSBMP_LOADING];
  DDCreateSurfaceFromFile(&sdSystem[SYSBMP_LOADING], row.strFile.c_str(), row.bColorKey, nScreenBpp, row.nDDMemoryType,
                          row.nD3DMemoryType, 0, 0, 0, 0, 0);
  ShowLoadingScreen();
  return true;
}

bool LoadStartImages(STARTUP&) { return LoadSystemBitmapSet(SYSBMPSET_START); }

bool InitFonts(STARTUP&) {
  const cString& face = FontFaceName(sysProject.m_nFontFace);
  for (FONTDESC& desc : fdSystem) {
    desc.strFace = face;
    if (desc.nFastFont == 2) desc.nFastFont = lpDTCon ? iniSystem.D3D_FontCache : iniSystem.DD_FontCache;
  }
  CreateFonts(ftSystem, fdSystem, kSystemFontCount);
  ftSystem[0].m_bSymbol = 0;
  ftSystem[1].m_bSymbol = sysProject.m_bSymbolLetters;
  ftSystem[2].m_bSymbol = 0;
  ftSystem[1].m_bCentre = sysProject.m_bCenterGlyphs;
  const int decoration = sysProject.m_nFontDecoration;
  if (decoration >= 0 && decoration <= 2) {
    for (Font& font : ftSystem) {
      font.m_bShadow = decoration == 1;
      font.m_bOutline = decoration == 2;
    }
  }
  return true;
}

bool CreateDigitStrips(STARTUP&) {
  CreateDigitSurfaces(sdDigit, bdDigit, kSystemFontCount, ftSystem, fdSystem);
  return true;
}

bool InitInput(STARTUP&) {
  for (cInput& input : vInput) input.InitJoyButton();
  if (!LoadKeyConfig(strPath[PATH_KEY_CONFIG].c_str(), kcKeyConfig)) DefaultKeyConfig(kcKeyConfig);
  return true;
}

// Missing or unreadable files keep the defaults.
bool LoadUserFiles(STARTUP&) {
  flFree.LoadFile(strPath[PATH_FREE_LIST].c_str());
  rlReplay.LoadFile(strPath[PATH_REPLAY_LIST].c_str());
  optUser.LoadFile(strPath[PATH_OPTION].c_str());
  return true;
}

// A replay setting of System.ini decides its option and brings its entry into the options menu.
bool ApplyReplayOptionKeys(STARTUP&) {
  struct OPTIONKEY {
    eReplayIniKey key;
    std::int32_t* pOption;
    int nEntry;
  };
  const OPTIONKEY keys[] = {
      {REPLAYINI_AUTOMATIC_SAVE, &optUser.m_nReplayAutoSave, kOptionReplayAutoSaveEntry},
      {REPLAYINI_PLAYBACK_ORDER, &optUser.m_nReplayOrder, kOptionReplayOrderEntry},
      {REPLAYINI_AUTOMATIC_MESSAGE_PROGRESS, &optUser.m_nReplayMsgProgress, kOptionReplayMessageEntry},
  };
  for (const OPTIONKEY& option : keys) {
    const REPLAYINIKEY& key = iniSystem.Replay[option.key];
    if (!key.bPresent) continue;
    *option.pOption = key.nValue;
    sysProject.m_vOptionMenu[option.nEntry].m_bEnabled = 1;
  }
  // Only what the player changes from here on is written at the close.
  MarkUserOptionsSaved();
  return true;
}

bool LoadPaletteScreenBlendSet(STARTUP&) {
  return !(lpDDCon && nScreenBpp == 8) || LoadBlendSet(optUser.m_nColor);
}

bool InitMusic(STARTUP&) {
  if (!bWindowMode) iniSystem.Midi_DirectMusic = 0;
  bgmManager.Init(1, tblOggDefault, tblMidiDefault, kBgmSlotCount, iniSystem.Midi_DirectMusic);
  return true;
}

// The 18 system sounds, then the entries of the Sound database from entry 1 on.
bool BuildSoundTables(STARTUP&) {
  const int count = std::max(AddWrap(dbProject.EntryCount(DB_SOUND), kSystemSoundCount - 1), kSystemSoundCount);
  vSoundSet.assign(static_cast<std::size_t>(count), SOUNDSET());
  vSoundFile.assign(static_cast<std::size_t>(count), SOUNDFILE());
  for (int i = 0; i < count; ++i) {
    vSoundFile[i].strPath =
        i < kSystemSoundCount ? sysProject.m_vSystemSound[i] : dbProject.m_vSound[i - kSystemSoundCount + 1].m_strFile;
    vSoundFile[i].nCopies = 1;
    vSoundFile[i].nVolume = 0;
  }
  return true;
}

// Without a sound device the program runs silent.
bool OpenSound(STARTUP&) {
  if (!DS_Init(wndMain.Handle(), 22050, 8, 1)) {
    DebugLog("DS_Init失敗！");
    ReportPrintf("DSInit Err");
  }
  return true;
}

bool LoadSounds(STARTUP&) {
  DS_LoadSoundList(vSoundSet, vSoundFile, optUser.SeVolume());
  return true;
}

bool LoadWorldData(STARTUP&) { return LoadProjectFile(wmProject, PATH_WORLD_MAP) && LoadCommonPalette(); }

bool ResetPlayRecord(STARTUP&) {
  svPlay.Reset(sysProject.m_nChallengeStages);
  svPlay.m_strRankingName = "aaa";
  return true;
}

// The start file plays at once in the game scene, its newest numbered file; without one the
// title comes up as usual.
bool StartStartFile(STARTUP& start) {
  if (start.strStartFile.empty()) return true;
  cString file;
  if (!FindNewestNumbered(file, start.strStartFile.c_str(), strExt[EXT_STAGE].c_str())) {
    ReportPrintfDebug("「%s」の読み込みに失敗しました！", start.strStartFile.c_str());
    start.strStartFile.clear();
    return true;
  }
  bTestPlay = 1;
  if (sysProject.m_bFreeStageAsTest && !bEditorLaunch) {
    bStartFilePlay = 1;
    smMain.m_bRanking = 0;
  } else {
    smMain.m_bRanking = 1;
  }
  if (!StartStageFile(file.c_str(), 1)) return false;
  svPlay.m_bChain = 0;
  smMain.m_nPlayMode = PLAYMODE_FREE;
  smMain.m_nEntryItem = kStartFileEntryItem;
  smMain.m_nCurrentType = SCENE_GAME;
  smMain.m_nPrevType = SCENE_TITLE;
  return true;
}

bool Started(STARTUP&) { return true; }

using STARTSTEP = bool (*)(STARTUP&);

constexpr STARTSTEP kStartSteps[kStartStepCount] = {
    InitClocksAndVersions, PrepareFolders,       CreateFolders,      LoadDatabases,
    PrepareDatabases,      LoadSystemData,       LoadSettings,       ApplyReplayOn,
    ChooseDrawingLibrary,  TakeStartFile,        InitSceneManager,   SetKeyRepeat,
    CheckDisplayMode,      AttachMainWindow,     StartGraphics,      PrepareDirect3D,
    PlaceWindow,           ShowMainWindow,       InitPalette,        ChoosePresentMode,
    ShowFirstLoadingScreen, LoadStartImages,     InitFonts,          CreateDigitStrips,
    InitInput,             LoadUserFiles,        ApplyReplayOptionKeys, LoadPaletteScreenBlendSet,
    InitMusic,             BuildSoundTables,     OpenSound,          LoadSounds,
    LoadWorldData,         ResetPlayRecord,      StartStartFile,     Started,
};

}  // namespace

bool InitApplication(int nCmdShow) {
  bStartCancelled = false;
  STARTUP start;
  start.nCmdShow = nCmdShow;
  for (int step = 0; step < kStartStepCount; ++step) {
    NoteStartStep(step + 1);
    if (!kStartSteps[step](start)) return false;
  }
  return true;
}

int FailedStartExitCode() { return bStartCancelled ? 0 : 1; }
