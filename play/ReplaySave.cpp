// The replay saves of the game scene: automatically at the end of a play, and on F1 (this play)
// and F2 (the play before) through the replay-save dialog or the save-as dialog.
#include "play/ReplaySave.h"

#include "foundation/AppGlobals.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "foundation/SystemReport.h"
#include "media/Sound.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/ReplayList.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/OptionData.h"
#include "project/Replay.h"
#include "project/ReplayFileName.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"

namespace {

constexpr const char* kNoSpace = "リプレイファイルの保存に失敗しました...ストレージを100MB以上空けてください。";
// Calls during which a refused key stays silent after its sound.
constexpr int kRefusalQuiet = 60;

enum eAutoSave { AUTOSAVE_NEVER = 0, AUTOSAVE_CLEARED = 1, AUTOSAVE_ALWAYS = 2 };

std::int32_t bAutoSaved = 0;     // this play's replay was saved automatically
std::int32_t nRefusalQuiet = 0;  // calls left before a refused key sounds again

// System.ini's "Replay_On" 2 lets a stage that forbids saving be saved all the same.
bool SavingAllowed() {
  const REPLAYINIKEY& on = iniSystem.Replay[REPLAYINI_ON];
  return stgPlay.m_bReplaySave || (on.bPresent && on.nValue == 2);
}

// Waits for a flag the UI thread sets, or until the thread is asked to stop.
void WaitForFlag(const std::atomic<std::int32_t>& flag) {
  while (!flag)
    if (!SleepUnlessStopped(1)) return;
}

// The play is not saved automatically: a replay played back, no recording, a direct or editor
// play, saved already, a stage that forbids it, or the user's option.
bool AutoSaveRefused() {
  if (smMain.m_nEntryItem == ENTRY_REPLAY || !sysProject.m_bReplayOn || bStartFilePlay || bEditorLaunch || bAutoSaved ||
      !SavingAllowed())
    return true;
  const std::int32_t option = optUser.m_nReplayAutoSave;
  return option == AUTOSAVE_NEVER || (option == AUTOSAVE_CLEARED && !rpNow.m_bCleared);
}

}  // namespace

int AutoSaveReplay() { return AutoSaveRefused() ? 0 : AutoSaveReplayWithFreeSpace(GetDiskFreeBytes(nullptr)); }

int AutoSaveReplayWithFreeSpace(std::int32_t nFreeBytes) {
  if (AutoSaveRefused()) return 0;
  bAutoSaved = 1;
  if (nFreeBytes < kReplaySaveFreeBytes) {
    ReportText(kNoSpace);
    ErrorBox(kNoSpace);
    return 0;
  }
  if (rpNow.m_vDir.empty()) return 0;
  nReplaySaveWhich = 0;
  cString name;
  if (!MakeReplayFileName(name, strPlayStage.c_str(), rpNow.m_bCleared)) name.clear();
  return SaveReplayOrReport(rpNow, name.c_str(), stgPlay, stgInitial, svReplayNow);
}

void BeginReplayPlay() { bAutoSaved = 0; }

int CheckReplaySaveKeys() {
  if (smMain.m_nEntryItem == ENTRY_REPLAY || !sysProject.m_bReplayOn || !sysProject.m_bReplayKeys) return 0;
  nReplaySaveWhich = 0;
  if (nRefusalQuiet > 0) --nRefusalQuiet;
  int target;
  const cReplay* replay;
  if (GetAsyncKeyState(VK_F1) < 0) {
    target = 0;
    replay = &rpNow;
  } else if (GetAsyncKeyState(VK_F2) < 0) {
    target = 1;
    replay = &rpPrev;
  } else {
    return 0;
  }
  if (replay->m_vDir.empty() || !SavingAllowed()) {
    if (nRefusalQuiet <= 0) {
      PlaySE(3);
      nRefusalQuiet = kRefusalQuiet;
    }
    return 0;
  }
  PlaySE(1);
  nReplaySaveWhich = target;
  if (sysProject.m_bFileDialogs) {
    RequestFileDialog(bReqReplaySaveDlg);
  } else {
    bReplaySaveDone = 0;
    SendMessage(hWndMain.load(), WM_REQ_REPLAY_SAVE, static_cast<WPARAM>(target), 0);
    WaitForFlag(bReplaySaveDone);
  }
  return 1;
}

int ReplayListHasFiles() { return vReplayInfo.empty() ? 0 : 1; }
