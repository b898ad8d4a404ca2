/*
 * Sets the transparent colour in each form the back ends read: for Direct3D a key triple, a 16-bit
 * 1-5-5-5 key and the back buffer's key colour; for DirectDraw a packed pixel in dwTransmit.
 * DDSetTransmitFromFile loads a bitmap into a temporary system-memory surface, reads its top-left
 * pixel in the screen format and passes it on, releasing the temporary on every exit.
 */
#include "media/gfx/Transmit.h"

#include "foundation/DebugLog.h"
#include "foundation/GamePath.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceLock.h"
#include "platform/BmpFile.h"

namespace {

// The raw field value, not scaled to 8 bits.
std::uint32_t ChannelField(std::uint32_t p, int shift, int mask) { return (p >> shift) & static_cast<std::uint32_t>(mask); }

}  // namespace

void DDSetTransmit(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (lpDTCon) {
    lpDTCon->rgbTransmit = RGBTRIPLE{b, g, r};
    DebugPrintf("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,lpDTCon->rgbTransmit.rgbtBlue = %d",
                r, g, b);
    if (nScreenBpp != 16 && nScreenBpp != 32) return;
    lpDTCon->dwTexClearColor = 0;
    // 16-bit Direct3D takes 5-bit channel values; the back buffer's key colour is the same colour
    // widened to 8 bits, so that it shows the transparent colour there too.
    const auto wide = [](std::uint8_t c) { return nScreenBpp == 16 ? static_cast<D3DCOLOR>((c & 31) * 255 / 31) : D3DCOLOR{c}; };
    // At 16 bits, r = 31 widens to 255 and r = 16 to 131; alpha is forced to 0xFF.
    lpDTCon->dwBackKeyColor = 0xFF000000u | wide(r) << 16 | wide(g) << 8 | wide(b);
    lpDTCon->wTexClear16 = 0;
    if (nScreenBpp == 32) {
      lpDTCon->wTransmit_16 = 0;
      dwTransmit = 0;
    } else {
      // Bit 15 set, then five bits each of r, g and b: 31, 0, 31 gives 0xFC1F. Only the low five
      // bits of each argument count.
      lpDTCon->wTransmit_16 = static_cast<std::uint16_t>(0x8000 | (r & 31) << 10 | (g & 31) << 5 | (b & 31));
    }
    return;
  }
  if (!lpDDCon) return;
  if (nScreenBpp == 32) {
    dwTransmit = static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
    lpDDCon->rgbTransmit = RGBTRIPLE{b, g, r};
  } else if (nScreenBpp == 16) {
    const PIXELMASKS& m = pmTexture;
    // Scales an 8-bit channel to the field's maximum: with mask 31, 255 gives 31 and 128 gives 15.
    const auto field = [](std::uint32_t c, int mask) { return c * static_cast<std::uint32_t>(mask) / 255; };
    dwTransmit = (field(r, m.nRMask) << m.nRShift | field(g, m.nGMask) << m.nGShift | field(b, m.nBMask) << m.nBShift) &
                 0xFFFF;
    DebugLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
    // Back to 8 bits for the message only; a zero mask gives 0 rather than dividing by it.
    const auto back = [](std::uint32_t p, int shift, int mask) { return mask ? ChannelField(p, shift, mask) * 255 / mask : 0; };
    DebugErrorBoxf("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(dwTransmit), r, g, b,
                   static_cast<int>(back(dwTransmit, m.nRShift, m.nRMask)),
                   static_cast<int>(back(dwTransmit, m.nGShift, m.nGMask)),
                   static_cast<int>(back(dwTransmit, m.nBShift, m.nBMask)));
  }
}

int DDSetTransmitFromFile(const char* file) {
  DDSURFACEDATA temporary;
  // System memory in both back ends, with no colour key, redirect, palette index or mirroring.
  if (!DDCheckSurfaceErr(DDCreateSurfaceFromFile(&temporary, file, 0, nScreenBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0))) {
    DebugPrintf("%s 作成失敗！", file);
    return 0;
  }
  std::uint32_t pixel = 0;
  {
    // The lock lives only in this block, so it has ended before DDReleaseSurface frees the
    // surface.
    cSurfaceLock lock(&temporary);
    if (!lock.IsLocked() || lock.Width() == 0 || lock.Height() == 0) {
      DebugLog("Lock 失敗！");
      DDReleaseSurface(&temporary);
      return 0;
    }
    // Reads pixel (0, 0) at the surface's own pixel size; any size other than 1 or 2 bytes is read
    // as 32 bits.
    switch (lock.m_nBytes) {
      case 1: pixel = lock.Row<std::uint8_t>(0)[0]; break;
      case 2: pixel = lock.Row<std::uint16_t>(0)[0]; break;
      default: pixel = lock.Row<std::uint32_t>(0)[0]; break;
    }
  }
  const PIXELMASKS& m = pmTexture;
  if (nScreenBpp == 16) {
    // The 16-bit key triple: entry 0 of an 8-bit bitmap's table, else the top-left colour itself.
    const std::optional<BMPIMAGE> bmp = ReadBmpFile(GamePathToDisk(file), BMPPIXELS_TRUE_COLOUR_ONLY);
    if (!bmp) {
      DDReleaseSurface(&temporary);
      return 0;
    }
    const std::uint32_t rgb = bmp->nBitCount == 8 && !bmp->colorTable.empty()
                                  ? bmp->colorTable[0].rgbRed << 16 | bmp->colorTable[0].rgbGreen << 8 | bmp->colorTable[0].rgbBlue
                                  : BmpPixel(*bmp, 0);
    // rgb holds red, green and blue from the high byte down, so blue is its low byte.
    const RGBTRIPLE triple{static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb >> 16)};
    if (lpDTCon) lpDTCon->rgbTransmit16 = triple;
    else if (lpDDCon) lpDDCon->rgbTransmit16 = triple;
  }
  if (lpDTCon && nScreenBpp == 16) {
    // The raw fields go to DDSetTransmit, which keeps their low five bits for wTransmit_16;
    // dwTransmit keeps the 16-bit pixel itself.
    dwTransmit = pixel & 0xFFFF;
    DDSetTransmit(static_cast<std::uint8_t>(ChannelField(pixel, m.nRShift, m.nRMask)),
                  static_cast<std::uint8_t>(ChannelField(pixel, m.nGShift, m.nGMask)),
                  static_cast<std::uint8_t>(ChannelField(pixel, m.nBShift, m.nBMask)));
    DebugPrintf("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", lpDTCon->wTransmit_16);
  } else if (lpDTCon) {
    DDSetTransmit(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                  static_cast<std::uint8_t>(pixel));
  } else if (lpDDCon) {
    // At 32 bits the top byte is dropped, and the triple again takes blue from the low byte.
    dwTransmit = nScreenBpp == 32 ? (pixel & 0xFFFFFF) : pixel;
    if (nScreenBpp == 32)
      lpDDCon->rgbTransmit = RGBTRIPLE{static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                                       static_cast<std::uint8_t>(pixel >> 16)};
  }
  DDReleaseSurface(&temporary);
  return 1;
}
