/*
 * Pulls 32-bit Direct3D rows toward a colour. This is done either by the plain per-pixel pull or,
 * for large blits on processors with AVX-512 VBMI, through three 256-byte tables made once by
 * pulling every grey level. cDirect3DPull chooses at construction which route each Row takes.
 */
#include "media/gfx/Direct3DPull.h"

#include "media/gfx/EffectRows.h"
#include "platform/PixelRows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace effect_rows {

namespace {

// Below this many pixels building the tables costs more than it saves.
constexpr std::int64_t kTablesFrom = 4096;

}  // namespace

PULLTABLES MakePullTables(std::uint32_t color, int level, std::uint32_t add) {
  std::array<std::uint32_t, 256> values, pulled;
  // Grey pixel v carries v in all three colour bytes with opaque alpha, so byte k of its pulled
  // value is channel k's result for input v.
  for (std::uint32_t v = 0; v < 256; ++v) values[v] = 0xFF000000u | v * 0x010101u;
  PullDirect3D32(pulled.data(), values.data(), 256, color, level, add, false);
  PULLTABLES tables;
  for (int k = 0; k < 3; ++k)
    for (int v = 0; v < 256; ++v) tables.aBytes[k * 256 + v] = static_cast<std::uint8_t>(pulled[v] >> (8 * k));
  return tables;
}

#if defined(__x86_64__)

// Sixteen pixels at a time: each half of a byte table is one two-register byte permute, and the
// byte's channel and top bit pick which of the six results it takes.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void PullByTables32Vbmi(std::uint32_t* dst,
                                                                                 const std::uint32_t* src, int n,
                                                                                 const PULLTABLES& tables,
                                                                                 bool bKeyed) {
  __m512i table[3][4];
  for (int k = 0; k < 3; ++k)
    for (int q = 0; q < 4; ++q) table[k][q] = _mm512_load_si512(tables.aBytes.data() + k * 256 + q * 64);
  const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  constexpr __mmask64 kChannel[3] = {0x1111111111111111ull, 0x2222222222222222ull, 0x4444444444444444ull};
  for (int i = 0; i < n; i += 16) {
    // The last step masks off lanes past n: for example, 5 pixels left gives mask 0x1F.
    const __mmask16 within = n - i >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << (n - i)) - 1);
    const __m512i s = _mm512_maskz_loadu_epi32(within, src + i);
    // When keyed, a pixel whose alpha byte is zero is not stored.
    const __mmask16 keep = bKeyed ? _mm512_mask_test_epi32_mask(within, s, alpha) : within;
    if (keep == 0) continue;
    const __mmask64 high = _mm512_movepi8_mask(s);
    __m512i r = alpha;
    for (int k = 0; k < 3; ++k) {
      // Each permute indexes 128 bytes by the low seven bits of each byte, so quarters 0-1 serve
      // bytes below 128 and quarters 2-3 the rest. kChannel picks byte 0, 1 or 2 of each pixel.
      r = _mm512_mask_blend_epi8(kChannel[k] & ~high, r, _mm512_permutex2var_epi8(table[k][0], s, table[k][1]));
      r = _mm512_mask_blend_epi8(kChannel[k] & high, r, _mm512_permutex2var_epi8(table[k][2], s, table[k][3]));
    }
    _mm512_mask_storeu_epi32(dst + i, keep, r);
  }
}

#else

void PullByTables32Vbmi(std::uint32_t*, const std::uint32_t*, int, const PULLTABLES&, bool) {}

#endif

cDirect3DPull::cDirect3DPull(std::uint32_t color, int level, std::uint32_t add, bool bKeyed, std::int64_t nPixels)
    : m_dwColor(color), m_dwAdd(add), m_nLevel(level), m_bKeyed(bKeyed),
      m_bTables(nPixels >= kTablesFrom && pixel_rows::HasAvx512Vbmi()) {
  // Tables are built from 4096 pixels up, such as 64 by 64; a 63 by 64 blit pulls directly.
  if (m_bTables) m_tables = MakePullTables(color, level, add);
}

void cDirect3DPull::Row(std::uint32_t* dst, const std::uint32_t* src, int n) const {
  if (m_bTables)
    PullByTables32Vbmi(dst, src, n, m_tables, m_bKeyed);
  else
    PullDirect3D32(dst, src, n, m_dwColor, m_nLevel, m_dwAdd, m_bKeyed);
}

}  // namespace effect_rows
