#include "media/gfx/BlurBlit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/gfx/EffectRows.h"
#include "media/gfx/PixelEffect.h"

namespace {

// One axis of the blur in rectangle offsets: the cells that lie inside the source (the box never
// reaches past them), the cells written (inside the destination as well) and the radius, no
// larger than the cells read, beyond which a box takes in nothing more.
struct BLURAXIS {
  std::int64_t first = 0, end = 0;
  std::int64_t outFirst = 0, outEnd = 0;
  std::int64_t radius = 0;
  // The cells whose sums the written cells' boxes need.
  std::int64_t SumFirst() const { return std::max(first, outFirst - radius); }
  std::int64_t SumEnd() const { return std::min(end, outEnd + radius - 1); }
  bool Empty() const { return outFirst >= outEnd; }
};

BLURAXIS BlurAxis(int pos, int len, int dstLimit, int srcPos, int srcLimit, int radius) {
  BLURAXIS a;
  a.first = std::max<std::int64_t>(0, -static_cast<std::int64_t>(srcPos));
  a.end = std::min<std::int64_t>(len, static_cast<std::int64_t>(srcLimit) - srcPos);
  a.outFirst = std::max<std::int64_t>(a.first, -static_cast<std::int64_t>(pos));
  a.outEnd = std::min<std::int64_t>(a.end, static_cast<std::int64_t>(dstLimit) - pos);
  a.radius = std::min<std::int64_t>(radius, std::max<std::int64_t>(a.end - a.first, 1));
  return a;
}

// Red, green and blue of a pixel as the box adds them, and a count of 1; all 0 for a pixel left out.
struct CHANNELS {
  std::int32_t v[4] = {0, 0, 0, 0};
};

template <class T, class Split, class Write>
void BlurPixels(cPixelEffect& fx, int x, int y, int sx, int sy, const BLURAXIS& ax, const BLURAXIS& ay, bool bKeyed,
                Split split, Write write) {
  const std::int64_t c0 = ax.SumFirst(), c1 = ax.SumEnd();
  const int columns = static_cast<int>(c1 - c0);
  // Column sums over the rows of the current box, then box sums slid along the row.
  std::vector<std::int32_t> sums(static_cast<std::size_t>(columns) * 4, 0);
  const auto addRow = [&](std::int64_t r, int sign) {
    const T* s = fx.SrcRow<T>(static_cast<int>(sy + r)) + (sx + c0);
    for (int c = 0; c < columns; ++c) {
      const CHANNELS ch = split(s[c], bKeyed);
      for (int k = 0; k < 4; ++k) sums[static_cast<std::size_t>(c) * 4 + k] += sign * ch.v[k];
    }
  };
  for (std::int64_t r = std::max(ay.first, ay.outFirst - ay.radius); r < std::min(ay.end, ay.outFirst + ay.radius); ++r)
    addRow(r, 1);
  for (std::int64_t j = ay.outFirst; j < ay.outEnd; ++j) {
    const T* centre = fx.SrcRow<T>(static_cast<int>(sy + j));
    T* out = fx.DstRow<T>(static_cast<int>(y + j));
    std::int64_t box[4] = {0, 0, 0, 0};
    const auto addColumn = [&](std::int64_t c, int sign) {
      for (int k = 0; k < 4; ++k) box[k] += sign * sums[static_cast<std::size_t>(c - c0) * 4 + k];
    };
    for (std::int64_t c = std::max(c0, ax.outFirst - ax.radius); c < std::min(c1, ax.outFirst + ax.radius); ++c)
      addColumn(c, 1);
    for (std::int64_t i = ax.outFirst; i < ax.outEnd; ++i) {
      if (box[3] != 0 && !(bKeyed && fx.IsTransparent(centre[sx + i]))) write(&out[x + i], box);
      if (i + ax.radius < c1) addColumn(i + ax.radius, 1);
      if (i - ax.radius >= c0) addColumn(i - ax.radius, -1);
    }
    if (j + ay.radius < ay.end) addRow(j + ay.radius, 1);
    if (j - ay.radius >= ay.first) addRow(j - ay.radius, -1);
  }
}

// 32-bit pixels: column sums kept as running sums down the rows, box sums as differences of their
// prefix sums along each row.
void BlurPixels32(cPixelEffect& fx, int x, int y, int sx, int sy, const BLURAXIS& ax, const BLURAXIS& ay,
                  const effect_rows::BLURROW& row) {
  const std::int64_t c0 = ax.SumFirst();
  const int columns = static_cast<int>(ax.SumEnd() - c0);
  std::vector<std::uint32_t> store(static_cast<std::size_t>(columns) * 4 + static_cast<std::size_t>(columns + 1) * 4,
                                   0);
  const auto array = [&](int k) { return store.data() + static_cast<std::size_t>(columns) * k; };
  const effect_rows::BLURSUMS sums{array(0), array(1), array(2), array(3)};
  std::uint32_t* after = array(4);
  const effect_rows::BLURSUMS prefix{after, after + (columns + 1), after + 2 * (columns + 1),
                                     after + 3 * (columns + 1)};
  const auto source = [&](std::int64_t r) { return fx.SrcRow<std::uint32_t>(static_cast<int>(sy + r)) + (sx + c0); };
  // The rows of the first box; the last of them also writes the prefix sums.
  const std::int64_t r0 = std::max(ay.first, ay.outFirst - ay.radius), r1 = std::min(ay.end, ay.outFirst + ay.radius);
  for (std::int64_t r = r0; r < r1; ++r) effect_rows::BlurColumns32(sums, prefix, source(r), nullptr, columns, row);
  const int n = static_cast<int>(ax.outEnd - ax.outFirst);
  const int lo0 = static_cast<int>(ax.outFirst - ax.radius - c0), hi0 = static_cast<int>(ax.outFirst + ax.radius - c0);
  for (std::int64_t j = ay.outFirst; j < ay.outEnd; ++j) {
    effect_rows::BlurRow32(fx.DstRow<std::uint32_t>(static_cast<int>(y + j)) + (x + ax.outFirst),
                           fx.SrcRow<std::uint32_t>(static_cast<int>(sy + j)) + (sx + ax.outFirst), n, prefix, columns,
                           lo0, hi0, row);
    const std::uint32_t* in = j + ay.radius < ay.end ? source(j + ay.radius) : nullptr;
    const std::uint32_t* out = j - ay.radius >= ay.first ? source(j - ay.radius) : nullptr;
    if (j + 1 < ay.outEnd) effect_rows::BlurColumns32(sums, prefix, in, out, columns, row);
  }
}

// 32-bit boxes of up to 257 pixels: the column sums in pairs of 16-bit fields kept down the
// rows, the box sums as sums of windows of them along each row.
void BlurSmallBoxes32(cPixelEffect& fx, int x, int y, int sx, int sy, const BLURAXIS& ax, const BLURAXIS& ay,
                      const effect_rows::BLURROW& row) {
  const int n = static_cast<int>(ax.outEnd - ax.outFirst), window = static_cast<int>(2 * ax.radius);
  // Entry p of the column sums is column outFirst - radius + p; those outside the source stay 0.
  const std::int64_t c0 = ax.SumFirst(), c1 = ax.SumEnd();
  const int columns = static_cast<int>(c1 - c0), offset = static_cast<int>(c0 - (ax.outFirst - ax.radius));
  // The column sums, which the vector forms read and write eight at a time, start on a 32-byte
  // boundary in both arrays.
  const std::size_t padded = (static_cast<std::size_t>(n) + window + 7) / 8 * 8;
  std::vector<std::uint32_t> store(padded * 4 + static_cast<std::size_t>(n) * 2 + 8, 0);
  const std::size_t lead = (8 - reinterpret_cast<std::uintptr_t>(store.data() + offset) / 4 % 8) % 8;
  const auto array = [&](std::size_t at) { return store.data() + lead + at; };
  const effect_rows::FIELDSUMS sums{array(0), array(padded)}, work{array(2 * padded), array(3 * padded)};
  const effect_rows::FIELDSUMS boxes{array(4 * padded), array(4 * padded + n)};
  const effect_rows::FIELDSUMS columnSums{sums.pRedBlue + offset, sums.pCountGreen + offset};
  const effect_rows::KEYTEST test{row.bKeyed, row.dwKeyMask, row.dwKey};
  const auto source = [&](std::int64_t r) { return fx.SrcRow<std::uint32_t>(static_cast<int>(sy + r)) + (sx + c0); };
  const std::int64_t r0 = std::max(ay.first, ay.outFirst - ay.radius), r1 = std::min(ay.end, ay.outFirst + ay.radius);
  for (std::int64_t r = r0; r < r1; ++r) effect_rows::AddColumns32(columnSums, source(r), nullptr, columns, test);
  for (std::int64_t j = ay.outFirst; j < ay.outEnd; ++j) {
    std::uint32_t* const out = fx.DstRow<std::uint32_t>(static_cast<int>(y + j)) + (x + ax.outFirst);
    const std::uint32_t* const centre = fx.SrcRow<std::uint32_t>(static_cast<int>(sy + j)) + (sx + ax.outFirst);
    if (!effect_rows::BlurWindowAverages32(out, centre, sums, n, window, row)) {
      effect_rows::WindowSums32(boxes, sums, work, n, window);
      effect_rows::BlurAverages32(out, centre, boxes, n, row);
    }
    if (j + 1 == ay.outEnd) break;
    effect_rows::AddColumns32(columnSums, j + ay.radius < ay.end ? source(j + ay.radius) : nullptr,
                              j - ay.radius >= ay.first ? source(j - ay.radius) : nullptr, columns, test);
  }
}

// sum / count, rounded down, for sums of up to 255 per counted pixel: (sum + 1/2) / count lies at
// least 1 / (2 count) from a whole number, far beyond the error of the double arithmetic.
class cAverage {
 public:
  std::uint32_t Of(std::int64_t sum, std::int64_t count) {
    if (count != m_nCount) {
      m_nCount = count;
      m_dInverse = 1.0 / static_cast<double>(count);
    }
    return static_cast<std::uint32_t>((static_cast<double>(sum) + 0.5) * m_dInverse);
  }

 private:
  std::int64_t m_nCount = 0;
  double m_dInverse = 0;
};

}  // namespace

bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* lpSrc, int sx, int sy,
               int flags, const int* blend) {
  if (rx <= 0 || ry <= 0) return true;
  cPixelEffect fx(lpDst, lpSrc, blend);
  if (!fx.IsLocked()) return false;
  const BLURAXIS ax = BlurAxis(x, w, fx.DstWidth(), sx, fx.SrcWidth(), rx);
  const BLURAXIS ay = BlurAxis(y, h, fx.DstHeight(), sy, fx.SrcHeight(), ry);
  if (ax.Empty() || ay.Empty()) return true;
  const bool keyed = flags == 1;
  cAverage average;
  const auto mean = [&](const std::int64_t box[4], int k) { return average.Of(box[k], box[3]); };
  const ePixelKind kind = fx.Kind();
  if (kind == PIXELKIND_D3D32 || kind == PIXELKIND_DD32) {
    const bool direct3D = kind == PIXELKIND_D3D32;
    const std::int64_t maxCount =
        std::min(2 * ax.radius, ax.end - ax.first) * std::min(2 * ay.radius, ay.end - ay.first);
    // The wrapping sums hold any box of fewer than 2^24 pixels.
    if (maxCount < (std::int64_t{1} << 24)) {
      effect_rows::BLURROW row;
      row.bKeyed = keyed;
      row.dwKeyMask = direct3D ? 0xFF000000u : 0xFFFFFFFFu;
      row.dwKey = direct3D ? 0 : dwTransmit;
      row.dwKeep = direct3D ? 0 : 0xFF000000u;
      row.dwSet = direct3D ? 0xFF000000u : 0;
      row.dwAdd = fx.AddedColor();
      row.nMaxCount = maxCount;
      if (maxCount <= 257)
        BlurSmallBoxes32(fx, x, y, sx, sy, ax, ay, row);
      else
        BlurPixels32(fx, x, y, sx, sy, ax, ay, row);
      return true;
    }
    const auto split = [&](std::uint32_t p, bool bKeyed) {
      if (bKeyed && fx.IsTransparent(p)) return CHANNELS{};
      return CHANNELS{{static_cast<std::int32_t>(p >> 16 & 255), static_cast<std::int32_t>(p >> 8 & 255),
                       static_cast<std::int32_t>(p & 255), 1}};
    };
    BlurPixels<std::uint32_t>(fx, x, y, sx, sy, ax, ay, keyed, split, [&](std::uint32_t* d, const std::int64_t box[4]) {
      const std::uint32_t rgb = mean(box, 0) << 16 | mean(box, 1) << 8 | mean(box, 2);
      *d = direct3D ? fx.AddColor(0xFF000000u | rgb) : (*d & 0xFF000000u) | rgb;
    });
  } else if (kind == PIXELKIND_D3D16 || kind == PIXELKIND_D3D16SCREEN || kind == PIXELKIND_DD16) {
    const PIXELMASKS& m = pmTexture;
    const auto split = [&](std::uint32_t p, bool bKeyed) {
      if (bKeyed && fx.IsTransparent(p)) return CHANNELS{};
      return CHANNELS{{static_cast<std::int32_t>(PixelField(p, m.nRShift, m.nRMask)),
                       static_cast<std::int32_t>(PixelField(p, m.nGShift, m.nGMask)),
                       static_cast<std::int32_t>(PixelField(p, m.nBShift, m.nBMask)), 1}};
    };
    const std::uint32_t alpha = kind == PIXELKIND_DD16 ? 0 : static_cast<std::uint32_t>(m.nAMask) << m.nAShift;
    BlurPixels<std::uint16_t>(fx, x, y, sx, sy, ax, ay, keyed, split, [&](std::uint16_t* d, const std::int64_t box[4]) {
      const std::uint32_t p = alpha | mean(box, 0) << m.nRShift | mean(box, 1) << m.nGShift | mean(box, 2) << m.nBShift;
      *d = static_cast<std::uint16_t>(fx.ToDestination(fx.AddColor(p)));
    });
  }
  return true;
}
