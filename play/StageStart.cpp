#include "play/StageStart.h"

#include "foundation/AppGlobals.h"
#include "foundation/FullPath.h"
#include "foundation/Int32.h"
#include "foundation/String.h"
#include "project/PlayStageLoad.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

// The play mode whose lives a stage started from a file gets: free play.
constexpr int kFreePlayMode = 2;

}  // namespace

int StartStageFile(const char* path, int bInDataFolder) {
  cString file = path ? path : "";
  // A stage that cannot be started leaves the game in progress as it was.
  cSaveData before = svPlay;
  svPlay.Reset(sysProject.m_nChallengeStages);
  if (!LoadPlayStage(file.c_str(), bInDataFolder, &stgInitial, &prmHero)) {
    svPlay = before;
    return 0;
  }
  svPlay.m_nStageNo = 1;
  svPlay.m_nPart = 1;
  if (bTestPlay || sysProject.m_vInfiniteLives[kFreePlayMode]) {
    svPlay.m_nStartLives = svPlay.m_nLives = kUnlimitedLives;
  } else {
    svPlay.m_nStartLives = sysProject.m_vStartLives[kFreePlayMode];
    svPlay.m_nLives = SubWrap(svPlay.m_nStartLives, 1);
  }
  MakeRelativePathStr(file, 0);
  svPlay.SetStageKey(file.c_str(), 0, 0, 0);
  return 1;
}

int StartReplayFile(const char* path) {
  if (!path || !rpNow.LoadFile(path, stgPlay, stgInitial, svPlay)) return 0;
  strPlayStage = path;
  return 1;
}
