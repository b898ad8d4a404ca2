/*
 * Runs the free stage list. Build reads the stage files into vStageFileInfo, restores the cursor
 * and scroll top from flFree with row names taken from that list, and sizes the visible window.
 * Each frame, List moves the cursor, redraws the work surface after any move, and starts the
 * chosen file in the game scene. flFree is updated only after a stage has started, so a refused
 * row leaves the kept position as it was.
 */
#include "app/SceneFree.h"

#include <algorithm>

#include "app/FileListView.h"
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

constexpr int kFreeRowsShown = kFileListRows;
constexpr int kFreeListX = 32;
constexpr int kFreeListY = kFileListY;
constexpr int kFreeRowHeight = kFileListRowHeight;
constexpr int kFreeCursorX = kFileListCursorX;
constexpr int kFreeTitleEntry = 3;

}  // namespace

cSceneFree::cSceneFree() : cFrontEndListScene(SCENE_FREE, 3, SYSBMPSET_FRONT_END, 31) {
  SetStates({static_cast<STATEHANDLER>(&cSceneFree::List)});
}

void cSceneFree::Build() {
  BuildStageFileList();
  m_nCount = vStageFileInfo.Count();
  RestoreFileListPos(flFree, m_nCount, [](int row) -> const cString& { return vStageFileInfo[row].strName; },
                     mcMenu.Top(), m_nTop);
  // Capped at kFreeRowsShown; with 25 files and a top of 20, at most 5 rows show.
  m_nRows = std::min(kFreeRowsShown, m_nCount - m_nTop);
  MakeWorkSurface(640, 480, 0);
}

void cSceneFree::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  DrawHeadingBox(sd, kFreeTitleEntry);

  DrawFileListScrollBar(&sd, m_nTop, m_nRows, m_nCount);

  Font& font = ftSystem[kMediumFont];
  // An empty folder draws one dashed row instead of names.
  if (m_nCount == 0) {
    font.Draw(&sd, kFreeListX, kFreeListY, "----------------", 0);
    return;
  }
  // The names in proportional spacing.
  font.m_nAdvance = 0;
  for (int i = 0; i < m_nRows; ++i)
    font.Draw(&sd, kFreeListX, kFreeListY + kFreeRowHeight * i, vStageFileInfo[m_nTop + i].strName.c_str(), 0);
  // The font is shared through ftSystem, so its advance goes back to 16 after the names.
  font.m_nAdvance = 16;
}

void cSceneFree::Draw() { ShowListSurface(16, 64); }

void cSceneFree::List() {
  m_nCount = vStageFileInfo.Count();
  m_nRows = std::min(kFreeRowsShown, m_nCount - m_nTop);
  mcMenu.MoveList(Dir(), 1, &m_nTop, kFreeListY, kFreeRowHeight, kFreeCursorX, m_nRows, m_nCount, 1, 1);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  // The window may have scrolled.
  if (*Dir()) DrawWorkSurface(0);
  // A decision ends the frame without drawing; Choose either leaves the scene or plays the refusal
  // sound.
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
  // The row is checked against the current count, and its file's existence is checked, before
  // anything is loaded.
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
