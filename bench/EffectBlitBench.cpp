// The per-pixel effect blits on a full 640 x 480 32-bit screen. Every iteration also copies the
// same pixels with memcpy; the time shown is the effect's, and "x_memcpy" is the effect's time
// over the copy's in the same run.
#include <benchmark/benchmark.h>

#include <functional>

#include "BesideMemcpy.h"
#include "BlitScene.h"
#include "media/gfx/AlphaBlit.h"
#include "media/gfx/BlurBlit.h"
#include "media/gfx/ColorChangeBlit.h"
#include "media/gfx/MosaicBlit.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/RotateBlit.h"

namespace {

using Effect = std::function<void(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc)>;

// bUseD3D 1 with a system-memory image takes the per-pixel road onto the back buffer; with an
// image in video memory the quad road.
void RunEffect(benchmark::State& state, int bUseD3D, int nD3DMemoryType, const Effect& effect) {
  // The scene opens the graphics library and fills the checkerboard image; its destructor releases
  // both when RunEffect returns, so each benchmark opens the library afresh.
  cBlitScene scene(bUseD3D, nD3DMemoryType);
  if (!scene.Open()) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  // Each iteration draws the whole image onto the back buffer; only this drawing, not the copy,
  // becomes the iteration's manual time.
  RunBesideMemcpy(state, [&] { effect(&sdBackBuffer, scene.Image()); });
}

constexpr int W = kBenchWidth, H = kBenchHeight;

void Alpha(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory,
            [](DDSURFACEDATA* d, DDSURFACEDATA* s) { DDBltAlpha(d, 0, 0, W, H, s, 0, 0, 1, aBlendTable, 96); });
}
void Half(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory,
            [](DDSURFACEDATA* d, DDSURFACEDATA* s) { DDBltHalf(d, 0, 0, W, H, s, 0, 0, 1, aBlendTable); });
}
void ColorChange(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory, [](DDSURFACEDATA* d, DDSURFACEDATA* s) {
    DDBltColorChange(d, 0, 0, W, H, s, 0, 0, 1, nullptr, aBlendTable, 12, 3, nullptr);
  });
}
void Blur(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory,
            [](DDSURFACEDATA* d, DDSURFACEDATA* s) { DDBltBlur(d, 0, 0, W, H, 2, 2, s, 0, 0, 1, nullptr); });
}
void Mosaic(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory,
            [](DDSURFACEDATA* d, DDSURFACEDATA* s) { DDBltMosaic(d, 0, 0, W, H, 8, s, 0, 0, 1, nullptr); });
}
void Rotate(benchmark::State& state, int bUseD3D, int memory) {
  RunEffect(state, bUseD3D, memory, [](DDSURFACEDATA* d, DDSURFACEDATA* s) {
    DDBltRotate(d, W / 2, H / 2, W, H, W >> 1, H >> 1, 30, s, 0, 0, 1);
  });
}

constexpr int kSystem = DTMEMORYTYPE_SYSTEM, kVideo = DTMEMORYTYPE_VIDEO_RT;

// DirectDraw runs all six effects; kVideo here is the same memory type that cBlitScene takes by
// default.
BENCHMARK_CAPTURE(Alpha, DirectDraw, 0, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(Half, DirectDraw, 0, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(ColorChange, DirectDraw, 0, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(Blur, DirectDraw, 0, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(Mosaic, DirectDraw, 0, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(Rotate, DirectDraw, 0, kVideo)->UseManualTime();
// On the per-pixel Direct3D road five effects run, all but Half.
BENCHMARK_CAPTURE(Alpha, Direct3DPixels, 1, kSystem)->UseManualTime();
BENCHMARK_CAPTURE(ColorChange, Direct3DPixels, 1, kSystem)->UseManualTime();
BENCHMARK_CAPTURE(Blur, Direct3DPixels, 1, kSystem)->UseManualTime();
BENCHMARK_CAPTURE(Mosaic, Direct3DPixels, 1, kSystem)->UseManualTime();
BENCHMARK_CAPTURE(Rotate, Direct3DPixels, 1, kSystem)->UseManualTime();
// On the quad Direct3D road only Alpha, ColorChange and Rotate run.
BENCHMARK_CAPTURE(Alpha, Direct3DQuad, 1, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(ColorChange, Direct3DQuad, 1, kVideo)->UseManualTime();
BENCHMARK_CAPTURE(Rotate, Direct3DQuad, 1, kVideo)->UseManualTime();

}  // namespace
