/*
 * Shows a message box in an X window on a display connection of its own and returns the id of the
 * button that answered. RunMessageBoxWindow opens the connection and picks a text scale from the
 * desktop's Xft.dpi. It then hands both to cMessageBoxWindow. Open lays the box out, places it
 * over the owner or the monitor, sets the window manager properties and maps the window; Run then
 * loops until an answer is set. Handle and OnKey change only the focus, hot and pressed state and
 * the dirty flag, and Paint renders the whole picture again from that state.
 */
#include "platform/MessageBoxWindow.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBoxPicture.h"
#include "platform/QuietXConnection.h"
#include "platform/TermSignals.h"
#include "platform/TextCodec.h"

namespace {

// How long the box waits for the X server before it looks for a termination signal again.
constexpr int kSignalCheckMs = 50;

// Closes the display when RunMessageBoxWindow returns, after the box declared later in that
// function has been destroyed and has freed its window and GC on it.
struct CONNECTION {
  Display* display = nullptr;
  ~CONNECTION() {
    if (display) XCloseDisplay(display);
  }
};

// only_if_exists is False, so a name the server does not know yet is created rather than yielding
// None.
Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Whether a window manager runs on the screen: it owns the screen's WM_Sn selection.
bool WindowManagerRunning(Display* display) {
  // Screen 0 gives WM_S0.
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, AtomOf(display, selection.c_str())) != None;
}

// The desktop's scale: Xft.dpi in whole multiples of 96, at least 1.
int ScaleOf(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 1;
  const std::string text = resources;
  const std::string key = "Xft.dpi:";
  for (std::size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + 1)) {
    // Only a key at the start of a line counts, so a resource whose name merely ends in Xft.dpi:
    // is skipped.
    if (pos != 0 && text[pos - 1] != '\n') continue;
    // atof skips the spaces after the colon and stops at the first character that cannot belong to
    // the number; text with no number reads as 0, which the clamp turns into 1.
    const double dpi = std::atof(text.c_str() + pos + key.size());
    // Rounds to the nearest multiple of 96: 144 dpi gives (144 + 48) / 96 = 2, 120 dpi gives 168 /
    // 96 = 1, and anything beyond 4 times is held at 4.
    return std::clamp(static_cast<int>((dpi + 48) / 96), 1, 4);
  }
  return 1;
}

// The primary monitor (else the first, else the whole screen), in root coordinates.
RECT MonitorOf(Display* display) {
  const int screen = DefaultScreen(display);
  RECT area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int eventBase = 0, errorBase = 0, count = 0;
  // Without RandR the whole screen is used.
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return area;
  // True asks for active monitors only.
  XRRMonitorInfo* monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
  if (!monitors) return area;
  int chosen = 0;
  // When several monitors claim to be primary the last one wins; with none, monitor 0 is used.
  for (int i = 0; i < count; ++i)
    if (monitors[i].primary) chosen = i;
  // A zero count leaves the whole screen as the area.
  if (count > 0) {
    const XRRMonitorInfo& m = monitors[chosen];
    area = RECT{m.x, m.y, m.x + m.width, m.y + m.height};
  }
  XRRFreeMonitors(monitors);
  return area;
}

// The owner's client area in root coordinates; false when it is not a window on the screen.
bool OwnerArea(Display* display, Window owner, RECT& area) {
  XWindowAttributes attributes{};
  // An owner that is not viewable counts as no owner, so the box centres on the monitor instead.
  if (!owner || !XGetWindowAttributes(display, owner, &attributes) || attributes.map_state != IsViewable) return false;
  int x = 0, y = 0;
  Window child = 0;
  // Translating the owner's origin to the root gives its place even inside a window manager's
  // frame.
  if (!XTranslateCoordinates(display, owner, attributes.root, 0, 0, &x, &y, &child)) return false;
  area = RECT{x, y, x + attributes.width, y + attributes.height};
  return true;
}

// A pixel of the visual from 0x00RRGGBB.
class cPixelFormat {
 public:
  // Open accepts only TrueColor visuals, where these masks describe where each channel sits in a
  // pixel.
  explicit cPixelFormat(const Visual* visual)
      : m_red(visual->red_mask), m_green(visual->green_mask), m_blue(visual->blue_mask) {}
  unsigned long Pixel(std::uint32_t rgb) const {
    return Channel(rgb >> 16 & 0xFF, m_red) | Channel(rgb >> 8 & 0xFF, m_green) | Channel(rgb & 0xFF, m_blue);
  }

 private:
  // Scales an 8-bit value to the mask's width with rounding and shifts it into place: for mask
  // 0xF800, shift is 11 and max 31, so 128 gives (128 * 31 + 127) / 255 = 16, then 16 << 11; with
  // an 8-bit mask the value comes through unchanged.
  static unsigned long Channel(unsigned long value, unsigned long mask) {
    // A zero mask has no bits to hold the channel.
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long max = mask >> shift;
    return ((value * max + 127) / 255) << shift;
  }
  unsigned long m_red, m_green, m_blue;
};

// One box on one display: built with the text to show, opened once with Open, then driven by Run
// until it has an answer; not copyable since it owns the window and GC.
class cMessageBoxWindow {
 public:
  cMessageBoxWindow(Display* display, const BOXSETTING& setting, cBoxText& text, std::string_view sjisText,
                    std::string_view sjisCaption, UINT type)
      : m_display(display),
        m_setting(setting),
        m_text(text),
        m_strText(sjisText),
        m_strCaption(sjisCaption),
        m_vButtons(MessageBoxButtons(type)),
        m_nEscape(MessageBoxEscapeAnswer(type)),
        m_nCloseAnswer(MessageBoxCloseAnswer(type)) {
    // The focus starts on the default button that the type selects.
    m_state.nFocus = MessageBoxDefaultButton(type);
  }
  ~cMessageBoxWindow() {
    if (m_gc) XFreeGC(m_display, m_gc);
    if (m_window) XDestroyWindow(m_display, m_window);
    // Flushed so the window goes away at once.
    XFlush(m_display);
  }
  cMessageBoxWindow(const cMessageBoxWindow&) = delete;
  cMessageBoxWindow& operator=(const cMessageBoxWindow&) = delete;

  bool Open();
  int Run();

 private:
  void SetProperties(Window owner, int x, int y);
  void SetIcon(Window owner);
  void Handle(XEvent& e);
  void OnKey(const XKeyEvent& e, bool down);
  void MoveFocus(int step);
  // Run stops once m_nAnswer is non-zero; every caller checks that the index is not negative
  // first.
  void Answer(int index) { m_nAnswer = m_vButtons[static_cast<std::size_t>(index)].nId; }
  void Paint();

  Display* m_display;
  const BOXSETTING& m_setting;
  cBoxText& m_text;
  std::string m_strText;
  std::string m_strCaption;
  std::vector<BOXBUTTON> m_vButtons;
  int m_nEscape;
  int m_nCloseAnswer;
  BOXLAYOUT m_layout;
  BOXSTATE m_state;
  Window m_window = 0;
  GC m_gc = nullptr;
  Atom m_protocols = 0, m_deleteWindow = 0, m_ping = 0;
  // Keycodes that were down when the box opened; their presses are ignored, and their first
  // release is swallowed and clears the bit.
  std::bitset<256> m_heldAtStart;
  int m_nMouseDown = -1;  // the button the mouse was pressed on
  int m_nSpaceDown = -1;  // the button Space was pressed on
  // Starts true so the first pass of Run paints the box.
  bool m_bDirty = true;
  // 0 while unanswered; Run returns it once it is non-zero.
  int m_nAnswer = 0;
};

bool cMessageBoxWindow::Open() {
  const Window owner = m_setting.ownerWindow;
  const int screen = DefaultScreen(m_display);
  Visual* visual = DefaultVisual(m_display, screen);
  // Pixels are built straight from the channel masks, so any other visual class shows no box and
  // RunMessageBoxWindow returns 0.
  if (visual->c_class != TrueColor) return false;
  RECT area{};
  const bool owned = OwnerArea(m_display, owner, area);
  const RECT monitor = MonitorOf(m_display);
  if (!owned) area = monitor;
  // The layout may use at most nine tenths of the monitor's height and its full width; the scale
  // passed is the cell height relative to kBoxTextCell.
  m_layout = LayOutMessageBox(m_text, m_strText, m_strCaption, m_vButtons, m_text.CellHeight() / kBoxTextCell,
                              (monitor.bottom - monitor.top) * 9 / 10, monitor.right - monitor.left);
  // Centred on the owner or the monitor, and on the monitor as a whole.
  const int x = std::clamp((area.left + area.right - m_layout.nWidth) / 2, static_cast<int>(monitor.left),
                           std::max(static_cast<int>(monitor.left), static_cast<int>(monitor.right) - m_layout.nWidth));
  // For an owner spanning 100..900 and a box 400 wide, x is (100 + 900 - 400) / 2 = 300; a box
  // larger than the monitor is pinned to its left or top edge by the max.
  const int y =
      std::clamp((area.top + area.bottom - m_layout.nHeight) / 2, static_cast<int>(monitor.top),
                 std::max(static_cast<int>(monitor.top), static_cast<int>(monitor.bottom) - m_layout.nHeight));

  XSetWindowAttributes attributes{};
  // The background is the body colour so exposed areas look right before Paint runs.
  attributes.background_pixel = cPixelFormat(visual).Pixel(kBoxBodyColour);
  // StructureNotifyMask brings MapNotify, used to take the focus when no window manager runs;
  // pointer motion and leave events drive the hot and pressed looks.
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | LeaveWindowMask | StructureNotifyMask;
  m_window = XCreateWindow(m_display, RootWindow(m_display, screen), x, y, static_cast<unsigned>(m_layout.nWidth),
                           static_cast<unsigned>(m_layout.nHeight), 0, CopyFromParent, InputOutput, visual,
                           CWBackPixel | CWEventMask, &attributes);
  if (!m_window) return false;
  m_gc = XCreateGC(m_display, m_window, 0, nullptr);
  // Without a viewable owner the box is neither grouped with, transient for nor modal over any
  // window.
  SetProperties(owned ? owner : 0, x, y);

  // Keys held now (the one that opened the box, a key held in the game) count once let go.
  Bool detectable = False;
  // With detectable auto-repeat a held key sends repeated presses with no releases in between, so
  // the release seen for a held key is the real one.
  XkbSetDetectableAutoRepeat(m_display, True, &detectable);
  char keys[32] = {};
  XQueryKeymap(m_display, keys);
  // Keycode code sits in byte code / 8 at bit code % 8 of the keymap.
  for (int code = 0; code < 256; ++code)
    if (keys[code / 8] >> (code % 8) & 1) m_heldAtStart.set(static_cast<std::size_t>(code));

  // Raised so the box appears above the owner even without a window manager.
  XMapRaised(m_display, m_window);
  XFlush(m_display);
  return true;
}

// Called by Open before XMapRaised, so every property is in place when the window manager first
// sees the window.
void cMessageBoxWindow::SetProperties(Window owner, int x, int y) {
  // Where the box's centre goes; of a fixed size.
  XSizeHints* size = XAllocSizeHints();
  size->flags = PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
  size->x = x;
  size->y = y;
  // Minimum, maximum and size all equal the layout, so the box cannot be resized.
  size->min_width = size->max_width = size->width = m_layout.nWidth;
  size->min_height = size->max_height = size->height = m_layout.nHeight;
  size->win_gravity = CenterGravity;
  XWMHints* hints = XAllocWMHints();
  hints->flags = InputHint | StateHint;
  hints->input = True;
  hints->initial_state = NormalState;
  // The owner as window group lets the desktop treat the box as one of the owner's windows.
  if (owner) {
    hints->flags |= WindowGroupHint;
    hints->window_group = owner;
  }
  // The desktop groups the box with the owner's windows.
  XClassHint ownerClass{};
  // XGetClassHint fills ownerClass with strings that are freed with XFree once the properties are
  // set.
  const bool hasClass = owner && XGetClassHint(m_display, owner, &ownerClass);
  char defaultInstance[] = "varnoke", defaultClass[] = "Varnoke";
  XClassHint* cls = XAllocClassHint();
  // Each name falls back on its own when the owner lacks it.
  cls->res_name = hasClass && ownerClass.res_name ? ownerClass.res_name : defaultInstance;
  cls->res_class = hasClass && ownerClass.res_class ? ownerClass.res_class : defaultClass;
  // WM_NAME and WM_ICON_NAME in the encoding that the desktop reads (compound text), converted
  // from UTF-8 whatever the locale.
  const std::string caption = SjisToUtf8(m_strCaption);
  Xutf8SetWMProperties(m_display, m_window, caption.c_str(), caption.c_str(), nullptr, 0, size, hints, cls);
  XFree(size);
  XFree(hints);
  XFree(cls);
  if (ownerClass.res_name) XFree(ownerClass.res_name);
  if (ownerClass.res_class) XFree(ownerClass.res_class);

  // _NET_WM_NAME and _NET_WM_ICON_NAME carry the caption as UTF8_STRING, the type EWMH gives them.
  const Atom utf8 = AtomOf(m_display, "UTF8_STRING");
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(m_display, m_window, AtomOf(m_display, name), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
  const Atom dialog = AtomOf(m_display, "_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(m_display, m_window, AtomOf(m_display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dialog), 1);
  // Xlib takes format 32 property data as an array of long, whatever the size of long.
  const long pid = ::getpid();
  XChangeProperty(m_display, m_window, AtomOf(m_display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  // Moved and, where the box has an escape answer, closed; never sized, maximised or minimised.
  constexpr long kFunctions = 1, kDecorations = 2, kMove = 4, kClose = 32, kBorder = 2, kTitle = 8, kMenu = 16;
  // The fields are flags, functions, decorations, input mode and status; a box without an escape
  // answer gets no close function.
  const long motif[5] = {kFunctions | kDecorations, kMove | (m_nEscape ? kClose : 0), kBorder | kTitle | kMenu, 0, 0};
  const Atom motifAtom = AtomOf(m_display, "_MOTIF_WM_HINTS");
  XChangeProperty(m_display, m_window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  m_protocols = AtomOf(m_display, "WM_PROTOCOLS");
  m_deleteWindow = AtomOf(m_display, "WM_DELETE_WINDOW");
  m_ping = AtomOf(m_display, "_NET_WM_PING");
  // WM_DELETE_WINDOW makes the close box send a message instead of killing the connection;
  // _NET_WM_PING lets the window manager check that the box still responds.
  Atom protocols[2] = {m_deleteWindow, m_ping};
  XSetWMProtocols(m_display, m_window, protocols, 2);
  SetIcon(owner);

  // Transient for the owner and modal, so the window manager keeps the box above the owner.
  if (owner) {
    XSetTransientForHint(m_display, m_window, owner);
    const Atom modal = AtomOf(m_display, "_NET_WM_STATE_MODAL");
    XChangeProperty(m_display, m_window, AtomOf(m_display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&modal), 1);
  }
}

// The program's icon stands for the box in the title bar and the task list, else the owner's.
void cMessageBoxWindow::SetIcon(Window owner) {
  const Atom iconAtom = AtomOf(m_display, "_NET_WM_ICON");
  // An icon given in the setting wins over the owner's.
  if (!m_setting.icon.empty()) {
    // Width, height and the pixels, each a CARDINAL, which Xlib takes as a long.
    std::vector<long> cardinals{m_setting.nIconWidth, m_setting.nIconHeight};
    cardinals.insert(cardinals.end(), m_setting.icon.begin(), m_setting.icon.end());
    XChangeProperty(m_display, m_window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cardinals.data()), static_cast<int>(cardinals.size()));
    return;
  }
  if (!owner) return;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* icon = nullptr;
  // Reads up to 1 << 22 longs of the owner's icon, all sizes it offers, and copies them across
  // unchanged; data that is not 32-bit CARDINAL is ignored.
  if (XGetWindowProperty(m_display, owner, iconAtom, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count, &after,
                         &icon) == Success &&
      icon && format == 32 && count > 0)
    XChangeProperty(m_display, m_window, iconAtom, XA_CARDINAL, 32, PropModeReplace, icon, static_cast<int>(count));
  // Freed whichever branch was taken above.
  if (icon) XFree(icon);
}

int cMessageBoxWindow::Run() {
  const int fd = ConnectionNumber(m_display);
  while (!m_nAnswer) {
    // Checked before each wait, so a signal is seen within about kSignalCheckMs; the close answer
    // is returned without consuming the signal.
    if (TermSignalReceived()) return m_nCloseAnswer;
    // Drains every queued event before painting, so a burst of motion or expose events leads to a
    // single Paint.
    while (!m_nAnswer && XPending(m_display)) {
      XEvent e;
      XNextEvent(m_display, &e);
      Handle(e);
    }
    // An answer ends the loop before any further painting; the window is destroyed with the box.
    if (m_nAnswer) break;
    if (m_bDirty) Paint();
    XFlush(m_display);
    // The thread's own windows, which the box may have uncovered as it moved, paint meanwhile.
    const int neighbours = m_setting.pNeighbours ? m_setting.pNeighbours->Tend() : -1;
    // Events already read into Xlib's queue would not wake poll on the socket, so they are handled
    // first.
    if (XPending(m_display)) continue;
    // Waits for the X socket, the neighbours' descriptor or the time-out, whichever comes first.
    pollfd wait[2] = {{fd, POLLIN, 0}, {neighbours, POLLIN, 0}};
    ::poll(wait, neighbours >= 0 ? 2 : 1, kSignalCheckMs);
  }
  return m_nAnswer;
}

void cMessageBoxWindow::Handle(XEvent& e) {
  switch (e.type) {
    case Expose:
      // Only the last Expose of a series marks the box, since Paint redraws it whole.
      if (e.xexpose.count == 0) m_bDirty = true;
      break;
    case MapNotify:
      // Without a window manager nobody else gives the box the keyboard.
      if (!WindowManagerRunning(m_display)) XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
      break;
    case KeyPress:
    case KeyRelease: OnKey(e.xkey, e.type == KeyPress); break;
    case ButtonPress:
      if (e.xbutton.button == Button1) {
        // A negative result means no button; a press on a button focuses and presses it, and a
        // press elsewhere just repaints.
        m_nMouseDown = MessageBoxButtonAt(m_layout, e.xbutton.x, e.xbutton.y);
        if (m_nMouseDown >= 0) m_state.nFocus = m_state.nPressed = m_nMouseDown;
        m_bDirty = true;
      }
      break;
    case ButtonRelease:
      if (e.xbutton.button == Button1 && m_nMouseDown >= 0) {
        // Only a release over the same button answers; released elsewhere, the press is dropped.
        if (MessageBoxButtonAt(m_layout, e.xbutton.x, e.xbutton.y) == m_nMouseDown) Answer(m_nMouseDown);
        m_nMouseDown = m_state.nPressed = -1;
        m_bDirty = true;
      }
      break;
    case MotionNotify: {
      const int at = MessageBoxButtonAt(m_layout, e.xmotion.x, e.xmotion.y);
      // While the mouse is held, its button looks pressed only when the pointer is over it;
      // otherwise nPressed is kept, which preserves a press made with Space.
      const int pressed = m_nMouseDown >= 0 ? (at == m_nMouseDown ? at : -1) : m_state.nPressed;
      if (at != m_state.nHot || pressed != m_state.nPressed) m_bDirty = true;
      m_state.nHot = at;
      m_state.nPressed = pressed;
      break;
    }
    case LeaveNotify:
      m_state.nHot = -1;
      // A held mouse press shows as released while the pointer is outside; MotionNotify shows it
      // again on re-entry.
      if (m_nMouseDown >= 0) m_state.nPressed = -1;
      m_bDirty = true;
      break;
    // Keeps XLookupKeysym in OnKey in step with a changed keyboard map.
    case MappingNotify: XRefreshKeyboardMapping(&e.xmapping); break;
    case ClientMessage:
      if (e.xclient.message_type != m_protocols) break;
      // The close box answers like Esc and does nothing when the box has no escape answer.
      if (static_cast<Atom>(e.xclient.data.l[0]) == m_deleteWindow && m_nEscape) m_nAnswer = m_nEscape;
      // The ping goes back to the root window with its window field set to root, which tells the
      // window manager that the box responds.
      if (static_cast<Atom>(e.xclient.data.l[0]) == m_ping) {
        const Window root = RootWindow(m_display, DefaultScreen(m_display));
        e.xclient.window = root;
        XSendEvent(m_display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
      }
      break;
    default: break;
  }
}

void cMessageBoxWindow::OnKey(const XKeyEvent& e, bool down) {
  // Core X keycodes fit in 8 bits, matching the 256 bits of m_heldAtStart.
  const std::size_t code = e.keycode & 0xFF;
  if (!down) {
    // The first release of a key held at opening is swallowed and frees that key for later
    // presses.
    const bool held = m_heldAtStart.test(code);
    m_heldAtStart.reset(code);
    if (held) return;
  } else if (m_heldAtStart.test(code)) {
    return;
  }
  XKeyEvent copy = e;
  // Index 0 is the keysym without modifiers, so Shift+Tab is seen as Tab with ShiftMask set.
  const KeySym key = XLookupKeysym(&copy, 0);
  if (!down) {
    // Space answers on release, and only if the focus is still on the button it was pressed on.
    if (key == XK_space && m_nSpaceDown >= 0) {
      if (m_nSpaceDown == m_state.nFocus) Answer(m_nSpaceDown);
      m_nSpaceDown = m_state.nPressed = -1;
      m_bDirty = true;
    }
    return;
  }
  switch (key) {
    case XK_Return:
    case XK_KP_Enter:
      if (m_state.nFocus >= 0) Answer(m_state.nFocus);
      break;
    case XK_Escape:
      if (m_nEscape) m_nAnswer = m_nEscape;
      break;
    case XK_space:
      // Space is ignored while the mouse holds a press, so the two never press at once.
      if (m_state.nFocus >= 0 && m_nMouseDown < 0) {
        m_nSpaceDown = m_state.nPressed = m_state.nFocus;
        m_bDirty = true;
      }
      break;
    case XK_Tab: MoveFocus(e.state & ShiftMask ? -1 : 1); break;
    case XK_ISO_Left_Tab:
    case XK_Left:
    case XK_Up:
    case XK_KP_Left:
    case XK_KP_Up: MoveFocus(-1); break;
    case XK_Right:
    case XK_Down:
    case XK_KP_Right:
    case XK_KP_Down: MoveFocus(1); break;
    default: break;
  }
}

void cMessageBoxWindow::MoveFocus(int step) {
  // The focus stays put while Space or the mouse holds a button pressed.
  if (m_nSpaceDown >= 0 || m_nMouseDown >= 0) return;
  const int count = static_cast<int>(m_vButtons.size());
  // Wraps both ways and treats no focus as button 0: with 3 buttons, focus 0 and step -1 give ((0
  // - 1) % 3 + 3) % 3 = 2; count must not be zero.
  m_state.nFocus = ((std::max(m_state.nFocus, 0) + step) % count + count) % count;
  m_bDirty = true;
}

void cMessageBoxWindow::Paint() {
  m_bDirty = false;
  // picture holds nWidth * nHeight pixels as 0x00RRGGBB, row after row, drawn from the current
  // m_state.
  const std::vector<std::uint32_t> picture = PaintMessageBox(m_text, m_layout, m_vButtons, m_state);
  const int screen = DefaultScreen(m_display);
  Visual* visual = DefaultVisual(m_display, screen);
  // No data pointer is given here; the buffer below is sized from bytes_per_line, which
  // XCreateImage works out with 32-bit row padding.
  XImage* image = XCreateImage(m_display, visual, static_cast<unsigned>(DefaultDepth(m_display, screen)), ZPixmap, 0,
                               nullptr, static_cast<unsigned>(m_layout.nWidth), static_cast<unsigned>(m_layout.nHeight),
                               32, 0);
  if (!image) return;
  std::vector<char> data(static_cast<std::size_t>(image->bytes_per_line) * m_layout.nHeight);
  image->data = data.data();
  const cPixelFormat format(visual);
  for (int y = 0; y < m_layout.nHeight; ++y)
    for (int x = 0; x < m_layout.nWidth; ++x)
      XPutPixel(image, x, y, format.Pixel(picture[static_cast<std::size_t>(y) * m_layout.nWidth + x]));
  XPutImage(m_display, m_window, m_gc, image, 0, 0, 0, 0, static_cast<unsigned>(m_layout.nWidth),
            static_cast<unsigned>(m_layout.nHeight));
  // The buffer belongs to the vector; clearing data keeps XDestroyImage from freeing it.
  image->data = nullptr;
  XDestroyImage(image);
}

}  // namespace

int RunMessageBoxWindow(const BOXSETTING& setting, std::string_view sjisText, std::string_view sjisCaption, UINT type) {
  CONNECTION connection;
  connection.display = OpenQuietXConnection();
  // 0 means no answer; returned when no display opens.
  if (!connection.display) return 0;
  // The cell size grows with the desktop scale, so at 192 dpi the cells are twice kBoxTextCell.
  auto text = cBoxText::Open(kBoxTextCell * ScaleOf(connection.display));
  if (!text) return 0;
  cMessageBoxWindow box(connection.display, setting, *text, sjisText, sjisCaption, type);
  if (!box.Open()) return 0;
  return box.Run();
}
