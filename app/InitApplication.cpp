#include "app/InitApplication.h"

#include "app/AppState.h"
#include "app/DisplayMode.h"
#include "app/MainWindow.h"
#include "app/RequestDialogs.h"
#include "app/StandInScene.h"
#include "app/WindowPos.h"
#include "app/WindowScale.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "foundation/Random.h"
#include "foundation/Record.h"
#include "foundation/Report.h"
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
#include "platform/TextCodec.h"
#include "platform/Time.h"
#include "play/BlendSet.h"
#include "play/EffectTables.h"
#include "play/LoadingScreen.h"
#include "play/SceneMgr.h"
#include "project/BootData.h"
#include "project/DataFolder.h"
#include "project/Database.h"
#include "project/FontFaceTable.h"
#include "project/Paths.h"
#include "project/ProjectStageDataHost.h"
#include "project/OptionData.h"
#include "project/SystemBitmapSets.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "stagedata/ArrangeParamTable.h"
#include "stagedata/Palette.h"

namespace {

void InitClocksAndVersions() {
  SeedRand(timeGetTime());
  nVersion = kFormatVersion;
  bStripCR = 1;
  bFileTooNew = 0;
  InitArrangeParamTable();
}

bool InitFolders() {
  if (!PrepareDataFolder(hWndMain.load())) {
    ReportPrintfBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  CreateWorkFolders();
  return true;
}

bool InitDatabases() {
  if (!dbProject.Load()) {
    ReportPrintfBox("データベースの読み込みに失敗…");
    return false;
  }
  PrepareDatabaseTables();
  return true;
}

// Scene music numbers are bounded by the Bgm database, which is loaded by now.
class cLoadedBgmHost : public cSystemDataHost {
 public:
  std::int32_t BgmEntryCount() const override { return dbProject.EntryCount(DB_BGM); }
};

cLoadedBgmHost bgmHost;

bool InitSystemData() {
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

void InitSettings() {
  LoadSystemIni(iniSystem, sysProject.m_vIniKey);
}

// "Direct3D" 2 or more leaves the drawing library to the player: the boot dialog, unless the
// player asked not to be asked again. False when the player cancelled.
bool ChooseDrawingLibrary() {
  if (iniSystem.Direct3D < 2) return true;
  cBootData boot;
  boot.LoadFile(strPath[PATH_BOOT].c_str());
  if (!boot.m_bDontAsk && !RequestDialogs().Boot(boot)) return false;
  iniSystem.Direct3D = boot.m_bUseD3D == 1 ? 1 : 0;
  return true;
}

void InitSceneManager() {
  smMain.m_nFps = 60;
  smMain.m_nFadeStep = 10;
  RegisterSceneCreators();
  for (cInput& input : vInput) input.SetRepeat(18, 6);
}

bool CheckDisplayMode(DISPLAYMODE& mode) {
  DISPLAYCHOICE choice;
  choice.nDirect3D = iniSystem.Direct3D;
  choice.nWindowMode = iniSystem.WindowMode;
  choice.nBpp = iniSystem.Bpp;
  choice.nVSync = iniSystem.VSync;
  choice.nDesktopBpp = SoftDisplay().nDesktopBpp;
  choice.bFixedKey = sysProject.m_bTrueColor;
  choice.nD3DDepth = sysProject.m_nD3DDepth;
  choice.nDDDepth = sysProject.m_nDDDepth;
  mode = ChooseDisplayMode(choice);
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

void AttachMainWindow() {
  hWndMain = wndMain.Handle();
  SetScreenWindowTitle(wndMain.Handle(), SjisToUtf8(sysProject.m_strTitle).c_str());
}

bool StartGraphics() {
  return DDInit(iniSystem.Direct3D, wndMain.Handle(), 640, 480, iniSystem.Bpp, iniSystem.VSync, bWindowMode, 1, 60,
                iniSystem.VSync, sdSystem, bdSystem, kSystemBitmapCount);
}

bool InitGraphics(int nCmdShow) {
  if (iniSystem.Bpp == 8) iniSystem.DD_VideoStretch = 0;
  if (!StartGraphics()) {
    if (iniSystem.Direct3D) {
      DDRelease();
      iniSystem.Direct3D = 0;
      ShowScreenWindow(wndMain.Handle(), bWindowMode ? nCmdShow : SW_SHOW);
      if (StartGraphics()) return true;
    }
    DebugLog("DDInit失敗");
    return false;
  }
  if (lpDTCon) {
    lpDTCon->strTextureErrMessage =
        "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\nSystem.iniファイルで「Direct3D=0」に変更して"
        "Direct3Dを無効にすれば改善される可能性があります。";
    LinkSystemRedirects();
  }
  return true;
}

// The window where it was last time; the show command it asks for.
int PlaceWindow(int nCmdShow) {
  cWindowPos pos;
  if (!ReadWindowPos(pos)) {
    FitMaxScale();
    return nCmdShow;
  }
  wndMain.Move(pos.m_nX, pos.m_nY);
  if (iniSystem.WindowMode == 2) {
    wndMain.Resize(pos.m_nWidth, pos.m_nHeight);
  } else if (iniSystem.WindowMode == 1) {
    // Only a whole multiple of the screen is taken back.
    if (pos.m_nWidth % 640 == 0 && pos.m_nHeight % 480 == 0) wndMain.Resize(pos.m_nWidth, pos.m_nHeight);
    else FitMaxScale();
  }
  return pos.m_bMaximized ? SW_MAXIMIZE : nCmdShow;
}

void ShowMainWindow(int nCmdShow) {
  int show = bWindowMode ? nCmdShow : SW_SHOW;
  if (bWindowMode) {
    show = PlaceWindow(nCmdShow);
    if (lpDDCon) SendMessage(wndMain.Handle(), WM_MOVE, 0, 0);
  }
  ShowScreenWindow(wndMain.Handle(), show);
  WriteDisplayReport(1);
  DebugLog("DDInit成功");
}

bool InitPalette() {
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

void ShowFirstLoadingScreen() {
  const DDSURFACEPARAM& row = bdSystem[SYSBMP_LOADING];
  DDCreateSurfaceFromFile(&sdSystem[SYSBMP_LOADING], row.strFile.c_str(), row.bColorKey, nScreenBpp, row.nDDMemoryType,
                          row.nD3DMemoryType, 0, 0, 0, 0, 0);
  ShowLoadingScreen();
}

bool LoadStartImages() { return LoadSystemBitmapSet(SYSBMPSET_START); }

void InitFonts() {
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
  CreateDigitSurfaces(sdDigit, bdDigit, kSystemFontCount, ftSystem, fdSystem);
}

void InitInput() {
  for (cInput& input : vInput) input.InitJoyButton();
  if (!LoadKeyConfig(strPath[PATH_KEY_CONFIG].c_str(), kcKeyConfig)) DefaultKeyConfig(kcKeyConfig);
  // A missing or unreadable file keeps the defaults.
  optUser.LoadFile(strPath[PATH_OPTION].c_str());
}

// The 18 system sounds, then the entries of the Sound database from entry 1 on; a missing
// sound device leaves the program silent.
void InitSound() {
  const int count = AddWrap(dbProject.EntryCount(DB_SOUND), kSystemSoundCount - 1);
  vSoundSet.assign(static_cast<std::size_t>(count), SOUNDSET());
  vSoundFile.assign(static_cast<std::size_t>(count), SOUNDFILE());
  for (int i = 0; i < count; ++i)
    vSoundFile[i].strPath =
        i < kSystemSoundCount ? sysProject.m_vSystemSound[i] : dbProject.m_vSound[i - kSystemSoundCount + 1].m_strFile;
  if (!DS_Init(wndMain.Handle(), 22050, 8, 1)) {
    DebugLog("DS_Init失敗！");
    ReportPrintf("DSInit Err");
    return;
  }
  DS_LoadSoundList(vSoundSet, vSoundFile, tblSeVolume[optUser.m_nSeVolume]);
}

bool InitCommonPalette() {
  const char* path = strPath[PATH_COMMON_PALETTE].c_str();
  if (!pltCommon.LoadFile(path)) {
    ReportPrintfBox("%s のロードに失敗！", path);
    return false;
  }
  return true;
}

}  // namespace

bool InitApplication(int nCmdShow) {
  InitClocksAndVersions();
  if (!InitFolders() || !InitDatabases() || !InitSystemData()) return false;
  InitSettings();
  if (!ChooseDrawingLibrary()) return false;
  InitSceneManager();
  DISPLAYMODE mode;
  if (!CheckDisplayMode(mode)) return false;
  AttachMainWindow();
  if (!InitGraphics(nCmdShow)) return false;
  ShowMainWindow(nCmdShow);
  if (!InitPalette()) return false;
  ShowFirstLoadingScreen();
  if (!LoadStartImages()) return false;
  InitFonts();
  InitInput();
  if (lpDDCon && nScreenBpp == 8 && !LoadBlendSet(optUser.m_nColor)) return false;
  InitSound();
  return InitCommonPalette();
}
