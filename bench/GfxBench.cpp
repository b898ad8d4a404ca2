// The blit paths of the software device on a full 640 x 480 screen, beside a plain copy of the
// same pixels: a keyed blit, an opaque blit and a fill, in both drawing modes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BlitScene.h"
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"

namespace {

constexpr int kWidth = kBenchWidth, kHeight = kBenchHeight;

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
