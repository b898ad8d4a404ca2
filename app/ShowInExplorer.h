#pragma once
// Showing a file in the desktop's file manager.
#include "platform/WinTypes.h"

// Shows the file (a game path) selected in the file manager, or opens its folder (the path up to
// its last backslash; the current folder when it has none) when no file manager answers.
// Returns at once; failures are not reported.
void ShowInExplorer(const char* path, HWND owner);
