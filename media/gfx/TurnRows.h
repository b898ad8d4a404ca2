#pragma once
// The rows of the turned blit. The scalar form is the definition; the 32-bit vector forms take
// eight pixels at a time, and the tests hold them to it.
#include <cstddef>
#include <cstdint>

namespace effect_rows {

// One destination row of the rotation's inverse mapping. Pixel k of n takes the source pixel at
// src[origin + v * rowPitch + u * columnStep], u = px + ((u0 + k du) >> 10), v = py + ((v0 + k dv) >> 10)
// (arithmetic shifts), which the caller has made sure lies inside the source; with bKeyed a
// pixel equal to key is skipped. The vector forms may also read any pixel (u, v) of
// [uLo, uHi) x [vLo, vHi), which the caller vouches for as well (none when the box is empty),
// and may read a source pixel after writing dst: the two must not overlap.
struct TURNROW {
  std::int64_t origin = 0, rowPitch = 0, columnStep = 1;
  std::int64_t px = 0, py = 0;
  std::int64_t u0 = 0, du = 0, v0 = 0, dv = 0;
  std::int64_t uLo = 0, uHi = 0, vLo = 0, vHi = 0;
  std::uint32_t key = 0;
  bool bKeyed = false;
};
// The scalar form for pixels of any width; the source pixel is written as convert makes it.
template <class T, class Convert>
void TurnRowScalar(T* dst, const T* src, int n, const TURNROW& turn, Convert convert) {
  std::int64_t U = turn.u0, V = turn.v0;
  for (int k = 0; k < n; ++k, U += turn.du, V += turn.dv) {
    const std::int64_t u = turn.px + (U >> 10), v = turn.py + (V >> 10);
    const T p = src[turn.origin + v * turn.rowPitch + u * turn.columnStep];
    // A select rather than a jump: keyed edges come too often to be guessed.
    dst[k] = turn.bKeyed && p == turn.key ? dst[k] : convert(p);
  }
}
void TurnRow32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn);
void TurnRow32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn);
// The AVX-512 form where the processor has it, the AVX2 form otherwise; called only with AVX2.
void TurnRow32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn);
void TurnRow32(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn);

// The destination row under a turned row: its U and V start u and v further on (the other fields
// of the turn the same), and its pixels lie pitch pixels further on.
struct NEXTROW {
  std::int64_t u = 0, v = 0;
  std::ptrdiff_t pitch = 0;
};
// The n pixels of a turned row and of the lines - 1 rows under it, each the next of the one above,
// as calls of the row forms row by row take them. The vector forms take two or four rows two at
// a time, reading the source rows under both once; four, walked side by side, find most of those
// rows still in the cache.
void TurnLines32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                       int lines);
void TurnLines32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                     int lines);
void TurnLines32Avx512(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                       int lines);
void TurnLines32(std::uint32_t* dst, const std::uint32_t* src, int n, const TURNROW& turn, const NEXTROW& next,
                 int lines);

}  // namespace effect_rows
