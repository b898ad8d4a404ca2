/*
 * Makes fonts from their descriptors, taking skin and symbol images from the system surface table
 * by row, and makes digit strips: each strip is ten advances of font i wide and one line high,
 * cleared and drawn with the digits. DrawTextBoxf formats into a fixed buffer and then draws the
 * text box.
 */
#include "media/FontSet.h"

#include <cstdarg>
#include <cstdio>

#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

namespace {

// Null when there is no table, or when the row is negative or at or past nSystemCount.
DDSURFACEDATA* SystemImage(int index) {
  return lpSystemSurfaces && index >= 0 && index < nSystemCount ? &lpSystemSurfaces[index] : nullptr;
}

}  // namespace

int CreateFonts(Font fonts[], const FONTDESC descs[], int n) {
  for (int i = 0; i < n; ++i) {
    const FONTDESC& d = descs[i];
    fonts[i].Create(d.strFace.c_str(), d.nWidth, d.nHeight, d.nAdvance, d.nLineHeight, d.nColor, d.bShadow, d.bOutline,
                    SystemImage(d.nSkin), d.nFrame, d.nFrameColor, SystemImage(d.nSymbol), d.nFastFont);
  }
  return 1;
}

void DrawDigitSurface(DDSURFACEDATA* lpSD, Font& font) {
  // Cleared to palette entry 0 before the digits are drawn from the top left.
  DDFillPal(lpSD, 0);
  font.Draw(lpSD, 0, 0, "0123456789", 0);
}

int CreateDigitSurfaces(DDSURFACEDATA surfaces[], const DDSURFACEPARAM params[], int n, Font fonts[],
                        const FONTDESC descs[]) {
  for (int i = 0; i < n; ++i) {
    // Example: advance 12 and line height 20 give a 120 × 20 strip; the param fields and the final
    // 0 are passed through unchanged.
    DDCreateSurface(&surfaces[i], descs[i].nAdvance * 10, descs[i].nLineHeight, params[i].bColorKey,
                    params[i].nDDMemoryType, params[i].nD3DMemoryType, params[i].bRedirect, 0);
    DrawDigitSurface(&surfaces[i], fonts[i]);
  }
  return 1;
}

void DrawTextBoxf(Font& font, DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // A formatting error leaves an empty string rather than unset buffer bytes; vsnprintf cuts a
  // longer result at 1023 characters.
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
  va_end(args);
  font.DrawTextBox(lpDst, x, y, w, h, buffer, 0);
}
