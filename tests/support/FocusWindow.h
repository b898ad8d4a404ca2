#pragma once
// A small window of another client on the display, as a person's other program on the desktop:
// it takes the keyboard focus when a test says so, as a click on it gives it, and can hand the
// focus to any window, as a window manager gives it to a window that it has just mapped. Kept
// apart from the program's headers, whose names collide with Xlib's.
#include <memory>

struct _XDisplay;

namespace testing_support {

class cXErrorTrap;

class cFocusWindow {
 public:
  // Opens the display that DISPLAY names and maps the window there; with no client holding the
  // redirection, it is mapped at once.
  cFocusWindow();
  ~cFocusWindow();
  cFocusWindow(const cFocusWindow&) = delete;
  cFocusWindow& operator=(const cFocusWindow&) = delete;
  // The window is open and mapped.
  bool IsOpen() const { return m_window != 0; }
  unsigned long Window() const { return m_window; }

  // False when the window that is to have the focus is gone or not viewable.
  bool TakeFocus() { return GiveFocus(m_window); }
  bool GiveFocus(unsigned long window);

 private:
  _XDisplay* m_display;
  std::unique_ptr<cXErrorTrap> m_pTrap;
  unsigned long m_window = 0;
};

}  // namespace testing_support
