#include "app/InitApplication.h"

#include "foundation/FatalError.h"
#include "foundation/Random.h"
#include "foundation/Record.h"
#include "foundation/Report.h"
#include "platform/Time.h"
#include "project/DataFolder.h"

namespace {

void InitClocksAndVersions() {
  SeedRand(timeGetTime());
  nVersion = kFormatVersion;
  bStripCR = 1;
  bFileTooNew = 0;
}

bool InitFolders() {
  if (!PrepareDataFolder(hWndMain.load())) {
    ReportPrintfBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  CreateWorkFolders();
  return true;
}

}  // namespace

bool InitApplication() {
  InitClocksAndVersions();
  return InitFolders();
}
