#pragma once
#include "platform/WinTypes.h"

// Milliseconds of a monotonic clock; wraps like the Windows millisecond counter.
DWORD timeGetTime();
// Sleeps the calling thread; returns early when the thread is asked to stop. 0 yields.
void Sleep(DWORD milliseconds);
