#pragma once
// A message box in an X window on a connection of its own, drawn with the program's own text
// (platform/MessageBoxPicture.h): it can be shown from any thread. Over an owner window it is a
// modal dialog transient for it and centred on it; without one it is a small window centred on
// the primary monitor. It carries the program's icon. While it is open it holds its thread, whose
// own windows it keeps painted through the thread's cBoxNeighbours.
//
// Enter presses the focused button (at first the default one), Esc and the close box give the
// escape answer where the box has one, the arrow keys and Tab (Shift+Tab) move the focus and
// Space presses the focused button; a key already held when the box opens counts only once it
// was let go. The mouse presses the button that it is pressed and let go on. Once a termination
// signal came (platform/TermSignals.h) the box closes with its close answer and leaves the
// signal to be taken.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

// The windows of the thread that shows a box, which nothing else tends while the box holds the
// thread.
class cBoxNeighbours {
 public:
  virtual ~cBoxNeighbours() = default;
  // Deals with what has come for them; returns the file descriptor that more arrives on, -1 for
  // none.
  virtual int Tend() = 0;
};

// What a box knows of the program that shows it.
struct BOXSETTING {
  unsigned long ownerWindow = 0;   // the owner's X window, 0 for none
  std::vector<std::uint32_t> icon;  // the program's icon, 0xAARRGGBB rows; empty: the owner's
  int nIconWidth = 0;
  int nIconHeight = 0;
  cBoxNeighbours* pNeighbours = nullptr;  // null: the thread has no windows of its own
};

// The id of the button that answered; 0 when no X display or no face could be opened.
int RunMessageBoxWindow(const BOXSETTING& setting, std::string_view sjisText, std::string_view sjisCaption, UINT type);
