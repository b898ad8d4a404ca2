// The game thread waits while a sub-loop runs the frames.
#include "foundation/WorkerThreads.h"
#include "play/SceneGame.h"
#include "play/SubLoops.h"

namespace {

void RunSubLoop(cThread& thread, THREADPROC proc, cSceneGame* pScene, int bHandshake) {
  if (!thread.Start(proc, pScene)) return;
  if (bHandshake) thread.PostStartMessage(0);
  thread.WaitEnd();
}

}  // namespace

void cSceneGame::RunPauseLoop(int bHandshake) { RunSubLoop(thPause, PauseThreadProc, this, bHandshake); }

void cSceneGame::RunRankingLoop() { RunSubLoop(thRanking, RankingThreadProc, this, 1); }
