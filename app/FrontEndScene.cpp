/*
 * Common base of the front-end scenes. Init requests the scene's music slot, loads its system
 * bitmap set, resets the menu cursor and then calls Build. Work surfaces live in vSceneSurface and
 * are drawn by DrawWorkSurface. WorkSurface redraws one that has been marked restored before
 * handing it out. The destructor releases the bitmap set's rows and all work surfaces.
 */
#include "app/FrontEndScene.h"

#include "foundation/FatalError.h"
#include "foundation/String.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/MenuCursor.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"

cFrontEndScene::cFrontEndScene(int nType, int nMusicSlot, eSystemBitmapSet images, int nButtonMask)
    : cScene(nType), m_nMusicSlot(nMusicSlot), m_eImages(images), m_nButtonMask(nButtonMask) {}

cFrontEndScene::~cFrontEndScene() {
  for (const int row : SystemBitmapRows(m_eImages)) DDReleaseSurface(&sdSystem[row]);
  ReleaseWorkSurfaces();
}

void cFrontEndScene::Run() { RunProtocol(m_nButtonMask); }

void cFrontEndScene::Init() {
  smMain.RequestBgm(sysProject.m_vSceneBgm[m_nMusicSlot], sysProject.m_vSceneBgmLoop[m_nMusicSlot], m_nMusicSlot, 0);
  // A failed load reports the path error and skips Build.
  if (!LoadSystemBitmapSet(m_eImages)) {
    FatalErrorPath();
    return;
  }
  mcMenu.Reset();
  Build();
}

void cFrontEndScene::FadeIn() {
  // At 8 bits per pixel, every work surface is redrawn before the first frame.
  if (nScreenBpp == 8)
    for (int n = 0; n < vSceneSurface.Count(); ++n) DrawWorkSurface(n);
  Draw();
  FadeInStep();
}

void cFrontEndScene::Leave() { FadeOutStep(); }

bool cFrontEndScene::MakeWorkSurface(int w, int h, int bColorKey) {
  // Any earlier work surfaces are released, so this call leaves exactly one.
  ReleaseWorkSurfaces();
  if (!DDAddSurface(vSceneSurface, vSceneSurfaceParam, w, h, bColorKey, 0, 0, 0)) {
    FatalErrorPath();
    return false;
  }
  DrawWorkSurface(vSceneSurface.Count() - 1);
  return true;
}

DDSURFACEDATA& cFrontEndScene::WorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  // A restored surface is redrawn once and its flag cleared before use.
  if (sd.bRestored) {
    DrawWorkSurface(n);
    sd.bRestored = 0;
  }
  return sd;
}

void cFrontEndScene::ShowListSurface(int nSize, int nCellX) {
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &WorkSurface(0), 0, 0, 0);
  AnimatePalette();
  const MENUCURSOR& cursor = mcMenu.Top();
  // The cursor is an nSize square from the accessory sheet's cell at x nCellX, drawn over surface
  // 0.
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, nSize, nSize, &sdSystem[SYSBMP_ACCESSORY], nCellX, 0, 1);
}

// Collects the indices of enabled commands, up to nMax. With 1 and 3 enabled this gives {1, 3} and
// returns 2. If none is enabled, it gives the single entry nFallback.
int cFrontEndScene::ShownItems(const cVector<cCmd>& menu, std::int32_t* pItems, int nMax, int nFallback) {
  int count = 0;
  for (int i = 0; i < menu.Count() && count < nMax; ++i)
    if (menu[i].m_bEnabled) pItems[count++] = i;
  if (count == 0) pItems[count++] = nFallback;
  return count;
}

void cFrontEndScene::RankingButtons(int nPlayMode) {
  const std::uint16_t buttons = vInput[0].m_wButton;
  // The box button toggles the ranking display only while ranking is on. Otherwise it forces the
  // display off.
  if (buttons & RANKINGBTN_BOX) {
    if (smMain.m_bRanking) {
      PlaySE(SE_RANKING);
      svPlay.m_bRankingShown = svPlay.m_bRankingShown ? 0 : 1;
      DrawWorkSurface(0);
    } else {
      svPlay.m_bRankingShown = 0;
    }
  } else if ((buttons & RANKINGBTN_LIST) && smMain.m_bRanking) {
    // The list steps only when the mode has two or more flags, but the surface is redrawn either
    // way.
    if (sysProject.CountModeFlags(nPlayMode) >= 2) {
      PlaySE(SE_RANKING);
      svPlay.StepRankingList(nPlayMode, 1);
    }
    DrawWorkSurface(0);
  }
}

void cFrontEndScene::ReleaseWorkSurfaces() {
  DDReleaseSurfaceVector(vSceneSurface);
  vSceneSurface.clear();
  vSceneSurfaceParam.clear();
}

void cFrontEndScene::DrawHeadingBox(DDSURFACEDATA& sd, int nTitleEntry) {
  Font& large = ftSystem[kLargeFont];
  large.DrawBox(&sd, 1, 1, 638, 478);
  const cString& heading = sysProject.m_vTitleMenu[nTitleEntry].m_strCaption;
  // Centres the heading on x 320 at 16 pixels per character, so 10 characters start at x 160.
  large.Draw(&sd, 320 - 16 * CountChars(heading.c_str()), 32, heading.c_str(), 0);
}
