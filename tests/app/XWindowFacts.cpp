/*
 * Reads, through Xlib, what the X server holds for the X window behind an SDL window (geometry,
 * class hint, WM_NAME and its encoding, icon, size and Motif hints, EWMH state, allowed actions
 * and frame extents) into one XWINDOWFACTS. ReadXWindowFacts reads on SDL's own connection.
 * cXWatch opens a second connection that listens on the root and on each watched window. Its
 * WaitFor drains events, runs the pump, tests a condition and sleeps in poll until a deadline, and
 * the other cXWatch methods wait through it. An error trap on each connection lets a read tell a
 * window that has gone from one that merely lacks a property.
 */
#include "XWindowFacts.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <utility>

#include "support/XErrorTrap.h"

using testing_support::cWaitDeadline;
using testing_support::cXErrorTrap;

namespace {

// A property of 32-bit items.
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Asks for up to 1 << 20 items in 32-bit units and keeps them only when the property exists with
  // format 32; Xlib returns such items as longs, hence the cast. A missing property, another
  // format or a failed call gives an empty list.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type, &actualType,
                         &format, &count, &after, &data) == Success &&
      format == 32 && data)
    items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  // Freed whether or not its items were kept.
  if (data) XFree(data);
  return items;
}

std::vector<std::string> AtomNames(Display* display, Window window, const char* name) {
  std::vector<std::string> names;
  // Each item is an atom; one the server cannot name is skipped.
  for (long atom : Property(display, window, name, XA_ATOM)) {
    char* text = XGetAtomName(display, static_cast<Atom>(atom));
    if (text) names.emplace_back(text);
    if (text) XFree(text);
  }
  return names;
}

// WM_NAME as a reader of the property finds it, whatever its encoding.
void ReadName(Display* display, Window window, XWINDOWFACTS& facts) {
  XTextProperty name{};
  if (!XGetWMName(display, window, &name)) return;
  // The name of the encoding atom, such as STRING or COMPOUND_TEXT, which the title test checks.
  if (char* type = name.encoding ? XGetAtomName(display, name.encoding) : nullptr) {
    facts.nameType = type;
    XFree(type);
  }
  char** list = nullptr;
  int count = 0;
  // Converts the text to UTF-8 whatever its encoding; only the first string is kept, and on
  // failure the name stays empty.
  if (Xutf8TextPropertyToTextList(display, &name, &list, &count) == Success && count > 0) facts.name = list[0];
  if (list) XFreeStringList(list);
  if (name.value) XFree(name.value);
}

XWINDOWFACTS ReadFacts(Display* display, cXErrorTrap& trap, Window window) {
  // Cleared first so that only errors from the requests below count against the window.
  trap.Clear();
  XWINDOWFACTS facts;
  facts.window = window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes)) {
    facts.viewable = attributes.map_state == IsViewable;
    facts.width = attributes.width;
    facts.height = attributes.height;
    Window child = 0;
    // Translating the origin to the root gives the client area's place on the screen, without any
    // frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &facts.client.x, &facts.client.y,
                          &child);
    facts.client.width = attributes.width;
    facts.client.height = attributes.height;
  }
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    facts.instance = hint.res_name ? hint.res_name : "";
    facts.cls = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  ReadName(display, window, facts);
  for (long item : Property(display, window, "_NET_WM_ICON", XA_CARDINAL))
    facts.icon.push_back(static_cast<std::uint32_t>(item));
  XSizeHints sizes{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &sizes, &supplied)) {
    // Fixed only when both limits are given and are equal in each direction.
    facts.fixedSize = (sizes.flags & PMinSize) && (sizes.flags & PMaxSize) && sizes.min_width == sizes.max_width &&
                      sizes.min_height == sizes.max_height;
    if (sizes.flags & PMinSize) facts.minSize = XAREA{0, 0, sizes.min_width, sizes.min_height};
    if (sizes.flags & PMaxSize) facts.maxSize = XAREA{0, 0, sizes.max_width, sizes.max_height};
  }
  facts.motif = Property(display, window, "_MOTIF_WM_HINTS", AnyPropertyType);
  facts.states = AtomNames(display, window, "_NET_WM_STATE");
  facts.actions = AtomNames(display, window, "_NET_WM_ALLOWED_ACTIONS");
  facts.frame = Property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // If any request failed because the window went, the partial reads are dropped and only the
  // window and the gone flag are returned.
  if (!trap.Gone(window)) return facts;
  XWINDOWFACTS gone;
  gone.window = window;
  gone.gone = true;
  return gone;
}

bool SdlX11(std::uint32_t sdlWindowId, Display*& display, Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // An id of 0 is not looked up; an unknown id, failed info or a driver other than X11 all give
  // false and leave the outputs unset.
  SDL_Window* sdlWindow = sdlWindowId ? SDL_GetWindowFromID(sdlWindowId) : nullptr;
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  window = info.info.x11.window;
  return true;
}

}  // namespace

bool XWINDOWFACTS::Has(const std::vector<std::string>& list, const std::string& atom) const {
  return std::find(list.begin(), list.end(), atom) != list.end();
}

bool XWINDOWFACTS::Maximised() const {
  return Has(states, "_NET_WM_STATE_MAXIMIZED_VERT") && Has(states, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// frame holds the left, right, top and bottom extents once all four are set; a client at x 10 with
// a left extent of 4 gives 6. Without them the client position stands.
int XWINDOWFACTS::OuterLeft() const { return client.x - (frame.size() == 4 ? static_cast<int>(frame[0]) : 0); }

int XWINDOWFACTS::OuterTop() const { return client.y - (frame.size() == 4 ? static_cast<int>(frame[2]) : 0); }

// True only when the client plus its four frame extents cover the area exactly; with no extents
// known it is false.
bool XWINDOWFACTS::Fills(const XAREA& area) const {
  if (frame.size() != 4) return false;
  return OuterLeft() == area.x && OuterTop() == area.y && client.width + frame[0] + frame[1] == area.width &&
         client.height + frame[2] + frame[3] == area.height;
}

XWINDOWFACTS ReadXWindowFacts(std::uint32_t sdlWindowId) {
  Display* display = nullptr;
  Window window = 0;
  // A window not on X11 gives facts whose window is 0.
  if (!SdlX11(sdlWindowId, display, window)) return XWINDOWFACTS{};
  // On SDL's connection, whose requests the server has taken by now.
  cXErrorTrap trap(display);
  return ReadFacts(display, trap, window);
}

unsigned long XWindowOf(std::uint32_t sdlWindowId) {
  Display* display = nullptr;
  Window window = 0;
  return SdlX11(sdlWindowId, display, window) ? window : 0;
}

cXWatch::cXWatch(std::uint32_t sdlWindowId, std::function<void()> pump) : m_fnPump(std::move(pump)) {
  // A connection of its own, so the events it selects land in its queue and not in SDL's.
  Display* display = XOpenDisplay(nullptr);
  m_pDisplay = display;
  if (!display) return;
  m_pTrap = std::make_unique<cXErrorTrap>(display);
  // Property and child changes on the root, such as a new client list or work area, wake WaitFor.
  XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask | SubstructureNotifyMask);
  Window window = 0;
  Display* sdlDisplay = nullptr;
  if (SdlX11(sdlWindowId, sdlDisplay, window)) {
    // SDL's display is kept only with a pump, and then WaitFor also wakes on input to SDL's
    // connection.
    if (m_fnPump) m_pSdlDisplay = sdlDisplay;
    Watch(window);
  }
  // Synced so the selections are in force before the test makes its first change.
  XSync(display, False);
}

cXWatch::~cXWatch() {
  // The trap belongs to this connection, so it goes before the connection closes.
  m_pTrap.reset();
  if (m_pDisplay) XCloseDisplay(static_cast<Display*>(m_pDisplay));
}

void cXWatch::Watch(unsigned long window) {
  auto* display = static_cast<Display*>(m_pDisplay);
  // Synced before recording, so changes made after Watch returns raise events.
  XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
  XSync(display, False);
  m_watched.insert(window);
}

XWINDOWFACTS cXWatch::Facts(unsigned long window) {
  return ReadFacts(static_cast<Display*>(m_pDisplay), *m_pTrap, window);
}

XWINDOWFACTS cXWatch::ClientFacts(const std::string& cls) {
  auto* display = static_cast<Display*>(m_pDisplay);
  const std::vector<long> clients = Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
  // The list is in the order the windows were first mapped.
  for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
    const auto window = static_cast<unsigned long>(*it);
    // Walked from the end, so the latest mapped window of this class wins; each one is watched so
    // WaitFor wakes on its changes, and a window that went meanwhile is passed over.
    if (!m_watched.count(window)) Watch(window);
    const XWINDOWFACTS facts = Facts(window);
    if (!facts.gone && facts.cls == cls) return facts;
  }
  // No match, or no client list, gives facts whose window is 0.
  return XWINDOWFACTS{};
}

bool cXWatch::Gone(unsigned long window) {
  m_pTrap->Clear();
  XWindowAttributes attributes{};
  // Any request on the window serves; if the window has gone, the request fails into the trap.
  XGetWindowAttributes(static_cast<Display*>(m_pDisplay), window, &attributes);
  return m_pTrap->Gone(window);
}

XAREA cXWatch::WorkArea() {
  auto* display = static_cast<Display*>(m_pDisplay);
  const std::vector<long> area = Property(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4) return XAREA{};
  return XAREA{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
               static_cast<int>(area[3])};
}

bool cXWatch::WindowManagerRuns() {
  auto* display = static_cast<Display*>(m_pDisplay);
  const std::vector<long> check =
      Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  // Needs both a check window and a work area wider than zero.
  return !check.empty() && WorkArea().width > 0;
}

void cXWatch::ChangeState(unsigned long window, bool bAdd, const char* first, const char* second) {
  auto* display = static_cast<Display*>(m_pDisplay);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  // 1 adds the states and 0 removes them; a second atom of 0 means only the first one changes.
  e.xclient.data.l[0] = bAdd ? 1 : 0;
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(display, first, False));
  e.xclient.data.l[2] = second ? static_cast<long>(XInternAtom(display, second, False)) : 0;
  e.xclient.data.l[3] = 2;  // a pager or a tool such as wmctrl asks
  // Sent to the root with these masks, as EWMH asks, so that the window manager receives it.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(display);
}

::testing::AssertionResult cXWatch::WaitFor(std::string_view what, const std::function<bool()>& holds, int nTimeoutMs) {
  auto* display = static_cast<Display*>(m_pDisplay);
  auto* sdlDisplay = static_cast<Display*>(m_pSdlDisplay);
  const cWaitDeadline deadline(nTimeoutMs);
  while (true) {
    // What came so far has been seen: the condition reads the server's state itself.
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      // A pong is the ping sent back to the root; only the highest stamp seen is kept, so answers
      // arriving in any order still satisfy Ping.
      if (e.type == ClientMessage && e.xclient.window == DefaultRootWindow(display) &&
          e.xclient.message_type == XInternAtom(display, "WM_PROTOCOLS", False) &&
          e.xclient.data.l[0] == static_cast<long>(XInternAtom(display, "_NET_WM_PING", False)))
        m_nPongs = std::max(m_nPongs, e.xclient.data.l[1]);
    }
    if (m_fnPump) m_fnPump();
    // Tested after draining and pumping, so the latest changes are already in.
    if (holds()) return ::testing::AssertionSuccess();
    if (deadline.Passed()) return deadline.GaveUp(what);
    // Events the condition's requests have already read need no waiting.
    if (XEventsQueued(display, QueuedAlready) > 0 || (sdlDisplay && XEventsQueued(sdlDisplay, QueuedAlready) > 0))
      continue;
    // poll ignores a descriptor of -1, and only one descriptor is passed when there is no SDL
    // display.
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {sdlDisplay ? ConnectionNumber(sdlDisplay) : -1, POLLIN, 0}};
    ::poll(fds, sdlDisplay ? 2 : 1, deadline.LeftMs());
  }
}

::testing::AssertionResult cXWatch::RoundTrip(unsigned long window) {
  // Adding and then removing a state waits for two answers from the window manager, so by the end
  // it has handled every request sent before.
  constexpr const char* kAbove = "_NET_WM_STATE_ABOVE";
  ChangeState(window, true, kAbove);
  XWINDOWFACTS facts;
  const auto above = [&] {
    facts = Facts(window);
    return facts.Has(facts.states, kAbove);
  };
  ::testing::AssertionResult added =
      WaitFor("the window manager to add the window's state above", [&] { return above() || facts.gone; });
  // Checked before the result, since a window that went also ends the first wait.
  if (facts.gone) return ::testing::AssertionFailure() << "the window went";
  if (!added) return added;
  ChangeState(window, false, kAbove);
  ::testing::AssertionResult removed =
      WaitFor("the window manager to take the window's state above away", [&] { return !above(); });
  if (facts.gone) return ::testing::AssertionFailure() << "the window went";
  return removed;
}

::testing::AssertionResult cXWatch::Ping(unsigned long window) {
  auto* display = static_cast<Display*>(m_pDisplay);
  // Shared by every watch, so each ping carries a stamp above any pong already seen.
  static long stamp = 0;
  const long mine = ++stamp;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "_NET_WM_PING", False));
  e.xclient.data.l[1] = mine;
  e.xclient.data.l[2] = static_cast<long>(window);
  // With no event mask the event goes to the client that made the window.
  XSendEvent(display, window, False, NoEventMask, &e);
  XFlush(display);
  ::testing::AssertionResult answered =
      WaitFor("the program to answer the ping", [&] { return m_nPongs >= mine || Gone(window); });
  // A wait that ended with no pong for this stamp means the window went.
  if (answered && m_nPongs < mine) return ::testing::AssertionFailure() << "the window went";
  return answered;
}
