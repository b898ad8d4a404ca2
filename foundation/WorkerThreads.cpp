#include "foundation/WorkerThreads.h"

cThread thGame;
cThread thPause;
cThread thRanking;
cThread thLoad;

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
