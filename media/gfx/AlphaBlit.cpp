/*
 * Draws a source surface over a destination as a half-and-half mix. DDBltAlpha first tries
 * Direct3D, drawing a textured quad whose diffuse alpha carries the opacity. If there is no
 * Direct3D context or the surfaces do not resolve to an effect pair, it locks both surfaces
 * through cPixelEffect. HalfPixels then walks the clipped runs and picks a per-pixel mixer by the
 * pair's pixel kind.
 */
#include "media/gfx/AlphaBlit.h"

#include "media/gfx/Blit.h"
#include "media/gfx/EffectQuad.h"
#include "media/gfx/EffectRows.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/PixelEffect.h"

namespace {

// 16-bit DirectDraw: each field widened to 8 bits, mixed half and half, narrowed again.
std::uint16_t HalfDD16(std::uint32_t s, std::uint32_t d) {
  const PIXELMASKS& m = pmTexture;
  const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t mask = static_cast<std::uint32_t>(masks[k]);
    // Each field is widened to 8 bits, averaged and narrowed back. With mask 31, field 31 widens
    // to 255; averaged with 0 it gives 127, and 127 * 31 / 255 narrows to 15.
    const std::uint32_t s8 = PixelField(s, shifts[k], masks[k]) * 255 / mask;
    const std::uint32_t d8 = PixelField(d, shifts[k], masks[k]) * 255 / mask;
    out |= ((s8 + d8) >> 1) * mask / 255 << shifts[k];
  }
  return static_cast<std::uint16_t>(out);
}

// 16-bit Direct3D into a texture: each field mixed half and half, with the alpha bit.
std::uint16_t HalfTexel16(std::uint32_t s, std::uint32_t d) {
  const PIXELMASKS& m = pmTexture;
  const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
  // The alpha field is set to its full mask, so the mixed texel is opaque whatever the two inputs
  // held.
  std::uint32_t out = static_cast<std::uint32_t>(m.nAMask) << m.nAShift;
  for (int k = 0; k < 3; ++k)
    out |= (PixelField(s, shifts[k], masks[k]) + PixelField(d, shifts[k], masks[k])) >> 1 << shifts[k];
  return static_cast<std::uint16_t>(out);
}

// 16-bit Direct3D into the full-screen back buffer: the texel's 5-bit green counts twice
// against the screen's 6-bit green.
std::uint16_t HalfScreen16(std::uint32_t s, std::uint32_t d) {
  const PIXELMASKS& t = pmTexture;
  const PIXELMASKS& m = pmScreen;
  const std::uint32_t r = (PixelField(s, t.nRShift, t.nRMask) + PixelField(d, m.nRShift, m.nRMask)) >> 1;
  // Doubling the texel's green lifts it to the screen's 6-bit range before halving. Texel green 31
  // and screen green 63 give (62 + 63) >> 1 = 62.
  const std::uint32_t g = (2 * PixelField(s, t.nGShift, t.nGMask) + PixelField(d, m.nGShift, m.nGMask)) >> 1;
  const std::uint32_t b = (PixelField(s, t.nBShift, t.nBMask) + PixelField(d, m.nBShift, m.nBMask)) >> 1;
  return static_cast<std::uint16_t>(r << m.nRShift | g << m.nGShift | b << m.nBShift);
}

template <class Mix>
void HalfRow16(const cPixelEffect& fx, std::uint16_t* dst, const std::uint16_t* src, int n, bool bKeyed, Mix mix) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i];
    // A keyed transparent source pixel leaves the destination pixel as it was.
    if (bKeyed && fx.IsTransparent(s)) continue;
    dst[i] = mix(s, dst[i]);
  }
}

void HalfPixels(cPixelEffect& fx, int x, int y, int w, int h, int sx, int sy, bool bMirrorX, bool bMirrorY, int flags,
                const std::uint8_t* table) {
  const bool keyed = flags == 1;
  const auto each16 = [&](auto mix) {
    fx.ForEachRun<std::uint16_t>(
        x, y, w, h, sx, sy, bMirrorX, bMirrorY,
        [&](std::uint16_t* d, const std::uint16_t* s, int n) { HalfRow16(fx, d, s, n, keyed, mix); });
  };
  switch (fx.Kind()) {
    case PIXELKIND_D3D32:
      fx.ForEachRun<std::uint32_t>(
          x, y, w, h, sx, sy, bMirrorX, bMirrorY,
          [&](std::uint32_t* d, const std::uint32_t* s, int n) { effect_rows::HalfAlpha32(d, s, n, keyed); });
      break;
    case PIXELKIND_DD32:
      fx.ForEachRun<std::uint32_t>(x, y, w, h, sx, sy, bMirrorX, bMirrorY,
                                   [&](std::uint32_t* d, const std::uint32_t* s, int n) {
                                     effect_rows::HalfKeyed32(d, s, n, dwTransmit, keyed);
                                   });
      break;
    case PIXELKIND_D3D16:
      each16(HalfTexel16);
      break;
    case PIXELKIND_D3D16SCREEN:
      each16(HalfScreen16);
      break;
    case PIXELKIND_DD16:
      each16([](std::uint32_t s, std::uint32_t d) {
        // A destination pixel holding the transparent colour takes the source unmixed, rather than
        // a half mix with the key colour.
        return d == dwTransmit ? static_cast<std::uint16_t>(s) : HalfDD16(s, d);
      });
      break;
    case PIXELKIND_DD8:
      // Index 0 is the transparent colour of an 8-bit screen.
      fx.ForEachRun<std::uint8_t>(x, y, w, h, sx, sy, bMirrorX, bMirrorY,
                                  [&](std::uint8_t* d, const std::uint8_t* s, int n) {
                                    for (int i = 0; i < n; ++i) {
                                      if (keyed && s[i] == 0) continue;
                                      // The table row is the destination index and the column is
                                      // the source index. Destination 3 and source 5 read entry 3
                                      // * 256 + 5 = 773.
                                      d[i] = d[i] == 0 ? s[i] : table[d[i] * 256 + s[i]];
                                    }
                                  });
      break;
    case PIXELKIND_NONE:
      break;
  }
}

}  // namespace

bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                const std::uint8_t* blendTable, int t) {
  int sw = w, sh = h;
  if (lpDTCon) {
    // Only the source rectangle is mirror-adjusted. A negative sw or sh it leaves is what the
    // software path below reads as mirroring.
    DDMirrorCellAdjust(lpSrc, &sx, &sy, &sw, &sh);
    if (DDResolveEffectPair(&lpDst, &lpSrc)) {
      SOFTSTAGE stage;
      stage.nAlphaOp = D3DTOP_MODULATE;
      // The diffuse colour is white with alpha 255 - t, modulated by the texture alpha. With t =
      // 128 the alpha is 127.
      const D3DCOLOR diffuse = ((255u - static_cast<std::uint32_t>(t)) & 255) << 24 | 0xFFFFFF;
      DDDrawEffectQuad(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, diffuse, stage);
      return true;
    }
  }
  cPixelEffect fx(lpDst, lpSrc);
  if (!fx.IsLocked()) return false;
  // A null blend table falls back to aBlendTable.
  HalfPixels(fx, x, y, w, h, sx, sy, sw < 0, sh < 0, flags, blendTable ? blendTable : aBlendTable);
  return true;
}

bool DDBltHalf(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
               const std::uint8_t* blendTable) {
  return DDBltAlpha(lpDst, x, y, w, h, lpSrc, sx, sy, flags, blendTable, 128);
}
