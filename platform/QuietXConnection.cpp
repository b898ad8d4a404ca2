/*
 * Opens the default X display with an error hook for this connection that marks each failed
 * request handled and returns success.
 */
#include "platform/QuietXConnection.h"

#include <X11/Xlibint.h>

namespace {

int IgnoreError(Display*, xError*, XExtCodes*, int* result) {
  *result = 0;
  return 1;
}

}  // namespace

Display* OpenQuietXConnection() {
  // Boxes open connections from any thread.
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  XExtCodes* codes = XAddExtension(display);
  if (!codes) {
    XCloseDisplay(display);
    return nullptr;
  }
  // A nonzero return from IgnoreError keeps Xlib from going on to the process-wide error handler.
  XESetError(display, codes->extension, IgnoreError);
  return display;
}
