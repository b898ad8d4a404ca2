#include "platform/SoftTexels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/PixelRows.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace soft_texels {

void Run32Scalar(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  const D3DFORMAT format = texture.Format();
  for (int k = 0; k < n; ++k) {
    const int tu = TexelAt(u.At(x + k, y), texture.Width()), tv = TexelAt(v.At(x + k, y), texture.Height());
    out[k] =
        format == D3DFMT_A8R8G8B8 ? texture.RowAs<std::uint32_t>(tv)[tu] : PixelToArgb(format, texture.Pixel(tu, tv));
  }
}

void BlendOverRun32Scalar(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                          int n) {
  constexpr int kChunk = 64;
  std::uint32_t texels[kChunk];
  for (int k = 0; k < n; k += kChunk) {
    const int count = std::min(kChunk, n - k);
    Run32Scalar(texels, texture, u, v, x + k, y, count);
    pixel_rows::BlendOver32Scalar(dst + k, texels, count);
  }
}

void BlendOverTwoRuns32Scalar(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                              const PLANE& v, int x, int y, int n) {
  for (int l = 0; l < 2; ++l) BlendOverRun32Scalar(dst + l * pitch, texture, u, v, x, y + l, n);
}

#if defined(__SSE2__)

namespace {

// The coordinates of four pixels summed as PLANE::At sums them (the row's part is the same for
// all).
__attribute__((target("avx2"))) inline __m256d At4(__m256d dx, __m256d X, __m256d row, __m256d c) {
  return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, X), row), c);
}

// The eight coordinates of t0 and t1 truncated, which rounds down those that are not negative.
__attribute__((target("avx2"))) inline __m256i Truncate8(__m256d t0, __m256d t1) {
  return _mm256_set_m128i(_mm256_cvttpd_epi32(t1), _mm256_cvttpd_epi32(t0));
}

// Lanes of t in 0 .. last. A negative position, and NaN or one beyond 32 bits (which convert to
// 0x80000000), are above last unsigned.
__attribute__((target("avx2"))) inline __m256i Within8(__m256i t, __m256i last) {
  return _mm256_cmpeq_epi32(_mm256_max_epu32(t, last), last);
}

// Whether pixels x .. x + n - 1 of row y all take texels of 0 .. size - 1 without wrapping. Each
// rounding step of PLANE::At keeps the order of its inputs, so along a row the coordinate only
// rises or only falls, and the two ends decide.
bool Unwrapped(const PLANE& p, int x, int y, int n, int size) {
  for (const double t : {p.At(x, y), p.At(x + n - 1, y)})
    if (!(t >= 0 && t < size)) return false;
  return true;
}

// Pixels x .. x + n - 1 of row y of an A8R8G8B8 texture (whose offsets fit 32 bits) eight at a
// time: gathered(k, count, wanted, texels) takes the texels of pixels k .. k + count - 1 (the
// lanes of wanted). With kChecked, other(k, count) takes eight pixels of which some have texels
// that wrap or lie far off; without, none has.
template <bool kChecked, class Gathered, class Other>
__attribute__((target("avx2"), always_inline)) inline void Walk8(const cSoftSurface& texture, const PLANE& u,
                                                                 const PLANE& v, int x, int y, int n, Gathered gathered,
                                                                 Other other) {
  const __m256d uDx = _mm256_set1_pd(u.dx), uRow = _mm256_set1_pd(u.dy * y), uC = _mm256_set1_pd(u.c);
  const __m256d vDx = _mm256_set1_pd(v.dx), vRow = _mm256_set1_pd(v.dy * y), vC = _mm256_set1_pd(v.c);
  const __m256i pitch = _mm256_set1_epi32(texture.Pitch() / 4);
  const int* const base = reinterpret_cast<const int*>(texture.Bits());
  __m256d X0 = _mm256_setr_pd(x, x + 1.0, x + 2.0, x + 3.0), X1 = _mm256_add_pd(X0, _mm256_set1_pd(4));
  const auto group = [&](int k, int count, __m256i wanted) __attribute__((target("avx2"), always_inline)) {
    const __m256d u0 = At4(uDx, X0, uRow, uC), u1 = At4(uDx, X1, uRow, uC);
    const __m256d v0 = At4(vDx, X0, vRow, vC), v1 = At4(vDx, X1, vRow, vC);
    const __m256i tu = Truncate8(u0, u1), tv = Truncate8(v0, v1);
    if constexpr (kChecked) {
      const __m256i inside = _mm256_and_si256(Within8(tu, _mm256_set1_epi32(texture.Width() - 1)),
                                              Within8(tv, _mm256_set1_epi32(texture.Height() - 1)));
      // Truncation rounds coordinates between -1 and 0 up, so a lane with its sign set (-0 too,
      // which costs nothing) goes the scalar way.
      const __m256d signs = _mm256_or_pd(_mm256_or_pd(u0, u1), _mm256_or_pd(v0, v1));
      if (!_mm256_testc_si256(inside, wanted) || _mm256_movemask_pd(signs) != 0) {
        other(k, count);
        return;
      }
    }
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(tv, pitch), tu);
    gathered(k, count, wanted,
             count == 8 ? _mm256_i32gather_epi32(base, index, 4)
                        : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, wanted, 4));
  };
  const __m256d eight = _mm256_set1_pd(8);
  int k = 0;
  for (; k + 8 <= n; k += 8, X0 = _mm256_add_pd(X0, eight), X1 = _mm256_add_pd(X1, eight))
    group(k, 8, _mm256_set1_epi32(-1));
  if (k < n) group(k, n - k, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
}

// Texel coordinates along a run in fixed point, 32 integer bits over 32 fraction bits, raised by
// kMargin: a lane whose low half is at least 2 * kMargin lies more than kMargin (2^-15) from a
// texel border, and its high half is then the texel PLANE::At gives.
constexpr double kFixedOne = 4294967296.0;
constexpr std::int64_t kMargin = std::int64_t{1} << 17;

struct FIXEDRUN {
  std::int64_t first = 0, step = 0;  // at pixel x, and from one pixel to the next
};

// False when the run is too long or lies too far off for the fixed-point form to stay within
// kMargin of PLANE::At. At rounds three times, each by at most 2^-53 of a sum below m < 2^20:
// 2^-31 in all. First and step are truncated, 2^-32 each, and n - 1 < 2^16 steps add below
// 2^-16; the AVX-512 form truncates twice more to 28 fraction bits, 2^-27: below kMargin
// together.
bool Fixed(const PLANE& p, int x, int y, int n, FIXEDRUN* out) {
  const double far = std::max(std::fabs(static_cast<double>(x)), std::fabs(static_cast<double>(x) + n - 1));
  const double m = std::fabs(p.dx) * far + std::fabs(p.dy * y) + std::fabs(p.c);
  if (n > (1 << 16) || !(m < 1048576.0)) return false;
  out->first = static_cast<std::int64_t>(p.At(x, y) * kFixedOne) + kMargin;
  out->step = static_cast<std::int64_t>(p.dx * kFixedOne);
  return true;
}

// The high (or low) halves of the fixed-point coordinates of pixels 0, 1, 4, 5 (in a) and 2, 3,
// 6, 7 (in b), in pixel order.
__attribute__((target("avx2"))) inline __m256i High8(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}
__attribute__((target("avx2"))) inline __m256i Low8(__m256i a, __m256i b) {
  return _mm256_castps_si256(
      _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

// The fixed-point coordinates of pixels a, b, c and d of a run.
__attribute__((target("avx2"))) inline __m256i Lanes4(const FIXEDRUN& f, int a, int b, int c, int d) {
  return _mm256_setr_epi64x(f.first + a * f.step, f.first + b * f.step, f.first + c * f.step, f.first + d * f.step);
}

// The most texture rows a group of eight pixels may span for them to be read row by row rather
// than gathered (nine, at a quarter turn, are slower).
constexpr int kMostRows = 8;

// The texture rows that eight pixels of a run span at most, or 0 where their columns may spread
// wider than eight. Seven steps of a coordinate cross at most ceil(7 |dx| + 2^-30) texel borders
// (Fixed bounds the rounding of PLANE::At); with dx 0 it stays on one texel.
int RowsRead(const PLANE& u, const PLANE& v) {
  constexpr double kSlack = 1.0 / (1 << 29);
  if (!(7 * std::fabs(u.dx) + kSlack <= 7)) return 0;
  const double t = 7 * std::fabs(v.dx) + kSlack;
  if (v.dx == 0) return 1;
  if (!(t <= kMostRows - 1)) return 0;
  const int borders = static_cast<int>(t);
  return borders + (borders < t) + 1;
}

// The last count of eight texels drawn over out by their alpha, any alpha.
__attribute__((target("avx2"))) inline void BlendEightOver(std::uint32_t* out, __m256i s, int count = 8) {
  alignas(32) std::uint32_t texels[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(texels), s);
  pixel_rows::BlendOver32Avx2(out, texels + 8 - count, count);
}

// The texels of pixels x .. x + 7 of row y, whose texels lie unwrapped, put in out or (with
// kBlend) drawn over it, from PLANE::At: for the few groups near a texel border.
template <bool kBlend>
__attribute__((target("avx2"), noinline)) void Exactly8(std::uint32_t* out, const cSoftSurface& texture,
                                                        const PLANE& u, const PLANE& v, int x, int y) {
  Walk8<false>(
      texture, u, v, x, y, 8,
      [&](int, int, __m256i, __m256i t) __attribute__((target("avx2"))) {
        if constexpr (kBlend)
          BlendEightOver(out, t);
        else
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), t);
      },
      [](int, int) {});
}

// The whole groups of pixels x .. x + n - 1 of row y, whose texels lie unwrapped, in fixed point:
// the eight texels of a group lie within eight columns and kRows rows, and are read by one load
// of eight texels from each of those rows, put in place by permutes; the few groups near a
// texel border go by PLANE::At. The texels are put in out or (with kBlend) drawn over it.
// Returns the number of pixels done.
template <int kRows, bool kBlend>
__attribute__((target("avx2"))) int ReadRows(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u,
                                             const PLANE& v, int x, int y, int n, const FIXEDRUN& fu,
                                             const FIXEDRUN& fv) {
  const std::ptrdiff_t pitch = texture.Pitch() / 4;
  const int* const base = reinterpret_cast<const int*>(texture.Bits());
  const int lastColumn = texture.Width() - 8, lastRow = texture.Height() - kRows;
  // Pixels 0, 1, 4, 5 (u01, v01) and 2, 3, 6, 7 (u23, v23) of a group.
  __m256i u01 = Lanes4(fu, 0, 1, 4, 5), u23 = Lanes4(fu, 2, 3, 6, 7);
  __m256i v01 = Lanes4(fv, 0, 1, 4, 5), v23 = Lanes4(fv, 2, 3, 6, 7);
  const __m256i uStep = _mm256_set1_epi64x(8 * fu.step), vStep = _mm256_set1_epi64x(8 * fv.step);
  const __m256i margins = _mm256_set1_epi32(static_cast<int>(2 * kMargin - 1));
  const __m256i ones = _mm256_set1_epi32(-1);
  // The fixed-point coordinates of the lanes with the lowest column and row of a group.
  std::int64_t uLow = fu.first + (fu.step < 0 ? 7 * fu.step : 0), vLow = fv.first + (fv.step < 0 ? 7 * fv.step : 0);
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i tu = High8(u01, u23), tv = High8(v01, v23);
    const __m256i low = _mm256_min_epu32(Low8(u01, u23), Low8(v01, v23));
    const int u0 = static_cast<int>(uLow >> 32), v0 = static_cast<int>(vLow >> 32);
    u01 = _mm256_add_epi64(u01, uStep), u23 = _mm256_add_epi64(u23, uStep);
    v01 = _mm256_add_epi64(v01, vStep), v23 = _mm256_add_epi64(v23, vStep);
    uLow += 8 * fu.step, vLow += 8 * fv.step;
    if (!_mm256_testz_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(low, margins), low), ones)) {
      Exactly8<kBlend>(out + k, texture, u, v, x + k, y);
      continue;
    }
    // Loads that stay inside the texture: at most the last eight columns and kRows rows.
    const int column = std::min(u0, lastColumn), row = std::min(v0, lastRow);
    const __m256i index = _mm256_sub_epi32(tu, _mm256_set1_epi32(column));
    // The top tv - row bits of each lane set; doubled j - 1 times, the sign is set where the lane
    // lies in row j or below it, so that row j, taken in turn, is the last to go to it.
    __m256i below = _mm256_sllv_epi32(ones, _mm256_sub_epi32(_mm256_set1_epi32(row + 32), tv));
    const int* from = base + row * pitch + column;
    __m256i s = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), index);
    for (int j = 1; j < kRows; ++j) {
      from += pitch;
      const __m256i t = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), index);
      s = _mm256_castps_si256(
          _mm256_blendv_ps(_mm256_castsi256_ps(s), _mm256_castsi256_ps(t), _mm256_castsi256_ps(below)));
      below = _mm256_add_epi32(below, below);
    }
    __m256i* const to = reinterpret_cast<__m256i*>(out + k);
    if constexpr (kBlend) {
      // Alpha 0 and 255 only, where the top byte repeats the top bit: the solid ones, whose top
      // bit is set, replace the target.
      const __m256i top = _mm256_srai_epi32(s, 24);
      if (!_mm256_testc_si256(_mm256_cmpeq_epi32(top, _mm256_srai_epi32(s, 31)), ones)) {
        BlendEightOver(out + k, s);
        continue;
      }
      s = _mm256_castps_si256(
          _mm256_blendv_ps(_mm256_castsi256_ps(_mm256_loadu_si256(to)), _mm256_castsi256_ps(s), _mm256_castsi256_ps(s)));
    }
    _mm256_storeu_si256(to, s);
  }
  return k;
}

#define VECTOR_WIDE __attribute__((target("avx2,avx512f,avx512vl,avx512dq")))

// ReadRows with AVX-512, for kLines neighbouring rows at once. The lanes of a group are taken from
// its least lanes in 32 bits, counted from the column and row its loads start at, to 28 fraction
// bits (eight texels fit 31 bits; Fixed allows for the truncations). Two loads are merged by one
// permute and the solid texels stored under a mask.
template <int kLines>
struct RELATIVEWALK {
  std::int64_t U, V;  // the fixed-point coordinates of the least lanes of the group, of any line
  std::int64_t dU, dV;
  std::int64_t lastColumn, lastRow;
  std::ptrdiff_t pitch;
  const std::uint32_t* pBase;
  __m256i uRest[kLines], vRest[kLines];  // each lane's coordinates above the least lanes', to 28 fraction bits
};

constexpr int kRelativeShift = 4;

VECTOR_WIDE inline __m256i LoadRun(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

VECTOR_WIDE inline __m256i RestLanes(std::int64_t step, std::int64_t above) {
  alignas(32) std::int32_t rest[8];
  for (int i = 0; i < 8; ++i) rest[i] = static_cast<std::int32_t>((i * step + above) >> kRelativeShift);
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(rest));
}

// The least coordinate of the kLines runs' pixels k .. k + 7 (the runs step alike).
template <int kLines>
std::int64_t LeastOf(const FIXEDRUN* f, int k) {
  std::int64_t first = f[0].first;
  for (int l = 1; l < kLines; ++l) first = std::min(first, f[l].first);
  return first + k * f[0].step + std::min<std::int64_t>(0, 7 * f[0].step);
}

// The walk from pixel k of the kLines runs fu[l], fv[l].
template <int kLines>
VECTOR_WIDE inline RELATIVEWALK<kLines> StartRelative(const cSoftSurface& texture, int rows, const FIXEDRUN* fu,
                                                      const FIXEDRUN* fv, int k) {
  RELATIVEWALK<kLines> walk;
  walk.U = LeastOf<kLines>(fu, k);
  walk.V = LeastOf<kLines>(fv, k);
  walk.dU = 8 * fu[0].step;
  walk.dV = 8 * fv[0].step;
  walk.lastColumn = texture.Width() - 8;
  walk.lastRow = texture.Height() - rows;
  walk.pitch = texture.Pitch() / 4;
  walk.pBase = reinterpret_cast<const std::uint32_t*>(texture.Bits());
  for (int l = 0; l < kLines; ++l) {
    walk.uRest[l] = RestLanes(fu[l].step, fu[l].first + k * fu[l].step - walk.U);
    walk.vRest[l] = RestLanes(fv[l].step, fv[l].first + k * fv[l].step - walk.V);
  }
  return walk;
}

// Whether the loads of the group g eights on would cross the texture's last columns or rows
// unless moved back: only groups at the run's ends, which moves steadily.
template <int kLines>
bool LoadsCross(const RELATIVEWALK<kLines>& walk, int g) {
  return ((walk.U + g * walk.dU) >> 32) > walk.lastColumn || ((walk.V + g * walk.dV) >> 32) > walk.lastRow;
}

template <int kLines>
VECTOR_WIDE inline void NextGroup(RELATIVEWALK<kLines>& walk) {
  walk.U += walk.dU;
  walk.V += walk.dV;
}

// The texels of the group in each line; returns the lanes none of whose lines lies within the
// margin of a texel border (the texels of the others are not to be used).
template <int kRows, bool kMoved, int kLines>
VECTOR_WIDE __attribute__((always_inline)) inline __mmask8 GroupTexels(const RELATIVEWALK<kLines>& walk,
                                                                       __m256i* texels) {
  std::int64_t column = walk.U >> 32, row = walk.V >> 32;
  if (kMoved) column = std::min(column, walk.lastColumn), row = std::min(row, walk.lastRow);
  const __m256i u = _mm256_set1_epi32(static_cast<int>((walk.U - column * (std::int64_t{1} << 32)) >> kRelativeShift));
  const __m256i v = _mm256_set1_epi32(static_cast<int>((walk.V - row * (std::int64_t{1} << 32)) >> kRelativeShift));
  __m256i ru[kLines], rv[kLines];
  // 2 kMargin in 28 fraction bits: a lane whose fraction bits 14 .. 27 are all clear is too near.
  const __m256i margin = _mm256_set1_epi32(0x0FFFC000);
  // Each test under the mask of the one before: no mask logic, whose instructions are slow.
  __mmask8 clear = 0xFF;
  for (int l = 0; l < kLines; ++l) {
    ru[l] = _mm256_add_epi32(u, walk.uRest[l]);
    rv[l] = _mm256_add_epi32(v, walk.vRest[l]);
    clear = _mm256_mask_test_epi32_mask(_mm256_mask_test_epi32_mask(clear, ru[l], margin), rv[l], margin);
  }
  const std::uint32_t* const from = walk.pBase + (row * walk.pitch + column);
  __m256i run[kRows];
  for (int j = 0; j < kRows; ++j) run[j] = LoadRun(from + j * walk.pitch);
  for (int l = 0; l < kLines; ++l) {
    // The column within the loads; bit 3 picks the second load of a pair for an odd row.
    const __m256i pair = _mm256_ternarylogic_epi32(_mm256_srli_epi32(ru[l], 28), _mm256_srli_epi32(rv[l], 25),
                                                   _mm256_set1_epi32(8), 0xF8);
    __m256i p = kRows == 1 ? _mm256_permutexvar_epi32(pair, run[0]) : _mm256_permutex2var_epi32(run[0], pair, run[1]);
    for (int j = 2; j < kRows; j += 2) {
      const __mmask8 below = _mm256_cmpge_epu32_mask(rv[l], _mm256_set1_epi32(j << 28));
      if (j + 1 < kRows)
        p = _mm256_mask_blend_epi32(below, p, _mm256_permutex2var_epi32(run[j], pair, run[j + 1]));
      else
        p = _mm256_mask_permutexvar_epi32(p, below, pair, run[j]);
    }
    texels[l] = p;
  }
  return clear;
}

// The lanes of within whose texels have alpha 0 or 255, which the top byte raised by one leaves at
// most 1.
VECTOR_WIDE inline __mmask8 KeyedLanes(__m256i s, __mmask8 within) {
  return _mm256_mask_testn_epi32_mask(within, _mm256_add_epi32(s, _mm256_set1_epi32(0x01000000)),
                                      _mm256_set1_epi32(static_cast<int>(0xFE000000u)));
}

VECTOR_WIDE inline bool Keyed(__m256i s, __mmask8 wanted) { return KeyedLanes(s, wanted) == wanted; }

// Texels of alpha 0 and 255 put in out or (with kBlend) drawn over it, in the lanes of wanted:
// the solid ones, whose top bit is set, replace the target.
template <bool kBlend>
VECTOR_WIDE __attribute__((always_inline)) inline void PutKeyed(std::uint32_t* out, __m256i s, __mmask8 wanted) {
  if (!kBlend && wanted == 0xFF)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), s);
  else
    _mm256_mask_storeu_epi32(out, kBlend ? wanted & _mm256_movepi32_mask(s) : wanted, s);
}

// The groups from pixel k to end whose texels come from the loads and have alpha 0 or 255 where
// kBlend; returns where it stopped. A function of its own with no call within, and the walk
// copied where the stores cannot change it, so that the loop keeps its values in registers.
template <int kRows, bool kBlend, bool kMoved, int kLines>
VECTOR_WIDE __attribute__((noinline)) int PlainGroups(std::uint32_t* out, std::ptrdiff_t linePitch,
                                                      RELATIVEWALK<kLines>& walk, int k, int end) {
  RELATIVEWALK<kLines> w = walk;
  for (; k < end; k += 8, NextGroup(w)) {
    __m256i s[kLines];
    // One test of the margins and the alphas together.
    __mmask8 plain = GroupTexels<kRows, kMoved>(w, s);
    for (int l = 0; kBlend && l < kLines; ++l) plain = KeyedLanes(s[l], plain);
    if (plain != 0xFF) break;
    for (int l = 0; l < kLines; ++l) PutKeyed<kBlend>(out + l * linePitch + k, s[l], 0xFF);
  }
  walk = w;
  return k;
}

// The groups from pixel k to end, the others one at a time.
template <int kRows, bool kBlend, bool kMoved, int kLines>
VECTOR_WIDE __attribute__((always_inline)) inline void Groups(std::uint32_t* out, std::ptrdiff_t linePitch,
                                                              RELATIVEWALK<kLines>& walk, const cSoftSurface& texture,
                                                              const PLANE& u, const PLANE& v, int x, int y, int k,
                                                              int end) {
  for (;;) {
    k = PlainGroups<kRows, kBlend, kMoved>(out, linePitch, walk, k, end);
    if (k >= end) return;
    __m256i s[kLines];
    if (GroupTexels<kRows, kMoved>(walk, s) == 0xFF) {
      for (int l = 0; l < kLines; ++l) BlendEightOver(out + l * linePitch + k, s[l]);
    } else {
      for (int l = 0; l < kLines; ++l) Exactly8<kBlend>(out + l * linePitch + k, texture, u, v, x + k, y + l);
    }
    k += 8;
    NextGroup(walk);
  }
}

// The kLines runs (rows y, y + 1 ..., linePitch apart in out) n >= 8 pixels long, their loads
// moved back from the texture's last columns and rows only by the groups at the runs' ends, and
// the last few pixels done as an overlapping group stored under a mask. Returns the number of
// pixels done in each.
template <int kRows, bool kBlend, int kLines>
VECTOR_WIDE int ReadLinesAvx512(std::uint32_t* out, std::ptrdiff_t linePitch, const cSoftSurface& texture,
                                const PLANE& u, const PLANE& v, int x, int y, int n, const FIXEDRUN* fu,
                                const FIXEDRUN* fv) {
  RELATIVEWALK<kLines> walk = StartRelative<kLines>(texture, kRows, fu, fv, 0);
  const int eights = n / 8;
  int first = 0, end = eights;
  while (first < end && LoadsCross(walk, first)) ++first;
  while (end > first && LoadsCross(walk, end - 1)) --end;
  Groups<kRows, kBlend, true>(out, linePitch, walk, texture, u, v, x, y, 0, first * 8);
  Groups<kRows, kBlend, false>(out, linePitch, walk, texture, u, v, x, y, first * 8, end * 8);
  Groups<kRows, kBlend, true>(out, linePitch, walk, texture, u, v, x, y, end * 8, eights * 8);
  const int k = eights * 8;
  if (k == n) return n;
  // The last pixels as the last eight, of which those already done are left alone.
  walk = StartRelative<kLines>(texture, kRows, fu, fv, n - 8);
  const __mmask8 last = static_cast<__mmask8>(0xFF << (8 - (n - k)));
  __m256i s[kLines];
  if (GroupTexels<kRows, true>(walk, s) != 0xFF) return k;
  for (int l = 0; l < kLines; ++l) {
    if (kBlend && !Keyed(s[l], last)) {
      BlendEightOver(out + l * linePitch + k, s[l], n - k);
    } else {
      PutKeyed<kBlend>(out + l * linePitch + n - 8, s[l], last);
    }
  }
  return n;
}

template <int kRows, bool kBlend>
VECTOR_WIDE int ReadRowsAvx512(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x,
                               int y, int n, const FIXEDRUN& fu, const FIXEDRUN& fv) {
  return ReadLinesAvx512<kRows, kBlend, 1>(out, 0, texture, u, v, x, y, n, &fu, &fv);
}

#undef VECTOR_WIDE

using ROWREADER = int (*)(std::uint32_t*, const cSoftSurface&, const PLANE&, const PLANE&, int, int, int,
                          const FIXEDRUN&, const FIXEDRUN&);

// The readers of a form by the number of rows they read, 1 to kMostRows.
template <bool kBlend, bool kWide, int... kRows>
constexpr std::array<ROWREADER, sizeof...(kRows)> RowReaders(std::integer_sequence<int, kRows...>) {
  if constexpr (kWide)
    return {&ReadRowsAvx512<kRows + 1, kBlend>...};
  else
    return {&ReadRows<kRows + 1, kBlend>...};
}

// ReadRows for as many rows as the run needs, where it may take the run; 0 where not. The
// texels must lie unwrapped.
template <bool kBlend, bool kWide>
__attribute__((target("avx2"))) int ReadRuns(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u,
                                             const PLANE& v, int x, int y, int n) {
  static constexpr auto readers = RowReaders<kBlend, kWide>(std::make_integer_sequence<int, kMostRows>());
  FIXEDRUN fu, fv;
  const int rows = RowsRead(u, v);
  if (n < 8 || rows == 0 || texture.Width() < 8 || texture.Height() < rows || !Fixed(u, x, y, n, &fu) ||
      !Fixed(v, x, y, n, &fv))
    return 0;
  return readers[rows - 1](out, texture, u, v, x, y, n, fu, fv);
}

// Walk8 without checks where the ends of the run allow, its whole groups read by rows (putting
// the texels in out or, with kBlend, drawing them over it) where they lie close enough.
template <bool kBlend, bool kWide, class Gathered, class Other>
__attribute__((target("avx2"), always_inline)) inline void Walk(std::uint32_t* out, const cSoftSurface& texture,
                                                                const PLANE& u, const PLANE& v, int x, int y, int n,
                                                                Gathered gathered, Other other) {
  if (!(n > 0 && Unwrapped(u, x, y, n, texture.Width()) && Unwrapped(v, x, y, n, texture.Height()))) {
    Walk8<true>(texture, u, v, x, y, n, gathered, other);
    return;
  }
  const int done = ReadRuns<kBlend, kWide>(out, texture, u, v, x, y, n);
  Walk8<false>(
      texture, u, v, x + done, y, n - done,
      [&](int k, int count, __m256i wanted, __m256i texels)
          __attribute__((target("avx2"), always_inline)) { gathered(done + k, count, wanted, texels); },
      other);
}

bool Gathers(const cSoftSurface& texture) {
  return texture.Format() == D3DFMT_A8R8G8B8 &&
         static_cast<std::int64_t>(texture.Height()) * texture.Pitch() <= INT32_MAX;
}

__attribute__((target("avx2"))) inline void Store8(std::uint32_t* dst, int count, __m256i wanted, __m256i p) {
  if (count == 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), p);
  else
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), wanted, p);
}

// Run32Avx2, its groups read by rows with AVX-512 where kWide.
template <bool kWide>
__attribute__((target("avx2"))) void Run32By(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u,
                                             const PLANE& v, int x, int y, int n) {
  if (!Gathers(texture)) {
    Run32Scalar(out, texture, u, v, x, y, n);
    return;
  }
  Walk<false, kWide>(
      out, texture, u, v, x, y, n,
      [&](int k, int count, __m256i wanted, __m256i texels)
          __attribute__((target("avx2"))) { Store8(out + k, count, wanted, texels); },
      [&](int k, int count) { Run32Scalar(out + k, texture, u, v, x + k, y, count); });
}

template <bool kWide>
__attribute__((target("avx2"))) void BlendOverRun32By(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u,
                                                      const PLANE& v, int x, int y, int n) {
  if (!Gathers(texture)) {
    BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
    return;
  }
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
  Walk<true, kWide>(
      dst, texture, u, v, x, y, n,
      [&](int k, int count, __m256i wanted, __m256i s) __attribute__((target("avx2"))) {
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        if (!_mm256_testc_si256(_mm256_or_si256(clear, _mm256_cmpeq_epi32(a, full)), wanted)) {
          // Partial alpha somewhere: the row blend takes these pixels.
          alignas(32) std::uint32_t texels[8];
          _mm256_store_si256(reinterpret_cast<__m256i*>(texels), s);
          pixel_rows::BlendOver32Avx2(dst + k, texels, count);
          return;
        }
        // A select rather than a jump: where sprites are see-through in places, clear and solid
        // groups come too mixed to be guessed.
        const __m256i d = count == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k))
                                     : _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + k), wanted);
        Store8(dst + k, count, wanted, _mm256_blendv_epi8(s, d, clear));
      },
      [&](int k, int count) { BlendOverRun32Scalar(dst + k, texture, u, v, x + k, y, count); });
}

using LINESREADER = int (*)(std::uint32_t*, std::ptrdiff_t, const cSoftSurface&, const PLANE&, const PLANE&, int, int,
                            int, const FIXEDRUN*, const FIXEDRUN*);

// The readers of two runs drawn over their rows by the number of rows they read, 1 to kMostRows.
template <int... kRows>
constexpr std::array<LINESREADER, sizeof...(kRows)> TwoRunReaders(std::integer_sequence<int, kRows...>) {
  return {&ReadLinesAvx512<kRows + 1, true, 2>...};
}

// BlendOverRun32By<true> on rows y and y + 1, their whole groups read together where both runs
// may be read by rows and the eight pixels of both lie on eight columns and kMostRows rows.
void BlendOverTwoRuns32Wide(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                            const PLANE& v, int x, int y, int n) {
  static constexpr auto readers = TwoRunReaders(std::make_integer_sequence<int, kMostRows>());
  FIXEDRUN fu[2], fv[2];
  bool together = n >= 8 && Gathers(texture) && texture.Width() >= 8;
  for (int l = 0; together && l < 2; ++l)
    together = Unwrapped(u, x, y + l, n, texture.Width()) && Unwrapped(v, x, y + l, n, texture.Height()) &&
               Fixed(u, x, y + l, n, &fu[l]) && Fixed(v, x, y + l, n, &fv[l]);
  int done = 0;
  if (together) {
    // How far the fixed-point coordinates of eight pixels of both runs lie apart: their texels
    // lie on as many borders at most.
    const auto spread = [](const FIXEDRUN* f) { return 7 * std::abs(f[0].step) + std::abs(f[1].first - f[0].first); };
    constexpr std::int64_t kOne = std::int64_t{1} << 32;
    const std::int64_t rows = (spread(fv) + kOne - 1) / kOne + 1;
    if (spread(fu) <= 7 * kOne && rows <= kMostRows && rows <= texture.Height())
      done = readers[rows - 1](dst, pitch, texture, u, v, x, y, n, fu, fv);
  }
  if (done == n) return;
  for (int l = 0; l < 2; ++l) BlendOverRun32By<true>(dst + l * pitch + done, texture, u, v, x + done, y + l, n - done);
}

}  // namespace

void Run32Avx2(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  Run32By<false>(out, texture, u, v, x, y, n);
}

void Run32Avx512(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                 int n) {
  if (pixel_rows::HasAvx512())
    Run32By<true>(out, texture, u, v, x, y, n);
  else
    Run32By<false>(out, texture, u, v, x, y, n);
}

void BlendOverRun32Avx2(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                        int n) {
  BlendOverRun32By<false>(dst, texture, u, v, x, y, n);
}

void BlendOverRun32Avx512(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x,
                          int y, int n) {
  if (pixel_rows::HasAvx512())
    BlendOverRun32By<true>(dst, texture, u, v, x, y, n);
  else
    BlendOverRun32By<false>(dst, texture, u, v, x, y, n);
}

void BlendOverTwoRuns32Avx2(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                            const PLANE& v, int x, int y, int n) {
  for (int l = 0; l < 2; ++l) BlendOverRun32By<false>(dst + l * pitch, texture, u, v, x, y + l, n);
}

void BlendOverTwoRuns32Avx512(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                              const PLANE& v, int x, int y, int n) {
  if (pixel_rows::HasAvx512())
    BlendOverTwoRuns32Wide(dst, pitch, texture, u, v, x, y, n);
  else
    BlendOverTwoRuns32Avx2(dst, pitch, texture, u, v, x, y, n);
}

void Run32(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  if (pixel_rows::HasAvx2())
    Run32Avx512(out, texture, u, v, x, y, n);
  else
    Run32Scalar(out, texture, u, v, x, y, n);
}

void BlendOverRun32(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                    int n) {
  if (pixel_rows::HasAvx2())
    BlendOverRun32Avx512(dst, texture, u, v, x, y, n);
  else
    BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

void BlendOverTwoRuns32(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                        const PLANE& v, int x, int y, int n) {
  if (pixel_rows::HasAvx2())
    BlendOverTwoRuns32Avx512(dst, pitch, texture, u, v, x, y, n);
  else
    BlendOverTwoRuns32Scalar(dst, pitch, texture, u, v, x, y, n);
}

#else

void Run32Avx2(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  Run32Scalar(out, texture, u, v, x, y, n);
}

void Run32Avx512(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                 int n) {
  Run32Scalar(out, texture, u, v, x, y, n);
}

void Run32(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  Run32Scalar(out, texture, u, v, x, y, n);
}

void BlendOverRun32Avx512(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x,
                          int y, int n) {
  BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

void BlendOverRun32Avx2(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                        int n) {
  BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

void BlendOverRun32(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                    int n) {
  BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

void BlendOverTwoRuns32Avx2(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                            const PLANE& v, int x, int y, int n) {
  BlendOverTwoRuns32Scalar(dst, pitch, texture, u, v, x, y, n);
}

void BlendOverTwoRuns32Avx512(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                              const PLANE& v, int x, int y, int n) {
  BlendOverTwoRuns32Scalar(dst, pitch, texture, u, v, x, y, n);
}

void BlendOverTwoRuns32(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                        const PLANE& v, int x, int y, int n) {
  BlendOverTwoRuns32Scalar(dst, pitch, texture, u, v, x, y, n);
}

#endif

}  // namespace soft_texels
