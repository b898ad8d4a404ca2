#include "platform/SoftTexels.h"

#include <algorithm>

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

// Walk8 without checks where the ends of the run allow.
template <class Gathered, class Other>
__attribute__((target("avx2"), always_inline)) inline void Walk(const cSoftSurface& texture, const PLANE& u,
                                                                const PLANE& v, int x, int y, int n, Gathered gathered,
                                                                Other other) {
  if (n > 0 && Unwrapped(u, x, y, n, texture.Width()) && Unwrapped(v, x, y, n, texture.Height()))
    Walk8<false>(texture, u, v, x, y, n, gathered, other);
  else
    Walk8<true>(texture, u, v, x, y, n, gathered, other);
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

}  // namespace

__attribute__((target("avx2"))) void Run32Avx2(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u,
                                               const PLANE& v, int x, int y, int n) {
  if (!Gathers(texture)) {
    Run32Scalar(out, texture, u, v, x, y, n);
    return;
  }
  Walk(
      texture, u, v, x, y, n,
      [&](int k, int count, __m256i wanted, __m256i texels)
          __attribute__((target("avx2"))) { Store8(out + k, count, wanted, texels); },
      [&](int k, int count) { Run32Scalar(out + k, texture, u, v, x + k, y, count); });
}

__attribute__((target("avx2"))) void BlendOverRun32Avx2(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u,
                                                        const PLANE& v, int x, int y, int n) {
  if (!Gathers(texture)) {
    BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
    return;
  }
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255);
  Walk(
      texture, u, v, x, y, n,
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

void Run32(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  if (pixel_rows::HasAvx2())
    Run32Avx2(out, texture, u, v, x, y, n);
  else
    Run32Scalar(out, texture, u, v, x, y, n);
}

void BlendOverRun32(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                    int n) {
  if (pixel_rows::HasAvx2())
    BlendOverRun32Avx2(dst, texture, u, v, x, y, n);
  else
    BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

#else

void Run32Avx2(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  Run32Scalar(out, texture, u, v, x, y, n);
}

void Run32(std::uint32_t* out, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y, int n) {
  Run32Scalar(out, texture, u, v, x, y, n);
}

void BlendOverRun32Avx2(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                        int n) {
  BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

void BlendOverRun32(std::uint32_t* dst, const cSoftSurface& texture, const PLANE& u, const PLANE& v, int x, int y,
                    int n) {
  BlendOverRun32Scalar(dst, texture, u, v, x, y, n);
}

#endif

}  // namespace soft_texels
