/*
 * Row kernels for the effect blits on 32-bit pixels: blue in the low byte, then green, red and a
 * fourth byte. The half, pull and fill kernels mix a source row into a destination row and pass
 * over key or zero-alpha pixels. The box blur keeps per-column sums over a vertical window:
 * SumColumns32 builds them and AddColumns32 slides them a row at a time, or BlurColumns32 keeps
 * separate channel sums with running totals. BlurAverages32, BlurWindowAverages32 or BlurRow32
 * then average horizontal boxes of those columns into the destination, and each needs its sums
 * filled first. Every public entry picks an AVX-512, AVX2 or scalar form from the CPU, and the
 * vector forms pass the leftover pixels to a narrower form.
 */
#include "media/gfx/EffectRows.h"

#include <algorithm>
#include <utility>

#include "media/gfx/PixelEffect.h"
#include "platform/PixelRows.h"
#include "platform/VectorClones.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace effect_rows {

// A key pixel in the source is passed over when bKeyed. A destination key pixel takes the source
// colour instead of the average. The destination's fourth byte is always kept.
void HalfKeyed32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    if (bKeyed && s == key) continue;
    const std::uint32_t mixed = d == key ? s : FloorAverageBytes(s, d);
    dst[i] = (d & 0xFF000000u) | (mixed & 0x00FFFFFFu);
  }
}

// A zero-alpha source is passed over when bKeyed; every written pixel gets alpha 255.
void HalfAlpha32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i];
    if (bKeyed && (s >> 24) == 0) continue;
    dst[i] = 0xFF000000u | FloorAverageBytes(s, dst[i]);
  }
}

// Averages with color repeats times, each step rounding down; repeats 0 copies the source colour.
// The destination's fourth byte is kept.
void Pull32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int repeats,
                  std::uint32_t key, bool bKeyed) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t c = src[i];
    if (bKeyed && c == key) continue;
    for (int r = 0; r < repeats; ++r) c = FloorAverageBytes(c, color);
    dst[i] = (dst[i] & 0xFF000000u) | (c & 0x00FFFFFFu);
  }
}

namespace {

// The two field pairs of a pixel, both 0 for one left out.
struct FIELDPAIR {
  // redBlue holds red in bits 16 to 23 and blue in bits 0 to 7; countGreen holds green in bits 0
  // to 7 and a 1 at bit 16. Adding pairs therefore sums each channel and counts the kept pixels at
  // once. A 16-bit field holds at most 257 bytes of 255 (65535) before it carries into the field
  // above.
  std::uint32_t redBlue, countGreen;
};
inline FIELDPAIR Fields(std::uint32_t p, const KEYTEST& test) {
  // keep is all zeros for a left-out pixel, so that pixel adds nothing, not even to the count.
  const std::uint32_t keep = test.bKeyed & ((p & test.dwKeyMask) == test.dwKey) ? 0 : ~0u;
  return FIELDPAIR{p & 0x00FF00FFu & keep, ((p >> 8 & 0xFFu) | 0x10000u) & keep};
}

}  // namespace

// Adds row in to each column's sums and takes row out away. The unsigned arithmetic wraps back
// correctly as long as each field's true total stays in range. Either row may be null.
VECTOR_CLONES void AddColumns32Scalar(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out,
                                      int n, const KEYTEST& test) {
  std::uint32_t* const redBlue = sums.pRedBlue;
  std::uint32_t* const countGreen = sums.pCountGreen;
  const KEYTEST t = test;
  if (in && out) {
    for (int c = 0; c < n; ++c) {
      const FIELDPAIR a = Fields(in[c], t), s = Fields(out[c], t);
      redBlue[c] += a.redBlue - s.redBlue;
      countGreen[c] += a.countGreen - s.countGreen;
    }
  } else if (in || out) {
    const std::uint32_t* row = in ? in : out;
    // ~0u is -1 modulo 2^32, so a lone out row is taken away.
    const std::uint32_t sign = in ? 1 : ~0u;
    for (int c = 0; c < n; ++c) {
      const FIELDPAIR a = Fields(row[c], t);
      redBlue[c] += sign * a.redBlue;
      countGreen[c] += sign * a.countGreen;
    }
  }
}

void SumColumns32Scalar(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                        const KEYTEST& test) {
  // Zeroes the sums, then adds each row; pitch counts pixels, not bytes.
  std::fill_n(sums.pRedBlue, n, 0u);
  std::fill_n(sums.pCountGreen, n, 0u);
  for (int r = 0; r < rows; ++r) AddColumns32Scalar(sums, first + r * pitch, nullptr, n, test);
}

// out[k] becomes sums[k] + ... + sums[k + window - 1] for k < n, in both fields. sums must hold n
// + window - 1 entries and work n + window - 2. For window 6, out is the span of 2 at k plus the
// span of 4 at k + 2.
VECTOR_CLONES void WindowSums32(const FIELDSUMS& out, const FIELDSUMS& sums, const FIELDSUMS& work, int n,
                                int window) {
  // Spans of 1, 2, 4 ... entries, each made from two of the one before. The window is the sum
  // of the spans of its lower bits, taken in turn, and the longest span after them; for a power
  // of two that span is made straight into out.
  int top = 1;
  while (2 * top <= window) top *= 2;
  for (int half = 0; half < 2; ++half) {
    std::uint32_t* const result = half ? out.pCountGreen : out.pRedBlue;
    const std::uint32_t* span = half ? sums.pCountGreen : sums.pRedBlue;
    std::uint32_t* const next = half ? work.pCountGreen : work.pRedBlue;
    bool taken = false;
    int offset = 0;
    for (int length = 1; length < top; length *= 2) {
      // A set bit of window takes the current span at the current offset and moves the offset past
      // it.
      if (window & length) {
        if (taken)
          for (int k = 0; k < n; ++k) result[k] += span[k + offset];
        else
          for (int k = 0; k < n; ++k) result[k] = span[k + offset];
        taken = true;
        offset += length;
      }
      // The later spans start at or before n + window - 2 * length.
      const int count = n + window - 2 * length;
      // When span and target are the same array (later steps in work), step p reads index p +
      // length before any step writes it, since step p only writes index p.
      std::uint32_t* const target = taken || 2 * length < top ? next : result;
      for (int p = 0; p < count; ++p) target[p] = span[p] + span[p + length];
      span = target;
    }
    // The longest span is added last. For window 1 the column sums are out unchanged.
    if (taken)
      for (int k = 0; k < n; ++k) result[k] += span[k + offset];
    else if (top == 1)
      for (int k = 0; k < n; ++k) result[k] = span[k];
  }
}

namespace {

// BlurAverages32 with the box sums of pixel k from box(k, redBlue, countGreen).
template <class Box>
inline void AverageRow(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURROW& row, Box box) {
  const BLURROW r = row;
  // The three colour bytes of dwAdd; its fourth byte is not used here.
  const std::uint32_t addBlue = r.dwAdd & 255, addGreen = r.dwAdd >> 8 & 255, addRed = r.dwAdd >> 16 & 255;
  // Without the key test no pixel has (p & 0) == 1.
  const std::uint32_t keyMask = r.bKeyed ? r.dwKeyMask : 0, key = r.bKeyed ? r.dwKey : 1;
  for (int k = 0; k < n; ++k) {
    std::uint32_t redBlue, countGreen;
    box(k, redBlue, countGreen);
    // The count sits above bit 16 of countGreen, above the green sum.
    const std::uint32_t count = countGreen >> 16;
    // (sum + 1/2) / count lies at least 1 / (2 count) from a whole number, more than the error
    // of the float arithmetic. (Signed conversions, which the vector units have.)
    const float inverse = 1.0f / static_cast<float>(static_cast<std::int32_t>(std::max(count, 1u)));
    // Sum 10 and count 4 give 10.5 x 0.25 = 2.625, truncated to 2.
    const auto mean = [inverse](std::uint32_t sum) {
      return static_cast<std::uint32_t>(
          static_cast<std::int32_t>((static_cast<float>(static_cast<std::int32_t>(sum)) + 0.5f) * inverse));
    };
    // Each channel is clamped to 255 after the add.
    const std::uint32_t blue = std::min<std::uint32_t>(255, mean(redBlue & 0xFFFF) + addBlue);
    const std::uint32_t green = std::min<std::uint32_t>(255, mean(countGreen & 0xFFFF) + addGreen);
    const std::uint32_t red = std::min<std::uint32_t>(255, mean(redBlue >> 16) + addRed);
    // All ones where the pixel stays.
    const std::uint32_t stays = 0u - static_cast<std::uint32_t>((count == 0) | ((centre[k] & keyMask) == key));
    const std::uint32_t d = dst[k];
    // A written pixel is d masked by dwKeep, ORed with dwSet and the three channels.
    dst[k] = (d & stays) | (((d & r.dwKeep) | r.dwSet | red << 16 | green << 8 | blue) & ~stays);
  }
}

// Box k is the columns k to k + kWindow - 1, so sums needs n + kWindow - 1 entries.
template <int kWindow>
inline void WindowAverageRow(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                             const BLURROW& row) {
  const std::uint32_t* const redBlue = sums.pRedBlue;
  const std::uint32_t* const countGreen = sums.pCountGreen;
  AverageRow(dst, centre, n, row, [&](int k, std::uint32_t& rb, std::uint32_t& cg) {
    rb = cg = 0;
    for (int t = 0; t < kWindow; ++t) {
      rb += redBlue[k + t];
      cg += countGreen[k + t];
    }
  });
}

}  // namespace

// The boxes are already summed, one entry per pixel, as WindowSums32 leaves them.
VECTOR_CLONES void BlurAverages32(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& boxes, int n,
                                  const BLURROW& row) {
  const std::uint32_t* const redBlue = boxes.pRedBlue;
  const std::uint32_t* const countGreen = boxes.pCountGreen;
  AverageRow(dst, centre, n, row, [&](int k, std::uint32_t& rb, std::uint32_t& cg) {
    rb = redBlue[k];
    cg = countGreen[k];
  });
}

bool BlurWindowAverages32Scalar(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                int window, const BLURROW& row) {
  // Only windows 2, 4, 6 and 8 have fixed forms; any other returns false and writes nothing.
  switch (window) {
    case 2: WindowAverageRow<2>(dst, centre, sums, n, row); return true;
    case 4: WindowAverageRow<4>(dst, centre, sums, n, row); return true;
    case 6: WindowAverageRow<6>(dst, centre, sums, n, row); return true;
    case 8: WindowAverageRow<8>(dst, centre, sums, n, row); return true;
    default: return false;
  }
}

VECTOR_CLONES void FillColors32(std::uint32_t* dst, const std::uint32_t* colors, int n) {
  // A colour with a nonzero fourth byte leaves the pixel as it was. Otherwise the pixel keeps its
  // fourth byte and takes the colour's other three.
  for (int c = 0; c < n; ++c) dst[c] = colors[c] >> 24 ? dst[c] : (dst[c] & 0xFF000000u) | colors[c];
}

namespace {

bool LeftOut(std::uint32_t p, const BLURROW& row) { return row.bKeyed && (p & row.dwKeyMask) == row.dwKey; }

// Each byte of a plus that of b, clamped at 255.
std::uint32_t AddBytes(std::uint32_t a, std::uint32_t b) {
  // Byte by byte with clamping: 200 + 100 gives 255 in that byte.
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= std::min<std::uint32_t>(255, (a >> shift & 255) + (b >> shift & 255)) << shift;
  return out;
}

}  // namespace

namespace {

// Columns from to to of BlurColumns32, the prefix sums going on from prefix[from].
void UpdateAndScan(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in, const std::uint32_t* out,
                   int from, int to, const BLURROW& row) {
  // Channel sums and counts are separate 32-bit arrays here. prefix[c + 1] = prefix[c] + sums[c],
  // so prefix has n + 1 entries, and the box of columns lo to hi - 1 is prefix[hi] - prefix[lo].
  std::uint32_t b = prefix.pBlue[from], g = prefix.pGreen[from], r = prefix.pRed[from], count = prefix.pCount[from];
  for (int c = from; c < to; ++c) {
    // in adds with sign 1 and out subtracts with ~0u; a null row or a left-out pixel changes
    // nothing.
    for (const auto& [pixels, sign] : {std::pair{in, 1u}, std::pair{out, ~0u}}) {
      if (!pixels || LeftOut(pixels[c], row)) continue;
      const std::uint32_t p = pixels[c];
      sums.pBlue[c] += sign * (p & 255);
      sums.pGreen[c] += sign * (p >> 8 & 255);
      sums.pRed[c] += sign * (p >> 16 & 255);
      sums.pCount[c] += sign;
    }
    prefix.pBlue[c + 1] = b += sums.pBlue[c];
    prefix.pGreen[c + 1] = g += sums.pGreen[c];
    prefix.pRed[c + 1] = r += sums.pRed[c];
    prefix.pCount[c + 1] = count += sums.pCount[c];
  }
}

// Every running total starts at 0, so prefix[0] is the empty box.
void StartPrefix(const BLURSUMS& prefix) { prefix.pBlue[0] = prefix.pGreen[0] = prefix.pRed[0] = prefix.pCount[0] = 0; }

}  // namespace

void BlurColumns32Scalar(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in,
                         const std::uint32_t* out, int n, const BLURROW& row) {
  StartPrefix(prefix);
  UpdateAndScan(sums, prefix, in, out, 0, n, row);
}

void BlurRow32Scalar(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns,
                     int lo0, int hi0, const BLURROW& row) {
  for (int k = 0; k < n; ++k) {
    // Box k is columns lo0 + k to hi0 + k - 1, clamped to the row of sums. For lo0 -2, hi0 3 and k
    // 0 that is columns 0 to 2.
    const int lo = std::clamp(lo0 + k, 0, columns), hi = std::clamp(hi0 + k, 0, columns);
    const std::uint32_t count = prefix.pCount[hi] - prefix.pCount[lo];
    // A box with no kept pixels or a left-out centre leaves the pixel as it was.
    if (count == 0 || LeftOut(centre[k], row)) continue;
    // Integer division: each mean rounds down.
    const std::uint32_t b = (prefix.pBlue[hi] - prefix.pBlue[lo]) / count;
    const std::uint32_t g = (prefix.pGreen[hi] - prefix.pGreen[lo]) / count;
    const std::uint32_t r = (prefix.pRed[hi] - prefix.pRed[lo]) / count;
    // The mean's fourth byte is 0, so dwAdd's fourth byte comes through unchanged.
    dst[k] = (dst[k] & row.dwKeep) | row.dwSet | AddBytes(r << 16 | g << 8 | b, row.dwAdd);
  }
}

void PullDirect3D32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                          std::uint32_t add, bool bKeyed) {
  for (int i = 0; i < n; ++i) {
    // The alpha test looks at the source before the add.
    if (bKeyed && (src[i] >> 24) == 0) continue;
    // All four bytes get the clamped add; the three colours then go through PullChannel, and alpha
    // is 255.
    const std::uint32_t p = AddBytes(src[i], add);
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
      out |= PullChannel(p >> shift & 255, color >> shift & 255, level) << shift;
    dst[i] = out;
  }
}

#if defined(__x86_64__)

namespace {

__attribute__((target("avx2"))) inline __m256i FloorAverage8(__m256i a, __m256i b) {
  // a + b = 2(a & b) + (a ^ b), so floor((a + b) / 2) = (a & b) + ((a ^ b) >> 1) per byte. The
  // 0x7F mask drops the bit each byte's shift takes from the byte above. For 3 and 6: 2 + (5 >> 1)
  // = 4.
  const __m256i half = _mm256_and_si256(_mm256_srli_epi32(_mm256_xor_si256(a, b), 1), _mm256_set1_epi32(0x7F7F7F7F));
  return _mm256_add_epi8(_mm256_and_si256(a, b), half);
}

// Runs next(s, d) on the rows eight pixels at a time and stores its result over d; the number of
// pixels done, the rest being the scalar form's.
template <class Next>
__attribute__((target("avx2"))) inline int Rows8(std::uint32_t* dst, const std::uint32_t* src, int n, Next next) {
  // Only whole blocks of eight are done: n 21 gives 16, and the scalar form does the last 5.
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(out,
                        next(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), _mm256_loadu_si256(out)));
  }
  return i;
}

}  // namespace

__attribute__((target("avx2"))) void HalfKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                     std::uint32_t key, bool bKeyed) {
  const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const int done = Rows8(
      dst, src, n, [&](__m256i s, __m256i d) __attribute__((target("avx2"))) {
        // Lanes whose destination is the key take the source; the others take the average.
        const __m256i mixed = _mm256_blendv_epi8(FloorAverage8(s, d), s, _mm256_cmpeq_epi32(d, k));
        // The destination's fourth byte is kept, as in the scalar form.
        const __m256i r = _mm256_or_si256(_mm256_and_si256(d, top), _mm256_andnot_si256(top, mixed));
        // With bKeyed a source equal to the key leaves the destination lane as it was.
        return bKeyed ? _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi32(s, k)) : r;
      });
  HalfKeyed32Scalar(dst + done, src + done, n - done, key, bKeyed);
}

__attribute__((target("avx2"))) void HalfAlpha32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed) {
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const int done = Rows8(
      dst, src, n, [&](__m256i s, __m256i d) __attribute__((target("avx2"))) {
        // Every written pixel gets alpha 255; with bKeyed a zero-alpha source keeps the
        // destination lane.
        const __m256i r = _mm256_or_si256(top, FloorAverage8(s, d));
        return bKeyed ? _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi32(_mm256_and_si256(s, top), _mm256_setzero_si256()))
                      : r;
      });
  HalfAlpha32Scalar(dst + done, src + done, n - done, bKeyed);
}

namespace {

// The box sums of eight columns: blue, green, red and count of each pixel, 0 for those left out.
struct LANES8 {
  __m256i b, g, r, n;
};

__attribute__((target("avx2"))) inline LANES8 Split8(const std::uint32_t* pixels, const BLURROW& row) {
  const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
  const __m256i byte = _mm256_set1_epi32(255);
  // keep starts all ones; with bKeyed the left-out lanes become zero.
  __m256i keep = _mm256_set1_epi32(-1);
  if (row.bKeyed)
    keep = _mm256_xor_si256(keep,
                            _mm256_cmpeq_epi32(_mm256_and_si256(p, _mm256_set1_epi32(static_cast<int>(row.dwKeyMask))),
                                               _mm256_set1_epi32(static_cast<int>(row.dwKey))));
  return LANES8{_mm256_and_si256(_mm256_and_si256(p, byte), keep),
                _mm256_and_si256(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte), keep),
                _mm256_and_si256(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte), keep), _mm256_srli_epi32(keep, 31)};
}

// sums += add - sub for eight columns; the new sums.
__attribute__((target("avx2"))) inline __m256i Accumulate(std::uint32_t* sums, __m256i add, __m256i sub) {
  __m256i* at = reinterpret_cast<__m256i*>(sums);
  const __m256i v = _mm256_sub_epi32(_mm256_add_epi32(_mm256_loadu_si256(at), add), sub);
  _mm256_storeu_si256(at, v);
  return v;
}

// Stores carry + the running totals of the eight lanes of v at prefix + 1 and gives the last
// total in every lane, the next block's carry.
__attribute__((target("avx2"))) inline __m256i Scan(std::uint32_t* prefix, __m256i v, __m256i carry) {
  // The byte shifts work within each 128-bit half, so after two steps each half holds its own
  // running totals. The low half's last total is then added to the high half. For 1 to 8 this
  // gives 1, 3, 6, 10, then 5, 11, 18, 26 raised by 10 to 15, 21, 28, 36.
  v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
  v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
  const __m256i low = _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(3));
  v = _mm256_add_epi32(v, _mm256_blend_epi32(_mm256_setzero_si256(), low, 0xF0));
  v = _mm256_add_epi32(v, carry);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(prefix + 1), v);
  return _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(7));
}

__attribute__((target("avx2"))) inline __m256i Difference(const std::uint32_t* prefix, int hi, int lo) {
  return _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix + hi)),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prefix + lo)));
}

// (sum + 1/2) x inverse count, rounded down, for eight boxes.
__attribute__((target("avx2"))) inline __m256i Mean(const std::uint32_t* prefix, int hi, int lo, __m256 inverse) {
  // The same +0.5 and truncation as AverageRow; the count comes in as a precomputed inverse.
  const __m256 sum = _mm256_add_ps(_mm256_cvtepi32_ps(Difference(prefix, hi, lo)), _mm256_set1_ps(0.5f));
  return _mm256_cvttps_epi32(_mm256_mul_ps(sum, inverse));
}

// Boxes of up to this many pixels are averaged in single precision: (sum + 1/2) / count lies at
// least 1 / (2 count) from a whole number, more than the error of the float arithmetic.
constexpr std::int64_t kFloatBoxLimit = 8192;

}  // namespace

namespace {

__attribute__((target("avx2"))) inline __m256i Load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// (sum + 1/2) x inverse, truncated, as AverageRow takes each channel's mean.
__attribute__((target("avx2"))) inline __m256i FieldMean(__m256i sum, __m256 inverse) {
  return _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(sum), _mm256_set1_ps(0.5f)), inverse));
}

// A byte shuffle that does the same in every 32-bit lane: pattern's bytes index the lane's bytes
// (0x80 clears).
__attribute__((target("avx2"))) inline __m256i DwordBytes(std::uint32_t pattern) {
  // The shuffle indexes within each 16-byte half, so each dword's bytes get its own offset 0, 4, 8
  // or 12. A 0x80 byte keeps its top bit through the OR and still clears. With 0x02020202 each
  // byte takes byte 2 of its own dword.
  const __m256i lanes = _mm256_setr_epi32(0, 0x04040404, 0x08080808, 0x0C0C0C0C, 0, 0x04040404, 0x08080808, 0x0C0C0C0C);
  return _mm256_or_si256(_mm256_set1_epi32(static_cast<int>(pattern)), lanes);
}

// For boxes of up to 16 pixels, sum / count rounded down as the high half of (sum + 1) x M in
// a 16-bit lane, M = floor(65535 / count). With 65535 = M count + t (t < count) and sum =
// q count + r, (sum + 1) M / 65536 = q + (r + 1) / count - (sum + 1)(t + 1) / (65536 count),
// and as (sum + 1)(t + 1) <= (255 x 16 + 1) x 16 < 65536 that lies between q + r / count and
// q + 1. A count field takes count x M / 65536 = 0. Byte k of low and high (in both halves of
// the register) holds the low and the high byte of M of count k, the count of 16 at 0, as no
// box of count 0 is written.
struct SMALLDIVISORS {
  __m256i low, high;
};

struct DIVISORBYTES {
  std::uint8_t low[32], high[32];
};

constexpr DIVISORBYTES DivisorBytes() {
  DIVISORBYTES bytes{};
  for (int k = 0; k < 32; ++k) {
    // A count of 0 uses 16's divisor, so 16, whose low four bits are 0, finds it. Count 3 gives
    // 21845. The 16 entries repeat for the second half of the register.
    const int m = 65535 / (k % 16 == 0 ? 16 : k % 16);
    bytes.low[k] = static_cast<std::uint8_t>(m & 255);
    bytes.high[k] = static_cast<std::uint8_t>(m >> 8);
  }
  return bytes;
}

constexpr DIVISORBYTES kDivisorBytes = DivisorBytes();

__attribute__((target("avx2"))) inline SMALLDIVISORS SmallDivisors() {
  return SMALLDIVISORS{_mm256_loadu_si256(reinterpret_cast<const __m256i*>(kDivisorBytes.low)),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kDivisorBytes.high))};
}

// WindowAverageRow eight pixels at a time; with kSmall no box counts more than 16 pixels.
template <int kWindow, bool kSmall>
__attribute__((target("avx2"))) void WindowAverageRow8(std::uint32_t* dst, const std::uint32_t* centre,
                                                       const FIELDSUMS& sums, int n, const BLURROW& row) {
  const std::uint32_t* const redBlue = sums.pRedBlue;
  const std::uint32_t* const countGreen = sums.pCountGreen;
  const __m256i low = _mm256_set1_epi32(0xFFFF), zero = _mm256_setzero_si256(), oneCount = _mm256_set1_epi32(1);
  // Without the key test no pixel has (p & 0) == 1.
  const __m256i keyMask = _mm256_set1_epi32(row.bKeyed ? static_cast<int>(row.dwKeyMask) : 0);
  const __m256i key = _mm256_set1_epi32(row.bKeyed ? static_cast<int>(row.dwKey) : 1);
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(row.dwKeep));
  const __m256i set = _mm256_set1_epi32(static_cast<int>(row.dwSet));
  // No mean passes 255 (no box sum passes 255 times its count), so a saturating byte add is
  // the clamped add of each channel.
  const std::uint32_t colorAdd = row.dwAdd & 0x00FFFFFFu;
  const __m256i add = _mm256_set1_epi32(static_cast<int>(colorAdd));
  // Where dwKeep holds only whole bytes of the fourth byte and dwSet only whole bytes, the
  // written pixel is the means with add | dwSet added (saturating), the old pixel's bytes kept
  // where dwKeep has them and dwSet not.
  const auto wholeBytes = [](std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
      if ((v >> shift & 255) != 0 && (v >> shift & 255) != 255) return false;
    return true;
  };
  const bool blended = (row.dwKeep & 0x00FFFFFFu) == 0 && wholeBytes(row.dwKeep) && wholeBytes(row.dwSet);
  const __m256i keptBytes = _mm256_set1_epi32(static_cast<int>(row.dwKeep & ~row.dwSet));
  const __m256i addSet = _mm256_set1_epi32(static_cast<int>(colorAdd | row.dwSet));
  const __m256 one = _mm256_set1_ps(1.0f);
  const SMALLDIVISORS divisors = SmallDivisors();
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    // Eight centres left out cost no box at all.
    const __m256i leftOut = _mm256_cmpeq_epi32(_mm256_and_si256(Load8(centre + k), keyMask), key);
    if (_mm256_movemask_epi8(leftOut) == -1) continue;
    // The box sums kWindow neighbouring columns; sums needs n + kWindow - 1 entries.
    __m256i rb = Load8(redBlue + k), cg = Load8(countGreen + k);
    for (int t = 1; t < kWindow; ++t) {
      rb = _mm256_add_epi32(rb, Load8(redBlue + k + t));
      cg = _mm256_add_epi32(cg, Load8(countGreen + k + t));
    }
    // A box that counts nothing has no green either.
    const __m256i stays = _mm256_or_si256(_mm256_cmpeq_epi32(cg, zero), leftOut);
    __m256i means;
    if constexpr (kSmall) {
      // The count, byte 2 of cg, in every byte: the index of its divisor's bytes.
      const __m256i counts = _mm256_shuffle_epi8(cg, DwordBytes(0x02020202));
      // Bytes 0 and 2 come from the low table and bytes 1 and 3 from the high one, which gives M
      // in both 16-bit halves.
      const __m256i m =
          _mm256_blendv_epi8(_mm256_shuffle_epi8(divisors.low, counts), _mm256_shuffle_epi8(divisors.high, counts),
                             _mm256_set1_epi32(static_cast<int>(0xFF00FF00u)));
      // Adds 1 to both the red and blue fields and multiplies each 16-bit half by M, keeping the
      // high half. Sum 10 over count 3 gives (11 x 21845) >> 16 = 3.
      const __m256i redBlueMeans = _mm256_mulhi_epu16(_mm256_add_epi32(rb, _mm256_set1_epi32(0x00010001)), m);
      // The +1 reaches only the green field. The count field times M gives 0, and the shift puts
      // green in byte 1.
      const __m256i green = _mm256_mulhi_epu16(_mm256_add_epi32(cg, oneCount), m);
      means = _mm256_or_si256(redBlueMeans, _mm256_slli_epi32(green, 8));
    } else {
      // max with 1 keeps empty boxes from dividing by zero; stays puts those pixels back.
      const __m256i count = _mm256_max_epu32(_mm256_srli_epi32(cg, 16), oneCount);
      const __m256 inverse = _mm256_div_ps(one, _mm256_cvtepi32_ps(count));
      const __m256i blue = FieldMean(_mm256_and_si256(rb, low), inverse);
      const __m256i green = FieldMean(_mm256_and_si256(cg, low), inverse);
      const __m256i red = FieldMean(_mm256_srli_epi32(rb, 16), inverse);
      means = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(red, 16), _mm256_slli_epi32(green, 8)), blue);
    }
    __m256i* at = reinterpret_cast<__m256i*>(dst + k);
    const __m256i d = _mm256_loadu_si256(at);
    if (blended) {
      // Bytes are kept where the box stays or where dwKeep keeps and dwSet does not. A 255 byte of
      // dwSet saturates the add to 255, as the OR would.
      const __m256i kept = _mm256_or_si256(stays, keptBytes);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_adds_epu8(means, addSet), d, kept));
    } else {
      // The general rule, as in AverageRow, with the colour add saturating byte by byte.
      const __m256i rgb = _mm256_adds_epu8(means, add);
      const __m256i result = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(d, keep), set), rgb);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(result, d, stays));
    }
  }
  // The last n mod 8 pixels go to the scalar row, with every array moved on by k.
  WindowAverageRow<kWindow>(dst + k, centre + k, FIELDSUMS{sums.pRedBlue + k, sums.pCountGreen + k}, n - k, row);
}

template <bool kSmall>
__attribute__((target("avx2"))) bool WindowAverages8(std::uint32_t* dst, const std::uint32_t* centre,
                                                     const FIELDSUMS& sums, int n, int window, const BLURROW& row) {
  switch (window) {
    case 2: WindowAverageRow8<2, kSmall>(dst, centre, sums, n, row); return true;
    case 4: WindowAverageRow8<4, kSmall>(dst, centre, sums, n, row); return true;
    case 6: WindowAverageRow8<6, kSmall>(dst, centre, sums, n, row); return true;
    case 8: WindowAverageRow8<8, kSmall>(dst, centre, sums, n, row); return true;
    default: return false;
  }
}

}  // namespace

__attribute__((target("avx2"))) bool BlurWindowAverages32Avx2(std::uint32_t* dst, const std::uint32_t* centre,
                                                              const FIELDSUMS& sums, int n, int window,
                                                              const BLURROW& row) {
  // nMaxCount at most 16 is the bound the small-divisor rounding needs.
  if (row.nMaxCount <= 16) return WindowAverages8<true>(dst, centre, sums, n, window, row);
  return WindowAverages8<false>(dst, centre, sums, n, window, row);
}

__attribute__((target("avx2"))) void AddColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* in,
                                                      const std::uint32_t* out, int n, const KEYTEST& test) {
  // A row added or taken away alone goes by the plain loop: its vectorised clone is faster there.
  if (!in || !out) {
    AddColumns32Scalar(sums, in, out, n, test);
    return;
  }
  std::uint32_t* const redBlue = sums.pRedBlue;
  std::uint32_t* const countGreen = sums.pCountGreen;
  // Without the key test no pixel has (p & 0) == 1.
  const __m256i keyMask = _mm256_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKeyMask) : 0);
  const __m256i key = _mm256_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKey) : 1);
  const __m256i redAndBlue = _mm256_set1_epi32(0x00FF00FF);
  // Byte 1 to byte 0, the others cleared.
  const __m256i green = DwordBytes(0x80808001u);
  // All ones for a pixel left out.
  const auto leftOut = [&](__m256i p) __attribute__((target("avx2"))) {
    return _mm256_cmpeq_epi32(_mm256_and_si256(p, keyMask), key);
  };
  const auto add = [](std::uint32_t* at, __m256i v) __attribute__((target("avx2"))) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_add_epi32(Load8(at), v));
  };
  int c = 0;
  for (; c + 8 <= n; c += 8) {
    const __m256i a = Load8(in + c), b = Load8(out + c);
    const __m256i outA = leftOut(a), outB = leftOut(b);
    // Sixteen pixels left out change nothing.
    if (_mm256_movemask_epi8(_mm256_and_si256(outA, outB)) == -1) continue;
    const __m256i keptA = _mm256_andnot_si256(outA, a), keptB = _mm256_andnot_si256(outB, b);
    // The red and blue fields of the kept pixels: the row coming in added, the row going out taken
    // away.
    add(redBlue + c, _mm256_sub_epi32(_mm256_and_si256(keptA, redAndBlue), _mm256_and_si256(keptB, redAndBlue)));
    // A pixel counts 1 + its left-out mask, so the count taken in less the count taken out is
    // outA - outB.
    const __m256i greens = _mm256_sub_epi32(_mm256_shuffle_epi8(keptA, green), _mm256_shuffle_epi8(keptB, green));
    // A kept in-pixel and a left-out out-pixel give 0 - (-1) = 1 more in the count.
    add(countGreen + c, _mm256_add_epi32(greens, _mm256_slli_epi32(_mm256_sub_epi32(outA, outB), 16)));
  }
  // The last n mod 8 columns go to the scalar form.
  AddColumns32Scalar(FIELDSUMS{redBlue + c, countGreen + c}, in + c, out + c, n - c, test);
}

namespace {

#define EFFECT_WIDE __attribute__((target("avx2,avx512f,avx512bw")))
// The compiler's own 512-bit shifts and permutes start from an undefined register, which it then
// warns of.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

EFFECT_WIDE inline __m512i Load16(const std::uint32_t* p) { return _mm512_loadu_si512(p); }

// floor(65535 / count) in both 16-bit halves of entry count, that of 16 at 0 (a permute takes
// the count's low four bits, and no box of count 0 is written).
struct SMALLDIVISORS16 {
  // Each entry holds M twice, once in each 16-bit half; entry 5 holds 13107 twice, and entry 0
  // holds 16's divisor.
  std::uint32_t v[16];
};

constexpr SMALLDIVISORS16 SmallDivisors16() {
  SMALLDIVISORS16 d{};
  for (int k = 0; k < 16; ++k) {
    const std::uint32_t m = 65535u / static_cast<std::uint32_t>(k == 0 ? 16 : k);
    d.v[k] = m << 16 | m;
  }
  return d;
}

constexpr SMALLDIVISORS16 kSmallDivisors16 = SmallDivisors16();

// WindowAverageRow8 sixteen pixels at a time, the pixels kept and the bytes written picked by
// masks, so that the destination is not read.
template <int kWindow, bool kSmall>
EFFECT_WIDE void WindowAverageRow16(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                    const BLURROW& row) {
  const std::uint32_t* const redBlue = sums.pRedBlue;
  const std::uint32_t* const countGreen = sums.pCountGreen;
  const __m512i low = _mm512_set1_epi32(0xFFFF), oneCount = _mm512_set1_epi32(1);
  const __m512i keyMask = _mm512_set1_epi32(row.bKeyed ? static_cast<int>(row.dwKeyMask) : 0);
  const __m512i key = _mm512_set1_epi32(row.bKeyed ? static_cast<int>(row.dwKey) : 1);
  const __m512i keep = _mm512_set1_epi32(static_cast<int>(row.dwKeep));
  const __m512i set = _mm512_set1_epi32(static_cast<int>(row.dwSet));
  const std::uint32_t colorAdd = row.dwAdd & 0x00FFFFFFu;
  const __m512i add = _mm512_set1_epi32(static_cast<int>(colorAdd));
  const auto wholeBytes = [](std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
      if ((v >> shift & 255) != 0 && (v >> shift & 255) != 255) return false;
    return true;
  };
  // As in WindowAverageRow8; the bytes dwKeep keeps are left out of the store.
  const bool blended = (row.dwKeep & 0x00FFFFFFu) == 0 && wholeBytes(row.dwKeep) && wholeBytes(row.dwSet);
  const std::uint32_t keptBytes = row.dwKeep & ~row.dwSet;
  const __m512i writtenBytes = _mm512_set1_epi32(static_cast<int>(~keptBytes));
  const __m512i addSet = _mm512_set1_epi32(static_cast<int>(colorAdd | row.dwSet));
  const __m512 one = _mm512_set1_ps(1.0f);
  const __m512i divisors = _mm512_loadu_si512(kSmallDivisors16.v);
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    // kept marks the lanes whose centre is not a key pixel.
    const __mmask16 kept = _mm512_cmpneq_epi32_mask(_mm512_and_si512(Load16(centre + k), keyMask), key);
    // Sixteen left-out centres write nothing.
    if (kept == 0) continue;
    __m512i rb = Load16(redBlue + k), cg = Load16(countGreen + k);
    for (int t = 1; t < kWindow; ++t) {
      rb = _mm512_add_epi32(rb, Load16(redBlue + k + t));
      cg = _mm512_add_epi32(cg, Load16(countGreen + k + t));
    }
    // A box that counts nothing has no green either.
    const __mmask16 written = _mm512_mask_test_epi32_mask(kept, cg, cg);
    __m512i means;
    if constexpr (kSmall) {
      // The permute uses the low four bits of each count, so 16 picks entry 0.
      const __m512i m = _mm512_permutexvar_epi32(_mm512_srli_epi32(cg, 16), divisors);
      const __m512i redBlueMeans = _mm512_mulhi_epu16(_mm512_add_epi32(rb, _mm512_set1_epi32(0x00010001)), m);
      const __m512i green = _mm512_mulhi_epu16(_mm512_add_epi32(cg, oneCount), m);
      means = _mm512_or_si512(redBlueMeans, _mm512_slli_epi32(green, 8));
    } else {
      const __m512i count = _mm512_max_epu32(_mm512_srli_epi32(cg, 16), oneCount);
      const __m512 inverse = _mm512_div_ps(one, _mm512_cvtepi32_ps(count));
      const __m512 half = _mm512_set1_ps(0.5f);
      const auto mean = [&](__m512i sum) EFFECT_WIDE {
        return _mm512_cvttps_epi32(_mm512_mul_ps(_mm512_add_ps(_mm512_cvtepi32_ps(sum), half), inverse));
      };
      const __m512i blue = mean(_mm512_and_si512(rb, low)), green = mean(_mm512_and_si512(cg, low));
      const __m512i red = mean(_mm512_srli_epi32(rb, 16));
      means = _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(red, 16), _mm512_slli_epi32(green, 8)), blue);
    }
    // With no kept bytes, whole pixels are stored under the lane mask and the destination is not
    // read.
    if (blended && keptBytes == 0) {
      _mm512_mask_storeu_epi32(dst + k, written, _mm512_adds_epu8(means, addSet));
    } else if (blended) {
      // writtenBytes is ~keptBytes in written lanes and zero elsewhere. Its bytes are whole, so
      // each byte's top bit marks a byte to store.
      const __mmask64 bytes = _mm512_movepi8_mask(_mm512_maskz_mov_epi32(written, writtenBytes));
      _mm512_mask_storeu_epi8(dst + k, bytes, _mm512_adds_epu8(means, addSet));
    } else {
      // The general rule reads the destination, as the AVX2 form does.
      const __m512i d = Load16(dst + k);
      const __m512i result =
          _mm512_or_si512(_mm512_or_si512(_mm512_and_si512(d, keep), set), _mm512_adds_epu8(means, add));
      _mm512_mask_storeu_epi32(dst + k, written, result);
    }
  }
  // The leftovers go to the eight-wide form, which passes its own leftovers to the scalar row.
  if (k < n)
    WindowAverageRow8<kWindow, kSmall>(dst + k, centre + k, FIELDSUMS{sums.pRedBlue + k, sums.pCountGreen + k}, n - k,
                                       row);
}

template <bool kSmall>
EFFECT_WIDE bool WindowAverages16(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                  int window, const BLURROW& row) {
  switch (window) {
    case 2: WindowAverageRow16<2, kSmall>(dst, centre, sums, n, row); return true;
    case 4: WindowAverageRow16<4, kSmall>(dst, centre, sums, n, row); return true;
    case 6: WindowAverageRow16<6, kSmall>(dst, centre, sums, n, row); return true;
    case 8: WindowAverageRow16<8, kSmall>(dst, centre, sums, n, row); return true;
    default: return false;
  }
}

}  // namespace

EFFECT_WIDE bool BlurWindowAverages32Avx512(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums,
                                            int n, int window, const BLURROW& row) {
  if (row.nMaxCount <= 16) return WindowAverages16<true>(dst, centre, sums, n, window, row);
  return WindowAverages16<false>(dst, centre, sums, n, window, row);
}

EFFECT_WIDE void AddColumns32Avx512(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                                    const KEYTEST& test) {
  if (!in || !out) {
    AddColumns32Scalar(sums, in, out, n, test);
    return;
  }
  std::uint32_t* const redBlue = sums.pRedBlue;
  std::uint32_t* const countGreen = sums.pCountGreen;
  const __m512i keyMask = _mm512_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKeyMask) : 0);
  const __m512i key = _mm512_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKey) : 1);
  const __m512i redAndBlue = _mm512_set1_epi32(0x00FF00FF), byte = _mm512_set1_epi32(0xFF);
  const __m512i oneCount = _mm512_set1_epi32(0x10000);
  const auto kept = [&](__m512i p) EFFECT_WIDE { return _mm512_cmpneq_epi32_mask(_mm512_and_si512(p, keyMask), key); };
  // The count and green field of the pixels kept: (green & 255) | 1 << 16.
  const auto countAndGreen = [&](__mmask16 k, __m512i p) EFFECT_WIDE {
    return _mm512_maskz_ternarylogic_epi32(k, _mm512_srli_epi32(p, 8), byte, oneCount, 0xEA);
  };
  const auto add = [](std::uint32_t* at, __m512i v) EFFECT_WIDE { _mm512_storeu_si512(at, _mm512_add_epi32(Load16(at), v)); };
  int c = 0;
  for (; c + 16 <= n; c += 16) {
    const __m512i a = Load16(in + c), b = Load16(out + c);
    const __mmask16 keptA = kept(a), keptB = kept(b);
    // Nothing kept in either row changes no sum.
    if ((keptA | keptB) == 0) continue;
    add(redBlue + c, _mm512_sub_epi32(_mm512_maskz_and_epi32(keptA, a, redAndBlue),
                                      _mm512_maskz_and_epi32(keptB, b, redAndBlue)));
    // Each kept pixel adds green plus 1 << 16, so the difference also moves the count.
    add(countGreen + c, _mm512_sub_epi32(countAndGreen(keptA, a), countAndGreen(keptB, b)));
  }
  // Leftover columns go to the AVX2 form.
  if (c < n) AddColumns32Avx2(FIELDSUMS{redBlue + c, countGreen + c}, in + c, out + c, n - c, test);
}

#pragma GCC diagnostic pop
#undef EFFECT_WIDE

// Sixteen columns at a time, their sums kept in registers down all the rows.
__attribute__((target("avx2"))) void SumColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* first,
                                                      std::ptrdiff_t pitch, int rows, int n, const KEYTEST& test) {
  const __m256i keyMask = _mm256_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKeyMask) : 0);
  const __m256i key = _mm256_set1_epi32(test.bKeyed ? static_cast<int>(test.dwKey) : 1);
  const __m256i redAndBlue = _mm256_set1_epi32(0x00FF00FF);
  const __m256i green = DwordBytes(0x80808001u);
  struct COLUMNS {
    __m256i redBlue, green, leftOut;  // leftOut counts down one for each pixel left out
  };
  const auto take = [&](COLUMNS& to, __m256i p) __attribute__((target("avx2"), always_inline)) {
    const __m256i out = _mm256_cmpeq_epi32(_mm256_and_si256(p, keyMask), key);
    const __m256i kept = _mm256_andnot_si256(out, p);
    to.redBlue = _mm256_add_epi32(to.redBlue, _mm256_and_si256(kept, redAndBlue));
    to.green = _mm256_add_epi32(to.green, _mm256_shuffle_epi8(kept, green));
    // A left-out lane adds -1, so leftOut ends up as minus the number left out.
    to.leftOut = _mm256_add_epi32(to.leftOut, out);
  };
  const __m256i allRows = _mm256_set1_epi32(rows);
  const auto put = [&](int c, const COLUMNS& from) __attribute__((target("avx2"), always_inline)) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums.pRedBlue + c), from.redBlue);
    // rows plus the (negative) leftOut is the count: 10 rows with 3 left out gives 7.
    const __m256i count = _mm256_add_epi32(allRows, from.leftOut);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums.pCountGreen + c),
                        _mm256_or_si256(from.green, _mm256_slli_epi32(count, 16)));
  };
  int c = 0;
  // Two registers per channel cover sixteen columns while the loop walks down all the rows.
  for (; c + 16 <= n; c += 16) {
    COLUMNS a{}, b{};
    const std::uint32_t* row = first + c;
    for (int r = 0; r < rows; ++r, row += pitch) {
      take(a, Load8(row));
      take(b, Load8(row + 8));
    }
    put(c, a);
    put(c + 8, b);
  }
  // The last n mod 16 columns go to the scalar form.
  SumColumns32Scalar(FIELDSUMS{sums.pRedBlue + c, sums.pCountGreen + c}, first + c, pitch, rows, n - c, test);
}

__attribute__((target("avx2"))) void BlurColumns32Avx2(const BLURSUMS& sums, const BLURSUMS& prefix,
                                                       const std::uint32_t* in, const std::uint32_t* out, int n,
                                                       const BLURROW& row) {
  StartPrefix(prefix);
  // Local copies, which the stores below cannot be taken to change.
  std::uint32_t* const sum[4] = {sums.pBlue, sums.pGreen, sums.pRed, sums.pCount};
  std::uint32_t* const run[4] = {prefix.pBlue, prefix.pGreen, prefix.pRed, prefix.pCount};
  const BLURROW rule = row;
  const __m256i zero = _mm256_setzero_si256();
  const LANES8 none{zero, zero, zero, zero};
  __m256i carry[4] = {zero, zero, zero, zero};
  int c = 0;
  for (; c + 8 <= n; c += 8) {
    // A null row adds or takes away zeros.
    const LANES8 a = in ? Split8(in + c, rule) : none;
    const LANES8 s = out ? Split8(out + c, rule) : none;
    // Per channel: update the column sums, scan them into running totals and carry the last total
    // to the next block.
    carry[0] = Scan(run[0] + c, Accumulate(sum[0] + c, a.b, s.b), carry[0]);
    carry[1] = Scan(run[1] + c, Accumulate(sum[1] + c, a.g, s.g), carry[1]);
    carry[2] = Scan(run[2] + c, Accumulate(sum[2] + c, a.r, s.r), carry[2]);
    carry[3] = Scan(run[3] + c, Accumulate(sum[3] + c, a.n, s.n), carry[3]);
  }
  // The scalar columns continue from prefix[c], the last total Scan stored.
  UpdateAndScan(sums, prefix, in, out, c, n, row);
}

__attribute__((target("avx2"))) void BlurRow32Avx2(std::uint32_t* dst, const std::uint32_t* centre, int n,
                                                   const BLURSUMS& prefix, int columns, int lo0, int hi0,
                                                   const BLURROW& row) {
  // Only boxes inside the sums, lo >= 0 and hi <= columns, go eight at a time.
  const int first = std::clamp(-lo0, 0, n), end = std::clamp(columns - hi0, first, n);
  // Boxes above kFloatBoxLimit, or too few whole-box pixels for one block, go to the scalar row.
  if (row.nMaxCount > kFloatBoxLimit || end - first < 8) {
    BlurRow32Scalar(dst, centre, n, prefix, columns, lo0, hi0, row);
    return;
  }
  // The pixels before first, whose boxes are clipped on the left, go to the scalar row.
  BlurRow32Scalar(dst, centre, first, prefix, columns, lo0, hi0, row);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keyMask = _mm256_set1_epi32(static_cast<int>(row.dwKeyMask)),
                key = _mm256_set1_epi32(static_cast<int>(row.dwKey));
  const __m256i keep = _mm256_set1_epi32(static_cast<int>(row.dwKeep)),
                set = _mm256_set1_epi32(static_cast<int>(row.dwSet));
  const __m256i add = _mm256_set1_epi32(static_cast<int>(row.dwAdd));
  int k = first;
  for (; k + 8 <= end; k += 8) {
    const int lo = lo0 + k, hi = hi0 + k;
    const __m256i count = Difference(prefix.pCount, hi, lo);
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(centre + k));
    // A lane is skipped when its box counts nothing or, with bKeyed, its centre is a key.
    __m256i skip = _mm256_cmpeq_epi32(count, zero);
    if (row.bKeyed) skip = _mm256_or_si256(skip, _mm256_cmpeq_epi32(_mm256_and_si256(c, keyMask), key));
    if (_mm256_movemask_epi8(skip) == -1) continue;
    // Lanes with count 0 divide into infinity; skip puts the old pixel back in those lanes.
    const __m256 inverse = _mm256_div_ps(one, _mm256_cvtepi32_ps(count));
    const __m256i red = Mean(prefix.pRed, hi, lo, inverse), green = Mean(prefix.pGreen, hi, lo, inverse);
    __m256i rgb = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(red, 16), _mm256_slli_epi32(green, 8)),
                                  Mean(prefix.pBlue, hi, lo, inverse));
    // The saturating add covers all four bytes, as AddBytes does in the scalar row.
    rgb = _mm256_adds_epu8(rgb, add);
    __m256i* at = reinterpret_cast<__m256i*>(dst + k);
    const __m256i d = _mm256_loadu_si256(at);
    const __m256i result = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(d, keep), set), rgb);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(result, d, skip));
  }
  // The rest, from the first incomplete block on, goes to the scalar row.
  BlurRow32Scalar(dst + k, centre + k, n - k, prefix, columns, lo0 + k, hi0 + k, row);
}

// Aligned to a cache line: where its loop straddles one the pull runs about a fifth slower.
__attribute__((target("avx2"), aligned(64))) void PullDirect3D32Avx2(std::uint32_t* dst, const std::uint32_t* src,
                                                                     int n, std::uint32_t color, int level,
                                                                     std::uint32_t add, bool bKeyed) {
  const __m256i top = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm256_setzero_si256();
  const __m256i byte = _mm256_set1_epi32(255), adds = _mm256_set1_epi32(static_cast<int>(add));
  const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
  // Levels 2 to 4: s f + (1 - f) c in single precision, the second term the same for every pixel.
  constexpr int kWeights[4] = {128, 64, 32, 16};
  // Level 2 uses weight 64 and level 4 uses 16; a level above 4 uses 16. A level below 1 uses 128
  // but takes the float branch, since only level 1 takes the average.
  const float f = static_cast<float>(kWeights[std::clamp(level, 1, 4) - 1]) * 0.003921569f;
  const __m256 weight = _mm256_set1_ps(f);
  __m256 rest[3];
  // (1 - f) times each colour channel is computed once for every pixel.
  for (int k = 0; k < 3; ++k) rest[k] = _mm256_set1_ps((1.0f - f) * static_cast<float>(color >> (8 * k) & 255));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // The alpha test looks at the source as it came; eight pixels left out are passed over.
    const __m256i skip = bKeyed ? _mm256_cmpeq_epi32(_mm256_and_si256(source, top), zero) : zero;
    const int skipBits = _mm256_movemask_epi8(skip);
    if (skipBits == -1) continue;
    // The add saturates on all four bytes, as AddBytes does in the scalar form.
    const __m256i s = _mm256_adds_epu8(source, adds);
    __m256i r = top;
    if (level == 1) {
      // Level 1 is the rounded-down byte average with color, alpha 255.
      r = _mm256_or_si256(top, FloorAverage8(s, c));
    } else {
      for (int k = 0; k < 3; ++k) {
        const __m256 channel = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(s, 8 * k), byte));
        // Each pulled channel is truncated to an integer.
        const __m256i pulled = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(channel, weight), rest[k]));
        r = _mm256_or_si256(r, _mm256_slli_epi32(pulled, 8 * k));
      }
    }
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    // With no lane skipped, the block is stored without reading the destination.
    _mm256_storeu_si256(out, skipBits == 0 ? r : _mm256_blendv_epi8(r, _mm256_loadu_si256(out), skip));
  }
  PullDirect3D32Scalar(dst + i, src + i, n - i, color, level, add, bKeyed);
}

#else

// Off x86-64 each vector name runs its scalar form, so the dispatchers below need no conditions.
void HalfKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed) {
  HalfKeyed32Scalar(dst, src, n, key, bKeyed);
}
void HalfAlpha32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed) {
  HalfAlpha32Scalar(dst, src, n, bKeyed);
}
void BlurColumns32Avx2(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in, const std::uint32_t* out,
                       int n, const BLURROW& row) {
  BlurColumns32Scalar(sums, prefix, in, out, n, row);
}
void BlurRow32Avx2(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns, int lo0,
                   int hi0, const BLURROW& row) {
  BlurRow32Scalar(dst, centre, n, prefix, columns, lo0, hi0, row);
}

bool BlurWindowAverages32Avx2(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n, int window,
                              const BLURROW& row) {
  return BlurWindowAverages32Scalar(dst, centre, sums, n, window, row);
}
void AddColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                      const KEYTEST& test) {
  AddColumns32Scalar(sums, in, out, n, test);
}
void SumColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                      const KEYTEST& test) {
  SumColumns32Scalar(sums, first, pitch, rows, n, test);
}
bool BlurWindowAverages32Avx512(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                int window, const BLURROW& row) {
  return BlurWindowAverages32Scalar(dst, centre, sums, n, window, row);
}
void AddColumns32Avx512(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                        const KEYTEST& test) {
  AddColumns32Scalar(sums, in, out, n, test);
}
void PullDirect3D32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                        std::uint32_t add, bool bKeyed) {
  PullDirect3D32Scalar(dst, src, n, color, level, add, bKeyed);
}

#endif

// The public entries pick the widest form that pixel_rows reports.
void HalfKeyed32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed) {
  if (pixel_rows::HasAvx2())
    HalfKeyed32Avx2(dst, src, n, key, bKeyed);
  else
    HalfKeyed32Scalar(dst, src, n, key, bKeyed);
}

void HalfAlpha32(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed) {
  if (pixel_rows::HasAvx2())
    HalfAlpha32Avx2(dst, src, n, bKeyed);
  else
    HalfAlpha32Scalar(dst, src, n, bKeyed);
}

VECTOR_CLONES void Pull32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int repeats,
                          std::uint32_t key, bool bKeyed) {
  // floor((floor(a / 2) + c) / 2) = floor((a + 2c) / 4), and so on: the repeats in one step. Red
  // and blue go together in 16-bit fields, which hold 255 + 255 x 255.
  const std::uint32_t weight = (1u << repeats) - 1;
  const std::uint32_t redBlue = (color & 0x00FF00FFu) * weight, green = (color >> 8 & 0xFFu) * weight;
  // Without the key test no pixel has (p & 0) == 1.
  const std::uint32_t keyMask = bKeyed ? ~0u : 0, keyValue = bKeyed ? key : 1;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const std::uint32_t pulled = ((s & 0x00FF00FFu) + redBlue) >> repeats & 0x00FF00FFu;
    const std::uint32_t pulledGreen = ((s >> 8 & 0xFFu) + green) >> repeats & 0xFFu;
    // stays is all ones for a key pixel, which keeps the destination as it was.
    const std::uint32_t stays = 0u - static_cast<std::uint32_t>((s & keyMask) == keyValue);
    // A written pixel keeps the destination's fourth byte.
    dst[i] = (d & stays) | (((d & 0xFF000000u) | pulled | pulledGreen << 8) & ~stays);
  }
}

void BlurColumns32(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in, const std::uint32_t* out,
                   int n, const BLURROW& row) {
  if (pixel_rows::HasAvx2())
    BlurColumns32Avx2(sums, prefix, in, out, n, row);
  else
    BlurColumns32Scalar(sums, prefix, in, out, n, row);
}

void BlurRow32(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns, int lo0,
               int hi0, const BLURROW& row) {
  if (pixel_rows::HasAvx2())
    BlurRow32Avx2(dst, centre, n, prefix, columns, lo0, hi0, row);
  else
    BlurRow32Scalar(dst, centre, n, prefix, columns, lo0, hi0, row);
}

void AddColumns32(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                  const KEYTEST& test) {
  // The AVX-512 form passes its leftover columns to the AVX2 form.
  if (pixel_rows::HasAvx512())
    AddColumns32Avx512(sums, in, out, n, test);
  else if (pixel_rows::HasAvx2())
    AddColumns32Avx2(sums, in, out, n, test);
  else
    AddColumns32Scalar(sums, in, out, n, test);
}

void SumColumns32(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                  const KEYTEST& test) {
  if (pixel_rows::HasAvx2())
    SumColumns32Avx2(sums, first, pitch, rows, n, test);
  else
    SumColumns32Scalar(sums, first, pitch, rows, n, test);
}

bool BlurWindowAverages32(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n, int window,
                          const BLURROW& row) {
  // Both vector forms return false for any window other than 2, 4, 6 or 8, just as the scalar form
  // does.
  if (pixel_rows::HasAvx512()) return BlurWindowAverages32Avx512(dst, centre, sums, n, window, row);
  if (pixel_rows::HasAvx2()) return BlurWindowAverages32Avx2(dst, centre, sums, n, window, row);
  return BlurWindowAverages32Scalar(dst, centre, sums, n, window, row);
}

void PullDirect3D32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                    std::uint32_t add, bool bKeyed) {
  if (pixel_rows::HasAvx2())
    PullDirect3D32Avx2(dst, src, n, color, level, add, bKeyed);
  else
    PullDirect3D32Scalar(dst, src, n, color, level, add, bKeyed);
}

}  // namespace effect_rows
