// A stage's first frame and its frames in play by the stage's size: one of the sample's size
// (60 x 15), a wide one (32767 x 15), a tall one (60 x 32767) and a large square (4000 x 4000),
// each with ground along its bottom row and the hero on it. The time shown is one frame in play
// (its sub-steps and its drawing); the counter "first_frame_ms" is the stage set-up with its first
// frame, and "x_sample" the frame time over the sample-sized stage's. The target: a frame costs
// what the view and the active objects cost, whatever the map's size (x_sample near 1), and a
// stage starts in well under a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "BesideMemcpy.h"
#include "GroundStage.h"
#include "foundation/AppGlobals.h"
#include "media/gfx/DDInit.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kSampleWidth = 60, kSampleHeight = 15;

// Makes the stage the one to play, as the stage loader leaves it.
void LoadStage(cStage stage) {
  sysProject = cSystemData();
  dbProject = cDatabase();
  svPlay = cSaveData();
  stgPlay = std::move(stage);
  stgInitial.CopyHeader(stgPlay);
  prmHero = stgPlay.m_vChara[0];
}

// A scene playing the loaded stage.
std::unique_ptr<cSceneGame> StartStage() {
  auto scene = std::make_unique<cSceneGame>();
  scene->SetupStage(0, 0);
  scene->SetPhase(PHASE_PLAY);
  return scene;
}

void PlayFrame(cSceneGame& scene) {
  for (int k = 1; k <= scene.m_nSubSteps; ++k)
    if (scene.RunSubStep(k) == FRAME_END) break;
  scene.Draw(1, 0, 0, 1);
}

// Seconds of one frame, over nFrames frames of the sample-sized stage after as many to warm up.
double SampleFrameSeconds(int nFrames) {
  LoadStage(GroundStage(kSampleWidth, kSampleHeight, 2));
  auto scene = StartStage();
  for (int i = 0; i < nFrames; ++i) PlayFrame(*scene);
  const double t0 = BenchNow();
  for (int i = 0; i < nFrames; ++i) PlayFrame(*scene);
  return (BenchNow() - t0) / nFrames;
}

void StageSize(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  const double sample = SampleFrameSeconds(2000);
  LoadStage(GroundStage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2));
  const double t0 = BenchNow();
  auto scene = StartStage();
  PlayFrame(*scene);
  state.counters["first_frame_ms"] = (BenchNow() - t0) * 1000;
  double seconds = 0;
  for (auto _ : state) {
    const double t1 = BenchNow();
    PlayFrame(*scene);
    const double t2 = BenchNow();
    seconds += t2 - t1;
    state.SetIterationTime(t2 - t1);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["x_sample"] = frames > 0 && sample > 0 ? seconds / frames / sample : 0.0;
  scene.reset();
  DDRelease();
}

BENCHMARK(StageSize)
    ->Args({kSampleWidth, kSampleHeight})
    ->Args({32767, 15})
    ->Args({kSampleWidth, 32767})
    ->Args({4000, 4000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
