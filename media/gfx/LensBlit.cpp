/*
 * Draws a round lens onto a destination. Each pixel of the disc of radius R about (cx, cy) takes
 * the source pixel found by pushing its offset outward along a sphere, so the source around (scx,
 * scy) appears enlarged in the middle. cPixelEffect locks both surfaces and handles pixel kinds,
 * transparency, colour adding and conversion, while the code here does the geometry.
 */
#include "media/gfx/LensBlit.h"

#include <algorithm>
#include <cmath>

#include "foundation/Int32.h"
#include "media/gfx/PixelEffect.h"

namespace {

// The integer part of the square root of n >= 0.
std::int64_t IntegerRoot(std::int64_t n) {
  // The double estimate may be off by one for large n, so it is corrected both ways with 128-bit
  // products; IntegerRoot(24) is 4.
  auto k = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (k > 0 && static_cast<__int128>(k) * k > n) --k;
  while (static_cast<__int128>(k + 1) * (k + 1) <= n) ++k;
  return k;
}

// The source offset under the lens offset t at height z above the eye's plane.
std::int64_t SourceOffset(std::int64_t t, int depth, double z) {
  // z is 0 only at the rim when depth is 0, and the offset is then left as it is.
  if (z == 0) return t;
  return DoubleToInt(static_cast<double>(t) * depth / z + 0.5);
}

}  // namespace

bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int R, int depth, DDSURFACEDATA* lpSrc, int scx, int scy,
               int flags, int bClear, const int* blend) {
  if (depth < 0 || R < 0) return false;
  const std::int64_t rr = static_cast<std::int64_t>(R) * R;
  const std::int64_t K = IntegerRoot(static_cast<std::int64_t>(depth) * depth + rr);
  // K <= depth means the lens would bend nothing, for example with R 0, or with depth 10 and R 4
  // (the root of 116 is 10).
  if (K <= depth) return false;
  cPixelEffect fx(lpDst, lpSrc, blend);
  if (!fx.IsLocked()) return false;
  const ePixelKind kind = fx.Kind();
  if (kind == PIXELKIND_NONE) return true;
  const bool clear = kind == PIXELKIND_D3D32 && bClear;
  // Only the part of the lens's square on the destination is visited.
  const std::int64_t i0 = std::max<std::int64_t>(-R, -static_cast<std::int64_t>(cy));
  const std::int64_t i1 = std::min<std::int64_t>(R, static_cast<std::int64_t>(fx.DstHeight()) - 1 - cy);
  const std::int64_t j0 = std::max<std::int64_t>(-R, -static_cast<std::int64_t>(cx));
  const std::int64_t j1 = std::min<std::int64_t>(R, static_cast<std::int64_t>(fx.DstWidth()) - 1 - cx);
  for (std::int64_t i = i0; i <= i1; ++i) {
    const int dy = static_cast<int>(cy + i);
    for (std::int64_t j = j0; j <= j1; ++j) {
      const int dx = static_cast<int>(cx + j);
      const std::int64_t d2 = i * i + j * j;
      bool drawn = false;
      if (d2 <= rr) {
        // With R 3 and depth 4, K is 5: the centre has z 5, and rim offset 3 has z 4 and maps to
        // 3. Offsets inside are scaled by depth / z below 1, which enlarges the middle.
        const double z = std::sqrt(static_cast<double>(K * K - d2));
        const std::int64_t u = scx + SourceOffset(j, depth, z), v = scy + SourceOffset(i, depth, z);
        if (u >= 0 && v >= 0 && u < fx.SrcWidth() && v < fx.SrcHeight()) {
          const std::uint32_t p = fx.SrcPixel(static_cast<int>(u), static_cast<int>(v));
          // Direct3D 32-bit and DirectDraw leave transparent pixels out whatever the flags say.
          const bool transparent = (kind == PIXELKIND_D3D16 || kind == PIXELKIND_D3D16SCREEN)
                                       ? flags == 1 && fx.IsTransparent(p)
                                       : fx.IsTransparent(p);
          if (!transparent) {
            drawn = true;
            // 32-bit Direct3D with an added colour keeps the destination's fourth byte.
            if (kind == PIXELKIND_D3D32 && fx.AddsColor())
              fx.SetDstPixel(dx, dy, (fx.DstPixel(dx, dy) & 0xFF000000u) | (fx.AddColor(p) & 0x00FFFFFFu));
            else
              fx.SetDstPixel(dx, dy, fx.ToDestination(fx.AddColor(p)));
          }
        }
      }
      // With clearing, every pixel of the clipped square left undrawn, inside the disc or not, is
      // set to 0.
      if (!drawn && clear) fx.SetDstPixel(dx, dy, 0);
    }
  }
  return true;
}
