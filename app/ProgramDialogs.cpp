/*
 * Each dialog is built on the stack over the main window and its registry, run modally, and
 * destroyed when DoModal returns. After a file is chosen, its mode picks between starting a stage,
 * loading a replay and saving one.
 */
#include "app/ProgramDialogs.h"

#include "app/BootDialog.h"
#include "app/FileDialog.h"
#include "app/MainWindow.h"
#include "app/NameDialog.h"
#include "app/ReplaySaveDialog.h"
#include "app/WindowRegistry.h"
#include "play/StageStart.h"
#include "project/Database.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

cProgramDialogs dlgProgram;

void cProgramDialogs::RankingName() {
  cNameDialog dialog(wndMain, 1, wrMain);
  dialog.DoModal(0);
}

int cProgramDialogs::ChooseFile(int nMode, cString& path) {
  cFileDialog dialog(wndMain, 1, wrMain, path, nMode);
  return dialog.DoModal(0);
}

int cProgramDialogs::UseChosenFile(int nMode, WPARAM nWhich, const cString& path) {
  switch (nMode) {
    case 0: return StartStageFile(path.c_str(), 0);
    case 1:
      if (StartReplayFile(path.c_str())) return 1;
      ReportLoadFailure(path.c_str());
      return 0;
    case 2:
      // When nWhich is 1, the previous play is saved with its own replay and save data. Any other
      // value saves the current play. An unknown mode does nothing and returns 0.
      if (nWhich == 1) return SaveReplayOrReport(rpPrev, path.c_str(), stgPlay, stgInitial, svReplayPrev);
      return SaveReplayOrReport(rpNow, path.c_str(), stgPlay, stgInitial, svReplayNow);
    default: return 0;
  }
}

void cProgramDialogs::ReplaySave(cString& path) {
  cReplaySaveDialog dialog(wndMain, 1, wrMain, path);
  dialog.DoModal(0);
}

int cProgramDialogs::Boot(cBootData& boot) {
  cBootDialog dialog(wndMain, 1, wrMain, boot);
  return dialog.DoModal(0);
}
