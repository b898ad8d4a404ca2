/*
 * Draws a source pulled toward one palette colour by one of three routes. With Direct3D and a pair
 * that DDResolveEffectPair accepts, a single textured quad blends the texture toward the colour by
 * the texture factor. Otherwise a cPixelEffect locks both surfaces and rewrites the rows by pixel
 * kind: per-field byte tables for 16-bit and 8-bit, and row pulls for 32-bit. The tables are built
 * once per blit, so the work per pixel is only lookups.
 */
#include "media/gfx/ColorChangeBlit.h"

#include <algorithm>
#include <array>

#include "media/gfx/Blit.h"
#include "media/gfx/Direct3DPull.h"
#include "media/gfx/EffectQuad.h"
#include "media/gfx/EffectRows.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/PixelEffect.h"

namespace {

using BYTEMAP = std::array<std::uint8_t, 256>;

// The texture factor's alpha of the quad, by level.
constexpr std::uint32_t kQuadLevel[4] = {128, 80, 48, 16};

// map applied count times, by repeated squaring, so that a huge count costs little.
BYTEMAP Repeat(BYTEMAP map, int count) {
  // Starts as the identity. For count 5 (binary 101), out first gets map once, then map squared
  // twice (four applications), which gives five in all.
  BYTEMAP out;
  for (int i = 0; i < 256; ++i) out[i] = static_cast<std::uint8_t>(i);
  for (; count > 0; count >>= 1) {
    if (count & 1)
      for (std::uint8_t& v : out) v = map[v];
    BYTEMAP squared;
    for (int i = 0; i < 256; ++i) squared[i] = map[map[i]];
    map = squared;
  }
  return out;
}

// Halving toward c, count times.
BYTEMAP PullMap(std::uint32_t c, int count) {
  BYTEMAP half;
  // With c 200, entry 0 goes to 100, then 150, then 175: each pass halves the distance to c.
  for (std::uint32_t i = 0; i < 256; ++i) half[i] = static_cast<std::uint8_t>((i + c) >> 1);
  return Repeat(half, count);
}

// The three channel tables (red, green, blue) of one pixel format: field value to field value.
struct CHANNELMAPS {
  int shifts[3] = {};
  int masks[3] = {};
  BYTEMAP maps[3] = {};
  // Only the three colour fields are rebuilt, so any alpha bits of p are dropped.
  std::uint32_t Apply(std::uint32_t p) const {
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k)
      out |= static_cast<std::uint32_t>(maps[k][PixelField(p, shifts[k], masks[k])]) << shifts[k];
    return out;
  }
};

// The maps are left zeroed; callers fill entries 0 up to each mask before calling Apply.
CHANNELMAPS ChannelMaps(const PIXELMASKS& m) {
  CHANNELMAPS c;
  const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
  std::copy(shifts, shifts + 3, c.shifts);
  std::copy(masks, masks + 3, c.masks);
  return c;
}

void Direct3DPixels(cPixelEffect& fx, int x, int y, int w, int h, int sx, int sy, bool bMirrorX, bool bMirrorY,
                    bool bKeyed, const PALETTEENTRY& color, int level) {
  const std::uint32_t rgb[3] = {color.peRed, color.peGreen, color.peBlue};
  if (fx.Kind() == PIXELKIND_D3D32) {
    const std::uint32_t rgb32 = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    // The pull gets w * h so that it can decide whether building tables pays.
    const effect_rows::cDirect3DPull pull(rgb32, level, fx.AddedColor(), bKeyed, static_cast<std::int64_t>(w) * h);
    fx.ForEachRun<std::uint32_t>(x, y, w, h, sx, sy, bMirrorX, bMirrorY,
                                 [&](std::uint32_t* d, const std::uint32_t* s, int n) { pull.Row(d, s, n); });
    return;
  }
  if (fx.Kind() != PIXELKIND_D3D16 && fx.Kind() != PIXELKIND_D3D16SCREEN) return;
  const PIXELMASKS& t = pmTexture;
  CHANNELMAPS maps = ChannelMaps(t);
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t mask = static_cast<std::uint32_t>(maps.masks[k]);
    for (std::uint32_t v = 0; v <= mask; ++v)
      maps.maps[k][v] = static_cast<std::uint8_t>(effect_rows::PullChannel(v, rgb[k] * mask / 255, level));
  }
  const bool screen = fx.Kind() == PIXELKIND_D3D16SCREEN;
  const std::uint32_t greenC = rgb[1] * static_cast<std::uint32_t>(t.nGMask) / 255;
  fx.ForEachRun<std::uint16_t>(
      x, y, w, h, sx, sy, bMirrorX, bMirrorY, [&](std::uint16_t* d, const std::uint16_t* s, int n) {
        for (int i = 0; i < n; ++i) {
          // A skipped pixel leaves the destination unchanged.
          if (bKeyed && fx.IsTransparent(s[i])) continue;
          const std::uint32_t p = fx.AddColor(s[i]);
          const std::uint32_t pulled = maps.Apply(p);
          if (!screen) {
            // Texture output sets every alpha bit, so the pixel is opaque.
            d[i] = static_cast<std::uint16_t>(pulled | static_cast<std::uint32_t>(t.nAMask) << t.nAShift);
            continue;
          }
          // The screen's 6-bit green: level 1 adds without halving, higher
          // levels double the 5-bit result.
          const std::uint32_t g5 = PixelField(p, t.nGShift, t.nGMask);
          const std::uint32_t g6 = level == 1 ? g5 + greenC : 2u * PixelField(pulled, t.nGShift, t.nGMask);
          // Red and blue keep their 5-bit fields and move to the screen's shifts.
          d[i] = static_cast<std::uint16_t>(PixelField(pulled, t.nRShift, t.nRMask) << pmScreen.nRShift |
                                            g6 << pmScreen.nGShift |
                                            PixelField(pulled, t.nBShift, t.nBMask) << pmScreen.nBShift);
        }
      });
}

void DirectDrawPixels(cPixelEffect& fx, int x, int y, int w, int h, int sx, int sy, bool bKeyed,
                      const PALETTEENTRY& color, std::uint8_t colour, int level) {
  // This route applies no mirroring.
  switch (fx.Kind()) {
    case PIXELKIND_DD32: {
      const std::uint32_t rgb =
          static_cast<std::uint32_t>(color.peRed) << 16 | static_cast<std::uint32_t>(color.peGreen) << 8 | color.peBlue;
      // Eight halvings bring every byte to the colour's or one below it, where it stays.
      fx.ForEachRun<std::uint32_t>(x, y, w, h, sx, sy, false, false,
                                   [&](std::uint32_t* d, const std::uint32_t* s, int n) {
                                     effect_rows::Pull32(d, s, n, rgb, std::min(level, 8), dwTransmit, bKeyed);
                                   });
      break;
    }
    case PIXELKIND_DD16: {
      // The palette holds field values on a 16-bit screen.
      const std::uint32_t entry[3] = {color.peRed, color.peGreen, color.peBlue};
      CHANNELMAPS maps = ChannelMaps(pmTexture);
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t mask = static_cast<std::uint32_t>(maps.masks[k]);
        // Field values are widened to 0..255, pulled there and narrowed back: palette entry 16
        // with mask 31 becomes 16 * 255 / 31 = 131.
        const BYTEMAP pulled = PullMap(std::min<std::uint32_t>(255, entry[k] * 255 / mask), level);
        for (std::uint32_t v = 0; v <= mask; ++v)
          maps.maps[k][v] = static_cast<std::uint8_t>(pulled[v * 255 / mask] * mask / 255);
      }
      fx.ForEachRun<std::uint16_t>(x, y, w, h, sx, sy, false, false,
                                   [&](std::uint16_t* d, const std::uint16_t* s, int n) {
                                     for (int i = 0; i < n; ++i)
                                       if (!bKeyed || !fx.IsTransparent(s[i]))
                                         d[i] = static_cast<std::uint16_t>(maps.Apply(s[i]));
                                   });
      break;
    }
    case PIXELKIND_DD8: {
      BYTEMAP mix;
      // Entry i is the blend table's mix of index i with the colour, read at row i, column colour;
      // Repeat then applies it level times.
      for (int i = 0; i < 256; ++i) mix[i] = aBlendTable[i * 256 + colour];
      const BYTEMAP pulled = Repeat(mix, level);
      fx.ForEachRun<std::uint8_t>(x, y, w, h, sx, sy, false, false, [&](std::uint8_t* d, const std::uint8_t* s, int n) {
        for (int i = 0; i < n; ++i)
          if (!bKeyed || !fx.IsTransparent(s[i])) d[i] = pulled[s[i]];
      });
      break;
    }
    default:
      break;
  }
}

}  // namespace

bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                      const PALETTEENTRY* palette, const std::uint8_t*, std::uint8_t colour, int level,
                      const int* blend) {
  const PALETTEENTRY& color = (palette ? palette : palScreen)[colour];
  // Only flags 1 skips transparent source pixels.
  const bool keyed = flags == 1;
  if (!lpDTCon) {
    // DirectDraw has no upper bound on level: 32-bit caps it at 8, and the table kinds repeat it
    // by squaring.
    if (level <= 0) return true;
    cPixelEffect fx(lpDst, lpSrc);
    if (!fx.IsLocked()) return false;
    DirectDrawPixels(fx, x, y, w, h, sx, sy, keyed, color, colour, level);
    return true;
  }
  // Only four levels exist in Direct3D; any other draws nothing.
  if (level <= 0 || level > 4) return true;
  int sw = w, sh = h;
  // A mirrored cell can leave sw or sh negative, and the pixel route reads that as mirroring.
  DDMirrorCellAdjust(lpSrc, &sx, &sy, &sw, &sh);
  if (DDResolveEffectPair(&lpDst, &lpSrc)) {
    SOFTSTAGE stage;
    stage.nColorOp = D3DTOP_BLENDFACTORALPHA;
    stage.nColorArg1 = D3DTA_TEXTURE;
    stage.nColorArg2 = D3DTA_TFACTOR;
    stage.nAlphaOp = D3DTOP_SELECTARG1;
    stage.nAlphaArg1 = D3DTA_TEXTURE;
    // BLENDFACTORALPHA weights the texture by the factor's alpha and the colour by the rest: level
    // 1 keeps about 128/255 of the texture, level 4 only 16/255.
    stage.dwTextureFactor = kQuadLevel[level - 1] << 24 | static_cast<std::uint32_t>(color.peRed) << 16 |
                            static_cast<std::uint32_t>(color.peGreen) << 8 | color.peBlue;
    DDDrawEffectQuad(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, 0xFFFFFFFF, stage);
    return true;
  }
  // A pair the quad route cannot take is drawn pixel by pixel after the add of the blend pair.
  cPixelEffect fx(lpDst, lpSrc, blend);
  if (!fx.IsLocked()) return false;
  Direct3DPixels(fx, x, y, w, h, sx, sy, sw < 0, sh < 0, keyed, color, level);
  return true;
}
