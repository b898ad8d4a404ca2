#include "foundation/WorkerThreads.h"

#include "foundation/GlobalOrder.h"

cThread thGame GLOBAL_ORDER(GLOBAL_TH_GAME);
// The sub-loops have their queues before they run: a close's WM_QUIT can never miss them.
cThread thPause GLOBAL_ORDER(GLOBAL_TH_PAUSE)(true);
cThread thRanking GLOBAL_ORDER(GLOBAL_TH_RANKING)(true);
cThread thLoad GLOBAL_ORDER(GLOBAL_TH_LOAD);

void SuspendWorkerThreads() {
  thGame.Suspend();
  thPause.Suspend();
  thRanking.Suspend();
  thLoad.Suspend();
}

void ResumeWorkerThreads() {
  thGame.Resume();
  thPause.Resume();
  thRanking.Resume();
  thLoad.Resume();
}
