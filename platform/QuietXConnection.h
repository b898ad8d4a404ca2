#pragma once
// A connection to the X display of its own whose failed requests (on a window that has just
// gone, a focus that cannot be set) are ignored, instead of reaching the process's error handler,
// which ends the program. Kept apart from the Windows types, whose names collide with Xlib's
// protocol headers.
#include <X11/Xlib.h>

// The display that DISPLAY names; null when it cannot be opened.
Display* OpenQuietXConnection();
