/*
 * Drives the X display over one Xlib connection opened from DISPLAY, with an error trap installed
 * for the connection's whole life. Requests on windows that have vanished then record BadWindow,
 * BadDrawable or BadMatch instead of ending the process. Windows are found by a depth-first walk
 * of the tree from the root, matched on _NET_WM_NAME and a viewable map state. The waits build on
 * WaitUntil and cWaitDeadline. Input is faked through XTEST or sent as synthetic events, and most
 * calls end with XSync so that the server has handled them before the test goes on. The trap is
 * destroyed before the display is closed.
 */
#include "support/XTestDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#undef min
#undef max

#include <algorithm>
#include <bit>
#include <functional>

#include "support/XErrorTrap.h"

namespace testing_support {

namespace {

// Every window below the root, depth first.
void Walk(Display* display, Window window, const std::function<bool(Window)>& visit, bool& found) {
  // Once any visit has matched, every remaining sibling and subtree is skipped.
  if (found) return;
  if (visit(window)) {
    found = true;
    return;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window that went between being listed and being queried fails here, the trap keeps the
  // error, and its subtree is left out.
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count && !found; ++i) Walk(display, children[i], visit, found);
  if (children) XFree(children);
}

}  // namespace

cXTestDriver::cXTestDriver() : m_display(XOpenDisplay(nullptr)) {
  // Without a display there is no trap either; every method but IsOpen uses m_display and m_pTrap
  // unchecked, so callers check IsOpen first.
  if (m_display) m_pTrap = std::make_unique<cXErrorTrap>(m_display);
}

cXTestDriver::~cXTestDriver() {
  // The trap goes first: its destructor syncs and restores the error converters on the display,
  // which must still be open.
  m_pTrap.reset();
  if (m_display) XCloseDisplay(m_display);
}

unsigned long cXTestDriver::FindWindow(const std::string& utf8Title) {
  // Windows that go during the walk fail its requests and are no match.
  m_pTrap->Clear();
  Window match = 0;
  bool found = false;
  Walk(
      m_display, DefaultRootWindow(m_display),
      [&](Window w) {
        XWindowAttributes attributes{};
        // The title is compared first, so attributes are fetched only for windows whose title
        // matches; a window that has gone yields an empty title or failed attributes, and so no
        // match.
        if (TextProperty(w, "_NET_WM_NAME") != utf8Title || !XGetWindowAttributes(m_display, w, &attributes) ||
            attributes.map_state != IsViewable)
          return false;
        match = w;
        return true;
      },
      found);
  return match;
}

::testing::AssertionResult cXTestDriver::WaitForWindow(std::string_view what, const std::string& utf8Title,
                                                       const std::function<bool(unsigned long)>& holds,
                                                       int nTimeoutMs, unsigned long& window) {
  ::testing::AssertionResult found = WaitUntil(
      std::string(what) + " (the window \"" + utf8Title + "\")",
      [&] { return (window = FindWindow(utf8Title)) != 0 && holds(window); }, nTimeoutMs);
  // Otherwise window would keep the last window found whose condition failed.
  if (!found) window = 0;
  return found;
}

bool cXTestDriver::HasFocus(unsigned long window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(m_display, &focus, &revert);
  // revert is not looked at; window 0 matches when the focus is None.
  return focus == window;
}

bool cXTestDriver::WindowManagerRunning() {
  // A running window manager owns the WM_S0 manager selection; only screen 0 is checked.
  return XGetSelectionOwner(m_display, XInternAtom(m_display, "WM_S0", False)) != None;
}

::testing::AssertionResult cXTestDriver::WaitForWindowManager(int nTimeoutMs) {
  // One deadline spans both phases, so the whole wait stays within nTimeoutMs: if the selection
  // takes 45 s of 60, framing gets 15 s.
  const cWaitDeadline deadline(nTimeoutMs);
  ::testing::AssertionResult running =
      WaitUntil("a window manager to run", [&] { return WindowManagerRunning(); }, deadline.LeftMs());
  if (!running) return running;
  const Window root = DefaultRootWindow(m_display);
  // The probe is created unmapped.
  const Window probe = XCreateSimpleWindow(m_display, root, 0, 0, 16, 16, 0, 0, 0);
  const auto managed = [&] {
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, probe, &rootOut, &parent, &children, &count)) return false;
    if (children) XFree(children);
    // A reparenting manager puts the probe inside a frame, so its parent stops being the root; a
    // manager that does not reparent never passes this.
    return parent != root;
  };
  // A request that it dropped is made again every 2 s.
  constexpr const char* kFramed = "the window manager to frame a new window";
  bool taken = false;
  do {
    // Unmapping and mapping again sends a new map request each round, so a manager that dropped
    // the last one sees another; in the first round the unmap does nothing.
    XUnmapWindow(m_display, probe);
    XMapWindow(m_display, probe);
    XSync(m_display, False);
    // Each round waits 2 s or what is left, whichever is less: with 5 s left the rounds take 2, 2
    // and 1 s.
    taken = static_cast<bool>(WaitUntil(kFramed, managed, std::min(deadline.LeftMs(), 2000)));
  } while (!taken && !deadline.Passed());
  // The probe is destroyed whether or not it was taken, and the sync makes sure the server has
  // done so before the result returns.
  XDestroyWindow(m_display, probe);
  XSync(m_display, False);
  // The failure reports the whole wait's time, not that of the last 2 s round.
  return taken ? ::testing::AssertionSuccess() : deadline.GaveUp(kFramed);
}

bool cXTestDriver::Geometry(unsigned long window, int& x, int& y, int& width, int& height) {
  XWindowAttributes attributes{};
  Window child = 0;
  // Translating the window's origin to the root gives the client area's position even inside a
  // frame, where attributes.x and y are relative to the frame.
  if (!XGetWindowAttributes(m_display, window, &attributes) ||
      !XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child))
    return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

XPICTURE cXTestDriver::Capture(unsigned long window) {
  XPICTURE picture;
  XWindowAttributes attributes{};
  // XGetImage fails with BadMatch on a window that is not viewable, so that case returns an empty
  // picture before the request; a window gone in between leaves image null.
  if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable) return picture;
  XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return picture;
  const auto channel = [](unsigned long p, unsigned long mask) -> std::uint32_t {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    // Scales a masked channel to 0..255. With a 5-bit red mask 0xF800 the shift is 11 and the
    // maximum 31, so 31 gives 255 and 16 gives 131; an 8-bit mask leaves the value as it is, and a
    // zero mask gives 0 without dividing.
    return static_cast<std::uint32_t>(((p & mask) >> shift) * 255 / (mask >> shift));
  };
  picture.width = attributes.width;
  picture.height = attributes.height;
  // Multiplying as size_t keeps a large width times height from overflowing int.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  return picture;
}

std::string cXTestDriver::TextProperty(unsigned long window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  // Reads up to 1<<16 32-bit units (256 KiB) of any type, so UTF8_STRING and STRING both come back
  // as raw bytes; a property that is not 8-bit gives an empty string.
  if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 1 << 16, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data && format == 8)
    text.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return text;
}

std::string cXTestDriver::WmName(unsigned long window) {
  XTextProperty property{};
  std::string text;
  if (!XGetWMName(m_display, window, &property)) return text;
  char** list = nullptr;
  int count = 0;
  // Only a conversion that returns Success with at least one string fills the text, and only the
  // first string is kept; otherwise the text stays empty.
  if (Xutf8TextPropertyToTextList(m_display, &property, &list, &count) == Success && count > 0) text = list[0];
  if (list) XFreeStringList(list);
  if (property.value) XFree(property.value);
  return text;
}

std::vector<std::string> cXTestDriver::AtomListProperty(unsigned long window, const char* name) {
  std::vector<std::string> names;
  for (const unsigned long atom : ListProperty(window, name, XA_ATOM)) {
    char* atomName = XGetAtomName(m_display, atom);
    // An atom without a name is skipped, so the list can be shorter than the property.
    if (atomName) names.emplace_back(atomName);
    if (atomName) XFree(atomName);
  }
  return names;
}

unsigned long cXTestDriver::TransientFor(unsigned long window) {
  Window owner = 0;
  // 0 when the window has no WM_TRANSIENT_FOR hint.
  return XGetTransientForHint(m_display, window, &owner) ? owner : 0;
}

void cXTestDriver::Key(const char* keysym, bool bShift) {
  // Shift goes down before the key and up after it, so the server sees a shifted press.
  const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
  if (bShift) XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
  XTestFakeKeyEvent(m_display, code, True, CurrentTime);
  XTestFakeKeyEvent(m_display, code, False, CurrentTime);
  if (bShift) XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
  XSync(m_display, False);
}

void cXTestDriver::KeyDown(const char* keysym) {
  // The key stays held until KeyUp, which lets RepeatKey send presses in between.
  XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), True, CurrentTime);
  XSync(m_display, False);
}

void cXTestDriver::KeyUp(const char* keysym) {
  XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, XStringToKeysym(keysym)), False, CurrentTime);
  XSync(m_display, False);
}

bool cXTestDriver::RepeatKey(unsigned long window, const char* keysym) {
  XEvent e{};
  e.xkey.type = KeyPress;
  e.xkey.window = window;
  e.xkey.root = DefaultRootWindow(m_display);
  e.xkey.time = CurrentTime;
  e.xkey.same_screen = True;
  e.xkey.keycode = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
  m_pTrap->Clear();
  // The event is sent to the window rather than through the keyboard focus, and it propagates to
  // ancestors when the window does not select KeyPress; Gone syncs, so a BadWindow from this send
  // has arrived by then.
  XSendEvent(m_display, window, True, KeyPressMask, &e);
  return !m_pTrap->Gone(window);
}

void cXTestDriver::MoveTo(int rootX, int rootY) {
  XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
  XSync(m_display, False);
}

void cXTestDriver::Button(bool bDown) {
  // Only button 1 is pressed or released.
  XTestFakeButtonEvent(m_display, 1, bDown ? True : False, CurrentTime);
  XSync(m_display, False);
}

bool cXTestDriver::AskToClose(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  m_pTrap->Clear();
  // With no event mask the message goes to the client that created the window.
  XSendEvent(m_display, window, False, NoEventMask, &e);
  return !m_pTrap->Gone(window);
}

void cXTestDriver::MoveFrame(unsigned long window, int rootX, int rootY) {
  // The low byte is the gravity (NorthWest, so x and y name the frame's top-left), bits 8 and 9
  // say that only x and y are given, and bits 12 and 13 mark a pager as the source; together they
  // are 8961. The size stays as it is.
  constexpr long kNorthWest = 1, kX = 1 << 8, kY = 1 << 9, kFromPager = 2 << 12;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(m_display, "_NET_MOVERESIZE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = kNorthWest | kX | kY | kFromPager;
  e.xclient.data.l[1] = rootX;
  e.xclient.data.l[2] = rootY;
  // Sent to the root with the substructure masks, so that the manager, which redirects the root's
  // substructure, receives it.
  XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(m_display, False);
}

std::vector<std::uint32_t> cXTestDriver::CardinalListProperty(unsigned long window, const char* name) {
  const std::vector<unsigned long> cardinals = ListProperty(window, name, XA_CARDINAL);
  // Each long is narrowed to its low 32 bits.
  return std::vector<std::uint32_t>(cardinals.begin(), cardinals.end());
}

std::vector<unsigned long> cXTestDriver::ListProperty(unsigned long window, const char* name, unsigned long type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // Xlib hands each 32-bit item over as a long.
  if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, 1 << 22, False, type, &actual,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    // Each item takes the width of a long (8 bytes on 64-bit builds), not 4 bytes, so it is read
    // as unsigned long.
    items.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return items;
}

}  // namespace testing_support
