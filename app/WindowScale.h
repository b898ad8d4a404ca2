#pragma once
// Sizing the main window by whole multiples of the 640 x 480 screen.
#include <cstdint>

// The largest multiple that the work area holds: the smaller of its right edge / 640 and its
// bottom edge / 480 (0 when it is smaller than the screen).
std::int16_t GetMaxScale();
// The multiple that the client area holds now.
std::int16_t GetCurrentScale();
// A client area of n x 640 by n x 480, centred horizontally on the old one, kept inside the
// work area.
void SetScale(int n);
// The largest multiple, then the window centred on the desktop.
void FitMaxScale();
