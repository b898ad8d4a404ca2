#pragma once
// Boxes of system texts (menus and questions), drawn with the medium system font: a column of
// consecutive texts of the system data, 16 dots a character and a line, optionally with a
// cursor column before them.
#include <cstdint>

#include "foundation/String.h"
#include "media/gfx/SurfaceData.h"

struct SYSTEMTEXTBOX {
  cString strText;  // each text followed by a line feed, after a space when there is a cursor
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
};

// The left edge that centres the box of texts first .. first+count-1 of sysProject on centreX.
std::int32_t CenterTextBoxX(std::int32_t centreX, std::int32_t first, std::int32_t count, std::int32_t cursor);
// The text and size of that box; the texts stand as they are (a "%" is an ordinary character).
SYSTEMTEXTBOX MakeSystemTextBox(std::int32_t first, std::int32_t count, std::int32_t cursor);
// Draws that box with the medium system font at x, y on the surface; nothing without texts.
void DrawSystemTextBox(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t first, std::int32_t count,
                       std::int32_t cursor);
