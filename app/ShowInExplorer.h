#pragma once
// Showing a file in the desktop's file manager.
#include "platform/WinTypes.h"

// Opens the folder of the file (the path up to its last backslash; the current folder when it
// has none) with "xdg-open". Failures are not reported.
void ShowInExplorer(const char* path, HWND owner);
