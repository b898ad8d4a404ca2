/*
 * Installs, once per process, an Xlib error handler that ignores BadWindow and BadDrawable
 * failures. It passes every other failure to the replaced handler, or returns 0 if there was none.
 */
#include "platform/X11GoneWindows.h"

#include <X11/Xlib.h>

#include <mutex>

namespace {

XErrorHandler handlerBefore = nullptr;

int PassGoneWindow(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
  return handlerBefore ? handlerBefore(display, e) : 0;
}

}  // namespace

void PassFailuresOnGoneX11Windows() {
  static std::once_flag once;
  std::call_once(once, [] { handlerBefore = XSetErrorHandler(PassGoneWindow); });
}
