#pragma once
// Message boxes and dialogs over the full-screen graphics window.
#include "platform/WinTypes.h"

// Full screen: on lets a dialog show over the display and shows the mouse cursor, off hides the
// cursor again. Windowed: nothing. 1.
int DDSetDialogMode(BOOL bOn);
// The box on the graphics window inside dialog mode; the pressed button.
int DDMesBox(const char* text, const char* caption, UINT type);
