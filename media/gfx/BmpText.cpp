/*
 * Blits text from a bitmap font of 16 cells per row, one cell per byte, inside one draw layer; the
 * formatted variant prints into a buffer first.
 */
#include "media/gfx/BmpText.h"

#include <cstdarg>
#include <cstdio>

#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"

void DDDrawBmpText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* text) {
  DDBeginLayer(FALSE);
  int offset = 0, line = y;
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      offset = 0;
      line += ch;
      continue;
    }
    int row = c >> 4;
    // The half-width katakana are packed into rows 0-1 and 8-9 of the font.
    if (c >= 0xA6 && c <= 0xBF) row -= 10;
    else if (c >= 0xC0 && c <= 0xDD) row -= 4;
    // 'A' (0x41) takes column 1, row 4: source (cw, 4 * ch).
    DDBlt(lpDst, x + offset, line, cw, ch, lpFont, (c & 15) * cw, row * ch, 1);
    offset += cw;
    // Wraps once the run measured from x reaches the screen width, not at the screen's right edge.
    if (offset >= nScreenWidth) {
      offset = 0;
      line += ch;
    }
  }
  DDEndLayer();
}

void DDDrawBmpTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // A formatting error draws nothing.
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
  va_end(args);
  DDDrawBmpText(lpDst, x, y, cw, ch, lpFont, buffer);
}
