#pragma once
// What the X server knows of a screen window, read with Xlib, and a watcher that waits for what
// the window manager does to a window. A window that goes while it is read is read as gone
// (support/XErrorTrap.h). Kept apart from the program's headers, whose names collide with Xlib's
// macros and types.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/Wait.h"

namespace testing_support {
class cXErrorTrap;
}

// A rectangle on the root window.
struct XAREA {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const XAREA&) const = default;
};

struct XWINDOWFACTS {
  unsigned long window = 0;  // 0: not an X11 window
  bool gone = false;         // the window had gone: nothing else was read
  bool viewable = false;  // mapped, with every window above it
  int width = 0;
  int height = 0;
  XAREA client;          // the window's area on the root window
  std::string instance;  // WM_CLASS
  std::string cls;
  std::string name;                 // WM_NAME decoded to UTF-8
  std::string nameType;             // WM_NAME's type (STRING, COMPOUND_TEXT ...)
  std::vector<std::uint32_t> icon;  // _NET_WM_ICON: width, height, pixels
  bool fixedSize = false;           // WM_NORMAL_HINTS hold it at one size
  XAREA minSize;                    // WM_NORMAL_HINTS' least and largest sizes (0: none)
  XAREA maxSize;
  std::vector<long> motif;          // _MOTIF_WM_HINTS
  std::vector<std::string> states;  // _NET_WM_STATE
  std::vector<std::string> actions;  // _NET_WM_ALLOWED_ACTIONS
  std::vector<long> frame;           // _NET_FRAME_EXTENTS: left, right, top, bottom
  bool Has(const std::vector<std::string>& list, const std::string& atom) const;
  bool Maximised() const;
  // The window and the frame the window manager draws around it cover that area exactly.
  bool Fills(const XAREA& area) const;
  // The top-left of the frame around the window.
  int OuterLeft() const;
  int OuterTop() const;
};

// The facts of the SDL window with that id.
XWINDOWFACTS ReadXWindowFacts(std::uint32_t sdlWindowId);
// The X window of the SDL window with that id (0 when it has none).
unsigned long XWindowOf(std::uint32_t sdlWindowId);

// A connection of its own to the X server of $DISPLAY that sees the root window and the windows
// it watches, for what a window manager does.
class cXWatch {
 public:
  // With an SDL window id, the watcher watches that window too and also wakes for the events
  // that reach SDL's connection, which pump takes before each look at the condition.
  cXWatch(std::uint32_t sdlWindowId = 0, std::function<void()> pump = {});
  ~cXWatch();
  cXWatch(const cXWatch&) = delete;
  cXWatch& operator=(const cXWatch&) = delete;
  bool IsOpen() const { return m_pDisplay != nullptr; }

  void Watch(unsigned long window);
  XWINDOWFACTS Facts(unsigned long window);
  // The facts of the newest window in the window manager's list (_NET_CLIENT_LIST) of that
  // WM_CLASS class, found anew for each call: a program may make its window anew, and the window
  // found before then is gone. The watcher watches the window from then on. Empty (window 0)
  // when there is none.
  XWINDOWFACTS ClientFacts(const std::string& cls);
  // Desktop 0's work area as the window manager gives it (_NET_WORKAREA); empty without one.
  XAREA WorkArea();
  // A window manager runs: it has shown its check window and its work area.
  bool WindowManagerRuns();
  // Asks the window manager to add or remove one or two states (_NET_WM_STATE_...) of a window,
  // as wmctrl -b does.
  void ChangeState(unsigned long window, bool bAdd, const char* first, const char* second = nullptr);
  // Asks whether the condition holds now and each time an event reaches either connection, until
  // it holds or the deadline has passed (as WaitUntil does, whose WHAT names the wait).
  ::testing::AssertionResult WaitFor(std::string_view what, const std::function<bool()>& holds,
                                     int nTimeoutMs = 60000);
  // Returns once the window manager has dealt with everything sent to it before: it toggles a
  // harmless state of the window and waits to see both changes. A failure when the window goes.
  ::testing::AssertionResult RoundTrip(unsigned long window);
  // Returns once the program that owns the window has read everything that reached it before:
  // it answers the window manager's ping (_NET_WM_PING) only after the events ahead of it. A
  // failure when the window goes.
  ::testing::AssertionResult Ping(unsigned long window);

 private:
  bool Gone(unsigned long window);

  void* m_pDisplay = nullptr;  // Display*
  std::unique_ptr<testing_support::cXErrorTrap> m_pTrap;
  std::set<unsigned long> m_watched;
  void* m_pSdlDisplay = nullptr;
  std::function<void()> m_fnPump;
  long m_nPongs = 0;  // the pings answered
};
