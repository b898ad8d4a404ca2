#pragma once
// The failed requests of an X connection that a test drives, kept for the test to look at: a
// window found a moment ago may have gone since (the program closes it, or makes it anew for
// another mode), and Xlib's default error handler would end the whole test process over it.
// Only the errors of a window that has gone or cannot be shown are kept (BadWindow, BadDrawable,
// BadMatch); any other error is the test's own fault and still reaches the process's handler.
// The trap works per connection: the process's handler (XSetErrorHandler) is one for every
// connection, SDL's among them, and SDL sets and restores it on its own. Kept apart from the
// program's headers, whose names collide with Xlib's.
#include <vector>

struct _XDisplay;

namespace testing_support {

struct XFAILURE {
  int code = 0;                // BadWindow, BadDrawable or BadMatch
  int request = 0;             // the failed request's major opcode
  unsigned long resource = 0;  // the window or drawable it named
};

class cXErrorTrap {
 public:
  // Keeps the failures of the requests made on the display from here on; the errors of earlier
  // requests go where they went before.
  explicit cXErrorTrap(_XDisplay* display);
  // The errors of later requests go where they went before.
  ~cXErrorTrap();
  cXErrorTrap(const cXErrorTrap&) = delete;
  cXErrorTrap& operator=(const cXErrorTrap&) = delete;

  // The failures of the requests made so far (it waits for the server's answer to each) since
  // the last Clear.
  std::vector<XFAILURE> Failures();
  // A request named the window after it had gone.
  bool Gone(unsigned long window);
  void Clear();

 private:
  _XDisplay* m_display;
};

}  // namespace testing_support
