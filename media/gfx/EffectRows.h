#pragma once
// The hot rows of the 32-bit effect blits. Most have a scalar form, which is the definition, and
// a faster one: an AVX2 form used where the processor has it, or a plain loop the compiler
// vectorises (VectorClones.h); the tests hold the two together.
#include <cstddef>
#include <cstdint>

namespace effect_rows {

// DirectDraw half blend: a source pixel equal to key is skipped when bKeyed; a destination pixel
// equal to key takes the source's colour bytes; any other gets the half-and-half mixture of each
// colour byte, rounded down. The fourth byte of the destination stays.
void HalfKeyed32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed);
void HalfKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed);
void HalfKeyed32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key, bool bKeyed);

// Direct3D half blend: a source pixel of alpha 0 is skipped when bKeyed; otherwise the mixture of
// each colour byte, rounded down, with alpha 255.
void HalfAlpha32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed);
void HalfAlpha32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed);
void HalfAlpha32(std::uint32_t* dst, const std::uint32_t* src, int n, bool bKeyed);

// DirectDraw colour pull: a source pixel equal to key is skipped when bKeyed; otherwise each
// colour byte is mixed half and half with the colour's (rounded down) repeats times and written;
// the fourth byte of the destination stays. The scalar form halves again and again; Pull32
// takes the same in one step, (s + (2^repeats - 1) c) >> repeats, for up to 8 repeats.
void Pull32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int repeats,
                  std::uint32_t key, bool bKeyed);
void Pull32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int repeats, std::uint32_t key,
            bool bKeyed);

// Direct3D's pull of one channel value s toward c: level 1 half and half, rounded down; levels
// 2 to 4 weigh s by k / 255 (k = 64, 32, 16) in single precision, truncated.
inline std::uint32_t PullChannel(std::uint32_t s, std::uint32_t c, int level) {
  constexpr int kWeights[4] = {128, 64, 32, 16};
  if (level == 1) return (s + c) >> 1;
  const float f = static_cast<float>(kWeights[level - 1]) * 0.003921569f;
  return static_cast<std::uint32_t>(static_cast<int>(static_cast<float>(s) * f + (1.0f - f) * static_cast<float>(c)));
}

// Direct3D 32-bit colour change: a source pixel of alpha 0 is skipped when bKeyed; the others
// get add's bytes added to their colour bytes (clamped at 255), are pulled toward color's bytes
// at level 1 to 4 and written with alpha 255.
void PullDirect3D32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                          std::uint32_t add, bool bKeyed);
void PullDirect3D32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                        std::uint32_t add, bool bKeyed);
void PullDirect3D32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t color, int level,
                    std::uint32_t add, bool bKeyed);

// Sums of 32-bit pixels in pairs of 16-bit fields, one entry per column: red and blue in
// redBlue (red << 16 | blue), a count and green in countGreen (count << 16 | green). A field
// holds the sums of 257 pixels.
struct FIELDSUMS {
  std::uint32_t* pRedBlue = nullptr;
  std::uint32_t* pCountGreen = nullptr;
};
// Which pixels a sum leaves out: with bKeyed those with (p & dwKeyMask) == dwKey.
struct KEYTEST {
  bool bKeyed = false;
  std::uint32_t dwKeyMask = 0;
  std::uint32_t dwKey = 0;
};
// Adds pixel c of the row in to the sums of column c, and takes pixel c of the row out away from
// them, for n columns; either row may be null.
void AddColumns32Scalar(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                        const KEYTEST& test);
void AddColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                      const KEYTEST& test);
void AddColumns32Avx512(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                        const KEYTEST& test);
void AddColumns32(const FIELDSUMS& sums, const std::uint32_t* in, const std::uint32_t* out, int n,
                  const KEYTEST& test);
// Sets the sums of n columns to those of the pixels of `rows` rows (1 to 257) from first, each
// row pitch pixels after the one before.
void SumColumns32Scalar(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                        const KEYTEST& test);
void SumColumns32Avx2(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                      const KEYTEST& test);
void SumColumns32(const FIELDSUMS& sums, const std::uint32_t* first, std::ptrdiff_t pitch, int rows, int n,
                  const KEYTEST& test);
// Entry k of out (k < n) takes the sum of entries k .. k + window - 1 of sums, in both arrays;
// sums has n + window - 1 entries and work room for n + window of each array.
void WindowSums32(const FIELDSUMS& out, const FIELDSUMS& sums, const FIELDSUMS& work, int n, int window);
// Pixel c of dst takes the three colour bytes of colors[c] and keeps its fourth byte, for n
// pixels; a colour with a fourth byte (not 0) leaves its pixel as it is.
void FillColors32(std::uint32_t* dst, const std::uint32_t* colors, int n);

// The running sums of a 32-bit blur, one array per channel, one entry per column; the arithmetic
// wraps, so that differences of prefix sums stay right while a box holds less than 2^32.
struct BLURSUMS {
  std::uint32_t* pBlue = nullptr;
  std::uint32_t* pGreen = nullptr;
  std::uint32_t* pRed = nullptr;
  std::uint32_t* pCount = nullptr;
};

// How a row of a 32-bit blur is read and written. A pixel is left out when bKeyed and
// (p & dwKeyMask) == dwKey. A written pixel is (old & dwKeep) | dwSet | the average, to whose
// bytes dwAdd is added, each clamped at 255. No box counts more than nMaxCount pixels.
struct BLURROW {
  bool bKeyed = false;
  std::uint32_t dwKeyMask = 0;
  std::uint32_t dwKey = 0;
  std::uint32_t dwKeep = 0;
  std::uint32_t dwSet = 0;
  std::uint32_t dwAdd = 0;
  std::int64_t nMaxCount = 0;
};

// Pixel k of n takes the average (rounded down) of the box whose sums are entry k of boxes, as
// BlurRow32 writes it; it stays when the box counts nothing or its centre pixel is left out.
// Boxes of up to 257 pixels.
void BlurAverages32(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& boxes, int n, const BLURROW& row);
// The same with the box sums taken straight from column sums, as WindowSums32 takes them, for
// windows of 2, 4, 6 and 8 columns; false (nothing drawn) for other windows.
bool BlurWindowAverages32Scalar(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                int window, const BLURROW& row);
bool BlurWindowAverages32Avx2(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n, int window,
                              const BLURROW& row);
bool BlurWindowAverages32Avx512(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n,
                                int window, const BLURROW& row);
bool BlurWindowAverages32(std::uint32_t* dst, const std::uint32_t* centre, const FIELDSUMS& sums, int n, int window,
                          const BLURROW& row);

// Adds the blue, green and red bytes and a count of 1 of every pixel of the row in, and takes
// away those of the row out, to and from the sums of n columns (either row may be null; a pixel
// left out counts nothing); then writes the sums' prefix sums, prefix[0] = 0 and prefix[c + 1] =
// prefix[c] + sums[c].
void BlurColumns32Scalar(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in,
                         const std::uint32_t* out, int n, const BLURROW& row);
void BlurColumns32Avx2(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in, const std::uint32_t* out,
                       int n, const BLURROW& row);
void BlurColumns32(const BLURSUMS& sums, const BLURSUMS& prefix, const std::uint32_t* in, const std::uint32_t* out,
                   int n, const BLURROW& row);

// Pixel k of n takes the average (rounded down) of the box prefix[hi] - prefix[lo], where lo and
// hi are lo0 + k and hi0 + k held within 0 .. columns; it stays when the box counts nothing or
// its centre pixel is left out.
void BlurRow32Scalar(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns,
                     int lo0, int hi0, const BLURROW& row);
void BlurRow32Avx2(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns, int lo0,
                   int hi0, const BLURROW& row);
void BlurRow32(std::uint32_t* dst, const std::uint32_t* centre, int n, const BLURSUMS& prefix, int columns, int lo0,
               int hi0, const BLURROW& row);

}  // namespace effect_rows
