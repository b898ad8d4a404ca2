/*
 * Opens a connection of its own, maps a 64x64 window on the default screen and keeps it only if
 * the server then reports it viewable. Focus requests go through the error trap, cleared just
 * before, so an error recorded for that request makes GiveFocus return false.
 */
#include "support/FocusWindow.h"

#include <X11/Xlib.h>

#include "support/XErrorTrap.h"

namespace testing_support {

cFocusWindow::cFocusWindow() : m_display(XOpenDisplay(nullptr)) {
  if (!m_display) return;
  m_pTrap = std::make_unique<cXErrorTrap>(m_display);
  const int screen = DefaultScreen(m_display);
  const ::Window window =
      XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 0, 0, 64, 64, 0, 0, WhitePixel(m_display, screen));
  XMapWindow(m_display, window);
  XSync(m_display, False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable) m_window = window;
}

cFocusWindow::~cFocusWindow() {
  m_pTrap.reset();
  if (m_display) XCloseDisplay(m_display);
}

bool cFocusWindow::GiveFocus(unsigned long window) {
  if (!m_display) return false;
  m_pTrap->Clear();
  XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
  return m_pTrap->Failures().empty();
}

}  // namespace testing_support
