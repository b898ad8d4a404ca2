#include "media/gfx/MosaicBlit.h"

#include <algorithm>
#include <vector>

#include "media/gfx/EffectRows.h"
#include "media/gfx/PixelEffect.h"

namespace {

// The blocks of one axis: block starts b = first, first + n, ... below end, each with its cells
// b .. b + n - 1 cut off at len; a block is visited when its first cell lies inside the source and
// some cell inside the destination.
struct BLOCKAXIS {
  std::int64_t n = 0, len = 0;
  std::int64_t first = 0, end = 0;
  std::int64_t srcEnd = 0;                // cells below this lie inside the source
  std::int64_t dstFirst = 0, dstEnd = 0;  // cells inside the destination
  std::int64_t Last(std::int64_t b) const { return std::min(b + n, len); }
};

BLOCKAXIS BlockAxis(int pos, int len, int dstLimit, int srcPos, int srcLimit, int n) {
  BLOCKAXIS a;
  a.n = n;
  a.len = len;
  a.srcEnd = static_cast<std::int64_t>(srcLimit) - srcPos;
  a.dstFirst = std::max<std::int64_t>(0, -static_cast<std::int64_t>(pos));
  a.dstEnd = static_cast<std::int64_t>(dstLimit) - pos;
  const std::int64_t inSource = std::max<std::int64_t>(0, -static_cast<std::int64_t>(srcPos));
  a.first = std::max((inSource + n - 1) / n * n, a.dstFirst / n * n);
  a.end = std::min({static_cast<std::int64_t>(len), a.srcEnd, a.dstEnd});
  return a;
}

// The colour of one block as the destination takes it; false when the block stays undrawn.
class cBlockColor {
 public:
  cBlockColor(cPixelEffect& fx, int sx, int sy, bool bKeyed) : m_fx(fx), m_nSx(sx), m_nSy(sy), m_bKeyed(bKeyed) {}

  bool Of(const BLOCKAXIS& ax, std::int64_t bx, const BLOCKAXIS& ay, std::int64_t by, std::uint32_t* out) const {
    if (m_fx.Kind() == PIXELKIND_DD16) return Average(ax, bx, ay, by, out);
    const std::uint32_t p = m_fx.SrcPixel(static_cast<int>(m_nSx + bx), static_cast<int>(m_nSy + by));
    if (m_bKeyed && m_fx.IsTransparent(p)) return false;
    *out = m_fx.ToDestination(m_fx.AddColor(p));
    if (m_fx.Kind() == PIXELKIND_D3D32) *out |= 0xFF000000u;
    return true;
  }

 private:
  // DirectDraw 16-bit: the average of the block's source pixels, each channel on the 8-bit
  // scale. (32-bit blocks are averaged a band at a time, by MosaicAverage32.)
  bool Average(const BLOCKAXIS& ax, std::int64_t bx, const BLOCKAXIS& ay, std::int64_t by, std::uint32_t* out) const {
    const PIXELMASKS& m = pmTexture;
    const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
    std::uint64_t sums[3] = {0, 0, 0}, count = 0;
    const std::int64_t xEnd = std::min(ax.Last(bx), ax.srcEnd), yEnd = std::min(ay.Last(by), ay.srcEnd);
    for (std::int64_t r = by; r < yEnd; ++r) {
      const std::uint16_t* s = m_fx.SrcRow<std::uint16_t>(static_cast<int>(m_nSy + r));
      for (std::int64_t c = bx; c < xEnd; ++c) {
        const std::uint32_t p = s[m_nSx + c];
        if (m_bKeyed && p == dwTransmit) continue;
        for (int k = 0; k < 3; ++k)
          sums[k] += PixelField(p, shifts[k], masks[k]) * 255 / static_cast<std::uint32_t>(masks[k]);
        ++count;
      }
    }
    if (count == 0) return false;
    std::uint32_t color = 0;
    for (int k = 0; k < 3; ++k)
      color |= static_cast<std::uint32_t>(sums[k] / count) * static_cast<std::uint32_t>(masks[k]) / 255 << shifts[k];
    if (m_bKeyed && color == dwTransmit) return false;
    *out = color;
    return true;
  }

  cPixelEffect& m_fx;
  int m_nSx, m_nSy;
  bool m_bKeyed;
};

// Writes the colour to the block's cells inside the rectangle and the destination.
void FillBlock(cPixelEffect& fx, int x, int y, const BLOCKAXIS& ax, std::int64_t bx, const BLOCKAXIS& ay,
               std::int64_t by, std::uint32_t color) {
  const std::int64_t c0 = std::max(bx, ax.dstFirst), c1 = std::min(ax.Last(bx), ax.dstEnd);
  const std::int64_t r0 = std::max(by, ay.dstFirst), r1 = std::min(ay.Last(by), ay.dstEnd);
  const int n = static_cast<int>(c1 - c0);
  for (std::int64_t r = r0; r < r1; ++r) {
    const int row = static_cast<int>(y + r), column = static_cast<int>(x + c0);
    switch (fx.Kind()) {
      case PIXELKIND_D3D32:
        std::fill_n(fx.DstRow<std::uint32_t>(row) + column, n, color);
        break;
      case PIXELKIND_DD8:
        std::fill_n(fx.DstRow<std::uint8_t>(row) + column, n, static_cast<std::uint8_t>(color));
        break;
      default:
        std::fill_n(fx.DstRow<std::uint16_t>(row) + column, n, static_cast<std::uint16_t>(color));
        break;
    }
  }
}

// DirectDraw 32-bit, a band of blocks at a time: the band's source pixels are summed down each
// column, the column sums along each block, and the band's colours, laid out along one row
// (0xFF000000 where a block stays undrawn), are written to each of its rows.
void MosaicAverage32(cPixelEffect& fx, int x, int y, int sx, int sy, const BLOCKAXIS& ax, const BLOCKAXIS& ay,
                     bool bKeyed) {
  if (ax.first >= ax.end || ay.first >= ay.end) return;
  const std::int64_t lastBlock = ax.first + (ax.end - 1 - ax.first) / ax.n * ax.n;
  const std::int64_t c0 = ax.first, c1 = std::min(ax.Last(lastBlock), ax.srcEnd);
  const std::int64_t f0 = std::max(ax.first, ax.dstFirst), f1 = std::min(ax.Last(lastBlock), ax.dstEnd);
  const int columns = static_cast<int>(c1 - c0);
  std::vector<std::uint32_t> redBlue(static_cast<std::size_t>(columns)), countGreen(redBlue.size());
  const effect_rows::FIELDSUMS sums{redBlue.data(), countGreen.data()};
  const effect_rows::KEYTEST test{bKeyed, 0xFFFFFFFFu, dwTransmit};
  std::vector<std::uint64_t> blocks(static_cast<std::size_t>((lastBlock - ax.first) / ax.n + 1) * 4);
  std::vector<std::uint32_t> colors(static_cast<std::size_t>(std::max<std::int64_t>(f1 - f0, 0)));
  const std::uint32_t key = dwTransmit & 0x00FFFFFFu;
  // The column sums hold 257 rows; taller bands go in parts.
  constexpr std::int64_t kPart = 257;
  for (std::int64_t by = ay.first; by < ay.end; by += ay.n) {
    std::fill(blocks.begin(), blocks.end(), 0);
    const std::int64_t yEnd = std::min(ay.Last(by), ay.srcEnd);
    for (std::int64_t part = by; part < yEnd; part += kPart) {
      const int rows = static_cast<int>(std::min(yEnd - part, kPart));
      effect_rows::SumColumns32(sums, fx.SrcRow<std::uint32_t>(static_cast<int>(sy + part)) + (sx + c0),
                                fx.SrcPitch(), rows, columns, test);
      // Where a block holds at most 257 pixels its sums fit the 16-bit fields as they stand.
      const bool packed = rows * ax.n <= kPart;
      std::uint64_t* block = blocks.data();
      for (std::int64_t bx = ax.first; bx < ax.end; bx += ax.n, block += 4) {
        std::uint64_t blue = 0, green = 0, red = 0, count = 0;
        const std::int64_t end = std::min(ax.Last(bx), ax.srcEnd) - c0;
        if (packed) {
          std::uint32_t redBlueSum = 0, countGreenSum = 0;
          for (std::int64_t c = bx - c0; c < end; ++c) {
            redBlueSum += redBlue[c];
            countGreenSum += countGreen[c];
          }
          blue = redBlueSum & 0xFFFF, green = countGreenSum & 0xFFFF;
          red = redBlueSum >> 16, count = countGreenSum >> 16;
        } else {
          for (std::int64_t c = bx - c0; c < end; ++c) {
            blue += redBlue[c] & 0xFFFF;
            green += countGreen[c] & 0xFFFF;
            red += redBlue[c] >> 16;
            count += countGreen[c] >> 16;
          }
        }
        block[0] += blue;
        block[1] += green;
        block[2] += red;
        block[3] += count;
      }
    }
    const std::uint64_t* block = blocks.data();
    for (std::int64_t bx = ax.first; bx < ax.end; bx += ax.n, block += 4) {
      std::uint32_t color = 0xFF000000u;
      if (block[3] != 0) {
        // (sum + 1/2) / count lies at least 1 / (2 count) from a whole number, far beyond the
        // error of the double arithmetic, for sums of up to 255 a pixel.
        const double inverse = 1.0 / static_cast<double>(block[3]);
        const auto mean = [&](int k) {
          return static_cast<std::uint32_t>((static_cast<double>(block[k]) + 0.5) * inverse);
        };
        color = mean(2) << 16 | mean(1) << 8 | mean(0);
        if (bKeyed && color == key) color = 0xFF000000u;
      }
      for (std::int64_t c = std::max(bx, f0); c < std::min(ax.Last(bx), f1); ++c) colors[c - f0] = color;
    }
    for (std::int64_t r = std::max(by, ay.dstFirst); r < std::min(ay.Last(by), ay.dstEnd); ++r)
      effect_rows::FillColors32(fx.DstRow<std::uint32_t>(static_cast<int>(y + r)) + (x + f0), colors.data(),
                                static_cast<int>(colors.size()));
  }
}

}  // namespace

bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int n, DDSURFACEDATA* lpSrc, int sx, int sy,
                 int flags, const int* blend) {
  if (n <= 0) return true;
  cPixelEffect fx(lpDst, lpSrc, blend);
  if (!fx.IsLocked()) return false;
  if (fx.Kind() == PIXELKIND_NONE) return true;
  const BLOCKAXIS ax = BlockAxis(x, w, fx.DstWidth(), sx, fx.SrcWidth(), n);
  const BLOCKAXIS ay = BlockAxis(y, h, fx.DstHeight(), sy, fx.SrcHeight(), n);
  if (fx.Kind() == PIXELKIND_DD32) {
    MosaicAverage32(fx, x, y, sx, sy, ax, ay, flags == 1);
    return true;
  }
  const cBlockColor colorOf(fx, sx, sy, flags == 1);
  for (std::int64_t by = ay.first; by < ay.end; by += n)
    for (std::int64_t bx = ax.first; bx < ax.end; bx += n) {
      std::uint32_t color = 0;
      if (colorOf.Of(ax, bx, ay, by, &color)) FillBlock(fx, x, y, ax, bx, ay, by, color);
    }
  return true;
}
