// The stage end: the start of a stage clear, the scene that follows it, the ranking entry and
// the step to another replay.
#include "foundation/AppGlobals.h"
#include "media/Sound.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"

void cSceneGame::BeginStageClear() {
  PlaySE(15);
  // The play totals, extra lives and ranking positions come with the stage results; until then
  // the play takes no ranking place.
  m_bRankIn = 0;
  m_bRankDone = 0;
  m_vRankPos.assign(kRankingLists, -1);
}

int cSceneGame::FinishStage() {
  // Stage series, story progress and the challenge save come with the stage results: a stage
  // ends here as the last of its series.
  switch (smMain.m_nEntryItem) {
    case ENTRY_NEW_STORY:
    case ENTRY_CONTINUE_STORY:
      return SCENE_MAP;
    case ENTRY_FREE:
      return SCENE_GAME;
    case ENTRY_REPLAY:
      StepReplay(0, 0);
      return SCENE_GAME;
    default:
      return SCENE_CHALLENGE;
  }
}

void cSceneGame::EnterRanking() {
  // Without ranking places (see BeginStageClear) there is nothing to enter.
}

void cSceneGame::StepReplay(int, int) {
  // With the replay list empty the same replay plays again.
  svPlay.RestoreStageStart(1, PLAYCONTEXT_REPLAY);
}
