#include "project/SystemFonts.h"

#include "foundation/GlobalOrder.h"
#include "project/FontFaceTable.h"
#include "project/SystemBitmaps.h"

namespace {

// A fast-font flag of 2 stands for the System.ini setting of the back end in use.
constexpr std::int32_t kFastFontFromSettings = 2;

// Skin image "bmp\Window.bmp", symbol image "bmp\Symbol.bmp".
FONTDESC SystemFont(int height, int cell, int fastFont) {
  return FONTDESC{"ＭＳ ゴシック", 0, height, cell, cell, 241, 0, 1, SYSBMP_WINDOW, 1, 240, SYSBMP_SYMBOL, fastFont};
}

}  // namespace

Font ftSystem[kSystemFontCount] GLOBAL_ORDER(GLOBAL_FT_SYSTEM);
DDSURFACEDATA sdDigit[kSystemFontCount] GLOBAL_ORDER(GLOBAL_SD_DIGIT);
FONTDESC fdSystem[kSystemFontCount] GLOBAL_ORDER(GLOBAL_FD_SYSTEM) = {
    SystemFont(10, 10, kFastFontFromSettings), SystemFont(16, 16, kFastFontFromSettings), SystemFont(30, 32, 0)};
DDSURFACEPARAM bdDigit[kSystemFontCount] GLOBAL_ORDER(GLOBAL_BD_DIGIT) = {{"", 1}, {"", 1}, {"", 1}};

void PrepareSystemFontDescs(std::int32_t faceIndex, std::int32_t fontCache) {
  for (FONTDESC& desc : fdSystem) {
    desc.strFace = FontFaceName(faceIndex);
    if (desc.nFastFont == kFastFontFromSettings) desc.nFastFont = fontCache;
  }
}
