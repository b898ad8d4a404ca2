/*
 * Runs the options scene in a single state, Options, split into steps by m_nSubStep. START resets
 * the cursor, CHOOSE moves over the shown entries and EDIT changes the chosen value. The captions,
 * values and help text are drawn ahead of time into work surface 0, which is redrawn only when a
 * value changes or a dialog closes. Edit copies that surface to the back buffer each frame. A
 * chosen entry either opens the name dialog through the main window, leaves for the title, or
 * takes its value pointer and range from OptionValue and pushes a cursor for Edit. FadedOut sets
 * the music system and writes the options.
 */
#include "app/SceneOption.h"

#include <algorithm>

#include "foundation/FatalError.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "play/BlendSet.h"
#include "play/MenuCursor.h"
#include "play/MsgWnd.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/OptionData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"

namespace {

// Entry 5 is both the heading drawn on the surface and the scene's music slot, which is passed to
// the constructor and indexes the project's scene music tables.
constexpr int kOptionTitleEntry = 5;
constexpr int kMusicSlot = 5;
constexpr int kOptionCursorX = 48;
constexpr int kRowY = 80;
constexpr int kOptionRowHeight = 16;
constexpr int kCaptionX = 64;
constexpr int kHelpY = 264;

enum eOptionStep { OPTSTEP_START = 0, OPTSTEP_CHOOSE = 1, OPTSTEP_EDIT = 2 };

struct OPTIONVALUE {
  std::int32_t* pValue;
  std::int32_t nMax;
};

// The value an option type edits and its range 0..nMax; null for the name and "back".
OPTIONVALUE OptionValue(int nType) {
  // For example, the colour set edits optUser.m_nColor over 0..23, which is 24 sets, and the
  // gamepad switch edits 0..1.
  switch (nType) {
    case OPT_COLOR: return {&optUser.m_nColor, 23};
    case OPT_GAMEPAD: return {&optUser.m_bGamePad, 1};
    case OPT_BGM: return {&optUser.m_nBgmVolume, kBgmVolumeLevels - 1};
    case OPT_SE: return {&optUser.m_nSeVolume, kSeVolumeLevels - 1};
    case OPT_RANKING_MODE: return {&optUser.m_nRankingMode, 3};
    case OPT_REPLAY_SAVE: return {&optUser.m_nReplayAutoSave, 2};
    case OPT_REPLAY_ORDER: return {&optUser.m_nReplayOrder, 2};
    case OPT_MSG_PROGRESS: return {&optUser.m_nReplayMsgProgress, kMsgProgressOff};
    default: return {nullptr, 0};
  }
}

// The music of slot 5 is requested with its loop setting. bForce is passed on unchanged, and Edit
// passes 1 after a decided music volume.
void RequestSceneMusic(int bForce) {
  smMain.RequestBgm(sysProject.m_vSceneBgm[kMusicSlot], sysProject.m_vSceneBgmLoop[kMusicSlot], kMusicSlot, bForce);
}

}  // namespace

void ApplySeVolume() {
  const int volume = optUser.SeVolume();
  // The volume is set on every buffer of every sound set, not only on the sets being played.
  for (SOUNDSET& set : vSoundSet)
    for (int i = 0; i < set.vBuffer.Count(); ++i) DS_SetVolume(set, i, volume, 0);
}

cSceneOption::cSceneOption() : cFrontEndScene(SCENE_OPTION, kMusicSlot, SYSBMPSET_FRONT_END, 3) {
  SetStates({static_cast<STATEHANDLER>(&cSceneOption::Options)});
}

int cSceneOption::ValueX(int nType) {
  // For example, a 10-character caption puts the value at 16 × 16 = 256, while a 5-character
  // caption gives 176 and is raised to 224.
  return std::max(224, 16 * (CountChars(sysProject.m_vOptionMenu[nType].m_strCaption.c_str()) + 6));
}

cString cSceneOption::ValueText(int nType) {
  cString text;
  switch (nType) {
    case OPT_COLOR: StrFormat(text, "%d", optUser.m_nColor); break;
    case OPT_GAMEPAD: text = optUser.m_bGamePad ? "ON" : "OFF"; break;
    case OPT_BGM: StrFormat(text, "%d", optUser.m_nBgmVolume); break;
    case OPT_SE: StrFormat(text, "%d", optUser.m_nSeVolume); break;
    case OPT_RANKING_MODE: text = sysProject.m_vRankingModeLabel[optUser.m_nRankingMode]; break;
    case OPT_RANKING_NAME: text = optUser.m_strRankingName; break;
    case OPT_REPLAY_SAVE: text = sysProject.m_vReplaySaveLabel[optUser.m_nReplayAutoSave]; break;
    case OPT_REPLAY_ORDER: text = sysProject.m_vReplayOrderLabel[optUser.m_nReplayOrder]; break;
    case OPT_MSG_PROGRESS: text = optUser.MsgProgressLabel(); break;
    default: break;
  }
  return text;
}

void cSceneOption::Build() {
  // Resetting the step makes the first Options frame reset the cursor. The list surface is a full
  // 640 × 480 screen.
  m_nItem = ShownItems(sysProject.m_vOptionMenu, m_anItem, kOptionItemsMax, OPT_COLOR);
  m_nSubStep = OPTSTEP_START;
  MakeWorkSurface(640, 480, 0);
}

void cSceneOption::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  DrawHeadingBox(sd, kOptionTitleEntry);

  Font& medium = ftSystem[kMediumFont];
  for (int i = 0; i < m_nItem; ++i) {
    const int type = m_anItem[i];
    const int y = kRowY + kOptionRowHeight * i;
    medium.Draw(&sd, kCaptionX, y, sysProject.m_vOptionMenu[type].m_strCaption.c_str(), 0);
    // The name is drawn in letters even where the project shows lower-case letters as symbols.
    const int letters = type == OPT_RANKING_NAME && sysProject.m_bSymbolLetters ? 1 : 0;
    medium.Draw(&sd, ValueX(type), y, ValueText(type).c_str(), letters);
  }
  if (sysProject.m_bOptionHelp) {
    int w = 0;
    int h = 0;
    GetMsgTextSize(w, h, sysProject.m_strOptionHelp.c_str());
    // The help text is centred on x 320 using its measured width.
    medium.Draw(&sd, 320 - w / 2, kHelpY, sysProject.m_strOptionHelp.c_str(), 0);
  }
}

void cSceneOption::Draw() { ShowListSurface(16, 64); }

void cSceneOption::Options() {
  if (m_nSubStep == OPTSTEP_START) {
    // The cursor is reset only once when entering; after that, each frame runs Choose or Edit.
    mcMenu.Top() = MENUCURSOR{};
    m_nSubStep = OPTSTEP_CHOOSE;
  }
  if (m_nSubStep == OPTSTEP_EDIT) Edit();
  else Choose();
}

void cSceneOption::Choose() {
  mcMenu.MoveGrid(Dir(), kOptionCursorX, kRowY, 0, kOptionRowHeight, 1, m_nItem);
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  // Cancel leaves for the title, just like the "back" entry.
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    m_nSubStep = OPTSTEP_START;
    LeaveTo(SCENE_TITLE);
    return;
  }
  if (!Decided()) {
    Draw();
    return;
  }
  PlaySE(SE_DECIDE);
  // The shown row is mapped to its option type through m_anItem.
  m_nType = m_anItem[mcMenu.Top().nRow];
  switch (m_nType) {
    case OPT_RANKING_NAME: AskRankingName(); return;
    case OPT_BACK:
      m_nSubStep = OPTSTEP_START;
      LeaveTo(SCENE_TITLE);
      return;
    default: {
      const OPTIONVALUE value = OptionValue(m_nType);
      // An entry past the known types edits nothing.
      if (!value.pValue) return;
      m_pValue = value.pValue;
      // Every edited value starts at 0, and m_nSaved keeps the value before editing so a cancel
      // can restore it.
      m_nMin = 0;
      m_nMax = value.nMax;
      m_nSaved = *m_pValue;
      // The list's cursor stays below the pushed one, so Edit can draw it through Below() and Pop
      // returns to the same row.
      mcMenu.Push(0);
      m_nSubStep = OPTSTEP_EDIT;
      return;
    }
  }
}

void cSceneOption::Edit() {
  const std::uint16_t dir = *Dir();
  const int before = *m_pValue;
  // Bit 4 raises the value and bit 8 lowers it. When both are set, the two changes cancel out.
  if (dir & 4) ++*m_pValue;
  if (dir & 8) --*m_pValue;
  // The value wraps around its range. For the colour, 23 + 1 = 24 wraps to 0, and 0 − 1 = −1 wraps
  // to 23.
  if (*m_pValue > m_nMax) *m_pValue = m_nMin;
  if (*m_pValue < m_nMin) *m_pValue = m_nMax;
  // Only a real change applies the value and redraws the list, so holding a key on an unchanged
  // value costs nothing.
  if (*m_pValue != before) {
    Apply();
    DrawWorkSurface(0);
  }
  PlayCursorSound(Dir(), 2, SE_CURSOR);
  if (Decided()) {
    PlaySE(SE_DECIDE);
    // The music volume takes effect only here, through a forced request for the scene's music.
    if (m_nType == OPT_BGM) RequestSceneMusic(1);
    mcMenu.Pop(1);
    m_nSubStep = OPTSTEP_CHOOSE;
    return;
  }
  if (Cancelled()) {
    PlaySE(SE_CANCEL);
    *m_pValue = m_nSaved;
    Apply();
    mcMenu.Pop(1);
    m_nSubStep = OPTSTEP_CHOOSE;
    DrawWorkSurface(0);
    return;
  }
  // The list and the cursors are drawn here. The list row is marked with sheet cell 80, and the
  // value is marked with cell 64, 16 dots left of the value column on the same row.
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &WorkSurface(0), 0, 0, 0);
  AnimatePalette();
  DDSURFACEDATA* sheet = &sdSystem[SYSBMP_ACCESSORY];
  if (const MENUCURSOR* list = mcMenu.Below()) DDBlt(&sdBackBuffer, list->nX, list->nY, 16, 16, sheet, 80, 0, 1);
  const int row = mcMenu.Below() ? mcMenu.Below()->nRow : 0;
  DDBlt(&sdBackBuffer, ValueX(m_nType) - 16, kRowY + kOptionRowHeight * row, 16, 16, sheet, 64, 0, 1);
}

void cSceneOption::Apply() const {
  // Only the colour set and the sound volume apply while editing; other types wait for their
  // readers.
  if (m_nType == OPT_COLOR) LoadBlendSet(optUser.m_nColor);
  if (m_nType == OPT_SE) ApplySeVolume();
}

void cSceneOption::AskRankingName() {
  // The flag is cleared, and SendMessage puts the request to the main window. The loop then polls
  // until the dialog sets bNameDlgDone. If SleepUnlessStopped returns false, the method returns
  // without redrawing the list.
  bNameDlgDone = 0;
  SendMessage(hWndMain.load(), WM_REQ_RANKING_NAME, 0, 0);
  while (!bNameDlgDone)
    if (!SleepUnlessStopped(1)) return;
  DrawWorkSurface(0);
}

void cSceneOption::FadedOut() {
  // WPARAM 1 asks for a running music system when the music volume is above 0. A nonzero reply
  // clears smMain.m_nLastBgm. The options are saved either way.
  const WPARAM running = optUser.m_nBgmVolume > 0 ? 1 : 0;
  if (SendMessage(hWndMain.load(), WM_REQ_MUSIC_SYSTEM, running, 0)) smMain.m_nLastBgm = 0;
  SaveUserOptions();
}
