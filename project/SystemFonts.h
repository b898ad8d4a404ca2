#pragma once
// The three system fonts (small, medium, large), their descriptors, and the digit strip drawn
// with each.
#include "media/Font.h"
#include "media/gfx/SurfaceData.h"

constexpr int kSystemFontCount = 3;

extern FONTDESC fdSystem[kSystemFontCount];
extern Font ftSystem[kSystemFontCount];
extern DDSURFACEPARAM bdDigit[kSystemFontCount];
extern DDSURFACEDATA sdDigit[kSystemFontCount];
