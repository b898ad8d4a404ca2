#include "app/InitApplication.h"

#include "foundation/FatalError.h"
#include "foundation/Random.h"
#include "foundation/Record.h"
#include "foundation/Report.h"
#include "play/EffectTables.h"
#include "platform/Time.h"
#include "project/DataFolder.h"
#include "project/Database.h"
#include "project/Paths.h"
#include "project/ProjectStageDataHost.h"
#include "project/SystemData.h"
#include "stagedata/ArrangeParamTable.h"
#include "stagedata/Palette.h"

namespace {

void InitClocksAndVersions() {
  SeedRand(timeGetTime());
  nVersion = kFormatVersion;
  bStripCR = 1;
  bFileTooNew = 0;
  InitArrangeParamTable();
}

bool InitFolders() {
  if (!PrepareDataFolder(hWndMain.load())) {
    ReportPrintfBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  CreateWorkFolders();
  return true;
}

bool InitDatabases() {
  if (!dbProject.Load()) {
    ReportPrintfBox("データベースの読み込みに失敗…");
    return false;
  }
  PrepareDatabaseTables();
  return true;
}

bool InitSystemData() {
  // Scene music numbers are bounded by the Bgm database, which is loaded by now.
  fnBgmEntryCount = [] { return static_cast<std::int32_t>(dbProject.EntryCount(DB_BGM)); };
  const char* path = strPath[PATH_SYSTEM_DATA].c_str();
  if (!sysProject.LoadFile(path)) {
    ReportPrintfBox("%s の読み込みに失敗…", path);
    return false;
  }
  // Stage data is checked against this project from here on.
  InstallProjectStageDataHost();
  return true;
}

bool InitCommonPalette() {
  const char* path = strPath[PATH_COMMON_PALETTE].c_str();
  if (!pltCommon.LoadFile(path)) {
    ReportPrintfBox("%s のロードに失敗！", path);
    return false;
  }
  return true;
}

}  // namespace

bool InitApplication() {
  InitClocksAndVersions();
  return InitFolders() && InitDatabases() && InitSystemData() && InitCommonPalette();
}
