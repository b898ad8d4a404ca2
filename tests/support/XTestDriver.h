#pragma once
// A client of the X display that acts as a person at it: finds a window by its title, reads what
// it shows and what it tells the window manager, types keys and clicks through the XTEST
// extension. A request on a window that has gone fails and says so (XErrorTrap.h). Kept apart
// from the program's headers, whose names collide with Xlib's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/Wait.h"

struct _XDisplay;

namespace testing_support {

class cXErrorTrap;

struct XPICTURE {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB rows
};

class cXTestDriver {
 public:
  // Opens the display that DISPLAY names.
  cXTestDriver();
  ~cXTestDriver();
  cXTestDriver(const cXTestDriver&) = delete;
  cXTestDriver& operator=(const cXTestDriver&) = delete;
  bool IsOpen() const { return m_display != nullptr; }

  // The viewable client window whose _NET_WM_NAME is the UTF-8 title; 0 when there is none.
  unsigned long FindWindow(const std::string& utf8Title);
  // Waits until the window of that title is there and the condition holds for it, finding the
  // window anew for each look (the one found before may have gone, and another taken its title);
  // window is that window, 0 when the time is up first. WHAT names the wait in its failure, as
  // WaitUntil's does.
  ::testing::AssertionResult WaitForWindow(std::string_view what, const std::string& utf8Title,
                                           const std::function<bool(unsigned long)>& holds, int nTimeoutMs,
                                           unsigned long& window);
  bool HasFocus(unsigned long window);
  bool WindowManagerRunning();
  // Waits until a reparenting window manager takes new windows: one that has just started owns
  // its selection a while before it does, and drops what it was asked meanwhile.
  ::testing::AssertionResult WaitForWindowManager(int nTimeoutMs);
  // The client area's top-left in root coordinates and its size; false when the window is gone.
  bool Geometry(unsigned long window, int& x, int& y, int& width, int& height);
  // What the window shows; empty when it cannot be read.
  XPICTURE Capture(unsigned long window);

  // A property of 8-bit items as bytes, and WM_NAME decoded to UTF-8.
  std::string TextProperty(unsigned long window, const char* name);
  std::string WmName(unsigned long window);
  std::vector<std::string> AtomListProperty(unsigned long window, const char* name);
  unsigned long TransientFor(unsigned long window);

  // A key pressed and let go, by its keysym name ("Return", "Tab"), with Shift held if asked.
  void Key(const char* keysym, bool bShift = false);
  void KeyDown(const char* keysym);
  void KeyUp(const char* keysym);
  // One more press of a held key, as its repeat reaches the window; false when it has gone.
  bool RepeatKey(unsigned long window, const char* keysym);
  void MoveTo(int rootX, int rootY);
  void Button(bool bDown);
  // The close box: WM_DELETE_WINDOW, as the window manager sends it; false when the window has
  // gone.
  bool AskToClose(unsigned long window);

  // Asks the window manager to move the window so that the top-left of its frame lies there, as
  // a pager or xdotool does (_NET_MOVERESIZE_WINDOW).
  void MoveFrame(unsigned long window, int rootX, int rootY);
  // A property of CARDINALs (such as _NET_WM_ICON and _NET_FRAME_EXTENTS); empty when the window
  // has none.
  std::vector<std::uint32_t> CardinalListProperty(unsigned long window, const char* name);

 private:
  // A property of 32-bit items of that type; empty when the window has none.
  std::vector<unsigned long> ListProperty(unsigned long window, const char* name, unsigned long type);

  _XDisplay* m_display = nullptr;
  std::unique_ptr<cXErrorTrap> m_pTrap;
};

}  // namespace testing_support
