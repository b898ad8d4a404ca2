/*
 * Loads blend table n and recolors the palette, but only when lpDDCon is set, lpDTCon is not, and
 * the screen is 8-bit. Otherwise it does nothing and returns 1; a failed load returns 0.
 */
#include "play/BlendSet.h"

#include <algorithm>

#include "foundation/ErrorBox.h"
#include "foundation/String.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "project/SystemBitmaps.h"

int LoadBlendSet(int n) {
  if (lpDTCon || !lpDDCon || nScreenBpp != 8) return 1;
  cString file;
  StrFormat(file, "bmp\\hbt\\hbt%02d.dat", n);
  if (!DDLoadBlendTable(aBlendTable, file.c_str())) {
    ErrorBoxf("%s の読み込みに失敗！", file.c_str());
    return 0;
  }
  if (!DDLoadPaletteFromFile(palBase, bdSystem[SYSBMP_PALETTE].strFile.c_str(), bWindow)) return 0;
  if (n < 12) {
    DDRotatePalette(palBase, 16, 207, n * 16, 0, palBase);
  } else {
    // The 16 entries starting at (n - 11) * 16 repeat over entries 16..207. For example, n = 12
    // copies entries 16..31 into every group of 16, and n above 26 leaves the palette unchanged.
    const int group = (n - 11) * 16;
    if (group >= 0 && group + 16 <= 256) {
      PALETTEENTRY copy[16];
      std::copy(palBase + group, palBase + group + 16, copy);
      for (int i = 16; i <= 207; ++i) palBase[i] = copy[(i - 16) % 16];
    }
  }
  std::copy(palBase, palBase + 256, palScreen);
  // Copies entries 0..254; the last entry of lpDD's palette is left as it was.
  if (lpDD) std::copy(palScreen, palScreen + 255, lpDD->Palette().begin());
  return 1;
}
