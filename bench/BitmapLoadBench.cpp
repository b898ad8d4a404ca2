// One load of a wide run-length picture (17672 x 100 from 1.4 KB: a few long runs, the rest ends
// of lines; the fuzz corpus holds it) in each drawing mode, beside a memcpy of as many 32-bit
// pixels; and the reading of the file alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>

#include "BesideMemcpy.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/BmpFile.h"

namespace bitmap_load_bench {

constexpr const char* kPicture = VARNOKE_BENCH_WIDE_PICTURE;
constexpr std::size_t kPixels = std::size_t{17672} * 100;

void ReadFile(benchmark::State& state) {
  if (!ReadBmpFile(kPicture)) {
    state.SkipWithError("the picture is missing");
    return;
  }
  RunBesideMemcpy(state, [&] { benchmark::DoNotOptimize(ReadBmpFile(kPicture)); }, kPixels);
}

// A surface with the colour key and its palette-index buffer made from the file and released,
// in the drawing mode given.
void LoadSurface(benchmark::State& state, int bUseD3D, int bpp, int bWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const HWND window = reinterpret_cast<HWND>(std::uintptr_t{bWindow ? 1u : 2u});
  if (!DDInit(bUseD3D, window, 640, 480, bpp, 0, bWindow, 1, 60, 0, nullptr, nullptr, 0)) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  RunBesideMemcpy(
      state,
      [&] {
        DDSURFACEDATA surface;
        if (DDCreateSurfaceFromFile(&surface, kPicture, 1, nScreenBpp, 0, 0, 0, 1, 0, 0, 0) != DDSURFACE_OK)
          state.SkipWithError("the picture did not load");
        DDReleaseSurface(&surface);
      },
      kPixels);
  DDRelease();
}

BENCHMARK(ReadFile)->UseManualTime();
BENCHMARK_CAPTURE(LoadSurface, Direct3D32, 1, 32, 1)->UseManualTime();
BENCHMARK_CAPTURE(LoadSurface, Direct3D16, 1, 16, 1)->UseManualTime();
BENCHMARK_CAPTURE(LoadSurface, DirectDraw32, 0, 32, 1)->UseManualTime();
BENCHMARK_CAPTURE(LoadSurface, DirectDraw16, 0, 16, 0)->UseManualTime();
BENCHMARK_CAPTURE(LoadSurface, DirectDraw8, 0, 8, 0)->UseManualTime();

}  // namespace bitmap_load_bench
