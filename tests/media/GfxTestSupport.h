#pragma once
// Opening the graphics library for a test: a fresh project folder with the test palette and a
// report file, the library in one mode, the palette and the transparent colour loaded as
// start-up loads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "media/gfx/SurfaceData.h"
#include "platform/GdiTypes.h"
#include "support/TestSupport.h"

namespace gfx_test {

struct GFXMODE {
  const char* pszName;
  int bUseD3D;
  int bpp;
  int bWindow;
};

inline constexpr GFXMODE kD3D32{"D3D32", 1, 32, 1};
inline constexpr GFXMODE kD3D16Window{"D3D16Window", 1, 16, 1};  // A1R5G5B5 back buffer
inline constexpr GFXMODE kD3D16Full{"D3D16Full", 1, 16, 0};      // R5G6B5 back buffer
inline constexpr GFXMODE kDD32{"DD32", 0, 32, 1};
inline constexpr GFXMODE kDD16{"DD16", 0, 16, 0};
inline constexpr GFXMODE kDD8{"DD8", 0, 8, 0};

std::string ModeName(const ::testing::TestParamInfo<GFXMODE>& info);

// The test palette, also the colour table of the fixtures: entry 0 is the transparent colour
// (255, 0, 255), entry i is (i, 3i mod 256, 255 - i).
RGBQUAD TestPaletteColor(int i);
// 0x00RRGGBB of a palette entry.
std::uint32_t TestPaletteRgb(int i);

class cGfxSession {
 public:
  // Opens the library; tables are what DDInit is given for DDLoadSurfaceTable.
  explicit cGfxSession(const GFXMODE& mode, DDSURFACEDATA* table = nullptr, DDSURFACEPARAM* params = nullptr,
                       int count = 0);
  // Closes the library and gives the card back its full limits.
  ~cGfxSession();
  cGfxSession(const cGfxSession&) = delete;
  cGfxSession& operator=(const cGfxSession&) = delete;

  bool Opened() const { return m_bOpened; }
  const testing_support::cTempDir& Dir() const { return m_dir; }
  // Copies a file of tests/data/gfx into the project's "bmp" folder; its game path.
  std::string Fixture(const char* name) const;
  // An image made from an 8-bit bitmap of the test palette, with the colour key.
  void MakeImage(DDSURFACEDATA* sd, const char* name, int width, int height, const std::vector<std::uint8_t>& indices) const;
  // The report file so far (UTF-8).
  std::string Report() const;
  // Writes an 8-bit bitmap into the project's "bmp" folder with the test palette; its game path.
  std::string WriteBitmap8(const char* name, int width, int height, const std::vector<std::uint8_t>& indices) const;

 private:
  testing_support::cTempDir m_dir;
  testing_support::cScopedCurrentDir m_cwd;
  bool m_bOpened = false;
};

// A w x h surface of raw pixels given row by row: in Direct3D a render target or, with bSystem,
// a system-memory texture (the per-pixel road of the effect blits); in DirectDraw an off-screen
// surface.
void MakeRawSurface(DDSURFACEDATA* sd, int w, int h, const std::vector<std::uint32_t>& pixels, bool bSystem = false);
// The record's own image, held weakly: it expires once the record lets its image go, so that a
// test tells an image made again from the one before without comparing addresses.
inline std::weak_ptr<cSoftSurface> HeldImage(const DDSURFACEDATA& sd) {
  if (sd.lpDT) return sd.lpDT->lpSurface;
  if (sd.lpDD) return sd.lpDD->lpSurface;
  return {};
}
// The raw pixel of the record's own image.
std::uint32_t Raw(const DDSURFACEDATA& sd, int x, int y);
// The raw pixels of a rectangle, row by row.
std::vector<std::uint32_t> RawRect(const DDSURFACEDATA& sd, int x, int y, int w, int h);
// A 0x00RRGGBB colour in the live screen's raw form for an opaque texel or DirectDraw pixel
// (Direct3D 32: 0xFF000000 | rgb; 16-bit: the texture or screen format; DirectDraw 8: not used).
std::uint32_t TextureRaw(std::uint32_t rgb);
// The raw pixel of palette entry i in an image loaded from a bitmap (8-bit screens: i itself).
std::uint32_t PalRaw(int i);
std::uint32_t ScreenRaw(std::uint32_t rgb);

}  // namespace gfx_test
