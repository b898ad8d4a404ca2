#pragma once
// The one way to stop after a failure: a flag that only ever goes from 0 to 1, and a close
// request to the main window.
#include <atomic>
#include <cstdint>

#include "platform/WinTypes.h"

extern std::atomic<std::int32_t> bFatalError;
// The main window; set by start-up once the window exists, cleared when it is destroyed.
extern std::atomic<HWND> hWndMain;

// Sets bFatalError and posts WM_CLOSE to the window (the main window by default).
void FatalErrorPath();
void FatalErrorPath(HWND hWnd);
