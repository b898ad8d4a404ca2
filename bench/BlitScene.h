#pragma once
// The graphics library open on a full 640 x 480 32-bit screen with a 640 x 480 image that is
// transparent in a checkerboard of 16-dot squares, as sprites are in places.
#include <cstdint>
#include <cstdlib>

#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

constexpr int kBenchWidth = 640, kBenchHeight = 480;

class cBlitScene {
 public:
  // nD3DMemoryType: where the image lives in Direct3D mode (a render target by default).
  explicit cBlitScene(int bUseD3D, int nD3DMemoryType = DTMEMORYTYPE_VIDEO_RT) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    m_bOpen = DDInit(bUseD3D, nullptr, kBenchWidth, kBenchHeight, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0);
    if (!m_bOpen || !DDCreateSurface(&m_image, kBenchWidth, kBenchHeight, 1, 0, nD3DMemoryType, 0, 0)) return;
    cSoftSurface& s = *m_image.Surface();
    for (int y = 0; y < kBenchHeight; ++y)
      for (int x = 0; x < kBenchWidth; ++x) {
        const bool clear = ((x / 16) + (y / 16)) % 2 == 0;
        const std::uint32_t color = 0x203040u + static_cast<std::uint32_t>(x ^ y);
        s.SetPixel(x, y, bUseD3D ? (clear ? 0u : 0xFF000000u | color) : (clear ? dwTransmit : color));
      }
  }
  ~cBlitScene() {
    DDReleaseSurface(&m_image);
    DDRelease();
  }
  cBlitScene(const cBlitScene&) = delete;
  cBlitScene& operator=(const cBlitScene&) = delete;

  bool Open() const { return m_bOpen && m_image.Surface(); }
  DDSURFACEDATA* Image() { return &m_image; }

 private:
  bool m_bOpen = false;
  DDSURFACEDATA m_image;
};
