#pragma once
// The three system fonts (small, medium, large), their descriptors, and the digit strip drawn
// with each.
#include <cstdint>

#include "media/Font.h"
#include "media/gfx/SurfaceData.h"

constexpr int kSystemFontCount = 3;
constexpr int kMediumFont = 1;
constexpr int kLargeFont = 2;

extern FONTDESC fdSystem[kSystemFontCount];
extern Font ftSystem[kSystemFontCount];
extern DDSURFACEPARAM bdDigit[kSystemFontCount];
extern DDSURFACEDATA sdDigit[kSystemFontCount];

// Start-up, before it makes the fonts: the face that the system data chooses goes into all three
// descriptors (an index outside the face list takes the default face), and a fast-font flag of 2
// becomes fontCache, the System.ini glyph-cache setting of the back end in use.
void PrepareSystemFontDescs(std::int32_t faceIndex, std::int32_t fontCache);
