#include "app/SceneFree.h"

#include <algorithm>

#include "app/StageFileList.h"
#include "foundation/Files.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/MenuCursor.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/ListPositions.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"

namespace {

constexpr int kRowsShown = 20;
constexpr int kListX = 32;
constexpr int kListY = 160;
constexpr int kRowHeight = 16;
constexpr int kCursorX = 16;
constexpr int kScrollBarX = 620;
constexpr int kFreeTitleEntry = 3;

}  // namespace

cSceneFree::cSceneFree() : cFrontEndScene(SCENE_FREE, 3, SYSBMPSET_FRONT_END, 31) {
  SetStates({static_cast<STATEHANDLER>(&cSceneFree::List)});
}

void cSceneFree::Build() {
  BuildStageFileList();
  m_nCount = vStageFileInfo.Count();
  MENUCURSOR& cursor = mcMenu.Top();
  const int saved = flFree.m_nIndex;
  if (saved >= 0 && saved < m_nCount && vStageFileInfo[saved].strName == flFree.m_strName) {
    cursor.nRow = saved;
    m_nTop = std::max(0, std::min(saved, m_nCount - kRowsShown));
  } else {
    flFree.m_nIndex = 0;
    flFree.m_strName.clear();
    cursor.nRow = 0;
    m_nTop = 0;
  }
  m_nRows = std::min(kRowsShown, m_nCount - m_nTop);
  cursor.nX = kCursorX;
  cursor.nY = kListY + kRowHeight * (cursor.nRow - m_nTop);
  MakeWorkSurface(640, 480, 0);
}

void cSceneFree::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  ftSystem[kLargeFont].DrawBox(&sd, 1, 1, 638, 478);
  const cString& heading = sysProject.m_vTitleMenu[kFreeTitleEntry].m_strCaption;
  ftSystem[kLargeFont].Draw(&sd, 320 - 16 * CountChars(heading.c_str()), 32, heading.c_str(), 0);

  DDSURFACEDATA* sheet = &sdSystem[SYSBMP_ACCESSORY];
  DDBltStretch(&sd, kScrollBarX, kListY, 16, kRowHeight * m_nRows, sheet, 80, 16, 16, 16, 1);
  // An empty list has no thumb (its size would divide by the row count).
  if (m_nCount > 0)
    DDBltStretch(&sd, kScrollBarX, kListY + m_nTop * kRowHeight * m_nRows / m_nCount, 16,
                 m_nRows * kRowHeight * m_nRows / m_nCount, sheet, 64, 16, 16, 16, 1);

  Font& font = ftSystem[kMediumFont];
  if (m_nCount == 0) {
    font.Draw(&sd, kListX, kListY, "----------------", 0);
    return;
  }
  // The names in proportional spacing.
  font.m_nAdvance = 0;
  for (int i = 0; i < m_nRows; ++i)
    font.Draw(&sd, kListX, kListY + kRowHeight * i, vStageFileInfo[m_nTop + i].strName.c_str(), 0);
  font.m_nAdvance = 16;
}

void cSceneFree::Draw() {
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &WorkSurface(0), 0, 0, 0);
  AnimatePalette();
  const MENUCURSOR& cursor = mcMenu.Top();
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 64, 0, 1);
}

void cSceneFree::List() {
  m_nCount = vStageFileInfo.Count();
  m_nRows = std::min(kRowsShown, m_nCount - m_nTop);
  mcMenu.MoveList(Dir(), 1, &m_nTop, kListY, kRowHeight, kCursorX, m_nRows, m_nCount, 1, 1);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  // The window may have scrolled.
  if (*Dir()) DrawWorkSurface(0);
  if (Decided()) {
    Choose(mcMenu.Top().nRow);
    return;
  }
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    LeaveTo(SCENE_TITLE);
    smMain.m_nPrevType = SCENE_FREE;
    return;
  }
  Draw();
}

// A row whose file has gone, or whose stage cannot be started (the loader has shown why), is
// refused and the list stays; the game in progress is as it was.
void cSceneFree::Choose(int nRow) {
  if (nRow < 0 || nRow >= m_nCount || !FileExists(vStageFileInfo[nRow].strPath.c_str())) {
    PlaySE(SE_REFUSED);
    return;
  }
  PlaySE(SE_DECIDE);
  if (!StartStageFile(vStageFileInfo[nRow].strPath.c_str(), 0)) {
    PlaySE(SE_REFUSED);
    return;
  }
  flFree.m_nIndex = nRow;
  flFree.m_strName = vStageFileInfo[nRow].strName;
  LeaveTo(SCENE_GAME);
  smMain.m_nPrevType = SCENE_FREE;
}
