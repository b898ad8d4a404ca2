#pragma once
// Small pieces shared by the ranking box and the box of play totals.
#include <cstdint>

#include "media/Font.h"
#include "media/gfx/SurfaceData.h"

// The 16 x 16 pointer icon of the cursor sheet at x, y.
void DrawPointerIcon(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y);
// Text drawn with the font's lower-case symbol images switched off: names and English words
// show their own letters.
void DrawPlainLetters(Font& font, DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, const char* text);
