#pragma once
// A message box in an X window on a connection of its own, drawn with the program's own text
// (platform/MessageBoxPicture.h): it can be shown from any thread and leaves the screen window's
// events alone. Over an owner window it is a modal dialog transient for it and centred on it;
// without one it is a small window centred on the primary monitor.
//
// Enter presses the focused button (at first the default one), Esc and the close box give the
// escape answer where the box has one, the arrow keys and Tab (Shift+Tab) move the focus and
// Space presses the focused button; a key already held when the box opens counts only once it
// was let go. The mouse presses the button that it is pressed and let go on. Once a termination
// signal came (platform/TermSignals.h) the box closes with its close answer and leaves the
// signal to be taken.
#include <string_view>

#include "platform/WinTypes.h"

// The id of the button that answered; 0 when no X display or no face could be opened.
// ownerWindow: the owner's X window, 0 for none.
int RunMessageBoxWindow(unsigned long ownerWindow, std::string_view sjisText, std::string_view sjisCaption, UINT type);
