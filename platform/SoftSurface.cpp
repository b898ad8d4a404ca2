/*
 * Reads and writes pixels of one format in a padded byte buffer, and models surface loss and
 * flip-style pixel swaps; all pixel access goes through Row and the pitch.
 */
#include "platform/SoftSurface.h"

#include <algorithm>
#include <cstring>

// A negative size becomes 0. The pitch rounds each row up to 16 bytes: 5 pixels of 2 bytes give
// (10 + 15) & ~15 = 16.
cSoftSurface::cSoftSurface(int width, int height, D3DFORMAT format)
    : m_nWidth(width > 0 ? width : 0),
      m_nHeight(height > 0 ? height : 0),
      m_format(format),
      m_nBytesPerPixel(::BytesPerPixel(format)),
      m_nPitch((m_nWidth * m_nBytesPerPixel + 15) & ~15),
      m_bits(static_cast<std::size_t>(m_nPitch) * m_nHeight) {}

std::uint32_t cSoftSurface::Pixel(int x, int y) const {
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * m_nBytesPerPixel;
  switch (m_nBytesPerPixel) {
    case 1: return *p;
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    // Any size other than 1 or 2 bytes reads 4 bytes.
    default: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void cSoftSurface::SetPixel(int x, int y, std::uint32_t value) {
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * m_nBytesPerPixel;
  switch (m_nBytesPerPixel) {
    case 1: *p = static_cast<std::uint8_t>(value); break;
    case 2: {
      const auto v = static_cast<std::uint16_t>(value);
      std::memcpy(p, &v, 2);
      break;
    }
    default: std::memcpy(p, &value, 4); break;
  }
}

void cSoftSurface::Lose() {
  m_bLost = true;
  // Only video-memory pixels are zeroed.
  if (!m_bSystemMemory) std::fill(m_bits.begin(), m_bits.end(), 0);
}

bool cSoftSurface::SwapPixels(cSoftSurface& other) {
  if (other.m_nWidth != m_nWidth || other.m_nHeight != m_nHeight || other.m_format != m_format) return false;
  // Only the pixel buffers change hands; colorKey and the lost and memory flags stay with each
  // surface.
  m_bits.swap(other.m_bits);
  return true;
}
