#pragma once
// Message boxes. Texts are Shift-JIS. On an X display a box is a window of its own, drawn with
// the program's faces (platform/MessageBoxWindow.h), modal over the owner's screen window when it
// has one, with the icon of the program's windows; the screen windows of the thread that shows
// it keep their pictures while it is open. Without a display (SDL's dummy video driver) or when
// VARNOKE_MSGBOX is set, no box is shown: the caption and text go to standard error in UTF-8 and
// the answer is taken from VARNOKE_MSGBOX (yes, no, ok, cancel), else the first button. A box
// that no person answers (no window could be shown; the program is closing on a termination
// signal) also leaves its caption and text on standard error.
#include "platform/WinTypes.h"

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// The answer that VARNOKE_MSGBOX gives a box of this type (the closest button it has); 0 when
// it is not set and a person answers.
int ScriptedBoxAnswer(UINT type);
