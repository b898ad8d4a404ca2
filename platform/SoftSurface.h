#pragma once
// A surface of the software device: pixels in memory in one pixel format. It stands for a
// DirectDraw surface, a Direct3D texture level, the device back buffer and the primary surface.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/PixelFormat.h"

class cSoftSurface {
 public:
  // Zero-filled pixels; rows are padded to a multiple of 16 bytes.
  cSoftSurface(int width, int height, D3DFORMAT format);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  D3DFORMAT Format() const { return m_format; }
  int BytesPerPixel() const { return m_nBytesPerPixel; }
  int Pitch() const { return m_nPitch; }  // bytes from one row to the next

  std::uint8_t* Bits() { return m_bits.data(); }
  const std::uint8_t* Bits() const { return m_bits.data(); }
  std::uint8_t* Row(int y) { return m_bits.data() + static_cast<std::size_t>(y) * m_nPitch; }
  const std::uint8_t* Row(int y) const { return m_bits.data() + static_cast<std::size_t>(y) * m_nPitch; }
  template <class T>
  T* RowAs(int y) {
    return reinterpret_cast<T*>(Row(y));
  }
  template <class T>
  const T* RowAs(int y) const {
    return reinterpret_cast<const T*>(Row(y));
  }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  // The raw pixel value (palette index, 16-bit or 32-bit word).
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t value);

  // Exchanges the pixels with a surface of the same size and format, as a flip exchanges the
  // front and back buffer; false (nothing changed) for any other surface.
  bool SwapPixels(cSoftSurface& other);

  // The DirectDraw source colour key as a raw pixel value; none until it is set.
  std::optional<std::uint32_t> colorKey;

  // DirectDraw surface loss: a lost surface in video memory has lost its pixels (they read as
  // 0); one in system memory keeps them. Restore makes it usable again, its pixels undefined.
  void SetSystemMemory(bool bSystem) { m_bSystemMemory = bSystem; }
  bool IsSystemMemory() const { return m_bSystemMemory; }
  void Lose();
  bool IsLost() const { return m_bLost; }
  void Restore() { m_bLost = false; }

 private:
  int m_nWidth;
  int m_nHeight;
  D3DFORMAT m_format;
  int m_nBytesPerPixel;
  int m_nPitch;
  std::vector<std::uint8_t> m_bits;
  bool m_bSystemMemory = false;
  bool m_bLost = false;
};
