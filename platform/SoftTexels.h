#pragma once
// How the software device addresses texels: wrapped texel positions, texel coordinates over a
// drawn triangle, and the texels under a run of pixels. The run has a scalar form, which is the
// definition, and an AVX2 form where the processor has it; the tests hold the two together.
#include <cstddef>
#include <cstdint>

#include "platform/SoftSurface.h"

namespace soft_texels {

// a / b rounded toward minus infinity.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The texel position t wrapped into 0 .. size - 1.
constexpr int Wrap(std::int64_t t, int size) {
  if (t >= 0 && t < size) return static_cast<int>(t);
  const std::int64_t m = t % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

// A texel coordinate over a triangle: dx * X + dy * Y + c at the pixel (X, Y), summed in that
// order, which decides the texel a pixel on a texel border takes.
struct PLANE {
  double dx = 0, dy = 0, c = 0;
  double At(int x, int y) const { return dx * x + dy * y + c; }
};

// The texel under coordinate t, wrapped into the texture; 0 for NaN and far-off values. (Rounded
// down by hand: floor is a library call on the base instruction set.)
constexpr int TexelAt(double t, int size) {
  if (!(t > -4e18 && t < 4e18)) return 0;
  std::int64_t f = static_cast<std::int64_t>(t);
  if (static_cast<double>(f) > t) --f;
  return Wrap(f, size);
}

// The texels, as 0xAARRGGBB, under pixels x .. x + n - 1 of row y: pixel X takes the one at column
// TexelAt(u.At(X, y), width) and row TexelAt(v.At(X, y), height). The texture has texels.
void Run32Scalar(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n);
// Eight A8R8G8B8 texels at a time: where they lie close together (turns without shrinking), by a
// load from each texture row they span, else by gathers; other formats, and texels that wrap, as
// the scalar form takes them.
void Run32Avx2(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n);
// The same with the whole groups read by AVX-512 where the processor has it.
void Run32Avx512(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n);
void Run32(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n);

// Those texels drawn over the 32-bit row dst (dst[0] under pixel x) by their alpha, as
// pixel_rows::BlendOver32 draws them: the whole of drawing when stage 0 hands the texel through.
void BlendOverRun32Scalar(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                          int n);
void BlendOverRun32Avx2(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                        int n);
void BlendOverRun32Avx512(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x,
                          int y, int n);
void BlendOverRun32(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                    int n);

// The same for rows y and y + 1 (dst and dst + pitch), as two calls of BlendOverRun32 draw them;
// the AVX-512 form reads the texture rows under both runs once.
void BlendOverTwoRuns32Scalar(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                              const PLANE& v, int x, int y, int n);
void BlendOverTwoRuns32Avx2(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                            const PLANE& v, int x, int y, int n);
void BlendOverTwoRuns32Avx512(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                              const PLANE& v, int x, int y, int n);
void BlendOverTwoRuns32(std::uint32_t* dst, std::ptrdiff_t pitch, const cSoftSurface& texture, const PLANE& u,
                        const PLANE& v, int x, int y, int n);

}  // namespace soft_texels
