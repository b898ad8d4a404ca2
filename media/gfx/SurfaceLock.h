#pragma once
// Pixel access to a surface for as long as the lock object lives.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

struct DDSURFACEDESC2 {
  std::int32_t dwWidth = 0;
  std::int32_t dwHeight = 0;
  std::int32_t lPitch = 0;  // bytes
  void* lpSurface = nullptr;
};

// DirectDraw: locks the surface and sets *bits; Direct3D: true without locking.
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* desc, std::uint8_t** bits, int bpp);

class cSurfaceLock {
 public:
  // Locks the record after its redirect and the virtual back buffer are resolved.
  explicit cSurfaceLock(DDSURFACEDATA* lpSD);
  cSurfaceLock(const cSurfaceLock&) = delete;
  cSurfaceLock& operator=(const cSurfaceLock&) = delete;

  bool IsLocked() const { return m_lpBits != nullptr; }
  template <class T>
  T* Row(int y) const {
    return reinterpret_cast<T*>(m_lpBits + static_cast<std::size_t>(y) * m_nPitch * m_nBytes);
  }
  int Width() const { return m_lpSurface ? m_lpSurface->Width() : 0; }
  int Height() const { return m_lpSurface ? m_lpSurface->Height() : 0; }

  DDSURFACEDATA* m_lpSD = nullptr;
  std::uint8_t* m_lpBits = nullptr;
  std::int32_t m_nPitch = 0;  // pixels from one row to the next
  std::int32_t m_nBpp = 0;
  std::int32_t m_nBytes = 0;

 private:
  cSoftSurface* m_lpSurface = nullptr;
};
