#pragma once
// The program's worker threads: the frame loop, the nested frame loop of message windows and
// waits, the ranking display loop and the stage loader.
#include "foundation/Thread.h"

extern cThread thGame;
extern cThread thPause;
extern cThread thRanking;
extern cThread thLoad;

// Around the UI thread's modal dialogs: the four workers in this order.
void SuspendWorkerThreads();
void ResumeWorkerThreads();
