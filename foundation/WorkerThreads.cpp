#include "foundation/WorkerThreads.h"

#include "foundation/GlobalOrder.h"

cThread thGame GLOBAL_ORDER(GLOBAL_TH_GAME);
cThread thPause GLOBAL_ORDER(GLOBAL_TH_PAUSE);
cThread thRanking GLOBAL_ORDER(GLOBAL_TH_RANKING);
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
