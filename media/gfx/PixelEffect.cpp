/*
 * Sets up the pixel access of the effect blits. The constructor locks both surfaces, picks the
 * pixel kind from their depths and the back end, clips the sizes to the locked pixels and, when
 * both share their bits, reads the source from a copy. EffectSpan clips one axis of a rectangle
 * against both surfaces, and the pixel read, write and colour-add helpers act by the byte size or
 * kind chosen here.
 */
#include "media/gfx/PixelEffect.h"

#include <algorithm>
#include <cstring>

#include "media/gfx/Palette.h"

namespace {

ePixelKind KindOf(const cSurfaceLock& dst, const cSurfaceLock& src) {
  // Surfaces of different depths draw nothing; Direct3D takes only 16 and 32-bit pairs.
  if (dst.m_nBytes != src.m_nBytes) return PIXELKIND_NONE;
  if (lpDTCon) {
    if (dst.m_nBytes == 4) return PIXELKIND_D3D32;
    if (dst.m_nBytes != 2) return PIXELKIND_NONE;
    return DDIsFullScreenBackBuffer(dst.m_lpSD) ? PIXELKIND_D3D16SCREEN : PIXELKIND_D3D16;
  }
  switch (dst.m_nBytes) {
    case 1:
      return PIXELKIND_DD8;
    case 2:
      return PIXELKIND_DD16;
    case 4:
      return PIXELKIND_DD32;
    default:
      return PIXELKIND_NONE;
  }
}

// The part of [0, n) that keeps first + i (or first - 1 - i) inside [0, limit).
void Keep(std::int64_t& lo, std::int64_t& hi, std::int64_t first, std::int64_t limit, bool bMirrored) {
  // With first 10 and limit 8, i = 2 reads 7 and i = 9 reads 0, so [2, 10) is kept.
  if (bMirrored) {
    // 0 <= first - 1 - i < limit
    lo = std::max(lo, first - limit);
    hi = std::min(hi, first);
  } else {
    lo = std::max(lo, -first);
    hi = std::min(hi, limit - first);
  }
}

// Pixel x of a row of pixels of that many bytes.
std::uint32_t PixelOf(const std::uint8_t* row, int x, int bytes) {
  switch (bytes) {
    case 1: return row[x];
    case 2: return reinterpret_cast<const std::uint16_t*>(row)[x];
    default: return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
}

}  // namespace

EFFECTSPAN EffectSpan(int pos, int n, int dstLimit, int srcPos, int srcLimit, bool bMirrored) {
  std::int64_t lo = 0, hi = n;
  Keep(lo, hi, pos, dstLimit, false);
  Keep(lo, hi, srcPos, srcLimit, bMirrored);
  // The destination axis is never mirrored. With pos -3, n 10, srcPos 5 and srcLimit 10, the
  // destination keeps [3, 10) and the source narrows it to [3, 5).
  if (lo >= hi) return EFFECTSPAN{};
  return EFFECTSPAN{static_cast<int>(lo), static_cast<int>(hi)};
}

cPixelEffect::cPixelEffect(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const int* blend) : m_dst(lpDst), m_src(lpSrc) {
  // Unlocked, the kind stays PIXELKIND_NONE and every size stays 0.
  if (!IsLocked()) return;
  m_kind = KindOf(m_dst, m_src);
  m_nDstWidth = std::min(m_dst.m_lpSD->nWidth, m_dst.Width());
  m_nDstHeight = std::min(m_dst.m_lpSD->nHeight, m_dst.Height());
  m_nSrcWidth = std::min(m_src.m_lpSD->nWidth, m_src.Width());
  m_nSrcHeight = std::min(m_src.m_lpSD->nHeight, m_src.Height());
  m_nSrcPitch = static_cast<std::size_t>(m_src.m_nPitch) * m_src.m_nBytes;
  m_pSrcBits = m_src.m_lpBits;
  // One surface as both: the effect reads the picture as it was before it began.
  if (m_src.m_lpBits == m_dst.m_lpBits) {
    // Taken before any pixel is written, over the whole locked height.
    m_copy.assign(m_src.m_lpBits, m_src.m_lpBits + m_nSrcPitch * m_src.Height());
    m_pSrcBits = m_copy.data();
  }
  m_bAdd = lpDTCon && blend && blend[1] == D3DTOP_ADD;
  m_dwAdd = m_bAdd ? static_cast<std::uint32_t>(blend[0]) & 0x00FFFFFFu : 0;
}

std::uint32_t cPixelEffect::SrcPixel(int x, int y) const { return PixelOf(SrcRow<std::uint8_t>(y), x, m_src.m_nBytes); }

std::uint32_t cPixelEffect::DstPixel(int x, int y) const { return PixelOf(DstRow<std::uint8_t>(y), x, m_dst.m_nBytes); }

void cPixelEffect::SetDstPixel(int x, int y, std::uint32_t p) const {
  switch (m_dst.m_nBytes) {
    case 1:
      DstRow<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(p);
      break;
    case 2:
      DstRow<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(p);
      break;
    default:
      DstRow<std::uint32_t>(y)[x] = p;
      break;
  }
}

std::uint32_t cPixelEffect::Added(std::uint32_t p) const {
  const std::uint32_t add[3] = {m_dwAdd >> 16 & 255, m_dwAdd >> 8 & 255, m_dwAdd & 255};
  if (m_kind == PIXELKIND_D3D32) {
    std::uint32_t out = p & 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      const int shift = 16 - 8 * k;
      // 0x80F00010 plus 0x200020 gives 0x80FF0030: red clamps at 255 and alpha is kept.
      out |= std::min<std::uint32_t>(255, (p >> shift & 255) + add[k]) << shift;
    }
    return out;
  }
  const PIXELMASKS& m = pmTexture;
  const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
  std::uint32_t out = static_cast<std::uint32_t>(m.nAMask) << m.nAShift;
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t mask = static_cast<std::uint32_t>(masks[k]);
    // The add is scaled to the field, and the alpha field is set full: 0x20 on a 5-bit field adds
    // 32 * 31 / 255 = 3.
    out |= std::min(mask, PixelField(p, shifts[k], masks[k]) + add[k] * mask / 255) << shifts[k];
  }
  return out;
}
