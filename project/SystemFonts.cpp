#include "project/SystemFonts.h"

#include "project/SystemBitmaps.h"

namespace {

// Skin image "bmp\Window.bmp", symbol image "bmp\Symbol.bmp"; a fast-font flag of 2 stands for
// the System.ini setting of the back end in use.
FONTDESC SystemFont(int height, int cell, int fastFont) {
  return FONTDESC{"ＭＳ ゴシック", 0, height, cell, cell, 241, 0, 1, SYSBMP_WINDOW, 1, 240, SYSBMP_SYMBOL, fastFont};
}

}  // namespace

FONTDESC fdSystem[kSystemFontCount] = {SystemFont(10, 10, 2), SystemFont(16, 16, 2), SystemFont(30, 32, 0)};
Font ftSystem[kSystemFontCount];
DDSURFACEPARAM bdDigit[kSystemFontCount] = {{"", 1}, {"", 1}, {"", 1}};
DDSURFACEDATA sdDigit[kSystemFontCount];
