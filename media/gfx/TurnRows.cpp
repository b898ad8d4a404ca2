#include "media/gfx/TurnRows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/PixelRows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace effect_rows {

void TurnRow32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRowScalar(dst, src, n, turn, [](std::uint32_t p) { return p; });
}

#if defined(__x86_64__)

namespace {

// Up to this many source rows under eight pixels, loading the rows beats the gather (measured:
// 30 degrees are 5 rows; from 35 degrees, 6 rows, the gather is faster).
constexpr int kMostRows = 5;

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  return has;
}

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

// The lanes of eight pixels in a row: U (backward, W = -U - 1) and V, and their steps to the
// next eight.
struct TURNLANES {
  __m256i U, V, dU, dV;
};

__attribute__((target("avx2"))) inline __m256i Steps8(std::int64_t a, std::int64_t d) {
  return _mm256_add_epi32(
      _mm256_set1_epi32(static_cast<int>(a)),
      _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int>(d))));
}

// The lanes from pixel k, backward or not.
__attribute__((target("avx2"))) inline TURNLANES LanesFrom(const TURNROW& turn, std::int64_t k, bool backward) {
  const std::int64_t flip = backward ? -1 : 0, U = turn.u0 + k * turn.du, dU = (turn.du ^ flip) - flip;
  return TURNLANES{Steps8(U ^ flip, dU), Steps8(turn.v0 + k * turn.dv, turn.dv),
                   _mm256_set1_epi32(static_cast<int>(dU * 8)), _mm256_set1_epi32(static_cast<int>(turn.dv * 8))};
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
  TURNLANES lanes = LanesFrom(turn, 0, false);
  int k = 0;
  for (; k + 8 <= n; k += 8) GatherEight(dst + k, base, lanes, corner, rowPitch, backward, key, keyed);
  if (k < n) {
    lanes = LanesFrom(turn, n - 8, false);
    GatherEight(dst + n - 8, base, lanes, corner, rowPitch, backward, key, keyed);
  }
}

// Eight pixels lie on at most eight neighbouring columns and kRows neighbouring rows: a run of
// eight source pixels is loaded from each of those rows, put in place by a permute and taken in
// the lanes whose row it is. The runs start at the lanes' least column and row, moved back where
// they would cross uHi or vHi. The lanes count columns from a run's first pixel in memory: for a
// backward row, from its greatest column, which W >> 10 = -(U >> 10) - 1 counts up to.
struct RUNWALK {
  std::int64_t W, V;    // W (U forward) of the lane that places the runs, V of the least
  std::int64_t dW, dV;  // their steps to the next eight pixels
  std::int64_t columnBound, lastRow;
  std::int64_t rowPitch;
  const std::uint32_t* pCorner;  // the run of W >> 10 = 0 on row py
  TURNLANES lanes;
};

template <bool kBackward>
__attribute__((target("avx2"))) inline RUNWALK StartWalk(const std::uint32_t* src, const TURNROW& turn, int rows,
                                                         std::int64_t k) {
  RUNWALK walk;
  const std::int64_t dW = kBackward ? -turn.du : turn.du, U = turn.u0 + k * turn.du;
  walk.W = (kBackward ? ~U : U) + (kBackward ? std::max<std::int64_t>(0, 7 * dW) : std::min<std::int64_t>(0, 7 * dW));
  walk.V = turn.v0 + k * turn.dv + std::min<std::int64_t>(0, 7 * turn.dv);
  walk.dW = dW * 8;
  walk.dV = turn.dv * 8;
  walk.columnBound = kBackward ? turn.px - turn.uHi : turn.uHi - 8 - turn.px;
  walk.lastRow = turn.vHi - rows - turn.py;
  walk.rowPitch = turn.rowPitch;
  walk.pCorner = src + (turn.origin + turn.py * turn.rowPitch + (kBackward ? 1 - turn.px : turn.px));
  walk.lanes = LanesFrom(turn, k, kBackward);
  return walk;
}

// The runs under the next eight pixels: where the first starts, and the first column (in the
// lanes' count) and row, less px and py, which the lanes take away from W >> 10 and V >> 10.
struct RUNS {
  const std::uint32_t* pFirst;
  __m256i index, rows;
};

// Whether the runs under the eight pixels g eights on would cross the box unless moved back.
template <bool kBackward>
bool RunsCross(const RUNWALK& walk, std::int64_t g) {
  const std::int64_t column = (walk.W + g * walk.dW) >> 10, row = (walk.V + g * walk.dV) >> 10;
  return (kBackward ? column - 7 < walk.columnBound : column > walk.columnBound) || row > walk.lastRow;
}

// The eights [first, end) of the row's first `eights` whose runs need no moving back: the others
// lie at its ends, since the runs move steadily along the row.
template <bool kBackward>
void InnerEights(const RUNWALK& walk, int eights, int& first, int& end) {
  first = 0, end = eights;
  while (first < end && RunsCross<kBackward>(walk, first)) ++first;
  while (end > first && RunsCross<kBackward>(walk, end - 1)) --end;
}

template <bool kBackward, bool kMoved>
__attribute__((target("avx2"))) inline RUNS NextRuns(RUNWALK& walk) {
  std::int64_t column = kBackward ? (walk.W >> 10) - 7 : walk.W >> 10, row = walk.V >> 10;
  if (kMoved) {
    column = kBackward ? std::max(column, walk.columnBound) : std::min(column, walk.columnBound);
    row = std::min(row, walk.lastRow);
  }
  const RUNS runs{walk.pCorner + (row * walk.rowPitch + column),
                  _mm256_sub_epi32(_mm256_srai_epi32(walk.lanes.U, 10), _mm256_set1_epi32(static_cast<int>(column))),
                  _mm256_sub_epi32(_mm256_srai_epi32(walk.lanes.V, 10), _mm256_set1_epi32(static_cast<int>(row)))};
  walk.W += walk.dW;
  walk.V += walk.dV;
  NextLanes(walk.lanes);
  return runs;
}

struct RUNSAVX2 {
  template <int kRows, bool kKeyed, bool kBackward, bool kMoved>
  __attribute__((target("avx2"))) static void Eight(std::uint32_t* dst, RUNWALK& walk, __m256i key) {
    const RUNS runs = NextRuns<kBackward, kMoved>(walk);
    __m256i p = _mm256_permutevar8x32_epi32(Load8(runs.pFirst), runs.index);
    for (int j = 1; j < kRows; ++j)
      p = _mm256_blendv_epi8(p, _mm256_permutevar8x32_epi32(Load8(runs.pFirst + j * walk.rowPitch), runs.index),
                             _mm256_cmpeq_epi32(runs.rows, _mm256_set1_epi32(j)));
    __m256i* out = reinterpret_cast<__m256i*>(dst);
    _mm256_storeu_si256(out, kKeyed ? _mm256_blendv_epi8(p, _mm256_loadu_si256(out), _mm256_cmpeq_epi32(p, key)) : p);
  }
  // As TurnByGather goes along the row; the runs are moved back only at its ends. (Each form
  // has its own walk: its eights inline only into a function of their processor target.)
  template <int kRows, bool kKeyed, bool kBackward>
  __attribute__((target("avx2"))) static void Turn(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                   const TURNROW& turn) {
    const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
    RUNWALK walk = StartWalk<kBackward>(src, turn, kRows, 0);
    int first = 0, end = 0, k = 0;
    InnerEights<kBackward>(walk, n / 8, first, end);
    for (; k < first * 8; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, walk, key);
    for (; k < end * 8; k += 8) Eight<kRows, kKeyed, kBackward, false>(dst + k, walk, key);
    for (; k + 8 <= n; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, walk, key);
    if (k < n) {
      walk = StartWalk<kBackward>(src, turn, kRows, n - 8);
      Eight<kRows, kKeyed, kBackward, true>(dst + n - 8, walk, key);
    }
  }
};

// The same with the lanes of each run merged in by the permute itself.
struct RUNSAVX512 {
  template <int kRows, bool kKeyed, bool kBackward, bool kMoved>
  __attribute__((target("avx2,avx512f,avx512vl"))) static void Eight(std::uint32_t* dst, RUNWALK& walk, __m256i key) {
    const RUNS runs = NextRuns<kBackward, kMoved>(walk);
    // Two runs to a permute: bit 3 of a lane's index picks the second for an odd row.
    const __m256i pair =
        _mm256_ternarylogic_epi32(runs.index, _mm256_slli_epi32(runs.rows, 3), _mm256_set1_epi32(8), 0xF8);
    __m256i p = kRows == 1 ? _mm256_permutexvar_epi32(runs.index, Load8(runs.pFirst))
                           : _mm256_permutex2var_epi32(Load8(runs.pFirst), pair, Load8(runs.pFirst + walk.rowPitch));
    for (int j = 2; j < kRows; j += 2) {
      const __mmask8 from = _mm256_cmpge_epi32_mask(runs.rows, _mm256_set1_epi32(j));
      const std::uint32_t* run = runs.pFirst + j * walk.rowPitch;
      if (j + 1 < kRows)
        p = _mm256_mask_blend_epi32(from, p, _mm256_permutex2var_epi32(Load8(run), pair, Load8(run + walk.rowPitch)));
      else
        p = _mm256_mask_permutexvar_epi32(p, from, runs.index, Load8(run));
    }
    if (kKeyed)
      _mm256_mask_storeu_epi32(dst, _mm256_cmpneq_epi32_mask(p, key), p);
    else
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), p);
  }
  // As RUNSAVX2::Turn.
  template <int kRows, bool kKeyed, bool kBackward>
  __attribute__((target("avx2,avx512f,avx512vl"))) static void Turn(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                                    const TURNROW& turn) {
    const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
    RUNWALK walk = StartWalk<kBackward>(src, turn, kRows, 0);
    int first = 0, end = 0, k = 0;
    InnerEights<kBackward>(walk, n / 8, first, end);
    for (; k < first * 8; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, walk, key);
    for (; k < end * 8; k += 8) Eight<kRows, kKeyed, kBackward, false>(dst + k, walk, key);
    for (; k + 8 <= n; k += 8) Eight<kRows, kKeyed, kBackward, true>(dst + k, walk, key);
    if (k < n) {
      walk = StartWalk<kBackward>(src, turn, kRows, n - 8);
      Eight<kRows, kKeyed, kBackward, true>(dst + n - 8, walk, key);
    }
  }
};

using ROWKERNEL = void (*)(std::uint32_t*, const std::uint32_t*, int, const TURNROW&);

// The kernels of a form by keyed, backward and rows.
template <class Form, int... kRows>
constexpr std::array<ROWKERNEL, 4 * sizeof...(kRows)> Kernels(std::integer_sequence<int, kRows...>) {
  return {&Form::template Turn<kRows + 1, false, false>..., &Form::template Turn<kRows + 1, false, true>...,
          &Form::template Turn<kRows + 1, true, false>..., &Form::template Turn<kRows + 1, true, true>...};
}

// The row by the form's kernel for its rows under eight pixels where it has one, by the gather
// otherwise.
template <class Form>
void TurnRow32By(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  static constexpr auto kernels = Kernels<Form>(std::make_integer_sequence<int, kMostRows>());
  if (n < 8 || !FitsLanes(turn, n)) {
    TurnRow32Scalar(dst, src, n, turn);
    return;
  }
  const int rows = RowsUnderEight(turn.dv);
  if (std::abs(turn.du) <= 1024 && rows <= kMostRows && turn.uHi - turn.uLo >= 8 && turn.vHi - turn.vLo >= rows)
    kernels[((turn.bKeyed ? 2 : 0) + (turn.columnStep < 0 ? 1 : 0)) * kMostRows + rows - 1](dst, src, n, turn);
  else
    TurnByGather(dst, src, n, turn);
}

}  // namespace

void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32By<RUNSAVX2>(dst, src, n, turn);
}

void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  if (HasAvx512())
    TurnRow32By<RUNSAVX512>(dst, src, n, turn);
  else
    TurnRow32Avx2(dst, src, n, turn);
}

#else

void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32Scalar(dst, src, n, turn);
}
void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  TurnRow32Scalar(dst, src, n, turn);
}

#endif

void TurnRow32(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  if (pixel_rows::HasAvx2())
    TurnRow32Avx512(dst, src, n, turn);
  else
    TurnRow32Scalar(dst, src, n, turn);
}

}  // namespace effect_rows
