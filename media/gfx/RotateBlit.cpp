#include "media/gfx/RotateBlit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectQuad.h"
#include "media/gfx/PixelEffect.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/TurnRows.h"

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The steps k >= 0 with lo <= a + b * k < hi, as [first, end); empty when none.
void KeepSteps(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi, std::int64_t& first,
               std::int64_t& end) {
  if (b == 0) {
    if (a < lo || a >= hi) end = first;
    return;
  }
  if (b > 0) {
    first = std::max(first, -FloorDiv(a - lo, b));  // a + b k >= lo
    end = std::min(end, -FloorDiv(a - hi, b));      // a + b k < hi
  } else {
    first = std::max(first, FloorDiv(a - hi, -b) + 1);  // a + b k < hi
    end = std::min(end, FloorDiv(a - lo, -b) + 1);      // a + b k >= lo
  }
}

void DrawTurnedQuad(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int px, int py, double radians,
                    DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh) {
  // The source rectangle is cut to the image, the pivot kept where it was on it.
  const EFFECTSPAN cols = EffectSpan(0, w, w, sx, lpSrc->nWidth, sw < 0);
  const EFFECTSPAN rows = EffectSpan(0, h, h, sy, lpSrc->nHeight, sh < 0);
  if (cols.Empty() || rows.Empty()) return;
  sx += sw < 0 ? -cols.nFirst : cols.nFirst;
  sy += sh < 0 ? -rows.nFirst : rows.nFirst;
  px -= cols.nFirst;
  py -= rows.nFirst;
  w = cols.nEnd - cols.nFirst;
  h = rows.nEnd - rows.nFirst;
  sw = sw < 0 ? -w : w;
  sh = sh < 0 ? -h : h;
  const float s = static_cast<float>(std::sin(radians)), c = static_cast<float>(std::cos(radians));
  const auto corner = [&](int cx, int cy, int u, int v) {
    const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
    return SOFTVERTEX{static_cast<float>(x) + fx * c - fy * s - 0.5f, static_cast<float>(y) + fx * s + fy * c - 0.5f,
                      static_cast<float>(u), static_cast<float>(v)};
  };
  const SOFTVERTEX v[4] = {corner(-px, -py, sx, sy), corner(-px, h - py, sx, sy + sh), corner(w - px, -py, sx + sw, sy),
                           corner(w - px, h - py, sx + sw, sy + sh)};
  DDDrawEffectStrip(lpDst, lpSrc, v, lpDTCon->dwBltColor, DDBltStage());
}

template <class T>
void TurnPixels(cPixelEffect& fx, int x, int y, int w, int h, int px, int py, double radians, int sx, int sy,
                bool bMirrorX, bool bMirrorY, bool bKeyed) {
  const std::int64_t S = static_cast<std::int64_t>(std::sin(radians) * 1024);
  const std::int64_t C = static_cast<std::int64_t>(std::cos(radians) * 1024);
  std::int64_t minX = LLONG_MAX, maxX = LLONG_MIN, minY = LLONG_MAX, maxY = LLONG_MIN;
  for (const std::int64_t cx : {-static_cast<std::int64_t>(px), static_cast<std::int64_t>(w) - 1 - px})
    for (const std::int64_t cy : {-static_cast<std::int64_t>(py), static_cast<std::int64_t>(h) - 1 - py}) {
      const std::int64_t X = px + ((cx * C - cy * S) >> 10), Y = py + ((cx * S + cy * C) >> 10);
      minX = std::min(minX, X), maxX = std::max(maxX, X);
      minY = std::min(minY, Y), maxY = std::max(maxY, Y);
    }
  const std::int64_t Si = static_cast<std::int64_t>(std::sin(-radians) * 1024);
  const std::int64_t Ci = static_cast<std::int64_t>(std::cos(-radians) * 1024);
  // Box cells as offsets from the pivot, cut to the destination.
  const std::int64_t dx0 = std::max(minX - 2 - px, -static_cast<std::int64_t>(x));
  const std::int64_t dx1 = std::min(maxX + 2 - px, static_cast<std::int64_t>(fx.DstWidth()) - x);
  const std::int64_t dy0 = std::max(minY - 2 - py, -static_cast<std::int64_t>(y));
  const std::int64_t dy1 = std::min(maxY + 2 - py, static_cast<std::int64_t>(fx.DstHeight()) - y);
  // The offsets u (and v) from the rectangle's origin that lie inside the source, and of those the
  // ones inside the rectangle.
  effect_rows::TURNROW turn;
  turn.uLo = bMirrorX ? static_cast<std::int64_t>(sx) - fx.SrcWidth() : -static_cast<std::int64_t>(sx);
  turn.uHi = bMirrorX ? sx : static_cast<std::int64_t>(fx.SrcWidth()) - sx;
  const std::int64_t uLo = std::max<std::int64_t>(0, turn.uLo), uHi = std::min<std::int64_t>(w, turn.uHi);
  turn.vLo = bMirrorY ? static_cast<std::int64_t>(sy) - fx.SrcHeight() : -static_cast<std::int64_t>(sy);
  turn.vHi = bMirrorY ? sy : static_cast<std::int64_t>(fx.SrcHeight()) - sy;
  const std::int64_t vLo = std::max<std::int64_t>(0, turn.vLo), vHi = std::min<std::int64_t>(h, turn.vHi);
  if (uLo >= uHi || vLo >= vHi) return;
  // Source pixel (u, v) of the rectangle, mirrored or not, by row and column steps from its origin.
  turn.rowPitch = (bMirrorY ? -1 : 1) * static_cast<std::int64_t>(fx.SrcPitch());
  turn.columnStep = bMirrorX ? -1 : 1;
  turn.origin = (bMirrorY ? sy - 1 : sy) * static_cast<std::int64_t>(fx.SrcPitch()) + (bMirrorX ? sx - 1 : sx);
  turn.px = px;
  turn.py = py;
  turn.du = Ci;
  turn.dv = Si;
  turn.key = dwTransmit;
  turn.bKeyed = bKeyed;
  const T* const source = fx.SrcRow<T>(0);
  const bool toScreen = fx.Kind() == PIXELKIND_D3D16SCREEN;
  // u = px + (U >> 10) with U = Ci dx - Si dy, v = py + (V >> 10) with V = Si dx + Ci dy: the
  // columns of row dy where both fall inside, as [first, end) from dx0.
  const auto inside = [&](std::int64_t dy, std::int64_t& first, std::int64_t& end) {
    first = 0, end = dx1 - dx0;
    KeepSteps(Ci * dx0 - Si * dy, Ci, (uLo - px) * 1024, (uHi - px) * 1024, first, end);
    KeepSteps(Si * dx0 + Ci * dy, Si, (vLo - py) * 1024, (vHi - py) * 1024, first, end);
  };
  // The pixels of row dy from its column first on, and their turn.
  const auto place = [&](std::int64_t dy, std::int64_t first) {
    turn.u0 = Ci * (dx0 + first) - Si * dy;
    turn.v0 = Si * (dx0 + first) + Ci * dy;
    return fx.DstRow<T>(static_cast<int>(y + dy)) + (x + dx0) + first;
  };
  const auto turnRow = [&](std::int64_t dy, std::int64_t first, std::int64_t end) {
    if (first >= end) return;
    T* const out = place(dy, first);
    const int n = static_cast<int>(end - first);
    if constexpr (sizeof(T) == 4)
      effect_rows::TurnRow32(out, source, n, turn);
    else
      effect_rows::TurnRowScalar(out, source, n, turn,
                                 [&](T p) { return static_cast<T>(toScreen ? Texel16ToScreen(p) : p); });
  };
  for (std::int64_t dy = dy0; dy < dy1;) {
    // Four or two rows together over the columns they all have, whose eights lie on much the same
    // source rows; the rest of each row by itself.
    std::int64_t first[4], end[4];
    const int rows = static_cast<int>(std::min<std::int64_t>(sizeof(T) == 4 ? 4 : 1, dy1 - dy));
    for (int l = 0; l < rows; ++l) inside(dy + l, first[l], end[l]);
    int lines = rows == 4 ? 4 : rows >= 2 ? 2 : 1;
    std::int64_t from = first[0], to = end[0];
    for (; lines > 1; lines /= 2) {
      from = *std::max_element(first, first + lines), to = *std::min_element(end, end + lines);
      if (to - from >= 8) break;
    }
    if constexpr (sizeof(T) == 4) {
      if (lines > 1) {
        T* const out = place(dy, from);
        const effect_rows::NEXTROW next{
            -Si, Ci, fx.DstRow<T>(static_cast<int>(y + dy + 1)) - fx.DstRow<T>(static_cast<int>(y + dy))};
        effect_rows::TurnLines32(out, source, static_cast<int>(to - from), turn, next, lines);
        for (int l = 0; l < lines; ++l) {
          turnRow(dy + l, first[l], from);
          turnRow(dy + l, to, end[l]);
        }
        dy += lines;
        continue;
      }
    }
    turnRow(dy, first[0], end[0]);
    ++dy;
  }
}

}  // namespace

bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int px, int py, int angle, DDSURFACEDATA* lpSrc,
                 int sx, int sy, int flags) {
  const double radians = angle * kDegreeShort;
  int sw = w, sh = h;
  if (lpDTCon) {
    if (!lpDst || !lpSrc) return true;
    DDMirrorCellAdjust(lpSrc, &sx, &sy, &sw, &sh);
    if (DDResolveEffectPair(&lpDst, &lpSrc)) {
      DrawTurnedQuad(lpDst, x, y, w, h, px, py, radians, lpSrc, sx, sy, sw, sh);
      return true;
    }
  }
  cPixelEffect fx(lpDst, lpSrc);
  if (!fx.IsLocked()) return false;
  const bool keyed = flags == 1;
  switch (fx.Kind()) {
    case PIXELKIND_D3D32:
    case PIXELKIND_DD32:
      TurnPixels<std::uint32_t>(fx, x, y, w, h, px, py, radians, sx, sy, sw < 0, sh < 0, keyed);
      break;
    case PIXELKIND_D3D16:
    case PIXELKIND_D3D16SCREEN:
    case PIXELKIND_DD16:
      TurnPixels<std::uint16_t>(fx, x, y, w, h, px, py, radians, sx, sy, sw < 0, sh < 0, keyed);
      break;
    case PIXELKIND_DD8:
      TurnPixels<std::uint8_t>(fx, x, y, w, h, px, py, radians, sx, sy, sw < 0, sh < 0, keyed);
      break;
    case PIXELKIND_NONE:
      break;
  }
  return true;
}
