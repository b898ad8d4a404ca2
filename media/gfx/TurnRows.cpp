#include "media/gfx/TurnRows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "platform/PixelRows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace effect_rows {

void TurnRow32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRowScalar(dst, src, n, turn, [](std::uint32_t p) { return p; });
}

namespace {

// The turn of the row `lines` rows further down.
TURNROW Further(const TURNROW& turn, const NEXTROW& next, int lines) {
  TURNROW further = turn;
  further.u0 += lines * next.u;
  further.v0 += lines * next.v;
  return further;
}

}  // namespace

void TurnLines32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                       int lines) {
  for (int l = 0; l < lines; ++l) TurnRow32Scalar(dst + l * next.pitch, src, n, Further(turn, next, l));
}

#if defined(__x86_64__)

namespace {

// Up to this many source rows under eight pixels, loading the rows beats the gather (measured:
// 30 degrees are 5 rows; from 35 degrees, 6 rows, the gather is faster).
constexpr int kMostRows = 5;
// The same for eight pixels of two rows, of which 30 degrees need 6.
constexpr int kMostLineRows = 6;

// Whether every step of the lanes' arithmetic fits in 32 bits for the n pixels.
bool FitsLanes(const TURNROW& turn, int n) {
  const auto fits = [](std::int64_t v) { return v > -(std::int64_t{1} << 30) && v < (std::int64_t{1} << 30); };
  const std::int64_t lastU = turn.u0 + turn.du * n, lastV = turn.v0 + turn.dv * n;
  const std::int64_t uMax = std::max(std::abs(turn.px + (turn.u0 >> 10)), std::abs(turn.px + (lastU >> 10))) + 1;
  const std::int64_t vMax = std::max(std::abs(turn.py + (turn.v0 >> 10)), std::abs(turn.py + (lastV >> 10))) + 1;
  return fits(turn.u0) && fits(lastU) && fits(turn.v0) && fits(lastV) && fits(turn.du * 8) && fits(turn.dv * 8) &&
         fits(turn.px) && fits(turn.py) && fits(std::abs(turn.origin) + vMax * std::abs(turn.rowPitch) + uMax);
}

// How many rows eight pixels can lie on, v moving by dv / 1024 a pixel: the rows of the first
// and the last differ by the ceiling of 7 |dv| / 1024 at most.
int RowsUnderEight(std::int64_t dv) { return static_cast<int>((7 * std::abs(dv) + 1023) >> 10) + 1; }

// The lanes of eight pixels in a row: U and V, and their steps to the next eight.
struct TURNLANES {
  __m256i U, V, dU, dV;
};

__attribute__((target("avx2"))) inline __m256i Steps8(std::int64_t a, std::int64_t d) {
  return _mm256_add_epi32(
      _mm256_set1_epi32(static_cast<int>(a)),
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int>(d))));
}

// The lanes from pixel k.
__attribute__((target("avx2"))) inline TURNLANES LanesFrom(const TURNROW& turn, std::int64_t k) {
  return TURNLANES{Steps8(turn.u0 + k * turn.du, turn.du), Steps8(turn.v0 + k * turn.dv, turn.dv),
                   _mm256_set1_epi32(static_cast<int>(turn.du * 8)), _mm256_set1_epi32(static_cast<int>(turn.dv * 8))};
}

__attribute__((target("avx2"))) inline void NextLanes(TURNLANES& lanes) {
  lanes.U = _mm256_add_epi32(lanes.U, lanes.dU);
  lanes.V = _mm256_add_epi32(lanes.V, lanes.dV);
}

__attribute__((target("avx2"))) inline __m256i Load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void GatherEight(std::uint32_t* dst, const int* src, TURNLANES& lanes,
                                                        __m256i corner, __m256i rowPitch, bool backward, __m256i key,
                                                        bool keyed) {
  const __m256i row = _mm256_add_epi32(corner, _mm256_mullo_epi32(_mm256_srai_epi32(lanes.V, 10), rowPitch));
  const __m256i u = _mm256_srai_epi32(lanes.U, 10);
  const __m256i p = _mm256_i32gather_epi32(src, backward ? _mm256_sub_epi32(row, u) : _mm256_add_epi32(row, u), 4);
  __m256i* out = reinterpret_cast<__m256i*>(dst);
  _mm256_storeu_si256(out, keyed ? _mm256_blendv_epi8(p, _mm256_loadu_si256(out), _mm256_cmpeq_epi32(p, key)) : p);
  NextLanes(lanes);
}

// Eight pixels at a time from k = 0, 8, 16 ..., and the last eight from n - 8: the same pixels
// again where they overlap, since a row reads no pixel it writes. n >= 8.
__attribute__((target("avx2"))) void TurnByGather(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                  const TURNROW& turn) {
  const __m256i corner =
      _mm256_set1_epi32(static_cast<int>(turn.origin + turn.py * turn.rowPitch + turn.px * turn.columnStep));
  const __m256i rowPitch = _mm256_set1_epi32(static_cast<int>(turn.rowPitch));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
  const bool backward = turn.columnStep < 0, keyed = turn.bKeyed;
  const int* const base = reinterpret_cast<const int*>(src);
  TURNLANES lanes = LanesFrom(turn, 0);
  int k = 0;
  for (; k + 8 <= n; k += 8) GatherEight(dst + k, base, lanes, corner, rowPitch, backward, key, keyed);
  if (k < n) {
    lanes = LanesFrom(turn, n - 8);
    GatherEight(dst + n - 8, base, lanes, corner, rowPitch, backward, key, keyed);
  }
}

// Eight pixels of kLines neighbouring destination rows (at the same columns) lie on at most eight
// neighbouring columns and kRows neighbouring rows: a run of eight source pixels is loaded from
// each of those rows, put in place by a permute and taken in the lanes whose row it is. The runs
// start at the lanes' least column and row, moved back where they would cross uHi or vHi. The
// lanes count columns from a run's first pixel in memory: for a backward row, from its greatest
// column, which W >> 10 = -(U >> 10) - 1 counts up to.
template <int kLines>
struct RUNWALK {
  std::int64_t W, V;    // W (U forward) of the lane of any line that places the runs, V of the least
  std::int64_t dW, dV;  // their steps to the next eight pixels
  std::int64_t columnBound, lastRow;
  std::int64_t rowPitch;
  const std::uint32_t* pCorner;          // the run of W >> 10 = 0 on row py
  __m256i wRest[kLines], vRest[kLines];  // each line's lanes' W and V above the walk's, the same all along
};

template <bool kBackward, int kLines>
__attribute__((target("avx2"))) inline RUNWALK<kLines> StartWalk(const std::uint32_t* src, const TURNROW& turn,
                                                                 const NEXTROW& next, int rows, std::int64_t k) {
  RUNWALK<kLines> walk;
  const std::int64_t dW = kBackward ? -turn.du : turn.du, U = turn.u0 + k * turn.du;
  // The second line's W and V less the first's.
  const std::int64_t wNext = kLines == 1 ? 0 : kBackward ? -next.u : next.u, vNext = kLines == 1 ? 0 : next.v;
  const std::int64_t wPlace = kBackward ? std::max<std::int64_t>(0, 7 * dW) + std::max<std::int64_t>(0, wNext)
                                        : std::min<std::int64_t>(0, 7 * dW) + std::min<std::int64_t>(0, wNext);
  const std::int64_t vLeast = std::min<std::int64_t>(0, 7 * turn.dv) + std::min<std::int64_t>(0, vNext);
  walk.W = (kBackward ? ~U : U) + wPlace;
  walk.V = turn.v0 + k * turn.dv + vLeast;
  walk.dW = dW * 8;
  walk.dV = turn.dv * 8;
  walk.columnBound = kBackward ? turn.px - turn.uHi : turn.uHi - 8 - turn.px;
  walk.lastRow = turn.vHi - rows - turn.py;
  walk.rowPitch = turn.rowPitch;
  walk.pCorner = src + (turn.origin + turn.py * turn.rowPitch + (kBackward ? 1 - turn.px : turn.px));
  for (int l = 0; l < kLines; ++l) {
    walk.wRest[l] = Steps8(l * wNext - wPlace, dW);
    walk.vRest[l] = Steps8(l * vNext - vLeast, turn.dv);
  }
  return walk;
}

// The runs under the next eight pixels: where the first starts, and each line's lanes' W and V
// less those of the runs' first column and row, whose top bits (>> 10) are the lanes' column and
// row in the runs.
template <int kLines>
struct RUNS {
  const std::uint32_t* pFirst;
  __m256i wIn[kLines], vIn[kLines];
};

// Whether the runs under the eight pixels g eights on would cross the box unless moved back.
template <bool kBackward, int kLines>
__attribute__((always_inline)) inline bool RunsCross(const RUNWALK<kLines>& walk, std::int64_t g) {
  const std::int64_t column = (walk.W + g * walk.dW) >> 10, row = (walk.V + g * walk.dV) >> 10;
  return (kBackward ? column - 7 < walk.columnBound : column > walk.columnBound) || row > walk.lastRow;
}

// The eights [first, end) of the row's first `eights` whose runs need no moving back: the others
// lie at its ends, since the runs move steadily along the row.
template <bool kBackward, int kLines>
__attribute__((always_inline)) inline void InnerEights(const RUNWALK<kLines>& walk, int eights, int& first, int& end) {
  first = 0, end = eights;
  while (first < end && RunsCross<kBackward>(walk, first)) ++first;
  while (end > first && RunsCross<kBackward>(walk, end - 1)) --end;
}

// The runs' first column (in the lanes' count) and row count from px and py, as W >> 10 and
// V >> 10 do.
template <bool kBackward, bool kMoved, int kLines>
__attribute__((target("avx2"), always_inline)) inline RUNS<kLines> NextRuns(RUNWALK<kLines>& walk) {
  std::int64_t column = kBackward ? (walk.W >> 10) - 7 : walk.W >> 10, row = walk.V >> 10;
  if (kMoved) {
    column = kBackward ? std::max(column, walk.columnBound) : std::min(column, walk.columnBound);
    row = std::min(row, walk.lastRow);
  }
  RUNS<kLines> runs;
  runs.pFirst = walk.pCorner + (row * walk.rowPitch + column);
  const __m256i w = _mm256_set1_epi32(static_cast<int>(walk.W - column * 1024));
  const __m256i v = _mm256_set1_epi32(static_cast<int>(walk.V - row * 1024));
  for (int l = 0; l < kLines; ++l) {
    runs.wIn[l] = _mm256_add_epi32(w, walk.wRest[l]);
    runs.vIn[l] = _mm256_add_epi32(v, walk.vRest[l]);
  }
  walk.W += walk.dW;
  walk.V += walk.dV;
  return runs;
}

// The kRows runs, all loaded before any line is stored.
template <int kRows, int kLines>
__attribute__((target("avx2"), always_inline)) inline void LoadRuns(const RUNS<kLines>& runs, std::int64_t rowPitch,
                                                                    __m256i* run) {
  for (int j = 0; j < kRows; ++j) run[j] = Load8(runs.pFirst + j * rowPitch);
}

struct RUNSAVX2 {
  // Two walks side by side want more than its sixteen registers.
  static constexpr int kMostWalks = 1;
  template <int kRows, bool kKeyed, bool kBackward, bool kMoved, int kLines>
  __attribute__((target("avx2"), always_inline)) static void Eight(std::uint32_t* dst, std::ptrdiff_t linePitch,
                                                                   RUNWALK<kLines>& walk, __m256i key) {
    const RUNS<kLines> runs = NextRuns<kBackward, kMoved>(walk);
    __m256i run[kRows];
    LoadRuns<kRows>(runs, walk.rowPitch, run);
    __m256i p[kLines];
    for (int l = 0; l < kLines; ++l) {
      const __m256i index = _mm256_srli_epi32(runs.wIn[l], 10);
      p[l] = _mm256_permutevar8x32_epi32(run[0], index);
      // Row j, taken in turn, goes to the lanes in it or below it.
      for (int j = 1; j < kRows; ++j)
        p[l] = _mm256_blendv_epi8(p[l], _mm256_permutevar8x32_epi32(run[j], index),
                                  _mm256_cmpgt_epi32(runs.vIn[l], _mm256_set1_epi32((j << 10) - 1)));
    }
    for (int l = 0; l < kLines; ++l) {
      __m256i* out = reinterpret_cast<__m256i*>(dst + l * linePitch);
      _mm256_storeu_si256(
          out, kKeyed ? _mm256_blendv_epi8(p[l], _mm256_loadu_si256(out), _mm256_cmpeq_epi32(p[l], key)) : p[l]);
    }
  }
  // As TurnByGather goes along the row (and the next line); the runs are moved back only at its
  // ends. (Each form has its own walk: its eights inline only into a function of their
  // processor target.)
  template <int kRows, bool kKeyed, bool kBackward, int kLines, int kWalks>
  __attribute__((target("avx2"))) static void Turn(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                   const TURNROW& turn, const NEXTROW& next) {
    static_assert(kWalks <= kMostWalks);
    const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
    RUNWALK<kLines> walk = StartWalk<kBackward, kLines>(src, turn, next, kRows, 0);
    // A copy the stores cannot change.
    const std::ptrdiff_t linePitch = next.pitch;
    int first = 0, end = 0, k = 0;
    InnerEights<kBackward>(walk, n / 8, first, end);
    for (; k < first * 8; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, linePitch, walk, key);
    for (; k < end * 8; k += 8) Eight<kRows, kKeyed, kBackward, false>(dst + k, linePitch, walk, key);
    for (; k + 8 <= n; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, linePitch, walk, key);
    if (k < n) {
      walk = StartWalk<kBackward, kLines>(src, turn, next, kRows, n - 8);
      Eight<kRows, kKeyed, kBackward, true>(dst + n - 8, linePitch, walk, key);
    }
  }
};

// The same with the lanes of each run merged in by the permute itself.
struct RUNSAVX512 {
  static constexpr int kMostWalks = 2;
  template <int kRows, bool kKeyed, bool kBackward, bool kMoved, int kLines>
  __attribute__((target("avx2,avx512f,avx512vl"), always_inline)) static void Eight(std::uint32_t* dst,
                                                                                    std::ptrdiff_t linePitch,
                                                                                    RUNWALK<kLines>& walk,
                                                                                    __m256i key) {
    const RUNS<kLines> runs = NextRuns<kBackward, kMoved>(walk);
    __m256i run[kRows];
    LoadRuns<kRows>(runs, walk.rowPitch, run);
    __m256i p[kLines];
    for (int l = 0; l < kLines; ++l) {
      // Two runs to a permute: bit 3 of a lane's index, bit 10 of its V in the runs, picks the
      // second for an odd row.
      const __m256i pair = _mm256_ternarylogic_epi32(_mm256_srli_epi32(runs.wIn[l], 10),
                                                     _mm256_srli_epi32(runs.vIn[l], 7), _mm256_set1_epi32(8), 0xF8);
      p[l] = kRows == 1 ? _mm256_permutexvar_epi32(pair, run[0]) : _mm256_permutex2var_epi32(run[0], pair, run[1]);
      for (int j = 2; j < kRows; j += 2) {
        const __mmask8 from = _mm256_cmpge_epi32_mask(runs.vIn[l], _mm256_set1_epi32(j << 10));
        if (j + 1 < kRows)
          p[l] = _mm256_mask_blend_epi32(from, p[l], _mm256_permutex2var_epi32(run[j], pair, run[j + 1]));
        else
          p[l] = _mm256_mask_permutexvar_epi32(p[l], from, pair, run[j]);
      }
    }
    for (int l = 0; l < kLines; ++l) {
      if (kKeyed)
        _mm256_mask_storeu_epi32(dst + l * linePitch, _mm256_cmpneq_epi32_mask(p[l], key), p[l]);
      else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + l * linePitch), p[l]);
    }
  }
  // As RUNSAVX2::Turn, with kWalks walks of kLines lines side by side: the second's source rows
  // are mostly those the first has just read.
  template <int kRows, bool kKeyed, bool kBackward, int kLines, int kWalks>
  __attribute__((target("avx2,avx512f,avx512vl"))) static void Turn(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                                    const TURNROW& turn, const NEXTROW& next) {
    const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
    // The second walk (two variables rather than an array, which the compiler keeps in memory).
    const TURNROW further = Further(turn, next, kLines);
    RUNWALK<kLines> walk = StartWalk<kBackward, kLines>(src, turn, next, kRows, 0);
    RUNWALK<kLines> walk2 = kWalks == 2 ? StartWalk<kBackward, kLines>(src, further, next, kRows, 0) : walk;
    // A copy the stores cannot change.
    const std::ptrdiff_t linePitch = next.pitch;
    int first = 0, end = 0, k = 0;
    InnerEights<kBackward>(walk, n / 8, first, end);
    if constexpr (kWalks == 2) {
      int first2 = 0, end2 = 0;
      InnerEights<kBackward>(walk2, n / 8, first2, end2);
      first = std::max(first, first2), end = std::min(end, end2);
    }
    const auto eights = [&](auto moved) __attribute__((target("avx2,avx512f,avx512vl"), always_inline)) {
      Eight<kRows, kKeyed, kBackward, decltype(moved)::value>(dst + k, linePitch, walk, key);
      if constexpr (kWalks == 2)
        Eight<kRows, kKeyed, kBackward, decltype(moved)::value>(dst + k + kLines * linePitch, linePitch, walk2, key);
    };
    for (; k < first * 8; k += 8) eights(std::true_type());
    for (; k < end * 8; k += 8) eights(std::false_type());
    for (; k + 8 <= n; k += 8) eights(std::true_type());
    if (k < n) {
      walk = StartWalk<kBackward, kLines>(src, turn, next, kRows, n - 8);
      if constexpr (kWalks == 2) walk2 = StartWalk<kBackward, kLines>(src, further, next, kRows, n - 8);
      k = n - 8;
      eights(std::true_type());
    }
  }
};

using ROWKERNEL = void (*)(std::uint32_t*, const std::uint32_t*, int, const TURNROW&, const NEXTROW&);

// The kernels of a form for kWalks walks of kLines lines by keyed, backward and rows.
template <class Form, int kLines, int kWalks, int... kRows>
constexpr std::array<ROWKERNEL, 4 * sizeof...(kRows)> Kernels(std::integer_sequence<int, kRows...>) {
  return {&Form::template Turn<kRows + 1, false, false, kLines, kWalks>...,
          &Form::template Turn<kRows + 1, false, true, kLines, kWalks>...,
          &Form::template Turn<kRows + 1, true, false, kLines, kWalks>...,
          &Form::template Turn<kRows + 1, true, true, kLines, kWalks>...};
}

// The row by the form's kernel for its rows under eight pixels where it has one, by the gather
// otherwise.
template <class Form>
void TurnRow32By(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  static constexpr auto kernels = Kernels<Form, 1, 1>(std::make_integer_sequence<int, kMostRows>());
  if (n < 8 || !FitsLanes(turn, n)) {
    TurnRow32Scalar(dst, src, n, turn);
    return;
  }
  const int rows = RowsUnderEight(turn.dv);
  if (std::abs(turn.du) <= 1024 && rows <= kMostRows && turn.uHi - turn.uLo >= 8 && turn.vHi - turn.vLo >= rows)
    kernels[((turn.bKeyed ? 2 : 0) + (turn.columnStep < 0 ? 1 : 0)) * kMostRows + rows - 1](dst, src, n, turn,
                                                                                            NEXTROW{});
  else
    TurnByGather(dst, src, n, turn);
}

// Two or four rows by the form's kernel for two lines, walked once or twice side by side, where
// the eights of two lines lie on at most eight columns and kMostLineRows rows; row by row
// otherwise.
template <class Form>
void TurnLines32By(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                   int lines) {
  static constexpr auto pairs = Kernels<Form, 2, 1>(std::make_integer_sequence<int, kMostLineRows>());
  static constexpr auto quads = Kernels<Form, 2, Form::kMostWalks>(std::make_integer_sequence<int, kMostLineRows>());
  // As RowsUnderEight, the second line's eight lying |next.v| further.
  const int rows = static_cast<int>((7 * std::abs(turn.dv) + std::abs(next.v) + 1023) >> 10) + 1;
  bool paired = (lines == 2 || lines == 4) && n >= 8 && 7 * std::abs(turn.du) + std::abs(next.u) <= 7 * 1024 &&
                rows <= kMostLineRows && turn.uHi - turn.uLo >= 8 && turn.vHi - turn.vLo >= rows;
  for (int l = 0; paired && l < lines; ++l) paired = FitsLanes(Further(turn, next, l), n);
  const int kernel = ((turn.bKeyed ? 2 : 0) + (turn.columnStep < 0 ? 1 : 0)) * kMostLineRows + rows - 1;
  if (paired && lines == 4 && Form::kMostWalks == 2) {
    quads[kernel](dst, src, n, turn, next);
  } else if (paired) {
    for (int l = 0; l < lines; l += 2) pairs[kernel](dst + l * next.pitch, src, n, Further(turn, next, l), next);
  } else {
    for (int l = 0; l < lines; ++l) TurnRow32By<Form>(dst + l * next.pitch, src, n, Further(turn, next, l));
  }
}

}  // namespace

void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32By<RUNSAVX2>(dst, src, n, turn);
}

void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  if (pixel_rows::HasAvx512())
    TurnRow32By<RUNSAVX512>(dst, src, n, turn);
  else
    TurnRow32Avx2(dst, src, n, turn);
}

void TurnLines32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                     int lines) {
  TurnLines32By<RUNSAVX2>(dst, src, n, turn, next, lines);
}

void TurnLines32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                       int lines) {
  if (pixel_rows::HasAvx512())
    TurnLines32By<RUNSAVX512>(dst, src, n, turn, next, lines);
  else
    TurnLines32Avx2(dst, src, n, turn, next, lines);
}

#else

void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32Scalar(dst, src, n, turn);
}
void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32Scalar(dst, src, n, turn);
}
void TurnLines32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                     int lines) {
  TurnLines32Scalar(dst, src, n, turn, next, lines);
}
void TurnLines32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                       int lines) {
  TurnLines32Scalar(dst, src, n, turn, next, lines);
}

#endif

void TurnRow32(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  if (pixel_rows::HasAvx2())
    TurnRow32Avx512(dst, src, n, turn);
  else
    TurnRow32Scalar(dst, src, n, turn);
}

void TurnLines32(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                 int lines) {
  if (pixel_rows::HasAvx2())
    TurnLines32Avx512(dst, src, n, turn, next, lines);
  else
    TurnLines32Scalar(dst, src, n, turn, next, lines);
}

}  // namespace effect_rows
