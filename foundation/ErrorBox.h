#pragma once
// Message boxes of the program: on the desktop an ordinary box, over full-screen graphics
// through the graphics library's box mode.
#include <functional>

#include "platform/WinTypes.h"

using FULLSCREENBOXPROC = std::function<int(const char* text, const char* caption, UINT type)>;
// The graphics library installs this while it runs full screen; empty otherwise.
void SetFullScreenBoxProc(FULLSCREENBOXPROC proc);

int MesBox(const char* text, const char* caption, UINT type);
// "エラー" with an OK button.
int ErrorBox(const char* text);
int ErrorBoxf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "メモリが不足しています！", then the fatal-error path.
void OutOfMemoryFatal();
