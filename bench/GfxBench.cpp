// The blit paths of the software device on a full 640 x 480 screen, beside a plain copy of the
// same pixels: a keyed blit, an opaque blit and a fill, in both drawing modes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/gfx/Blit.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The library open in one mode with a 640 x 480 image that is transparent in a checkerboard of
// 16-dot squares, as sprites are in places.
class cBlitScene {
 public:
  explicit cBlitScene(int bUseD3D) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    m_bOpen = DDInit(bUseD3D, nullptr, kWidth, kHeight, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0);
    if (!m_bOpen || !DDCreateSurface(&m_image, kWidth, kHeight, 1, 0, 0, 0, 0)) return;
    cSoftSurface& s = *m_image.Surface();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool clear = ((x / 16) + (y / 16)) % 2 == 0;
        const std::uint32_t color = 0x203040u + static_cast<std::uint32_t>(x ^ y);
        s.SetPixel(x, y, bUseD3D ? (clear ? 0u : 0xFF000000u | color) : (clear ? dwTransmit : color));
      }
  }
  ~cBlitScene() {
    DDReleaseSurface(&m_image);
    DDRelease();
  }
  bool Open() const { return m_bOpen && m_image.Surface(); }
  DDSURFACEDATA* Image() { return &m_image; }

 private:
  bool m_bOpen = false;
  DDSURFACEDATA m_image;
};

void Memcpy(benchmark::State& state) {
  std::vector<std::uint32_t> src(kWidth * kHeight, 0x12345678), dst(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void Blit(benchmark::State& state, int bUseD3D, int flags) {
  cBlitScene scene(bUseD3D);
  if (!scene.Open()) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  for (auto _ : state) {
    DDBlt(&sdBackBuffer, 0, 0, kWidth, kHeight, scene.Image(), 0, 0, flags);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void Fill(benchmark::State& state, int bUseD3D) {
  cBlitScene scene(bUseD3D);
  if (!scene.Open()) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  for (auto _ : state) {
    DDFillRect(&sdBackBuffer, 0, 0, kWidth, kHeight, bUseD3D ? 0xFF336699u : 0x336699u);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

BENCHMARK(Memcpy);
BENCHMARK_CAPTURE(Blit, DirectDrawKeyed, 0, 1);
BENCHMARK_CAPTURE(Blit, DirectDrawOpaque, 0, 0);
BENCHMARK_CAPTURE(Fill, DirectDraw, 0);
BENCHMARK_CAPTURE(Blit, Direct3DKeyed, 1, 1);
BENCHMARK_CAPTURE(Blit, Direct3DOpaque, 1, 0);
BENCHMARK_CAPTURE(Fill, Direct3D, 1);

}  // namespace
