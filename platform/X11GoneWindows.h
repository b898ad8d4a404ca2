#pragma once
// A request of SDL's about an X window that has just gone fails: a window manager destroys the
// frame around the program's window when it lets go of the window, and SDL may still be asking
// about the frame, as it does for each move of the window. Xlib's own handler of such a failure
// ends the program; the handler here lets it pass and hands every other failure to the handler
// that was there before.

// Installs the handler for the process, once; before SDL's video starts, so that SDL hands on
// to it the failures that SDL does not expect.
void PassFailuresOnGoneX11Windows();
