// The main window's answers to the requests of the game side.
#include "app/MainWindow.h"
#include "app/RequestDialogs.h"
#include "foundation/WorkerThreads.h"
#include "media/Bgm.h"
#include "media/gfx/DialogBox.h"
#include "play/UiRequests.h"
#include "project/Replay.h"
#include "project/ReplayFileName.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"

template <class DIALOG>
void cMainWindow::RunDialog(DIALOG&& dialog) {
  DDSetDialogMode(TRUE);
  SuspendWorkerThreads();
  dialog();
  DDSetDialogMode(FALSE);
  ResumeWorkerThreads();
}

void cMainWindow::OnRankingName() {
  RunDialog([] { RequestDialogs().RankingName(); });
  bNameDlgDone = 1;
}

// A chosen file that cannot be used has shown its message; the request then reports nothing
// chosen and the play goes on.
void cMainWindow::OnFileRequest(int nMode, WPARAM wParam) {
  cString path;
  // Save-as proposes the name the replay chosen by wParam would be saved under.
  if (nMode == 2) MakeReplayFileName(path, strPlayStage.c_str(), (wParam == 1 ? rpPrev : rpNow).m_bCleared);
  int chosen = 0;
  RunDialog([&] { chosen = RequestDialogs().ChooseFile(nMode, path); });
  bUiResult = chosen && RequestDialogs().UseChosenFile(nMode, wParam, path) ? 1 : 0;
  bUiDone = 1;
}

void cMainWindow::OnReplaySave(WPARAM wParam) {
  cString path;
  RunDialog([&] { RequestDialogs().ReplaySave(path); });
  if (!path.empty()) RequestDialogs().UseChosenFile(2, wParam, path);
  bReplaySaveDone = 1;
}

void cMainWindow::OnMusic(WPARAM wParam, LPARAM lParam) {
  const int slot = static_cast<int>(wParam);
  if (slot >= 0 && slot < kStageBgmSlot) {
    const int number = sysProject.m_vSceneBgm[slot];
    if (number == 0) {
      bgmManager.Stop();
      return;
    }
    RegisterBgm(slot, number);
    bgmManager.Play(0, slot, sysProject.m_vSceneBgmLoop[slot], 0, 1);
  } else if (slot == kStageBgmSlot) {
    const int number = static_cast<int>(lParam);
    nStageBgm = number;
    RegisterBgm(kStageBgmSlot, number);
    if (number == 0) bgmManager.Stop();
    else bgmManager.Play(0, kStageBgmSlot, bStageBgmLoop, 0, 1);
  }
}

LRESULT cMainWindow::OnMusicSystem(WPARAM wParam) {
  const bool running = bgmManager.IsInitialised();
  if (running && !wParam) {
    bgmManager.Release();
    return 1;
  }
  if (!running && wParam) {
    bgmManager.Init(1, tblOggDefault, tblMidiDefault, kBgmSlotCount, iniSystem.Midi_DirectMusic);
    return 1;
  }
  return 0;
}
