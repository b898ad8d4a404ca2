#pragma once
// Pixel formats of the software device and the conversions between them and 32-bit ARGB.
#include <cstdint>

#include "platform/GdiTypes.h"

// The values are those of the Direct3D format numbers.
enum D3DFORMAT : std::int32_t {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  D3DFMT_R5G6B5 = 23,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_P8 = 41,
};

int BytesPerPixel(D3DFORMAT format);
int BitsPerPixel(D3DFORMAT format);

// A 5-bit or 6-bit field widened to 8 bits by repeating its high bits.
constexpr std::uint32_t Expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
constexpr std::uint32_t Expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// A pixel as 0xAARRGGBB; formats without alpha read as opaque. Not for P8.
constexpr std::uint32_t PixelToArgb(D3DFORMAT format, std::uint32_t p) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return p;
    case D3DFMT_X8R8G8B8: return p | 0xFF000000u;
    case D3DFMT_R5G6B5:
      return 0xFF000000u | Expand5((p >> 11) & 31) << 16 | Expand6((p >> 5) & 63) << 8 | Expand5(p & 31);
    case D3DFMT_A1R5G5B5:
      return ((p & 0x8000) ? 0xFF000000u : 0u) | Expand5((p >> 10) & 31) << 16 | Expand5((p >> 5) & 31) << 8 |
             Expand5(p & 31);
    default: return 0;
  }
}

// 0xAARRGGBB in a format; channels are cut to their fields (the top bits kept). Not for P8.
constexpr std::uint32_t ArgbToPixel(D3DFORMAT format, std::uint32_t argb) {
  const std::uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  switch (format) {
    case D3DFMT_A8R8G8B8: return argb;
    case D3DFMT_X8R8G8B8: return argb | 0xFF000000u;
    case D3DFMT_R5G6B5: return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
    case D3DFMT_A1R5G5B5: return (a >= 128 ? 0x8000u : 0u) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    default: return 0;
  }
}
