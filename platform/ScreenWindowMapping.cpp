/*
 * Reads and changes an X11 window's mapping and its _NET_WM_STATE with plain Xlib calls, for
 * windows that SDL created. X11WindowOf gives the connection and window that every other function
 * here takes. The map and maximise requests return without waiting for the window manager. Any
 * change they cause reaches SDL later, through the events it reads.
 */
#include "platform/ScreenWindowMapping.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace {

// Reads up to 1024 items of the window's _NET_WM_STATE. It returns an empty list when the property
// is missing, is not of 32-bit items, or cannot be read, so callers see "no state" rather than a
// failure.
std::vector<Atom> NetWmState(Display* display, Window xw) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> state;
  if (XGetWindowProperty(display, xw, XInternAtom(display, "_NET_WM_STATE", False), 0, 1024, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands each 32-bit item over as a long.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    state.assign(atoms, atoms + count);
  }
  // Xlib allocates the returned data even when the format is not the expected one, so it is freed
  // on every path.
  if (data) XFree(data);
  return state;
}

// The order of the atoms does not matter. An empty state, or one holding only one of the two
// atoms, gives false.
bool HoldsBoth(const std::vector<Atom>& state, Atom first, Atom second) {
  bool hasFirst = false, hasSecond = false;
  for (const Atom atom : state) {
    hasFirst = hasFirst || atom == first;
    hasSecond = hasSecond || atom == second;
  }
  return hasFirst && hasSecond;
}

// A window manager runs on the screen: it owns the screen's WM_Sn selection.
bool ManagerOwnsScreen(Display* display) {
  // The selection is named after the default screen's number: on screen 0 this is "WM_S0".
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

}  // namespace

bool X11WindowOf(SDL_Window* window, Display*& display, Window& xw) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xw = info.info.x11.window;
  return true;
}

void MapX11Window(Display* display, Window xw) {
  XMapRaised(display, xw);
  // XSync makes the server handle the map before the window's state is read back below.
  XSync(display, False);
  XWindowAttributes attributes{};
  // Only a window that is already viewable, on a screen with no manager, takes the focus itself.
  // Under a manager, the manager decides the focus.
  if (XGetWindowAttributes(display, xw, &attributes) && attributes.map_state == IsViewable &&
      !ManagerOwnsScreen(display))
    XSetInputFocus(display, xw, RevertToNone, CurrentTime);
  XFlush(display);
}

bool IsX11WindowMapped(Display* display, Window xw) {
  XWindowAttributes attributes{};
  // IsUnviewable (mapped, but under an unmapped parent) counts as mapped too.
  return XGetWindowAttributes(display, xw, &attributes) && attributes.map_state != IsUnmapped;
}

void WithdrawX11Window(Display* display, Window xw) {
  XWithdrawWindow(display, xw, DefaultScreen(display));
  XFlush(display);
}

bool IsX11WindowMaximised(Display* display, Window xw) {
  return HoldsBoth(NetWmState(display, xw), XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                   XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
}

void DropX11Maximised(Display* display, Window xw) {
  const Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  std::vector<Atom> state = NetWmState(display, xw);
  // Every other state the manager set is kept.
  std::erase_if(state, [&](Atom atom) { return atom == vert || atom == horz; });
  // Items of 32 bits, which Xlib takes as longs.
  const std::vector<long> items(state.begin(), state.end());
  // PropModeReplace writes the whole list back, so a state that held only the two maximised atoms
  // becomes an empty property.
  XChangeProperty(display, xw, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
  XFlush(display);
}

void AskX11Maximised(Display* display, Window xw, bool bMaximised) {
  constexpr long kRemove = 0, kAdd = 1, kFromApplication = 1;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xw;
  e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  // The _NET_WM_STATE message carries the action in l[0], the two properties in l[1] and l[2], and
  // the source in l[3]. A source of 1 marks a normal application.
  e.xclient.data.l[0] = bMaximised ? kAdd : kRemove;
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  e.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  e.xclient.data.l[3] = kFromApplication;
  // Sent to the root with the substructure masks, because that is where the window manager listens
  // for such requests.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(display);
}

void RereadX11State(Display* display, Window xw) {
  XEvent e{};
  e.xproperty.type = PropertyNotify;
  e.xproperty.display = display;
  e.xproperty.window = xw;
  e.xproperty.atom = XInternAtom(display, "_NET_WM_STATE", False);
  e.xproperty.time = CurrentTime;
  e.xproperty.state = PropertyNewValue;
  // The event is put back on this connection's own queue and never goes to the server. SDL then
  // handles it like a state change reported by the window manager.
  XPutBackEvent(display, &e);
}
