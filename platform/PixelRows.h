#pragma once
// The hot loops of the software device, one row at a time. Each has a scalar form, which is the
// definition, and a vector form where the processor has one, or a plain loop the compiler
// vectorises (VectorClones.h); the tests hold the two together.
#include <cstdint>

// 0xAARRGGBB of s drawn over d with s's alpha (source alpha, inverse source alpha), every
// channel, alpha included, rounded to nearest.
constexpr std::uint32_t BlendArgb(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
    out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Each channel of 0xAARRGGBB p times that of c, over 255, rounded to nearest: Direct3D's
// modulate operation of a texel with a colour.
constexpr std::uint32_t ModulateArgb(std::uint32_t p, std::uint32_t c) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= (((p >> shift) & 255) * ((c >> shift) & 255) + 127) / 255 << shift;
  return out;
}

namespace pixel_rows {

// Copies src to dst except the pixels equal to key (DirectDraw source colour key).
void CopyKeyed32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key);
void CopyKeyed16Scalar(std::uint16_t* dst, const std::uint16_t* src, int n, std::uint16_t key);
void CopyKeyed8Scalar(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint8_t key);
// Draws ARGB src over dst by its alpha: 0 leaves dst, 255 replaces it, others blend.
void BlendOver32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n);
// The same with each source alpha first modulated by alpha, as ModulateAlpha32 does it: a
// white-coloured quad faded by its vertex alpha, in one pass.
void BlendOverFaded32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha);

// out = every pixel of src modulated by color.
void Modulate32Scalar(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color);
// The same for a white colour of that alpha: the colour stays and only the alpha is modulated.
void ModulateAlpha32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t alpha);
// out = every pixel of src with its colour channels weighed against factor's by factor's alpha
// (Direct3D's blend-factor-alpha operation), its own alpha kept.
void BlendFactor32Scalar(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor);
// The same with red and blue together in one number, for processors without AVX2.
void BlendFactor32Fields(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor);
// BlendOver32 of the colours BlendFactor32 makes of src, onto dst.
void BlendFactorOver32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor);

// The forms the processor has: SSE2 (x86-64 always) and AVX2 (only when HasAvx2()); the plain
// names pick the widest.
bool HasAvx2();
// Whether it has the AVX-512 subsets the wide row forms are built for (foundation, vector
// lengths, doubleword and quadword, byte and word), and beyond them the byte permutes (VBMI).
bool HasAvx512();
bool HasAvx512Vbmi();
void CopyKeyed32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key);
void CopyKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key);
void BlendOver32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n);
void BlendOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n);
void BlendOverFaded32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha);
void BlendOverFaded32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha);
void Modulate32Avx2(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color);
void BlendFactor32Avx2(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor);
void BlendFactorOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor);

void CopyKeyed32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key);
void CopyKeyed16(std::uint16_t* dst, const std::uint16_t* src, int n, std::uint16_t key);
void CopyKeyed8(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint8_t key);
void BlendOver32(std::uint32_t* dst, const std::uint32_t* src, int n);
void BlendOverFaded32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha);
void Modulate32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color);
void BlendFactor32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor);
void BlendFactorOver32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor);

void Fill32(std::uint32_t* dst, int n, std::uint32_t value);
void Fill16(std::uint16_t* dst, int n, std::uint16_t value);

}  // namespace pixel_rows
