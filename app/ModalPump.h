#pragma once
// One pass of the loop of a window that runs modally inside the main window (a dialog, the
// window menu): one waiting screen event, so that the key state is as it was at each key, then
// the waiting messages until the window has ended. The owner window's messages go to takeOwner
// first; the others to their windows. The end of the program (a termination signal, or WM_QUIT,
// which is posted again for the main loop) calls onQuit, which ends the window.
#include <functional>

#include "app/Window.h"

struct MSG;

// True when an event or a message came.
bool PumpModalMessages(cWindow& owner, const std::function<bool()>& ended,
                       const std::function<bool(const MSG&)>& takeOwner, const std::function<void()>& onQuit);
