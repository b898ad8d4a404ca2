/*
 * Takes the root window's substructure redirection on a connection of its own and only records the
 * windows of map requests. Map maps one when told, and Leave closes the connection, which gives
 * the redirection up.
 */
#include "support/RedirectHolder.h"

#include <X11/Xlib.h>

namespace testing_support {

cRedirectHolder::cRedirectHolder() : m_display(XOpenDisplay(nullptr)) {
  if (!m_display) return;
  XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
  XSync(m_display, False);
}

cRedirectHolder::~cRedirectHolder() { Leave(); }

const std::vector<unsigned long>& cRedirectHolder::MapRequests() {
  // Only events already read or waiting are taken, and any that is not a map request is dropped.
  while (m_display && XPending(m_display)) {
    XEvent e;
    XNextEvent(m_display, &e);
    if (e.type == MapRequest) m_vRequests.push_back(e.xmaprequest.window);
  }
  return m_vRequests;
}

void cRedirectHolder::Map(unsigned long window) {
  if (!m_display) return;
  XMapWindow(m_display, window);
  XSync(m_display, False);
}

void cRedirectHolder::Leave() {
  if (m_display) XCloseDisplay(m_display);
  m_display = nullptr;
}

}  // namespace testing_support
