/*
 * Runs the map menu as a state machine whose five handlers are registered in order as states 1 to
 * 5: Menu, Save, AutoSave, BackToMap and ToTitle. Menu turns a chosen entry into state entry + 2,
 * so MAPMENU_SAVE (0) gives state 2 and MAPMENU_TITLE (3) gives state 5. Each sub-menu keeps its
 * progress in m_nSubStep and pushes a cursor onto mcMenu above the menu's own cursor. Back pops
 * that cursor, clears the sub-step and returns to state 1. Every frame a handler reads input,
 * plays its sounds and redraws the whole back buffer on the plain background.
 */
#include "app/SceneMapMenu.h"

#include <algorithm>

#include "foundation/Numbers.h"
#include "foundation/Report.h"
#include "foundation/String.h"
#include "media/FontSet.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "play/MenuCursor.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemTextBox.h"

namespace {

// The menu box's top-left corner, which is also where the first row's cursor sits. The captions
// are drawn one 16-dot cell to the right of it.
constexpr int kMenuX = 264;
constexpr int kMenuY = 192;
constexpr int kMapMenuRowHeight = 16;
constexpr int kTotalY = 260;
constexpr int kSlotX = 152;
constexpr int kSlotY = 160;
constexpr int kSlotRowsMax = 10;
constexpr int kCentreX = 320;
constexpr int kSaveQuestionY = 400;
constexpr int kAutoSaveY = 224;
constexpr int kNoSlotY = 232;
constexpr int kTitleQuestionY = 224;
constexpr int kTotalText = 4;
constexpr int kSaveText = 12;
constexpr int kAutoSaveText = 14;
constexpr int kNoSlotText = 16;
constexpr int kTitleText = 17;
constexpr int kCursorCell = 64;
constexpr int kListCursorCell = 80;
constexpr int kSoundSaved = 5;

// The state number of Menu, the first handler given to SetStates.
enum eMapMenuState { MENUSTATE_MENU = 1 };

void FillBackground() { DDFillPal(&sdBackBuffer, 16); }

}  // namespace

cSceneMapMenu::cSceneMapMenu() : cFrontEndScene(SCENE_MAP_MENU, 1, SYSBMPSET_MAP_MENU, 3) {
  SetStates({static_cast<STATEHANDLER>(&cSceneMapMenu::Menu), static_cast<STATEHANDLER>(&cSceneMapMenu::Save),
             static_cast<STATEHANDLER>(&cSceneMapMenu::AutoSave), static_cast<STATEHANDLER>(&cSceneMapMenu::BackToMap),
             static_cast<STATEHANDLER>(&cSceneMapMenu::ToTitle)});
}

void cSceneMapMenu::Build() {
  // m_nItem counts the project's shown entries that ShownItems copied into m_anItem. There are at
  // most kMapMenuItemsMax of them.
  m_nItem = ShownItems(sysProject.m_vMapMenu, m_anItem, kMapMenuItemsMax, MAPMENU_SAVE);
  MENUCURSOR& cursor = mcMenu.Top();
  cursor.nX = kMenuX;
  cursor.nY = kMenuY;
}

void cSceneMapMenu::DrawMenuScreen() {
  FillBackground();
  Font& font = ftSystem[kMediumFont];
  int longest = 0;
  for (int i = 0; i < m_nItem; ++i)
    longest = std::max(longest, CountChars(sysProject.m_vMapMenu[m_anItem[i]].m_strCaption.c_str()));
  // The box is one 16-dot cell wider than the longest caption, to leave room for the cursor
  // column. For example, a 6-character caption gives 16 × 7 = 112 dots, and three entries give a
  // height of 48.
  const int w = 16 * (longest + 1);
  const int h = kMapMenuRowHeight * m_nItem;
  DDBltWithFrame(&sdBackBuffer, kMenuX, kMenuY, w, h, &sdSystem[SYSBMP_WINDOW], 1, 240);
  for (int i = 0; i < m_nItem; ++i)
    font.Draw(&sdBackBuffer, kMenuX + 16, kMenuY + kMapMenuRowHeight * i,
              sysProject.m_vMapMenu[m_anItem[i]].m_strCaption.c_str(), 0);
  font.DrawBoxFrame(&sdBackBuffer, kMenuX, kMenuY, w, h);
  // The best total is shown only when the project asks for it and a total above 0 has been
  // reached.
  if (sysProject.m_bMapMenuShowTotal && svPlay.m_nBestTotal > 0) {
    const cString& label = sysProject.m_vText[kTotalText];
    const int total = svPlay.m_nBestTotal;
    DrawTextBoxf(font, &sdBackBuffer, kMenuX, kTotalY, 16 * (CountChars(label.c_str()) + GetDigitNum(total)), 16,
                 "%s%d", label.c_str(), total);
  }
  AnimatePalette();
}

void cSceneMapMenu::DrawCursor(int nSourceX, int x, int y) {
  DDBlt(&sdBackBuffer, x, y, 16, 16, &sdSystem[SYSBMP_ACCESSORY], nSourceX, 0, 1);
}

void cSceneMapMenu::Draw() {
  DrawMenuScreen();
  DrawCursor(kCursorCell, mcMenu.Top().nX, mcMenu.Top().nY);
}

void cSceneMapMenu::Menu() {
  // The cursor moves in one column of m_nItem rows, 16 dots apart.
  mcMenu.MoveGrid(Dir(), kMenuX, kMenuY, 0, kMapMenuRowHeight, 1, m_nItem);
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  if (Decided()) {
    PlaySE(SE_DECIDE);
    // The state comes from the entry's type, not from its row. The fresh cursor pushed next keeps
    // the menu's cursor underneath, so Back's Pop returns to the same row.
    SetState(m_anItem[mcMenu.Top().nRow] + 2);
    mcMenu.Push(0);
    return;
  }
  // Cancel acts like choosing "back to map" (state 4).
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    SetState(MAPMENU_BACK + 2);
    return;
  }
  Draw();
}

void cSceneMapMenu::Back() {
  mcMenu.Pop(1);
  m_nSubStep = 0;
  SetState(MENUSTATE_MENU);
}

void cSceneMapMenu::Save() {
  if (m_nSubStep == 0) {
    // A game that has no slot yet starts on the first row (the list's cursor pulls -1 onto it).
    mcMenu.Top() = MENUCURSOR{};
    mcMenu.Top().nRow = svPlay.m_nSlot;
    ScanSaveSlots(vSaveSlot);
    // At most 10 slot rows are shown at once, fewer when there are fewer slots.
    m_nSlotRows = std::min(kSaveSlots, kSlotRowsMax);
    m_nSlotTop = svPlay.m_nSlot;
    m_nSubStep = 1;
  }
  if (m_nSubStep == 1) {
    // A chosen row pushes the question's cursor on row 1. Row 0 is the "yes" answer in
    // SlotConfirmation, so the cursor starts on "no".
    if (SlotList()) {
      PlaySE(SE_DECIDE);
      mcMenu.Push(0);
      mcMenu.Top().nRow = 1;
      m_nSubStep = 2;
    }
    return;
  }
  SlotConfirmation();
}

bool cSceneMapMenu::SlotList() {
  mcMenu.MoveList(Dir(), 1, &m_nSlotTop, kSlotY, kMapMenuRowHeight, kSlotX, m_nSlotRows, kSaveSlots, 1, 0);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  if (Decided()) return true;
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    Back();
    return false;
  }
  FillBackground();
  DrawSaveSlotList(&sdBackBuffer, kSlotX, kSlotY, vSaveSlot, m_nSlotTop, m_nSlotRows);
  AnimatePalette();
  DrawCursor(kCursorCell, mcMenu.Top().nX, mcMenu.Top().nY);
  return false;
}

void cSceneMapMenu::SlotConfirmation() {
  // While no answer is given, the frame redraws the slot list and the question box. It draws the
  // slot cursor from the cursor below with sheet cell 80, and the question cursor above it with
  // cell 64.
  const int answer = Question(kCentreX, kSaveQuestionY, kSaveText, 2);
  if (answer == 0) {
    FillBackground();
    DrawSaveSlotList(&sdBackBuffer, kSlotX, kSlotY, vSaveSlot, m_nSlotTop, m_nSlotRows);
    DrawSystemTextBox(&sdBackBuffer, CenterTextBoxX(kCentreX, kSaveText, 2, 1), kSaveQuestionY, kSaveText, 2, 1);
    AnimatePalette();
    const MENUCURSOR& slot = *mcMenu.Below();
    DrawCursor(kListCursorCell, slot.nX, slot.nY);
    DrawCursor(kCursorCell, mcMenu.Top().nX, mcMenu.Top().nY);
    return;
  }
  if (answer == 1 && mcMenu.Top().nRow == 0) {
    // The chosen slot becomes the game's only when the save was written; a failed save leaves
    // the game's slot and the slot list as they were.
    const std::int32_t previous = svPlay.m_nSlot;
    svPlay.m_nSlot = mcMenu.Below()->nRow;
    if (svPlay.SaveSlot(svPlay.m_nSlot)) {
      PlaySE(kSoundSaved);
    } else {
      svPlay.m_nSlot = previous;
      PlaySE(SE_REFUSED);
    }
  } else {
    // A decided "no" plays the decide sound and a cancel plays the cancel sound. Neither one
    // saves.
    PlaySE(answer == 1 ? SE_DECIDE : SE_CANCEL);
  }
  // The question's cursor is popped, so the slot list resumes on the chosen row at step 1.
  mcMenu.Pop(1);
  m_nSubStep = 1;
}

int cSceneMapMenu::Question(int nCentreX, int nY, int nText, int nRows) {
  // The cursor's column is the question box's left edge from CenterTextBoxX. Its rows are 16 dots
  // apart.
  mcMenu.MoveGrid(Dir(), CenterTextBoxX(nCentreX, nText, nRows, 1), nY, 0, kMapMenuRowHeight, 1, nRows);
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  // Decide is checked before cancel, so a frame with both pressed counts as decided.
  if (Decided()) return 1;
  if (Cancelled()) return -1;
  return 0;
}

void cSceneMapMenu::DrawQuestion(int nY, int nText, int nRows, int bCursor) {
  FillBackground();
  DrawSystemTextBox(&sdBackBuffer, CenterTextBoxX(kCentreX, nText, nRows, bCursor), nY, nText, nRows, bCursor);
  AnimatePalette();
  if (bCursor) DrawCursor(kCursorCell, mcMenu.Top().nX, mcMenu.Top().nY);
}

void cSceneMapMenu::AutoSave() {
  if (m_nSubStep == 0) {
    mcMenu.Top() = MENUCURSOR{};
    // The cursor starts on row 0 ("on") when automatic saving is already on, and on row 1
    // otherwise.
    mcMenu.Top().nRow = svPlay.m_bAutoSave ? 0 : 1;
    // Without a story slot (m_nSlot == -1) the question is skipped for step 2's message.
    m_nSubStep = svPlay.m_nSlot == -1 ? 2 : 1;
  }
  if (m_nSubStep == 2) {
    // No slot yet: the message, which any decide or cancel closes.
    if (Decided() || Cancelled()) {
      PlaySE(Decided() ? SE_DECIDE : SE_CANCEL);
      Back();
      return;
    }
    DrawQuestion(kNoSlotY, kNoSlotText, 1, 0);
    return;
  }
  const int answer = Question(kCentreX, kAutoSaveY, kAutoSaveText, 2);
  if (answer == 0) {
    DrawQuestion(kAutoSaveY, kAutoSaveText, 2, 1);
    return;
  }
  PlaySE(answer == 1 ? SE_DECIDE : SE_CANCEL);
  // "Yes" saves at once into the game's slot and switches automatic saving on. The switch happens
  // even when the save fails, which is only reported to the debug output. A decided "no" switches
  // it off, and a cancel leaves the setting as it was.
  if (answer == 1 && mcMenu.Top().nRow == 0) {
    if (!svPlay.SaveSlot(svPlay.m_nSlot)) ReportPrintfDebug("story slot %d was not saved", svPlay.m_nSlot);
    svPlay.m_bAutoSave = 1;
  } else if (answer == 1) {
    svPlay.m_bAutoSave = 0;
  }
  Back();
}

void cSceneMapMenu::BackToMap() {
  // The sub-step is cleared so that the next sub-menu opened starts from step 0.
  m_nSubStep = 0;
  LeaveTo(SCENE_MAP);
}

void cSceneMapMenu::ToTitle() {
  if (m_nSubStep == 0) {
    mcMenu.Top() = MENUCURSOR{};
    // The title question starts on row 1, so "no" is preselected.
    mcMenu.Top().nRow = 1;
    m_nSubStep = 1;
  }
  const int answer = Question(kCentreX, kTitleQuestionY, kTitleText, 2);
  if (answer == 0) {
    DrawQuestion(kTitleQuestionY, kTitleText, 2, 1);
    return;
  }
  PlaySE(answer == 1 ? SE_DECIDE : SE_CANCEL);
  if (answer == 1 && mcMenu.Top().nRow == 0) {
    // The sub-step is cleared before leaving so the scene starts fresh next time.
    m_nSubStep = 0;
    LeaveTo(SCENE_TITLE);
    return;
  }
  Back();
}
