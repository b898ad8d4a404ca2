/*
 * Writes palette entries derived from a source palette, and loads the 8-bit blend table.
 */
#include "media/gfx/PaletteOps.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/GamePath.h"
#include "media/gfx/GfxState.h"
#include "platform/RegularFile.h"

std::uint8_t aBlendTable[65536];

void DDBlendPalette(PALETTEENTRY* out, int first, int last, int weight, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    const PALETTEENTRY* src) {
  first = std::clamp(first, 0, 255);
  last = std::clamp(last, 0, 255);
  for (int i = first; i <= last; ++i) {
    const auto mix = [&](std::uint8_t color, std::uint8_t source) {
      // Weight 128 mixing colour 200 with source 100 gives (25600 + 12800) >> 8 = 150.
      return static_cast<std::uint8_t>((color * (256 - weight) + source * weight) >> 8);
    };
    out[i] = PALETTEENTRY{mix(r, src[i].peRed), mix(g, src[i].peGreen), mix(b, src[i].peBlue), 1};
  }
}

void DDRotatePalette(PALETTEENTRY* out, int first, int last, int shift, int direction, const PALETTEENTRY* src) {
  if (nScreenBpp != 8 && nScreenBpp != 16 && nScreenBpp != 32) return;
  // All 256 entries are copied before the range is checked, so a bad range yields a plain copy;
  // memmove lets out and src be the same array.
  std::memmove(out, src, 256 * sizeof(PALETTEENTRY));
  if (first < 0 || last > 255 || first > last || shift < 0 || shift > last - first + 1) return;
  PALETTEENTRY* begin = out + first;
  PALETTEENTRY* end = out + last + 1;
  // With first 0, last 3 and shift 1, a b c d becomes d a b c; direction 1 gives b c d a, and any
  // other direction leaves the copy.
  if (direction == 0) std::rotate(begin, end - shift, end);
  else if (direction == 1) std::rotate(begin, begin + shift, end);
}

bool DDLoadBlendTable(std::uint8_t* table, const char* path) {
  // Direct3D keeps no table and reports success without reading.
  if (lpDTCon) return true;
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFile(GamePathToDisk(path ? path : ""), bytes)) return false;
  // A shorter file fills only its own bytes.
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 65536), table);
  return true;
}
