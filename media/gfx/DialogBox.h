#pragma once
// Message boxes over the full-screen graphics window.
#include "platform/WinTypes.h"

// Shows the box on the graphics window; the pressed button.
int DDMesBox(const char* text, const char* caption, UINT type);
