/*
 * Builds effects out of plain DDBlt and DDBltStretch calls and palette fills. The effects of
 * several pieces wrap them in a non-grouping layer, so that in Direct3D mode the pieces are queued
 * and drawn together when DDEndLayer runs; without lpDTCon the layer calls do nothing. Frames are
 * four rectangles, numbers are digit cells, and waves and splits are strips shifted across their
 * direction. Bursts are four quadrants pushed apart, the turning card is a stretch whose width
 * follows a counter, and circles are bands of rows cut to a circle's half-span.
 */
#include "media/gfx/EffectBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"

namespace {

// The displacement of one strip of a wave.
int WaveOffset(double amplitude, double k, int phase, double angle) {
  // The wave value is rounded by adding 0.5 before DoubleToInt; phase shifts the whole wave, angle
  // moves along it.
  return DoubleToInt(amplitude * std::sin(k * (phase + angle)) + 0.5);
}

// The half width of a circle's row at distance d from its centre, below the radius.
int HalfSpan(int R, int d) {
  // Squares are taken in 64 bits so that a large radius does not overflow. R = 5, d = 3 gives
  // sqrt(16) = 4; d = 0 gives 5, capped to 4 so the span stays below R; |d| >= R gives 0.
  const long long rest = static_cast<long long>(R) * R - static_cast<long long>(d) * d;
  if (rest <= 0) return 0;
  const int s = static_cast<int>(std::floor(std::sqrt(static_cast<double>(rest))));
  return s >= R ? R - 1 : s;
}

}  // namespace

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, std::uint32_t dwPalNum) {
  // Top, bottom, left and right bars in one fill batch; the corners are covered by two bars each.
  DDBeginFillBatch();
  DDFillRectPal(lpDst, x, y, w, t, dwPalNum);
  DDFillRectPal(lpDst, x, y + h - t, w, t, dwPalNum);
  DDFillRectPal(lpDst, x, y, t, h, dwPalNum);
  DDFillRectPal(lpDst, x + w - t, y, t, h, dwPalNum);
  DDEndFillBatch();
}

void DDDrawFrameOutside(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, std::uint32_t dwPalNum) {
  // Grows the rectangle by t on every side, so the frame's inner edge meets the rectangle.
  DDDrawFrame(lpDst, x - t, y - t, w + 2 * t, h + 2 * t, t, dwPalNum);
}

void DDBltWithFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int t, std::uint32_t dwPalNum) {
  DDBlt(lpDst, x, y, w, h, lpSrc, 0, 0, 1);
  DDDrawFrameOutside(lpDst, x, y, w, h, t, dwPalNum);
}

void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpDigits, int sx, int sy, int flags,
                  int value, int minDigits, int bCentre) {
  if (value < 0) return;
  int count = 0;
  // Counts the digits, at most 10, which is enough for any int; 0 counts as one digit, and 407
  // gives 3.
  for (int rest = value; count < 10;) {
    rest /= 10;
    ++count;
    if (rest == 0) break;
  }
  int digits[10];
  // Fills from the last digit back, so 407 gives 4, 0, 7.
  for (int k = count - 1, rest = value; k >= 0; --k, rest /= 10) digits[k] = rest % 10;
  int offset = 0;
  // Short numbers move right. For minDigits 5, 3 digits and cw 8 the offset is 16, or 8 when
  // centred.
  if (count < minDigits) {
    offset = (minDigits - count) * cw;
    if (bCentre) offset /= 2;
  }
  for (int k = 0; k < count; ++k)
    DDBlt(lpDst, x + offset + k * cw, y, cw, ch, lpDigits, sx + cw * digits[k], sy, flags);
}

void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int frequency, double amplitude, int phase, int strip,
               DDSURFACEDATA* lpSrc, int sx, int sy, int flags, int bColumns) {
  if (strip <= 0) return;
  const double k = frequency * kDegree;
  const int extent = bColumns ? w : h;
  if (extent <= 0) return;
  // The angle steps so that the whole extent spans 360; extent 180 with strip 3 gives 6 per strip.
  const double step = strip == 1 ? 360.0 / extent : (360.0 / extent) * strip;
  double angle = 0;
  DDBeginLayer(0);
  for (int c = 0; c < extent; c += strip) {
    // The angle advances before use, so the first strip already sits one step along.
    angle += step;
    const int d = WaveOffset(amplitude, k, phase, angle);
    // The last strip can be narrower: extent 10 with strip 4 gives strips of 4, 4 and 2.
    const int size = std::min(strip, extent - c);
    // Column strips move vertically and row strips horizontally; the source keeps each strip in
    // place.
    if (bColumns) DDBlt(lpDst, x + c, y + d, size, h, lpSrc, sx + c, sy, flags);
    else DDBlt(lpDst, x + d, y + c, w, size, lpSrc, sx, sy + c, flags);
  }
  DDEndLayer();
}

void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int stripe, int offset, DDSURFACEDATA* lpSrc, int sx,
                int sy, int flags, int bColumns) {
  if (stripe == 0) {
    DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, flags);
    return;
  }
  // With h 50 and stripe 10 (rows), n is 5: stripes 1 and 3 land at x - offset, and stripes 0, 2
  // and 4 at x + offset.
  const int n = (bColumns ? w : h) / stripe;
  DDBeginLayer(0);
  // The odd stripes go one way, then the even ones the other; a narrower rest is not drawn.
  for (int first : {1, 0})
    for (int s = first; s < n; s += 2) {
      const int p = s * stripe;
      // A stripe moved beyond the int range is off every surface.
      const std::int64_t moved = (bColumns ? std::int64_t{y} : std::int64_t{x}) + (first ? -std::int64_t{offset} : offset);
      // moved is computed in 64 bits so that position plus offset cannot overflow an int before
      // this test.
      if (moved < INT32_MIN || moved > INT32_MAX) continue;
      if (bColumns) DDBlt(lpDst, x + p, static_cast<int>(moved), stripe, h, lpSrc, sx + p, sy, flags);
      else DDBlt(lpDst, static_cast<int>(moved), y + p, w, stripe, lpSrc, sx, sy + p, flags);
    }
  DDEndLayer();
}

void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int spread, int flags) {
  // Halves rounded down: w 7 gives quadrants 3 wide, and the source's last column is not drawn.
  const int hw = w >> 1, hh = h >> 1, s = spread;
  DDBeginLayer(0);
  // Each quadrant moves spread away from the centre along both axes; the right and lower ones also
  // start hw or hh further on.
  DDBlt(lpDst, x - s, y - s, hw, hh, lpSrc, sx, sy, flags);
  DDBlt(lpDst, x + hw + s, y - s, hw, hh, lpSrc, sx + hw, sy, flags);
  DDBlt(lpDst, x - s, y + hh + s, hw, hh, lpSrc, sx, sy + hh, flags);
  DDBlt(lpDst, x + hw + s, y + hh + s, hw, hh, lpSrc, sx + hw, sy + hh, flags);
  DDEndLayer();
}

int DDBltRotateDepth(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc1, int sx1, int sy1,
                     DDSURFACEDATA* lpSrc2, int sx2, int sy2, int sourceWidth, int sourceHeight, int flags, int counter,
                     int axis) {
  if (axis != 0 && axis != 1) return axis - 1;
  const int extent = axis == 0 ? w : h;
  // The squeeze v runs from 0 to u - 1 and back; u below 1 cannot turn.
  const int u = extent >> 1;
  if (u <= 0) return 0;
  const int r = counter;
  // A triangle wave of the counter: for u 4, counters 0 to 7 give v 0, 1, 2, 3, 3, 2, 1, 0.
  const int v = (r / u) % 2 == 0 ? r % u : u - (r % u) - 1;
  // The face changes where v peaks. For extent 8 (u 4), counters 0 to 3 show lpSrc1, 4 to 11
  // lpSrc2, and 12 on lpSrc1 again.
  const bool second = ((u + r) / extent) % 2 != 0;
  DDSURFACEDATA* face = second ? lpSrc2 : lpSrc1;
  const int fsx = second ? sx2 : sx1, fsy = second ? sy2 : sy1;
  // Narrowed by v on each side about the same centre: w 8 at v 3 is 2 wide.
  if (axis == 0) return DDBltStretch(lpDst, x + v, y, w - 2 * v, h, face, fsx, fsy, sourceWidth, sourceHeight, flags);
  return DDBltStretch(lpDst, x, y + v, w, h - 2 * v, face, fsx, fsy, sourceWidth, sourceHeight, flags);
}

void DDBltCircle(DDSURFACEDATA* lpDst, int X, int Y, int W, int H, int R, int strip, DDSURFACEDATA* lpSrc, int SX, int SY,
                 int flags) {
  if (R <= 0 || strip <= 0 || !lpSrc) return;
  DDResolveRedirect(&lpDst);
  DDResolveRedirect(&lpSrc);
  // Source columns are limited to within W of SX and to the source's width.
  const int left = std::max(SX - W, 0), right = std::min(SX + W, lpSrc->nWidth);
  // One band of rows at offset h from the centres, half-span s.
  // Computed in 64 bits: a radius near the int limit spans more than an int.
  const auto band = [&](int h, int rows, int s) {
    // A band takes source columns from SX - s and puts them at X - s, 2s wide.
    std::int64_t t = std::int64_t{SX} - s, dx = std::int64_t{X} - s, width = 2 * std::int64_t{s};
    // A left clip moves the destination start and narrows the band by the same amount, so pixels
    // stay aligned.
    if (t < left) {
      dx += left - t;
      width -= left - t;
      t = left;
    }
    // A band that starts at or past right ends up with width 0 or less and is skipped.
    if (t + width >= right) width = right - t;
    if (width <= 0 || dx < INT32_MIN || dx > INT32_MAX) return;
    const int bx = static_cast<int>(dx), bw = static_cast<int>(width), bt = static_cast<int>(t);
    // With Direct3D the band goes through the stretch at equal sizes; otherwise it is a plain
    // blit.
    if (lpDTCon) DDBltStretch(lpDst, bx, Y + h, bw, rows, lpSrc, bt, SY + h, bw, rows, flags);
    else DDBlt(lpDst, bx, Y + h, bw, rows, lpSrc, bt, SY + h, flags);
  };
  DDBeginLayer(0);
  // The rows at or below H are skipped at once rather than one by one.
  if (strip == 1) {
    // Rows start at min(R - 1, H - 1) and go down. For R 5 and H 3 they are 2 to -3, and row 0 is
    // 8 wide.
    for (std::int64_t next = std::min<std::int64_t>(R - 1, std::int64_t{H} - 1); next >= -R; --next) {
      const int i = static_cast<int>(next);
      if (i < -H) break;
      band(i, 1, HalfSpan(R, i));
    }
  } else {
    std::int64_t first = std::int64_t{R} - strip;
    // The first band is moved below H by whole strips. R 20, strip 4 and H 10 give 16 - 2 * 4 = 8.
    if (first >= H) first -= ((first - H) / strip + 1) * std::int64_t{strip};
    for (std::int64_t next = first; next >= -std::int64_t{R}; next -= strip) {
      const int h = static_cast<int>(next);
      // The loop ends once a band would lie wholly below -H. With H 10 and strip 4 the band at -16
      // stops it.
      if (-H >= strip + h) break;
      // The band is kept within -H .. H.
      const int top = strip + h > H ? H - strip : std::max(h, -H);
      // The half-span is taken at the band's middle row.
      band(top, strip, HalfSpan(R, (strip >> 1) + top));
    }
  }
  DDEndLayer();
}
