/*
 * Runs the title scene: it builds the menu from the project's shown title items, draws them as
 * image strips or font captions on a work surface, and runs three states (the main menu, the
 * new-game slot list and the continue slot list). Choosing an item sets the play mode and its
 * ranking switch, then leaves to that mode's scene, opens a slot list or posts a close. Both slot
 * lists share OpenSlotList, SlotList and DrawSlotList; while m_nSubStep is 0, the list is opened
 * before its first frame. Entering a list pushes a cursor level, which a cancel pops.
 * StartNewStory prepares svPlay for a story game.
 */
#include "app/SceneTitle.h"

#include <algorithm>

#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Files.h"
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "play/MenuCursor.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/Database.h"
#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/WorldMap.h"

namespace {

constexpr int kTitleMenuX = 192;
constexpr int kTitleMenuY = 240;
constexpr int kTitleRowHeight = 32;
constexpr int kTitleSlotX = 160;
constexpr int kTitleSlotY = 160;
constexpr int kTitleSlotRowsMax = 10;
constexpr int kTitleStoryMode = PLAYMODE_STORY;

enum eTitleState { TITLESTATE_MENU = 1, TITLESTATE_NEW_GAME = 2, TITLESTATE_CONTINUE = 3 };

}  // namespace

cSceneTitle::cSceneTitle() : cFrontEndScene(SCENE_TITLE, 0, SYSBMPSET_TITLE, 3) {
  SetStates({static_cast<STATEHANDLER>(&cSceneTitle::MainMenu), static_cast<STATEHANDLER>(&cSceneTitle::NewGameSlots),
             static_cast<STATEHANDLER>(&cSceneTitle::ContinueSlots)});
}

void cSceneTitle::Build() {
  const cVector<cCmd>& menu = sysProject.m_vTitleMenu;
  // m_anItem gets the item type of each shown row, and m_nItem the row count; both drawing and
  // deciding go through this row-to-type map.
  m_nItem = ShownItems(menu, m_anItem, kTitleItemsMax, TITLE_NEW_GAME);

  // A row past the end stays until the menu's first move turns it into row 0.
  MENUCURSOR& cursor = mcMenu.Top();
  // After a file play start, both flags are cleared and the cursor starts on row 0.
  if (bStartFilePlay) {
    cursor.nRow = 0;
    bStartFilePlay = 0;
    bTestPlay = 0;
  } else {
    // The item decided last is looked up among the shown rows. With shown types {0, 1, 3, 6} and
    // entry item 3, the row is 2; with entry item 4, which is not shown, the row is 4.
    const int* found = std::find(m_anItem, m_anItem + m_nItem, smMain.m_nEntryItem);
    cursor.nRow = found != m_anItem + m_nItem ? static_cast<int>(found - m_anItem) : smMain.m_nEntryItem;
  }

  int width = 0;
  // With images, the menu is centred on x 288, and a 32-pixel cursor column is added to its width.
  // A 160-pixel strip gives m_nMenuX 208 and a surface 192 wide. Without images, m_nMenuX keeps
  // its earlier value.
  if (sysProject.m_bTitleImages) {
    width = sdSystem[SYSBMP_GAME_MODE].nWidth;
    m_nMenuX = 288 - width / 2;
    width += 32;
  } else {
    int longest = 0;
    for (int i = 0; i < m_nItem; ++i) longest = std::max(longest, CountChars(menu[m_anItem[i]].m_strCaption.c_str()));
    // 32 pixels for each counted character, plus 32 for the cursor column and 2 for the frame's
    // one-pixel edges; a longest caption of 6 gives 226.
    width = 32 * longest + 34;
  }
  cursor.nX = m_nMenuX;
  cursor.nY = kTitleMenuY + kTitleRowHeight * cursor.nRow;
  // The height has one 32-pixel row per shown item and the 2 edge pixels.
  MakeWorkSurface(width, kTitleRowHeight * m_nItem + 2, 1);
}

void cSceneTitle::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  if (sysProject.m_bTitleImages) {
    // The game-mode bitmap holds one 32-pixel strip per item type, taken at the type times 32, so
    // its rows follow eTitleItem and not the shown order.
    DDFillPal(&sd, 0);
    for (int i = 0; i < m_nItem; ++i)
      DDBlt(&sd, 32, kTitleRowHeight * i, sdSystem[SYSBMP_GAME_MODE].nWidth, kTitleRowHeight, &sdSystem[SYSBMP_GAME_MODE], 0,
            kTitleRowHeight * m_anItem[i], 0);
    return;
  }
  DDBltWithFrame(&sd, 1, 1, sd.nWidth - 2, sd.nHeight - 2, &sdSystem[SYSBMP_WINDOW], 1, 240);
  for (int i = 0; i < m_nItem; ++i)
    ftSystem[kLargeFont].Draw(&sd, 32, kTitleRowHeight * i, sysProject.m_vTitleMenu[m_anItem[i]].m_strCaption.c_str(), 0);
}

// The picture, menu and cursor are drawn anew each frame in this order, so the cursor lies over
// the menu.
void cSceneTitle::Draw() {
  DDSURFACEDATA& menu = WorkSurface(0);
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &sdSystem[SYSBMP_TITLE], 0, 0, 0);
  DDBlt(&sdBackBuffer, m_nMenuX, kTitleMenuY, menu.nWidth, menu.nHeight, &menu, 0, 0, 1);
  AnimatePalette();
  const MENUCURSOR& cursor = mcMenu.Top();
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, 32, 32, &sdSystem[SYSBMP_ACCESSORY], 0, 0, 1);
}

void cSceneTitle::MainMenu() {
  // One column of m_nItem rows, 32 pixels apart from the menu's corner.
  mcMenu.MoveGrid(Dir(), m_nMenuX, kTitleMenuY, 0, kTitleRowHeight, 1, m_nItem);
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  // A decided frame is not drawn; the state or scene changes instead.
  if (!Decided()) {
    Draw();
    return;
  }
  PlaySE(SE_DECIDE);
  const int type = m_anItem[mcMenu.Top().nRow];
  // Kept so that Build puts the cursor back on this item when the title returns.
  smMain.m_nEntryItem = type;
  Decide(type);
}

void cSceneTitle::Decide(int nType) {
  switch (nType) {
    case TITLE_NEW_GAME:
    case TITLE_CONTINUE:
      SetPlayMode(PLAYMODE_STORY);
      // The new cursor level is the one that SlotList pops on cancel.
      mcMenu.Push(0);
      SetState(nType == TITLE_NEW_GAME ? TITLESTATE_NEW_GAME : TITLESTATE_CONTINUE);
      return;
    case TITLE_CHALLENGE:
      SetPlayMode(PLAYMODE_CHALLENGE);
      // A refused save keeps the title and its state.
      if (!LoadChallengeSave()) return;
      LeaveTo(SCENE_CHALLENGE);
      return;
    case TITLE_FREE:
      SetPlayMode(PLAYMODE_FREE);
      // With file dialogs, the scene is skipped and a chosen file goes straight to the game; a
      // cancelled dialog stays on the title.
      if (!sysProject.m_bFileDialogs) LeaveTo(SCENE_FREE);
      else if (RequestStageFileDialog()) LeaveTo(SCENE_GAME);
      return;
    case TITLE_REPLAY:
      SetPlayMode(PLAYMODE_REPLAY);
      if (!sysProject.m_bFileDialogs) LeaveTo(SCENE_REPLAY);
      else if (RequestReplayFileDialog()) LeaveTo(SCENE_GAME);
      return;
    case TITLE_OPTIONS: LeaveTo(SCENE_OPTION); return;
    // Posted, not acted on, so the close goes through the main window's own message handling.
    case TITLE_QUIT: PostMessage(hWndMain.load(), WM_CLOSE, 0, 0); return;
    default: return;
  }
}

bool cSceneTitle::LoadChallengeSave() {
  // No save: a fresh challenge. A save that cannot be loaded (damaged, from a newer program, or
  // holding what play cannot use) is refused by name and the title stays: a fresh challenge
  // would write over the file at its first stage end.
  const cString& path = strPath[PATH_CHALLENGE_SAVE];
  if (!FileExists(path.c_str())) {
    svPlay.Reset(sysProject.m_nChallengeStages);
    return true;
  }
  if (svPlay.LoadChallenge()) return true;
  RefuseSaveFile(path.c_str());
  return false;
}

void cSceneTitle::SetPlayMode(int nMode) {
  smMain.m_nPlayMode = nMode;
  smMain.m_bRanking = sysProject.m_vPlayMode[nMode].m_bEnabled;
}

// m_nSubStep 1 keeps the later frames of the same state from scanning the slots again.
void cSceneTitle::OpenSlotList() {
  ScanSaveSlots(vSaveSlot);
  mcMenu.Top() = MENUCURSOR{};
  m_nSlotTop = 0;
  m_nSubStep = 1;
}

int cSceneTitle::SlotList() {
  // At most 10 rows are visible; 14 slots give 10 rows at a time, scrolled through m_nSlotTop.
  m_nSlotRows = std::min(vSaveSlot.Count(), kTitleSlotRowsMax);
  mcMenu.MoveList(Dir(), 1, &m_nSlotTop, kTitleSlotY, 16, kTitleSlotX, m_nSlotRows, vSaveSlot.Count(), 1, 0);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  // A chosen row returns before drawing, and the caller then decides.
  if (Decided()) return 1;
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    mcMenu.Pop(1);
    SetState(TITLESTATE_MENU);
    return -1;
  }
  DrawSlotList();
  return 0;
}

void cSceneTitle::DrawSlotList() {
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &sdSystem[SYSBMP_TITLE], 0, 0, 0);
  AnimatePalette();
  DrawSaveSlotList(&sdBackBuffer, kTitleSlotX, kTitleSlotY, vSaveSlot, m_nSlotTop, m_nSlotRows);
  const MENUCURSOR& cursor = mcMenu.Top();
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 64, 0, 1);
}

void cSceneTitle::NewGameSlots() {
  if (m_nSubStep == 0) {
    if (!sysProject.m_bNewGameSlot) {
      StartNewStory();
      // Without slot choice, the story starts at once, and m_nSlot and m_bAutoSave are not set
      // here.
      LeaveTo(SCENE_MAP);
      return;
    }
    OpenSlotList();
  }
  if (SlotList() != 1) return;
  // The cursor row is taken as the slot number.
  const int slot = mcMenu.Top().nRow;
  // A new game needs an empty slot; an unreadable file counts as used and is never overwritten.
  if (vSaveSlot[slot].m_bUsed) {
    PlaySE(SE_REFUSED);
    return;
  }
  PlaySE(SE_DECIDE);
  StartNewStory();
  svPlay.m_nSlot = slot;
  // The story saves itself into the chosen slot from here on.
  svPlay.m_bAutoSave = 1;
  LeaveTo(SCENE_MAP);
}

void cSceneTitle::ContinueSlots() {
  if (m_nSubStep == 0) OpenSlotList();
  if (SlotList() != 1) return;
  const int slot = mcMenu.Top().nRow;
  // An empty slot is refused; so is a file that cannot be loaded (damaged, from a newer program,
  // holding what play cannot use, or gone since the list was made), by name. The game in
  // progress and the file stay as they were.
  if (!vSaveSlot[slot].m_bUsed) {
    PlaySE(SE_REFUSED);
    return;
  }
  if (!svPlay.LoadSlot(slot)) {
    // The path is rebuilt from the slot number only for the message.
    cString path;
    SaveSlotPath(path, slot);
    RefuseSaveFile(path.c_str());
    return;
  }
  PlaySE(SE_DECIDE);
  // A save marked for resuming goes straight into the game, and any other save goes to the map.
  LeaveTo(svPlay.m_bResume ? SCENE_GAME : SCENE_MAP);
}

void cSceneTitle::RefuseSaveFile(const char* path) {
  ReportLoadFailure(path);
  PlaySE(SE_REFUSED);
}

void StartNewStory() {
  svPlay.Reset(sysProject.m_nChallengeStages);
  svPlay.m_nMapX = wmProject.m_nStartX;
  svPlay.m_nMapY = wmProject.m_nStartY;
  svPlay.m_nRound = 0;
  // Lives are read for story mode whatever play mode was set, since only a story starts here.
  if (sysProject.m_vInfiniteLives[kTitleStoryMode]) {
    svPlay.m_nStartLives = svPlay.m_nLives = kUnlimitedLives;
  } else {
    svPlay.m_nStartLives = sysProject.m_vStartLives[kTitleStoryMode];
    svPlay.m_nLives = SubWrap(svPlay.m_nStartLives, 1);
  }
}
