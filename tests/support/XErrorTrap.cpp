#include "support/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace testing_support {

namespace {

// The errors of a vanished or unshowable window.
constexpr int kKept[] = {BadWindow, BadDrawable, BadMatch};

using WIRETOERROR = Bool (*)(Display*, XErrorEvent*, xError*);

struct TRAPPED {
  std::vector<XFAILURE> failures;
  std::map<int, WIRETOERROR> previous;  // by error code
};

// Xlib calls the converters with the connection locked: they take this lock only to note the
// failure, and Xlib is never called while it is held.
std::mutex trapMutex;

std::map<Display*, TRAPPED>& Trapped() {
  static std::map<Display*, TRAPPED> trapped;
  return trapped;
}

// Converts an error of the connection for its error handler; False keeps the error from it.
Bool Keep(Display* display, XErrorEvent* event, xError*) {
  std::lock_guard lock(trapMutex);
  const auto it = Trapped().find(display);
  if (it == Trapped().end()) return True;
  it->second.failures.push_back(XFAILURE{event->error_code, event->request_code, event->resourceid});
  return False;
}

}  // namespace

cXErrorTrap::cXErrorTrap(Display* display) : m_display(display) {
  // The errors of earlier requests arrive first.
  XSync(m_display, False);
  {
    std::lock_guard lock(trapMutex);
    Trapped().try_emplace(m_display);
  }
  std::map<int, WIRETOERROR> previous;
  for (int code : kKept) previous[code] = XESetWireToError(m_display, code, Keep);
  std::lock_guard lock(trapMutex);
  Trapped()[m_display].previous = previous;
}

cXErrorTrap::~cXErrorTrap() {
  XSync(m_display, False);
  std::map<int, WIRETOERROR> previous;
  {
    std::lock_guard lock(trapMutex);
    previous = Trapped()[m_display].previous;
  }
  for (const auto& [code, proc] : previous) XESetWireToError(m_display, code, proc);
  std::lock_guard lock(trapMutex);
  Trapped().erase(m_display);
}

std::vector<XFAILURE> cXErrorTrap::Failures() {
  XSync(m_display, False);
  std::lock_guard lock(trapMutex);
  return Trapped()[m_display].failures;
}

bool cXErrorTrap::Gone(unsigned long window) {
  const std::vector<XFAILURE> failures = Failures();
  return std::any_of(failures.begin(), failures.end(), [&](const XFAILURE& f) {
    return (f.code == BadWindow || f.code == BadDrawable) && f.resource == window;
  });
}

void cXErrorTrap::Clear() {
  XSync(m_display, False);
  std::lock_guard lock(trapMutex);
  Trapped()[m_display].failures.clear();
}

}  // namespace testing_support
