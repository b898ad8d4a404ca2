/*
 * Holds the root window's substructure redirection on a connection of its own, and handles what
 * the server queued there only when asked. TakeOne syncs, takes the oldest event and hands it to
 * Deal, which maps a window, lets it go, or changes its _NET_WM_STATE. m_managed holds the windows
 * it mapped and has not yet let go of. m_vMapped lists every mapping in order, so MapNext can see
 * one more and Mappings can count repeats.
 */
#include "support/LateManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace testing_support {

namespace {

// Reads up to 1024 items of an ATOM property of format 32. A missing property, another format or a
// failed request gives an empty list, and any returned buffer is freed in every case.
std::vector<Atom> Atoms(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32) {
    // Xlib hands each 32-bit item over as a long.
    const auto* items = reinterpret_cast<const Atom*>(data);
    atoms.assign(items, items + count);
  }
  if (data) XFree(data);
  return atoms;
}

}  // namespace

cLateManager::cLateManager() : m_display(XOpenDisplay(nullptr)) {
  if (!m_display) return;
  // The sync makes the selection reach the server before the constructor returns, so map requests
  // from then on come here.
  XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask);
  XSync(m_display, False);
}

cLateManager::~cLateManager() {
  if (m_display) XCloseDisplay(m_display);
}

void cLateManager::CatchUp() {
  while (TakeOne()) {
  }
}

bool cLateManager::MapNext() {
  const std::size_t mapped = m_vMapped.size();
  // Events queued before the next map request are dealt with on the way. When the queue runs out
  // first it returns false, and what it handled stays handled.
  while (m_vMapped.size() == mapped)
    if (!TakeOne()) return false;
  return true;
}

bool cLateManager::TakeOne() {
  if (!m_display) return false;
  // All that the server sent before its answer to this has arrived.
  XSync(m_display, False);
  if (!XPending(m_display)) return false;
  XEvent e;
  XNextEvent(m_display, &e);
  Deal(e);
  // Pushes the requests that Deal made to the server, so the test sees their effect on return.
  XSync(m_display, False);
  return true;
}

void cLateManager::Deal(const XEvent& e) {
  const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
  const Atom netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
  if (e.type == MapRequest) {
    const Window window = e.xmaprequest.window;
    XMapWindow(m_display, window);
    // WM_STATE's two 32-bit items are the state, then the icon window (none).
    const long state[2] = {NormalState, None};
    XChangeProperty(m_display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    m_managed.insert(window);
    m_vMapped.push_back(window);
  } else if (e.type == UnmapNotify && e.xunmap.send_event && m_managed.erase(e.xunmap.window)) {
    XUnmapWindow(m_display, e.xunmap.window);
    XDeleteProperty(m_display, e.xunmap.window, netWmState);
    XDeleteProperty(m_display, e.xunmap.window, wmState);
  } else if (e.type == ClientMessage && e.xclient.message_type == netWmState && m_managed.count(e.xclient.window)) {
    ChangeState(e);
  }
}

void cLateManager::ChangeState(const XEvent& message) {
  constexpr long kRemove = 0, kAdd = 1;
  const Window window = message.xclient.window;
  const Atom netWmState = XInternAtom(m_display, "_NET_WM_STATE", False);
  std::vector<Atom> state = Atoms(m_display, window, netWmState);
  for (const long item : {message.xclient.data.l[1], message.xclient.data.l[2]}) {
    const auto atom = static_cast<Atom>(item);
    if (!atom) continue;
    const bool had = std::find(state.begin(), state.end(), atom) != state.end();
    const long action = message.xclient.data.l[0];
    // Any action other than 0 or 1 toggles the atom. With action 2, an atom present gives wanted
    // false and is removed, and an absent one is added.
    const bool wanted = action == kAdd || (action != kRemove && !had);
    // Erasing first keeps each atom once and puts an added one last.
    std::erase(state, atom);
    if (wanted) state.push_back(atom);
  }
  // Items of 32 bits, which Xlib takes as longs.
  const std::vector<long> items(state.begin(), state.end());
  XChangeProperty(m_display, window, netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

int cLateManager::Mappings(unsigned long window) const {
  // A window withdrawn and mapped again appears twice in m_vMapped and counts 2.
  return static_cast<int>(std::count(m_vMapped.begin(), m_vMapped.end(), window));
}

std::vector<std::string> cLateManager::State(unsigned long window) {
  std::vector<std::string> names;
  if (!m_display) return names;
  // Reads the property as the server holds it now, without first dealing with pending events.
  for (const Atom atom : Atoms(m_display, window, XInternAtom(m_display, "_NET_WM_STATE", False))) {
    if (char* name = XGetAtomName(m_display, atom)) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

}  // namespace testing_support
