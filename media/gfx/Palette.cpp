/*
 * Converts between palette numbers and the screen's pixels, and fills palettes from files and
 * surfaces. DDLoadPaletteFromFile takes an 8-bit bitmap's colour table or, on true-colour screens,
 * creates a surface from the file and lets DDSetPalette_UnPal read one entry per pixel of a
 * 16-wide grid. DDMakePalIndex goes the other way, mapping each pixel to a palBase entry. lpDTCon,
 * lpDDCon, nScreenBpp and pmTexture choose every conversion.
 */
#include "media/gfx/Palette.h"

#include <cstring>
#include <unordered_map>

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/GamePath.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceLock.h"
#include "platform/BmpFile.h"

PALETTEENTRY palBase[256];
PALETTEENTRY palScreen[256];

namespace {

// Channels go into their fields unscaled, so the entry must already hold field values: with a red
// mask of 31 at shift 10, peRed 20 gives 20 << 10, while 40 is cut to 8.
std::uint32_t Pack(const PALETTEENTRY& e, const PIXELMASKS& m) {
  return (e.peRed & static_cast<std::uint32_t>(m.nRMask)) << m.nRShift |
         (e.peGreen & static_cast<std::uint32_t>(m.nGMask)) << m.nGShift |
         (e.peBlue & static_cast<std::uint32_t>(m.nBMask)) << m.nBShift;
}

std::uint32_t Field(std::uint32_t p, int shift, int mask) { return (p >> shift) & static_cast<std::uint32_t>(mask); }

// A 5-bit field of 31 gives 255 and 16 gives 4080 / 31 = 131; a mask of 0 gives 0 with no
// division.
std::uint32_t Widen(std::uint32_t p, int shift, int mask) {
  return mask ? Field(p, shift, mask) * 255 / static_cast<std::uint32_t>(mask) : 0;
}

std::uint32_t Rgb(const PALETTEENTRY& e) {
  return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 | e.peBlue;
}

}  // namespace

// Direct3D gives an 8-bit screen the number itself, entry 0 at 16 or 32 bits the texture clear
// colour, and other entries an opaque 0xFFRRGGBB; without Direct3D, 16-bit pixels are packed with
// pmTexture and 24 and 32 bits take 0x00RRGGBB.
std::uint32_t PalNumToRGB(std::uint32_t n) {
  if (n > 255) {
    if (lpDTCon) DebugPrintf("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(n));
    return 0;
  }
  if (lpDTCon) {
    if (nScreenBpp == 8) return n;
    if (nScreenBpp != 16 && nScreenBpp != 32) return 0;
    return n == 0 ? lpDTCon->dwTexClearColor : 0xFF000000u | Rgb(palBase[n]);
  }
  switch (nScreenBpp) {
    case 8: return n;
    case 16: return Pack(palBase[n], pmTexture);
    case 24:
    case 32: return Rgb(palBase[n]);
    default: return 0;
  }
}

std::uint32_t DDPalToRGB16(const PALETTEENTRY& entry) {
  if (lpDTCon) {
    DebugLog("DDPalToRGB16はDirect3Dでは未対応");
    return 0;
  }
  return Pack(entry, pmTexture);
}

int DDIsFullScreenBackBuffer(const DDSURFACEDATA* lpSD) { return lpSD == &sdBackBuffer && !bWindow ? 1 : 0; }

// False only when the bitmap cannot be read. In Direct3D the opaque colour table is written first,
// and on a 16 or 32-bit screen the pixel read below then overwrites the entries whose pixels it
// finds.
bool DDLoadPaletteFromFile(PALETTEENTRY* out, const char* file, int) {
  const std::optional<BMPIMAGE> bmp = ReadBmpFile(GamePathToDisk(file ? file : ""), BMPPIXELS_TRUE_COLOUR_ONLY);
  if (!bmp) return false;
  const bool indexed8 = bmp->nBitCount == 8;
  if (indexed8 && lpDTCon) {
    for (std::size_t i = 0; i < bmp->colorTable.size(); ++i) {
      const RGBQUAD& q = bmp->colorTable[i];
      out[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 255};
    }
  }
  if (indexed8 && lpDDCon && nScreenBpp == 8) {
    for (std::size_t i = 0; i < bmp->colorTable.size(); ++i) {
      const RGBQUAD& q = bmp->colorTable[i];
      // Entries 0..9 and 246..255 are PC_EXPLICIT, the rest PC_RESERVED.
      out[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, (i < 10 || i >= 246) ? PC_EXPLICIT : PC_RESERVED};
    }
    if (lpDD) std::copy(out, out + 256, lpDD->Palette().begin());
    return true;
  }
  if (nScreenBpp == 16 || nScreenBpp == 24 || nScreenBpp == 32) {
    DDSURFACEDATA temporary;
    if (DDCheckSurfaceErr(DDCreateSurfaceFromFile(&temporary, file, 0, nScreenBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0)))
      DDSetPalette_UnPal(out, &temporary);
    DDReleaseSurface(&temporary);
  }
  return true;
}

// Always returns 1. Entry 37 reads column 5, row 10; entries whose pixel lies outside the surface,
// has another size or, in Direct3D, has alpha 0 stay as they were.
int DDSetPalette_UnPal(PALETTEENTRY* out, DDSURFACEDATA* lpSD) {
  cSurfaceLock lock(lpSD);
  if (!lock.IsLocked()) {
    DebugLog("DDSetPalette_UnPal Lock Err");
    return 1;
  }
  for (int k = 0; k < 256; ++k) {
    const int x = k % 16, y = 8 + k / 16;
    if (x >= lock.Width() || y >= lock.Height()) continue;
    PALETTEENTRY& e = out[k];
    if (lock.m_nBytes == 2) {
      const std::uint32_t p = lock.Row<std::uint16_t>(y)[x];
      const PIXELMASKS& m = pmTexture;
      if (lpDTCon) {
        if (!Field(p, m.nAShift, m.nAMask)) continue;
        e.peRed = static_cast<std::uint8_t>(Widen(p, m.nRShift, m.nRMask));
        e.peGreen = static_cast<std::uint8_t>(Widen(p, m.nGShift, m.nGMask));
        e.peBlue = static_cast<std::uint8_t>(Widen(p, m.nBShift, m.nBMask));
      } else {
        e.peRed = static_cast<std::uint8_t>(Field(p, m.nRShift, m.nRMask));
        e.peGreen = static_cast<std::uint8_t>(Field(p, m.nGShift, m.nGMask));
        e.peBlue = static_cast<std::uint8_t>(Field(p, m.nBShift, m.nBMask));
      }
    } else if (lock.m_nBytes == 4) {
      const std::uint32_t p = lock.Row<std::uint32_t>(y)[x];
      if (lpDTCon && (p >> 24) == 0) continue;
      e = PALETTEENTRY{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                       static_cast<std::uint8_t>(p >> 24)};
    }
  }
  return 1;
}

int DDMakePalIndex(std::vector<std::uint8_t>* buffer, DDSURFACEDATA* lpSD) {
  cSurfaceLock lock(lpSD);
  if (!lock.IsLocked()) {
    OutOfMemoryFatal();
    return 0;
  }
  // One byte per pixel at the pixel's own offset, since m_nPitch counts pixels.
  buffer->assign(static_cast<std::size_t>(lock.Height()) * lock.m_nPitch, 0);
  // The first entry of each colour; a pixel of no entry's colour stays 0.
  std::unordered_map<std::uint32_t, std::uint8_t> first;
  // Filled from 255 down so the lowest entry of each colour is the one kept; keys are packed
  // 16-bit pixels for DirectDraw 16-bit surfaces, 0x00RRGGBB otherwise.
  for (int i = 255; i >= 0; --i)
    first[lock.m_nBytes == 2 && lpDDCon ? DDPalToRGB16(palBase[i]) : Rgb(palBase[i])] = static_cast<std::uint8_t>(i);
  // Other depths return 1 with every byte 0.
  if (lock.m_nBytes != 2 && lock.m_nBytes != 4) return 1;
  const PIXELMASKS& m = pmTexture;
  const bool transparent = lpDTCon && lpSD->lpDT && lpSD->lpDT->bTransparent;
  // The entry of a pixel value; -1 leaves its byte 0.
  const auto entryOf = [&](std::uint32_t p) {
    // Alpha is dropped. Direct3D 16-bit pixels are widened and match only exact entries: a 5-bit
    // red of 16 finds red 131, not 132.
    std::uint32_t key = p & 0xFFFFFF;
    if (lock.m_nBytes == 2) {
      if (lpDDCon) key = p;
      else if (transparent && p == 0) return -1;
      else key = Widen(p, m.nRShift, m.nRMask) << 16 | Widen(p, m.nGShift, m.nGMask) << 8 | Widen(p, m.nBShift, m.nBMask);
    }
    const auto it = first.find(key);
    return it != first.end() ? static_cast<int>(it->second) : -1;
  };
  // Neighbouring pixels mostly share their value: each run of one value is looked up once.
  const int width = lock.Width();
  const auto scanRow = [&](const auto* row, std::uint8_t* out) {
    for (int x = 0; x < width;) {
      const std::uint32_t p = row[x];
      int end = x + 1;
      while (end < width && row[end] == p) ++end;
      const int entry = entryOf(p);
      if (entry >= 0) std::memset(out + x, entry, static_cast<std::size_t>(end - x));
      x = end;
    }
  };
  for (int y = 0; y < lock.Height(); ++y) {
    std::uint8_t* out = buffer->data() + static_cast<std::size_t>(y) * lock.m_nPitch;
    if (lock.m_nBytes == 2) scanRow(lock.Row<std::uint16_t>(y), out);
    else scanRow(lock.Row<std::uint32_t>(y), out);
  }
  return 1;
}
