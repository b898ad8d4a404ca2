// Bitmap files through the surface loader, in every drawing mode: as the palette picture, as the
// picture of the transparent colour, and as surfaces with the colour key, plain and mirrored.
#include <cstdint>

#include "fuzz/FuzzHarness.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/Transmit.h"

// The small pictures: the large ones hold nothing else and cost seconds in a sanitizer build.
const std::vector<std::string_view> vFuzzSeeds = {"bmp/effect/*.bmp", "bmp/sword/*.bmp", "bmp/chara_sp/*.bmp",
                                                  "bmp/picture/*.bmp", "bmp/Symbol.bmp", "bmp/plt/Palette.bmp"};

namespace {

struct DRAWMODE {
  int bUseD3D, bpp, bWindow;
};

constexpr DRAWMODE kModes[] = {{1, 32, 1}, {1, 16, 1}, {1, 16, 0}, {0, 32, 1}, {0, 16, 0}, {0, 8, 0}};

// A screen window of each kind, kept from input to input: making one again when the mode
// changes between windowed and full screen costs more than the rest of a small picture's load.
HWND ScreenWindowFor(const DRAWMODE& mode) { return reinterpret_cast<HWND>(std::uintptr_t{mode.bWindow ? 1u : 2u}); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Picture.bmp", data, size);
  for (const DRAWMODE& mode : kModes) {
    // A small screen: the loader does not depend on it, and the library opens faster.
    if (!DDInit(mode.bUseD3D, ScreenWindowFor(mode), 64, 48, mode.bpp, 0, mode.bWindow, 1, 60, 0, nullptr, nullptr, 0))
      FuzzFail("the graphics library does not open");
    DDLoadPaletteFromFile(palBase, path.c_str(), 0);
    DDSetTransmitFromFile(path.c_str());
    DDSURFACEDATA plain, mirrored;
    DDCreateSurfaceFromFile(&plain, path.c_str(), 1, nScreenBpp, 0, 0, 0, 1, 0, 0, 0);
    DDCreateSurfaceFromFile(&mirrored, path.c_str(), 1, nScreenBpp, 0, 0, 0, 0, 16, 16, 0);
    DDReleaseSurface(&plain);
    DDReleaseSurface(&mirrored);
    DDRelease();
    FuzzCheckFatalError();
  }
  return 0;
}
