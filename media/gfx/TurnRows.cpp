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

// Up to this many source rows under eight pixels, loading the rows beats the gather.
constexpr int kMostRowsAvx2 = 6, kMostRowsAvx512 = 8;

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  return has;
}

// Whether every step of the lanes' arithmetic fits in 32 bits for the first `vectors` pixels.
bool FitsLanes(const TURNROW& turn, int vectors) {
  const auto fits = [](std::int64_t v) { return v > -(std::int64_t{1} << 30) && v < (std::int64_t{1} << 30); };
  const std::int64_t lastU = turn.u0 + turn.du * vectors, lastV = turn.v0 + turn.dv * vectors;
  const std::int64_t uMax = std::max(std::abs(turn.px + (turn.u0 >> 10)), std::abs(turn.px + (lastU >> 10))) + 1;
  const std::int64_t vMax = std::max(std::abs(turn.py + (turn.v0 >> 10)), std::abs(turn.py + (lastV >> 10))) + 1;
  return vectors > 0 && fits(turn.u0) && fits(lastU) && fits(turn.v0) && fits(lastV) && fits(turn.du * 8) &&
         fits(turn.dv * 8) && fits(turn.px) && fits(turn.py) &&
         fits(std::abs(turn.origin) + vMax * std::abs(turn.rowPitch) + uMax);
}

// How many rows eight pixels can lie on, v moving by dv / 1024 a pixel: the rows of the first
// and the last differ by the ceiling of 7 |dv| / 1024 or one less.
int RowsUnderEight(std::int64_t dv) { return static_cast<int>((7 * std::abs(dv) + 1023) >> 10) + 1; }

// Whether eight pixels lie on at most eight columns and `rows` rows, with eight columns to read.
bool RowsLoadable(const TURNROW& turn, int rows, int mostRows) {
  return std::abs(turn.du) <= 1024 && rows <= mostRows && turn.uHi - turn.uLo >= 8;
}

void TurnRest(std::uint32_t* dst, const std::uint32_t* src, int n, int vectors, const TURNROW& turn) {
  TURNROW rest = turn;
  rest.u0 = turn.u0 + turn.du * vectors;
  rest.v0 = turn.v0 + turn.dv * vectors;
  TurnRow32Scalar(dst + vectors, src, n - vectors, rest);
}

// The lanes of eight pixels in a row: their U and V, and the steps to the next eight.
struct TURNLANES {
  __m256i U, V, dU, dV;
};

// a, a + d, ... a + 7 d.
__attribute__((target("avx2"))) inline __m256i Steps8(std::int64_t a, std::int64_t d) {
  return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(a)),
                          _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                             _mm256_set1_epi32(static_cast<int>(d))));
}

__attribute__((target("avx2"))) inline TURNLANES FirstLanes(std::int64_t u0, std::int64_t du, std::int64_t v0,
                                                            std::int64_t dv) {
  return TURNLANES{Steps8(u0, du), Steps8(v0, dv), _mm256_set1_epi32(static_cast<int>(du * 8)),
                   _mm256_set1_epi32(static_cast<int>(dv * 8))};
}

__attribute__((target("avx2"))) inline void NextLanes(TURNLANES& lanes) {
  lanes.U = _mm256_add_epi32(lanes.U, lanes.dU);
  lanes.V = _mm256_add_epi32(lanes.V, lanes.dV);
}

__attribute__((target("avx2"))) void TurnByGather(std::uint32_t* dst, const std::uint32_t* src, int vectors,
                                                  const TURNROW& turn) {
  TURNLANES lanes = FirstLanes(turn.u0, turn.du, turn.v0, turn.dv);
  const __m256i corner =
      _mm256_set1_epi32(static_cast<int>(turn.origin + turn.py * turn.rowPitch + turn.px * turn.columnStep));
  const __m256i rowPitch = _mm256_set1_epi32(static_cast<int>(turn.rowPitch));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
  const bool backward = turn.columnStep < 0, keyed = turn.bKeyed;
  const int* const base = reinterpret_cast<const int*>(src);
  for (int k = 0; k < vectors; k += 8) {
    const __m256i row = _mm256_add_epi32(corner, _mm256_mullo_epi32(_mm256_srai_epi32(lanes.V, 10), rowPitch));
    const __m256i u = _mm256_srai_epi32(lanes.U, 10);
    const __m256i p = _mm256_i32gather_epi32(base, backward ? _mm256_sub_epi32(row, u) : _mm256_add_epi32(row, u), 4);
    __m256i* out = reinterpret_cast<__m256i*>(dst + k);
    _mm256_storeu_si256(out, keyed ? _mm256_blendv_epi8(p, _mm256_loadu_si256(out), _mm256_cmpeq_epi32(p, key)) : p);
    NextLanes(lanes);
  }
}

// Eight pixels lie on at most eight neighbouring columns and kRows neighbouring rows: a run of
// eight source pixels is loaded from each of those rows, put in place by a permute and taken in
// the lanes whose row it is. A run starts at the lanes' least column, moved back where it would
// cross uHi; the runs go down from the lanes' least row, the last one on their greatest (the
// same row as the one before it when they lie on one row fewer).
struct RUNWALK {
  const std::uint32_t* pCorner;  // where a run starting at column px of row py starts
  std::int64_t rowPitch;
  std::int64_t flip;            // -1 backward, 0 forward
  std::int64_t U, V;            // the least U and V of the lanes
  std::int64_t dU, dV;          // their steps to the next eight pixels
  std::int64_t spanV;           // the greatest V of the lanes less the least
  std::int64_t lastColumn;      // the greatest first column of a run, less px
};
// Where the runs under eight pixels start, and what the lanes take away from U >> 10 and
// V >> 10 (backward, from W >> 10) for their place in a run and their run.
struct RUNS {
  const std::uint32_t* pFirst;
  const std::uint32_t* pLast;
  int nColumnBias, nRowBias;
};

// Backward, the lanes take W = -U - 1, whose W >> 10 is -(U >> 10) - 1: they count columns from
// the far end of a run, where a backward row starts in memory.
__attribute__((target("avx2"))) inline TURNLANES StartRuns(RUNWALK& walk, const std::uint32_t* src,
                                                           const TURNROW& turn) {
  walk.flip = turn.columnStep < 0 ? -1 : 0;
  walk.rowPitch = turn.rowPitch;
  walk.pCorner = src + (turn.origin + turn.py * turn.rowPitch + turn.px * turn.columnStep + (walk.flip & -7));
  walk.U = turn.u0 + std::min<std::int64_t>(0, 7 * turn.du);
  walk.V = turn.v0 + std::min<std::int64_t>(0, 7 * turn.dv);
  walk.dU = turn.du * 8;
  walk.dV = turn.dv * 8;
  walk.spanV = 7 * std::abs(turn.dv);
  walk.lastColumn = turn.uHi - 8 - turn.px;
  return FirstLanes(turn.u0 ^ walk.flip, (turn.du ^ walk.flip) - walk.flip, turn.v0, turn.dv);
}

inline RUNS NextRuns(RUNWALK& walk) {
  const std::int64_t column = std::min(walk.U >> 10, walk.lastColumn), row = walk.V >> 10;
  const std::int64_t along = (column ^ walk.flip) - walk.flip;
  const RUNS runs{walk.pCorner + (row * walk.rowPitch + along), walk.pCorner + (((walk.V + walk.spanV) >> 10) * walk.rowPitch + along),
                  static_cast<int>((column ^ walk.flip) + (walk.flip & -7)), static_cast<int>(row)};
  walk.U += walk.dU;
  walk.V += walk.dV;
  return runs;
}

__attribute__((target("avx2"))) inline __m256i Load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <int kRows, bool kKeyed>
__attribute__((target("avx2"))) void TurnByRowLoadsAvx2(std::uint32_t* dst, const std::uint32_t* src, int vectors,
                                                        const TURNROW& turn) {
  RUNWALK walk;
  TURNLANES lanes = StartRuns(walk, src, turn);
  const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
  for (int k = 0; k < vectors; k += 8) {
    const RUNS runs = NextRuns(walk);
    const __m256i index = _mm256_sub_epi32(_mm256_srai_epi32(lanes.U, 10), _mm256_set1_epi32(runs.nColumnBias));
    const __m256i rows = _mm256_sub_epi32(_mm256_srai_epi32(lanes.V, 10), _mm256_set1_epi32(runs.nRowBias));
    __m256i p = _mm256_permutevar8x32_epi32(Load8(runs.pFirst), index);
    for (int j = 1; j < kRows; ++j) {
      const __m256i q =
          _mm256_permutevar8x32_epi32(Load8(j + 1 < kRows ? runs.pFirst + j * walk.rowPitch : runs.pLast), index);
      p = _mm256_blendv_epi8(p, q, _mm256_cmpeq_epi32(rows, _mm256_set1_epi32(j)));
    }
    __m256i* out = reinterpret_cast<__m256i*>(dst + k);
    _mm256_storeu_si256(out, kKeyed ? _mm256_blendv_epi8(p, _mm256_loadu_si256(out), _mm256_cmpeq_epi32(p, key)) : p);
    NextLanes(lanes);
  }
}

// The same with the lanes of each run merged in by the permute itself.
template <int kRows, bool kKeyed>
__attribute__((target("avx2,avx512f,avx512vl"))) void TurnByRowLoadsAvx512(std::uint32_t* dst,
                                                                           const std::uint32_t* src, int vectors,
                                                                           const TURNROW& turn) {
  RUNWALK walk;
  TURNLANES lanes = StartRuns(walk, src, turn);
  const __m256i key = _mm256_set1_epi32(static_cast<int>(turn.key));
  for (int k = 0; k < vectors; k += 8) {
    const RUNS runs = NextRuns(walk);
    const __m256i index = _mm256_sub_epi32(_mm256_srai_epi32(lanes.U, 10), _mm256_set1_epi32(runs.nColumnBias));
    const __m256i rows = _mm256_sub_epi32(_mm256_srai_epi32(lanes.V, 10), _mm256_set1_epi32(runs.nRowBias));
    __m256i p = _mm256_permutexvar_epi32(index, Load8(runs.pFirst));
    for (int j = 1; j < kRows; ++j)
      p = _mm256_mask_permutexvar_epi32(p, _mm256_cmpeq_epi32_mask(rows, _mm256_set1_epi32(j)), index,
                                        Load8(j + 1 < kRows ? runs.pFirst + j * walk.rowPitch : runs.pLast));
    if (kKeyed)
      _mm256_mask_storeu_epi32(dst + k, _mm256_cmpneq_epi32_mask(p, key), p);
    else
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), p);
    NextLanes(lanes);
  }
}

using ROWKERNEL = void (*)(std::uint32_t*, const std::uint32_t*, int, const TURNROW&);

template <bool kKeyed, int... kRows>
constexpr std::array<ROWKERNEL, sizeof...(kRows)> Avx2Kernels(std::integer_sequence<int, kRows...>) {
  return {&TurnByRowLoadsAvx2<kRows + 1, kKeyed>...};
}
template <bool kKeyed, int... kRows>
constexpr std::array<ROWKERNEL, sizeof...(kRows)> Avx512Kernels(std::integer_sequence<int, kRows...>) {
  return {&TurnByRowLoadsAvx512<kRows + 1, kKeyed>...};
}

// The row's vector part by the kernel for its rows under eight pixels where it has one, by the
// gather otherwise; its scalar rest.
template <std::size_t kMost>
void TurnRow32By(const std::array<ROWKERNEL, kMost>& plain, const std::array<ROWKERNEL, kMost>& keyed,
                 std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  const int vectors = n / 8 * 8;
  if (!FitsLanes(turn, vectors)) {
    TurnRow32Scalar(dst, src, n, turn);
    return;
  }
  const int rows = RowsUnderEight(turn.dv);
  if (RowsLoadable(turn, rows, static_cast<int>(kMost)))
    (turn.bKeyed ? keyed : plain)[rows - 1](dst, src, vectors, turn);
  else
    TurnByGather(dst, src, vectors, turn);
  TurnRest(dst, src, n, vectors, turn);
}

}  // namespace

void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  static constexpr auto plain = Avx2Kernels<false>(std::make_integer_sequence<int, kMostRowsAvx2>());
  static constexpr auto keyed = Avx2Kernels<true>(std::make_integer_sequence<int, kMostRowsAvx2>());
  TurnRow32By(plain, keyed, dst, src, n, turn);
}

void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn) {
  if (!HasAvx512()) {
    TurnRow32Avx2(dst, src, n, turn);
    return;
  }
  static constexpr auto plain = Avx512Kernels<false>(std::make_integer_sequence<int, kMostRowsAvx512>());
  static constexpr auto keyed = Avx512Kernels<true>(std::make_integer_sequence<int, kMostRowsAvx512>());
  TurnRow32By(plain, keyed, dst, src, n, turn);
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
