/*
 * Holds the shared fatal flag and the main window; FatalErrorPath sets the flag before it posts
 * WM_CLOSE.
 */
#include "foundation/FatalError.h"

#include "platform/MessageQueue.h"

std::atomic<std::int32_t> bFatalError{0};
std::atomic<HWND> hWndMain{nullptr};

void FatalErrorPath(HWND hWnd) {
  bFatalError = 1;
  PostMessage(hWnd, WM_CLOSE, 0, 0);
}

void FatalErrorPath() { FatalErrorPath(hWndMain.load()); }
