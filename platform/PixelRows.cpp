/*
 * Row kernels for a software pixel device: colour-keyed copies of 8-, 16- and 32-bit pixels, ARGB
 * source-over blending (plain, faded by an extra alpha, or after a blend-factor pass), per-channel
 * modulation and fills. Each operation has a scalar loop that defines its result; the SSE2 and
 * AVX2 forms work on groups of 16 or 32 bytes and hand the leftover pixels to that scalar loop.
 * The plain-named entry points pick the AVX2 form when HasAvx2() reports it and otherwise an SSE2,
 * Fields or scalar form. Without SSE2 at compile time, every vector-named function forwards to a
 * scalar or Fields form. The composite paths without AVX2 stage up to 64 pixels in a stack buffer
 * and run their two passes over each chunk.
 */
#include "platform/PixelRows.h"

#include <algorithm>
#include <cstring>

#include "platform/VectorClones.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace pixel_rows {

// Pixels equal to key leave dst as it is; n of zero or less writes nothing.
void CopyKeyed32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  for (int i = 0; i < n; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void CopyKeyed16Scalar(std::uint16_t* dst, const std::uint16_t* src, int n, std::uint16_t key) {
  for (int i = 0; i < n; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void CopyKeyed8Scalar(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint8_t key) {
  for (int i = 0; i < n; ++i)
    if (src[i] != key) dst[i] = src[i];
}

// The two shortcuts give exactly what BlendArgb would: at alpha 255 every channel is (s 255 + 127)
// / 255 = s, and at alpha 0 it is d, so they only save work.
void BlendOver32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t a = src[i] >> 24;
    if (a == 255) dst[i] = src[i];
    else if (a != 0) dst[i] = BlendArgb(dst[i], src[i]);
  }
}

// One pixel at a time through a one-element temporary, so the blend-factor colour never needs a
// row buffer.
void BlendFactorOver32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t color;
    BlendFactor32Scalar(&color, src + i, 1, factor);
    BlendOver32Scalar(dst + i, &color, 1);
  }
}

// Alpha is modulated like the colour channels, e.g. alpha 0x80 times 0xFF gives 0x80.
void Modulate32Scalar(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color) {
  for (int i = 0; i < n; ++i) out[i] = ModulateArgb(src[i], color);
}

namespace {

// p with its alpha modulated by alpha.
inline std::uint32_t Faded(std::uint32_t p, std::uint32_t alpha) {
  // (x + 127) / 255 as (y + 1 + (y >> 8)) >> 8 with y = x + 127, exact up to 255 x 255.
  const std::uint32_t y = (p >> 24) * alpha + 127;
  // The colour bits pass through untouched. Example: source alpha 255 and alpha 128 give y =
  // 32767, then (32767 + 1 + 127) >> 8 = 128, as (255 x 128 + 127) / 255 = 128.
  return (p & 0x00FFFFFFu) | ((y + 1 + (y >> 8)) >> 8) << 24;
}

}  // namespace

// Branch-free per pixel, so it can be vectorised.
VECTOR_CLONES void ModulateAlpha32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t alpha) {
  for (int i = 0; i < n; ++i) out[i] = Faded(src[i], alpha);
}

// Faded alpha 0 leaves dst untouched and 255 copies, as in BlendOver32Scalar; alpha 0 fades every
// pixel to alpha 0, so the row stays as it was.
void BlendOverFaded32Scalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t p = Faded(src[i], alpha), a = p >> 24;
    if (a == 255) dst[i] = p;
    else if (a != 0) dst[i] = BlendArgb(dst[i], p);
  }
}

// Puts the source colour under the factor's alpha and blends it over the factor, so each channel
// is (s a + f (255 - a) + 127) / 255; the blended alpha is masked off and the source's put back.
// Factor alpha 0 yields the factor's colour, 255 the source's.
void BlendFactor32Scalar(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor) {
  for (int i = 0; i < n; ++i)
    out[i] =
        (BlendArgb(factor, (src[i] & 0x00FFFFFFu) | (factor & 0xFF000000u)) & 0x00FFFFFFu) | (src[i] & 0xFF000000u);
}

void BlendFactor32Fields(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor) {
  // Each colour channel (s a + f (255 - a) + 127) / 255 for the factor's colour f and alpha a, red
  // and blue together in 16-bit fields, which hold 255 x 255 + 127; x / 255 as (x + 1 + (x >> 8))
  // >> 8, which carries nothing into the next field.
  const std::uint32_t a = factor >> 24;
  // The factor's share of each channel, with the rounding 127 folded in, is computed once per row.
  // Example: factor 0x80FF0000 (a = 128) gives a red field of 255 x 127 + 127 = 0x7F00 and a blue
  // field of 127.
  const std::uint32_t redBlue = (factor & 0x00FF00FFu) * (255 - a) + 0x007F007Fu;
  const std::uint32_t green = (factor >> 8 & 0xFFu) * (255 - a) + 0x7Fu;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i];
    const std::uint32_t x = (s & 0x00FF00FFu) * a + redBlue, y = (s >> 8 & 0xFFu) * a + green;
    // The mask on x >> 8 keeps red's low byte from landing in blue's high byte, so each field adds
    // only its own high byte.
    out[i] = ((x + 0x00010001u + (x >> 8 & 0x00FF00FFu)) >> 8 & 0x00FF00FFu) | ((y + 1 + (y >> 8)) >> 8) << 8 |
             (s & 0xFF000000u);
  }
}

#if defined(__SSE2__)

namespace {

// dst = mask ? dst : src, lane by lane.
inline void StoreUnlessMasked(void* dst, __m128i d, __m128i s, __m128i mask) {
  // Unaligned store, so rows need no 16-byte alignment; the caller must already have loaded dst
  // into d.
  _mm_storeu_si128(static_cast<__m128i*>(dst), _mm_or_si128(_mm_and_si128(mask, d), _mm_andnot_si128(mask, s)));
}

// Sixteen bytes at a time: lanes equal to the key keep dst. compare gives the lanes equal to key.
template <class T, class Compare>
void CopyKeyedVector(T* dst, const T* src, int n, __m128i key, Compare compare, void (*rest)(T*, const T*, int, T)) {
  // Four, eight or sixteen lanes for 32-, 16- and 8-bit pixels.
  constexpr int lanes = 16 / sizeof(T);
  int i = 0;
  for (; i + lanes <= n; i += lanes) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i m = compare(s, key);
    // One bit per byte: 0xFFFF means every lane is the key, so nothing is written; 0 means none
    // is, so a plain store; otherwise dst is merged.
    const int bits = _mm_movemask_epi8(m);
    if (bits == 0xFFFF) continue;
    if (bits == 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    else StoreUnlessMasked(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)), s, m);
  }
  // The key is recovered from the low lane of the broadcast vector and narrowed to T for the
  // scalar tail.
  rest(dst + i, src + i, n - i, static_cast<T>(_mm_cvtsi128_si32(key)));
}

// Eight 32-bit pixels at a time where the processor has AVX2.
}  // namespace

// Same rule as CopyKeyed32Scalar, eight pixels per step: all-key groups are skipped, key-free
// groups stored whole, and mixed ones take dst in the key lanes by a byte select.
__attribute__((target("avx2"))) void CopyKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                      std::uint32_t key) {
  const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i m = _mm256_cmpeq_epi32(s, k);
    const int bits = _mm256_movemask_epi8(m);
    if (bits == -1) continue;
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(out, bits == 0 ? s : _mm256_blendv_epi8(s, _mm256_loadu_si256(out), m));
  }
  CopyKeyed32Scalar(dst + i, src + i, n - i, key);
}

namespace {

// x / 255 for any 16-bit lanes x: x 0x8081 / 2^23, whose error stays under 1/255 below 2^16.
__attribute__((target("avx2"))) inline __m256i Divide255(__m256i x) {
  // Example: 510 x 0x8081 >> 23 gives 2, and 509 gives 1, matching 509 / 255 = 1.99 rounded down.
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// BlendArgb of eight pixels, exactly. With the channels taken as signed bytes c - 128, each
// channel's s a + d (255 - a) + 127 is the pair's signed sum, which lies within 128 x 255 of 0,
// plus 32767: a multiply-add of bytes in 16 bits, carried through without saturating.
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i d, __m256i s) {
  const __m256i bias = _mm256_set1_epi8(static_cast<char>(0x80));
  // XOR with 0x80 turns each unsigned byte c into the signed byte c - 128 that maddubs takes as
  // its second operand.
  const __m256i sc = _mm256_xor_si256(s, bias), dc = _mm256_xor_si256(d, bias);
  // Each pixel's alpha in all four of its bytes, and 255 less it.
  const __m256i alpha = _mm256_shuffle_epi8(
      s, _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11,
                          15, 15, 15, 15));
  // XOR with 0xFF gives 255 - alpha for each byte.
  const __m256i rest = _mm256_xor_si256(alpha, _mm256_set1_epi8(static_cast<char>(0xFF)));
  // 32767 is 128 x 255 to undo the signed bias, plus 127 to round; the largest sum, 255 x 255 +
  // 127, still fits an unsigned 16-bit lane.
  const __m256i offset = _mm256_set1_epi16(32767);
  // Interleaving (alpha, 255 - alpha) with (s, d) lets one maddubs form s a + d (255 - a) per
  // channel; unpack and pack both work within 128-bit halves, so packus puts the pixels back in
  // order.
  const __m256i low = _mm256_add_epi16(
      _mm256_maddubs_epi16(_mm256_unpacklo_epi8(alpha, rest), _mm256_unpacklo_epi8(sc, dc)), offset);
  const __m256i high = _mm256_add_epi16(
      _mm256_maddubs_epi16(_mm256_unpackhi_epi8(alpha, rest), _mm256_unpackhi_epi8(sc, dc)), offset);
  // Each quotient is at most 255, so the saturating pack never clamps.
  return _mm256_packus_epi16(Divide255(low), Divide255(high));
}

// Draws colour(s) of each eight source pixels s over dst as BlendOver32 draws them, where colour
// keeps the source's alpha: eight clear pixels cost nothing, and eight clear or solid ones a
// select. Returns the pixels done, a multiple of eight.
template <class Colour>
__attribute__((target("avx2"), always_inline)) inline int BlendOverEights(std::uint32_t* dst, const std::uint32_t* src,
                                                                          int n, Colour colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    const int clearBits = _mm256_movemask_epi8(clear);
    // Wholly clear groups are skipped before colour is called.
    if (clearBits == -1) continue;
    const __m256i c = colour(s);
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    // The clear/solid test on s holds for c because colour keeps the source's alpha.
    if (_mm256_movemask_epi8(_mm256_or_si256(clear, _mm256_cmpeq_epi32(a, full))) != -1) {
      // Partial alpha somewhere: the blend, which keeps dst at alpha 0 and takes c at 255.
      _mm256_storeu_si256(out, Blend8(_mm256_loadu_si256(out), c));
      continue;
    }
    // Only clear and solid lanes remain: store c outright, or keep dst in the clear lanes.
    _mm256_storeu_si256(out, clearBits == 0 ? c : _mm256_blendv_epi8(c, _mm256_loadu_si256(out), clear));
  }
  return i;
}

// The source's own colour, for BlendOverEights.
struct SOURCECOLOUR {
  // Identity colour, so BlendOverEights draws the source itself.
  __attribute__((target("avx2"))) __m256i operator()(__m256i s) const { return s; }
};

}  // namespace

__attribute__((target("avx2"))) void BlendOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n) {
  // Leftover pixels, fewer than eight, go to the scalar loop.
  const int i = BlendOverEights(dst, src, n, SOURCECOLOUR{});
  BlendOver32Scalar(dst + i, src + i, n - i);
}

__attribute__((target("avx2"))) void BlendOverFaded32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                          std::uint32_t alpha) {
  // Below 255 no faded alpha is 255, and the blend, exact for every alpha, takes every group
  // that is not wholly clear in the source.
  if (alpha >= 255) {
    // At 255 Faded gives back each alpha unchanged, e.g. a = 255 gives (65152 + 1 + 254) >> 8 =
    // 255, so the plain blend yields the same pixels.
    BlendOver32Avx2(dst, src, n);
    return;
  }
  // The alphas and the factor sit in the low halves of 32-bit lanes, whose 16-bit products are
  // whole.
  const __m256i factor = _mm256_set1_epi32(static_cast<int>(alpha)), half = _mm256_set1_epi32(127);
  const __m256i one = _mm256_set1_epi32(1), colour = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // All eight alphas zero fade to zero, which leaves dst unchanged.
    if (_mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) continue;
    const __m256i y = _mm256_add_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(s, 24), factor), half);
    // Same rounding as Faded, so vector and scalar results agree pixel for pixel.
    const __m256i a = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(y, one), _mm256_srli_epi32(y, 8)), 8);
    const __m256i faded = _mm256_or_si256(_mm256_and_si256(s, colour), _mm256_slli_epi32(a, 24));
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(out, Blend8(_mm256_loadu_si256(out), faded));
  }
  BlendOverFaded32Scalar(dst + i, src + i, n - i, alpha);
}

__attribute__((target("avx2"))) void Modulate32Avx2(std::uint32_t* out, const std::uint32_t* src, int n,
                                                    std::uint32_t color) {
  const __m256i zero = _mm256_setzero_si256();
  // The colour's four channels as 16-bit words, twice per 128-bit half, lining up with the two
  // pixels that each unpack of s yields.
  const __m256i c = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(color)), zero);
  const __m256i half = _mm256_set1_epi16(127);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // Each product plus 127 is at most 255 x 255 + 127, so the 16-bit low multiply loses nothing.
    const __m256i low = Divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), c), half));
    const __m256i high = Divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), c), half));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  Modulate32Scalar(out + i, src + i, n - i, color);
}

namespace {

// BlendFactor32 of eight pixels. Each channel s a + f (255 - a) + 127 goes in a 16-bit lane,
// which holds 255 x 255 + 127; the alpha lanes' results give way to the source's alpha.
class cFactorBlend8 {
 public:
  // The factor's alpha byte is cleared before m_rest is built, so the alpha lanes hold only 127
  // and give way to the source's alpha in Of.
  __attribute__((target("avx2"))) explicit cFactorBlend8(std::uint32_t factor)
      : m_alpha(_mm256_set1_epi16(static_cast<short>(factor >> 24))),
        m_rest(_mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(factor & 0x00FFFFFFu)),
                                                    _mm256_setzero_si256()),
                               _mm256_set1_epi16(static_cast<short>(255 - (factor >> 24)))),
            _mm256_set1_epi16(127))) {}

  __attribute__((target("avx2"))) __m256i Of(__m256i s) const {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = Divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m_alpha), m_rest));
    const __m256i high =
        Divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m_alpha), m_rest));
    // The select mask covers each pixel's top byte, so the source's alpha replaces the blended
    // one.
    return _mm256_blendv_epi8(_mm256_packus_epi16(low, high), s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  }

 private:
  // m_alpha is the factor's alpha in every 16-bit lane; m_rest is f (255 - a) + 127 per channel
  // for two pixels.
  __m256i m_alpha, m_rest;
};

}  // namespace

__attribute__((target("avx2"))) void BlendFactor32Avx2(std::uint32_t* out, const std::uint32_t* src, int n,
                                                       std::uint32_t factor) {
  // Built once, so the factor's constants are not recomputed per group.
  const cFactorBlend8 blend(factor);
  int i = 0;
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        blend.Of(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i))));
  BlendFactor32Scalar(out + i, src + i, n - i, factor);
}

__attribute__((target("avx2"))) void BlendFactorOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                           std::uint32_t factor) {
  // BlendOver32Avx2 of the blended colours, which keep the source's alpha.
  const cFactorBlend8 blend(factor);
  // BlendOverEights tests clear and solid on the source alpha, which is valid because Of keeps it.
  const int i =
      BlendOverEights(dst, src, n, [&blend](__m256i s) __attribute__((target("avx2"))) { return blend.Of(s); });
  BlendFactorOver32Scalar(dst + i, src + i, n - i, factor);
}

bool HasAvx2() {
  // Evaluated once, on the first call; later calls return the cached answer.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx512() {
  // All four subsets must be present for true.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                          __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
  return has;
}

bool HasAvx512Vbmi() {
  // Checked only once the AVX-512 subsets are known to be present.
  static const bool has = HasAvx512() && __builtin_cpu_supports("avx512vbmi");
  return has;
}

void CopyKeyed32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  CopyKeyedVector<std::uint32_t>(dst, src, n, _mm_set1_epi32(static_cast<int>(key)),
                                 [](__m128i a, __m128i b) { return _mm_cmpeq_epi32(a, b); }, CopyKeyed32Scalar);
}

void CopyKeyed32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  // Only the 32-bit copy has an AVX2 form; CopyKeyed16 and CopyKeyed8 use the 16-byte form alone.
  if (HasAvx2()) CopyKeyed32Avx2(dst, src, n, key);
  else CopyKeyed32Sse2(dst, src, n, key);
}

void CopyKeyed16(std::uint16_t* dst, const std::uint16_t* src, int n, std::uint16_t key) {
  CopyKeyedVector<std::uint16_t>(dst, src, n, _mm_set1_epi16(static_cast<short>(key)),
                                 [](__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }, CopyKeyed16Scalar);
}

void CopyKeyed8(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint8_t key) {
  CopyKeyedVector<std::uint8_t>(dst, src, n, _mm_set1_epi8(static_cast<char>(key)),
                                [](__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }, CopyKeyed8Scalar);
}

void BlendOver32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    const __m128i solid = _mm_cmpeq_epi32(a, full);
    // This form has no vector blend: any partial alpha sends those four pixels to the scalar loop.
    if (_mm_movemask_epi8(_mm_or_si128(clear, solid)) != 0xFFFF) {
      BlendOver32Scalar(dst + i, src + i, 4);  // partial alpha somewhere: blend these four one by one
      continue;
    }
    const int clearBits = _mm_movemask_epi8(clear);
    // All four clear: dst is left as it is.
    if (clearBits == 0xFFFF) continue;
    if (clearBits == 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
    else StoreUnlessMasked(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i)), s, clear);
  }
  BlendOver32Scalar(dst + i, src + i, n - i);
}

void BlendOver32(std::uint32_t* dst, const std::uint32_t* src, int n) {
  if (HasAvx2()) BlendOver32Avx2(dst, src, n);
  else BlendOver32Sse2(dst, src, n);
}

void BlendOverFaded32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  // Fades up to 64 pixels into a stack buffer, then blends that chunk; the last chunk is n - i
  // long, and n of zero or less runs no chunk.
  constexpr int kChunk = 64;
  std::uint32_t faded[kChunk];
  for (int i = 0; i < n; i += kChunk) {
    const int count = std::min(kChunk, n - i);
    ModulateAlpha32(faded, src + i, count, alpha);
    BlendOver32Sse2(dst + i, faded, count);
  }
}

void BlendOverFaded32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  if (HasAvx2()) BlendOverFaded32Avx2(dst, src, n, alpha);
  else BlendOverFaded32Sse2(dst, src, n, alpha);
}

void Modulate32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color) {
  // A white colour leaves the colour channels as they are ((p 255 + 127) / 255 = p), so only the
  // alpha is modulated; e.g. 0x80FFFFFF fades by 128. Without AVX2 the scalar loop is used.
  if ((color & 0x00FFFFFFu) == 0x00FFFFFFu)
    ModulateAlpha32(out, src, n, color >> 24);
  else if (HasAvx2())
    Modulate32Avx2(out, src, n, color);
  else
    Modulate32Scalar(out, src, n, color);
}


#else

// Built without SSE2: every feature check reports false and every vector-named form forwards to a
// portable loop, so callers link the same way either way.
bool HasAvx2() { return false; }
bool HasAvx512() { return false; }
bool HasAvx512Vbmi() { return false; }
void CopyKeyed32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  CopyKeyed32Scalar(dst, src, n, key);
}
void CopyKeyed32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  CopyKeyed32Scalar(dst, src, n, key);
}
void BlendOver32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n) { BlendOver32Scalar(dst, src, n); }
void BlendOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n) { BlendOver32Scalar(dst, src, n); }
void BlendOverFaded32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  BlendOverFaded32Scalar(dst, src, n, alpha);
}
void BlendOverFaded32Sse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  BlendOverFaded32Scalar(dst, src, n, alpha);
}
void BlendOverFaded32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  BlendOverFaded32Scalar(dst, src, n, alpha);
}
void CopyKeyed32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t key) {
  CopyKeyed32Scalar(dst, src, n, key);
}
void CopyKeyed16(std::uint16_t* dst, const std::uint16_t* src, int n, std::uint16_t key) {
  CopyKeyed16Scalar(dst, src, n, key);
}
void CopyKeyed8(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint8_t key) {
  CopyKeyed8Scalar(dst, src, n, key);
}
void BlendOver32(std::uint32_t* dst, const std::uint32_t* src, int n) { BlendOver32Scalar(dst, src, n); }
void Modulate32Avx2(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color) {
  Modulate32Scalar(out, src, n, color);
}
void Modulate32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t color) {
  if ((color & 0x00FFFFFFu) == 0x00FFFFFFu)
    ModulateAlpha32(out, src, n, color >> 24);
  else
    Modulate32Scalar(out, src, n, color);
}
void BlendFactor32Avx2(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor) {
  // The Fields form stands in here, as BlendFactor32 uses it without AVX2.
  BlendFactor32Fields(out, src, n, factor);
}
void BlendFactorOver32Avx2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor) {
  BlendFactorOver32Scalar(dst, src, n, factor);
}

#endif

void BlendFactor32(std::uint32_t* out, const std::uint32_t* src, int n, std::uint32_t factor) {
  if (HasAvx2())
    BlendFactor32Avx2(out, src, n, factor);
  else
    BlendFactor32Fields(out, src, n, factor);
}

void BlendFactorOver32(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t factor) {
  if (HasAvx2()) {
    BlendFactorOver32Avx2(dst, src, n, factor);
    return;
  }
  // Up to 64 blended colours at a time are staged on the stack, then drawn by BlendOver32, which
  // picks its own form.
  std::uint32_t colors[64];
  for (int i = 0; i < n; i += 64) {
    const int count = std::min(64, n - i);
    BlendFactor32Fields(colors, src + i, count, factor);
    BlendOver32(dst + i, colors, count);
  }
}

// Both fills write n values; n of zero writes nothing.
void Fill32(std::uint32_t* dst, int n, std::uint32_t value) { std::fill_n(dst, n, value); }
void Fill16(std::uint16_t* dst, int n, std::uint16_t value) { std::fill_n(dst, n, value); }

}  // namespace pixel_rows
