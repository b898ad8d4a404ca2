// The frame rate the scene manager keeps in each drawing mode: five seconds of frames of a scene
// that fills the screen, paced as the program paces them (Direct3D inside the present, DirectDraw
// before the frame). The "fps" counter is the rate reached; the target is 60.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "media/gfx/DDInit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "platform/Time.h"
#include "play/SceneMgr.h"

namespace {

class cFillScene : public cScene {
 public:
  cFillScene() : cScene(SCENE_TITLE) {}
  void Run() override { DDFillPal(&sdBackBuffer, 16); }
};

std::unique_ptr<cScene> MakeFill() { return std::make_unique<cFillScene>(); }

void FramePacing(benchmark::State& state, int bUseD3D) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!DDInit(bUseD3D, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  smMain.RegisterScene(SCENE_TITLE, MakeFill);
  smMain.m_nCurrentType = SCENE_TITLE;
  smMain.m_nFps = 60;
  constexpr int kFrames = 300;
  for (auto _ : state) {
    const DWORD start = timeGetTime();
    for (int i = 0; i < kFrames; ++i) smMain.Frame();
    state.counters["fps"] = kFrames * 1000.0 / static_cast<double>(timeGetTime() - start);
  }
  smMain.DeleteAll();
  DDRelease();
}

BENCHMARK_CAPTURE(FramePacing, Direct3D, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FramePacing, DirectDraw, 0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
