/*
 * Lists the replay files and starts the chosen one in the game scene. Build makes the list, puts
 * the saved sort order right and restores the cursor and top row. The single List state moves the
 * cursor and handles decide, cancel, the sort, file-manager and refresh buttons. m_nCount, m_nTop
 * and m_nRows describe the visible window, where m_nRows = min(kFileListRows, m_nCount − m_nTop).
 * Work surface 0 holds the heading, the hints, the scroll bar and the visible names, and it is
 * redrawn on cursor input and after each rebuild.
 */
#include "app/SceneReplay.h"

#include <algorithm>

#include "app/FileListView.h"
#include "app/ShowInExplorer.h"
#include "foundation/Files.h"
#include "foundation/FatalError.h"
#include "media/Sound.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "play/MenuCursor.h"
#include "play/ReplayList.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/Database.h"
#include "project/ListPositions.h"
#include "project/SceneSurfaces.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"

namespace {

constexpr int kSmallFont = 0;
constexpr int kReplayListX = 32;
constexpr int kNameY = 163;  // the names sit 3 dots below the cursor row
constexpr int kReplayTitleEntry = 4;
constexpr int kHintX = 50;
// Project texts: the sort, file-manager and refresh hints, then the names of the four orders.
constexpr int kTextSortHint = 32;
constexpr int kTextExplorerHint = 33;
constexpr int kTextRefreshHint = 34;
constexpr int kTextSortName = 35;

}  // namespace

cSceneReplay::cSceneReplay() : cFrontEndListScene(SCENE_REPLAY, 4, SYSBMPSET_FRONT_END, 31) {
  SetStates({static_cast<STATEHANDLER>(&cSceneReplay::List)});
}

void cSceneReplay::Build() {
  // An order from a damaged Replay.dat names no order: the first.
  if (rlReplay.m_nSortMode < 0 || rlReplay.m_nSortMode >= kReplaySortCount) rlReplay.m_nSortMode = REPLAYSORT_OLDEST;
  BuildReplayList();
  m_nCount = vReplayInfo.Count();
  // rlReplay's saved position decides the cursor and m_nTop, given the row count and a lookup from
  // a row to its name.
  RestoreFileListPos(rlReplay, m_nCount, [](int row) -> const cString& { return vReplayInfo[row].strName; },
                     mcMenu.Top(), m_nTop);
  // For example, 3 replays with a top row of 0 give at most 3 rows.
  m_nRows = std::min(kFileListRows, m_nCount - m_nTop);
  MakeWorkSurface(640, 480, 0);
}

void cSceneReplay::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  DrawHeadingBox(sd, kReplayTitleEntry);

  Font& medium = ftSystem[kMediumFont];
  cString hint;
  // The sort hint is followed by the name of the current order. The names are kept in consecutive
  // project texts, indexed by the sort mode.
  StrFormat(hint, "%s  %s", sysProject.m_vText[kTextSortHint].c_str(),
            sysProject.m_vText[kTextSortName + rlReplay.m_nSortMode].c_str());
  medium.Draw(&sd, kHintX, 88, hint.c_str(), 0);
  // The file-manager hint appears only in a window, and otherwise the refresh hint moves up to its
  // line at 104.
  if (bWindow) medium.Draw(&sd, kHintX, 104, sysProject.m_vText[kTextExplorerHint].c_str(), 0);
  medium.Draw(&sd, kHintX, bWindow ? 120 : 104, sysProject.m_vText[kTextRefreshHint].c_str(), 0);

  DrawFileListScrollBar(&sd, m_nTop, m_nRows, m_nCount);

  Font& small = ftSystem[kSmallFont];
  // An empty list shows a row of dashes in place of names.
  if (m_nCount == 0) {
    small.Draw(&sd, kReplayListX, kNameY, "----------------", 0);
    return;
  }
  // The names in proportional spacing, drawn as they are.
  const int advance = small.m_nAdvance;
  // m_nAdvance is set to 0 while the names are drawn and restored afterwards, so the font's other
  // users keep their spacing.
  small.m_nAdvance = 0;
  for (int i = 0; i < m_nRows; ++i)
    small.Draw(&sd, kReplayListX, kNameY + kFileListRowHeight * i, vReplayInfo[m_nTop + i].strName.c_str(), 0);
  small.m_nAdvance = advance;
}

void cSceneReplay::Draw() { ShowListSurface(16, 64); }

void cSceneReplay::List() {
  // The count and the window are recomputed every frame from vReplayInfo before the cursor moves.
  m_nCount = vReplayInfo.Count();
  m_nRows = std::min(kFileListRows, m_nCount - m_nTop);
  mcMenu.MoveList(Dir(), 1, &m_nTop, kFileListY, kFileListRowHeight, kFileListCursorX, m_nRows, m_nCount, 1, 1);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  // Any direction input redraws the surface, so the names and the scroll bar follow the new top
  // row.
  if (*Dir()) DrawWorkSurface(0);
  const int row = mcMenu.Top().nRow;
  const std::uint16_t buttons = vInput[0].m_wButton;
  if (Decided()) {
    Choose(row);
    // When Choose has changed the state away from 1, the frame ends without drawing.
    if (State() != 1) return;
  } else if (Cancelled()) {
    PlaySE(SE_CANCEL);
    LeaveTo(SCENE_TITLE);
    // m_nPrevType is set after LeaveTo and tells the next scene it came from the replay list.
    smMain.m_nPrevType = SCENE_REPLAY;
    return;
  } else if (buttons & REPLAYBTN_SORT) {
    if (m_nCount == 0) {
      PlaySE(SE_REFUSED);
    } else {
      PlaySE(SE_DECIDE);
      rlReplay.m_nSortMode = (rlReplay.m_nSortMode + 1) % kReplaySortCount;
      Rebuild();
    }
  } else if (buttons & REPLAYBTN_EXPLORER) {
    ShowFile(row);
  } else if (buttons & REPLAYBTN_REFRESH) {
    PlaySE(SE_DECIDE);
    Rebuild();
  }
  Draw();
}

bool cSceneReplay::RowFileExists(int nRow) const {
  // The row is range-checked before vReplayInfo is indexed, and only then is the file looked for
  // on disk.
  return nRow >= 0 && nRow < m_nCount && FileExists(vReplayInfo[nRow].strPath.c_str());
}

// A replay that has gone, or that cannot be read (damaged or from a newer program), is refused
// after the loader's message and the list stays; the game in progress is as it was.
void cSceneReplay::Choose(int nRow) {
  if (!RowFileExists(nRow)) {
    PlaySE(SE_REFUSED);
    return;
  }
  PlaySE(SE_DECIDE);
  const REPLAYINFO& info = vReplayInfo[nRow];
  if (!StartReplayFile(info.strPath.c_str())) {
    ReportLoadFailure(info.strPath.c_str());
    PlaySE(SE_REFUSED);
    return;
  }
  // The row and the name are kept in rlReplay, which Build passes to RestoreFileListPos.
  rlReplay.m_nIndex = nRow;
  rlReplay.m_strName = info.strName;
  LeaveTo(SCENE_GAME);
  smMain.m_nPrevType = SCENE_REPLAY;
}

void cSceneReplay::ShowFile(int nRow) {
  // Full screen has no file manager beside it.
  if (!bWindow) return;
  if (!RowFileExists(nRow)) {
    PlaySE(SE_REFUSED);
    return;
  }
  PlaySE(SE_DECIDE);
  // The main window is passed along with the replay's path.
  ShowInExplorer(vReplayInfo[nRow].strPath.c_str(), hWndMain.load());
}

void cSceneReplay::Rebuild() {
  BuildReplayList();
  m_nCount = vReplayInfo.Count();
  // After a rebuild, the window and the cursor go back to the first row and the surface is
  // redrawn.
  m_nTop = 0;
  m_nRows = std::min(kFileListRows, m_nCount);
  MENUCURSOR& cursor = mcMenu.Top();
  cursor.nRow = 0;
  cursor.nX = kFileListCursorX;
  cursor.nY = kFileListY;
  DrawWorkSurface(0);
}
