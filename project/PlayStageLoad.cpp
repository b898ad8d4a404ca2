#include "project/PlayStageLoad.h"

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Files.h"
#include "foundation/FullPath.h"
#include "foundation/WorkerThreads.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadName.h"
#include "project/Paths.h"
#include "stagedata/StageTrailer.h"

namespace {

unsigned LoadPlayStageThread(void*) {
  NameCurrentThread("stage load");
  if (stgPlay.LoadFile(stgPlay.m_strPath.c_str())) stgPlay.m_bLoaded = 1;
  return 0;
}

// Answers the calling thread's messages until the loader has finished; false when a quit
// message came first (the loader is ended then).
bool PumpMessagesWhileLoading() {
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        DebugLog("msg.message == WM_QUIT");
        thLoad.Exit();
        return false;
      }
      DispatchMessage(&msg);
    }
    if (!thLoad.IsRunning()) return true;
    SleepUnlessStopped(1);
  }
}

int RefuseDamagedStage(const char* path) {
  ErrorBoxf("ステージファイル %s が破損しています！", path);
  FatalErrorPath();
  return 0;
}

}  // namespace

bool PlayStageLoadStopped() { return IsThreadStopRequested(); }

int CheckStageTrailer(const char* path) {
  if (StageTrailerIntact(path)) return 1;
  return RefuseDamagedStage(path);
}

int LoadPlayStage(const char* path, int bFindNewest, cStage* header, cCharaParam* hero) {
  cString file = path ? path : "";
  if (bFindNewest && !FindNewestNumberedStr(file, strExt[EXT_STAGE].c_str())) return 0;
  MakeRelativePathStr(file, 0);
  if (!CheckStageTrailer(file.c_str())) return 0;

  // A file that cannot be read leaves the stage in play as it was, its path included.
  const cString previousPath = stgPlay.m_strPath;
  const std::int32_t previousFindNewest = stgPlay.m_bFindNewest;
  const std::int32_t previousLoaded = stgPlay.m_bLoaded;
  stgPlay.m_bFindNewest = bFindNewest;
  stgPlay.m_strPath = file;
  stgPlay.m_bLoaded = 0;
  const bool pumped = !thLoad.Start(LoadPlayStageThread, nullptr) || PumpMessagesWhileLoading();
  thLoad.Exit();
  // A size that play cannot lay out, or a number that play would index a table past, is never
  // made by the editor: the file is damaged.
  const bool damaged = pumped && stgPlay.m_bLoaded && !stgPlay.FitsPlay();
  if (!pumped || !stgPlay.m_bLoaded || damaged) {
    stgPlay.m_strPath = previousPath;
    stgPlay.m_bFindNewest = previousFindNewest;
    stgPlay.m_bLoaded = previousLoaded;
    if (damaged) return RefuseDamagedStage(file.c_str());
    if (pumped) ErrorBoxf("ステージファイル %s の読み込みに失敗しました！", file.c_str());
    return 0;
  }
  if (!stgPlay.HasHero()) {
    ErrorBox("主人公が配置されていないのでプレイできません！");
    FatalErrorPath();
    return 0;
  }
  if (header) header->CopyHeader(stgPlay);
  if (hero) *hero = stgPlay.m_vChara[stgPlay.FindHero()];
  strPlayStage = file;
  return 1;
}
