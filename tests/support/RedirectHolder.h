#pragma once
// A client of the X display that holds the root window's substructure redirection, as a window
// manager does, and maps nothing by itself: each map request of a top-level window comes to it
// and goes no further, as with a window manager that drops what it is asked, until the test has it
// map the window, as a window manager that maps late does. Kept apart from the program's headers,
// whose names collide with Xlib's.
#include <vector>

struct _XDisplay;

namespace testing_support {

class cRedirectHolder {
 public:
  // Takes the redirection on the display that DISPLAY names.
  cRedirectHolder();
  ~cRedirectHolder();
  cRedirectHolder(const cRedirectHolder&) = delete;
  cRedirectHolder& operator=(const cRedirectHolder&) = delete;
  bool IsOpen() const { return m_display != nullptr; }

  // The windows that asked to be mapped so far, oldest first.
  const std::vector<unsigned long>& MapRequests();
  // Maps the window as it asked, without a frame.
  void Map(unsigned long window);
  // Lets go of the redirection and of the display.
  void Leave();

 private:
  _XDisplay* m_display;
  std::vector<unsigned long> m_vRequests;
};

}  // namespace testing_support
