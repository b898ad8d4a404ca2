#pragma once
// A window manager that deals with what reached it only when the test says so, as a busy one does
// late, and in the order that it came. It holds the root window's substructure redirection; it maps
// a window that asks to be mapped, without a frame, in the _NET_WM_STATE that the window carries by
// then, and sets its WM_STATE to normal; it lets go of a window withdrawn from it (ICCCM's
// synthetic UnmapNotify) as openbox does, unmapping it and taking away its _NET_WM_STATE and then
// its WM_STATE; and it maximises and restores a window that it has when the window's client asks
// (the _NET_WM_STATE message). Kept apart from the program's headers, whose names collide with
// Xlib's.
#include <set>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

namespace testing_support {

class cLateManager {
 public:
  // Takes the screen of the display that DISPLAY names.
  cLateManager();
  ~cLateManager();
  cLateManager(const cLateManager&) = delete;
  cLateManager& operator=(const cLateManager&) = delete;
  bool IsOpen() const { return m_display != nullptr; }

  // Deals with all that reached it so far.
  void CatchUp();
  // Deals with what reached it up to the oldest request of a window to be mapped, and with that;
  // false when there is none.
  bool MapNext();
  // How many times it mapped the window.
  int Mappings(unsigned long window) const;
  // The window's _NET_WM_STATE as it is now.
  std::vector<std::string> State(unsigned long window);

 private:
  // Deals with the oldest of what reached it; false when there is none.
  bool TakeOne();
  void Deal(const _XEvent& e);
  void ChangeState(const _XEvent& message);

  _XDisplay* m_display;
  std::set<unsigned long> m_managed;
  std::vector<unsigned long> m_vMapped;
};

}  // namespace testing_support
