// A stage's first frame and its frames in play by the stage's size: one of the sample's size
// (60 x 15), a wide one (32767 x 15), a tall one (60 x 32767) and a large square (4000 x 4000),
// each with ground along its bottom row and the hero on it. The time shown is one frame in play
// (its sub-steps and its drawing); the counter "first_frame_ms" is the stage set-up with its first
// frame, and "x_sample" the frame time over the sample-sized stage's. The target: a frame costs
// what the view and the active objects cost, whatever the map's size (x_sample near 1), and a
// stage starts in well under a second.
//
// SpreadBlocks plays the 4000 x 4000 stage with 4,000 more blocks spread over it, each alone in
// its own stretch of 1,024 map cells, and adds the counters "map_mb", the block map's megabytes
// as set-up reckons them before it fills the map, and "peak_growth_mb", how far the process's
// peak resident memory rose over the set-up and the frames (run it alone, with
// --benchmark_filter=SpreadBlocks, so that no earlier peak hides it). The target: the map's memory
// follows its blocks (a few megabytes), the peak growth stays well under 400 MB, and a frame
// costs what it costs without the spread blocks.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "BesideMemcpy.h"
#include "GroundStage.h"
#include "foundation/AppGlobals.h"
#include "media/gfx/DDInit.h"
#include "play/BlockMap.h"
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

// The process's peak resident memory so far, in megabytes.
double PeakResidentMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Plays stage: set-up and the first frame, then a frame per iteration; the counters
// "first_frame_ms" and "x_sample" as above.
std::unique_ptr<cSceneGame> PlayStage(benchmark::State& state, cStage stage) {
  const double sample = SampleFrameSeconds(2000);
  LoadStage(std::move(stage));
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
  return scene;
}

bool OpenGraphics(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) return true;
  state.SkipWithError("the graphics library did not open");
  return false;
}

void StageSize(benchmark::State& state) {
  if (!OpenGraphics(state)) return;
  PlayStage(state, GroundStage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2)).reset();
  DDRelease();
}

// The bytes of the block map of stage, as set-up reckons them.
double BlockMapMb(const cStage& stage) {
  const int shift = std::bit_width(static_cast<unsigned>(stage.m_nWidth + 2 * kMapMarginCells - 1));
  const std::size_t cells = (std::size_t{1} << shift) * static_cast<std::size_t>(stage.m_nHeight + 2 * kMapMarginCells);
  std::vector<int> at;
  for (const cBlockParam& block : stage.m_vBlock)
    at.push_back((block.m_nX + kMapMarginCells) + ((block.m_nY + kMapMarginCells) << shift));
  return static_cast<double>(cBlockMap::BytesNeeded(cells, at)) / (1 << 20);
}

void SpreadBlocks(benchmark::State& state) {
  if (!OpenGraphics(state)) return;
  cStage stage = GroundStage(4000, 4000, 2);
  AddSpreadBlocks(stage, static_cast<int>(state.range(0)));
  state.counters["map_mb"] = BlockMapMb(stage);
  // The framework runs this more than once: the peak before the first run is the base.
  static const double peak = PeakResidentMb();
  PlayStage(state, std::move(stage)).reset();
  state.counters["peak_growth_mb"] = PeakResidentMb() - peak;
  DDRelease();
}

BENCHMARK(StageSize)
    ->Args({kSampleWidth, kSampleHeight})
    ->Args({32767, 15})
    ->Args({kSampleWidth, 32767})
    ->Args({4000, 4000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SpreadBlocks)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
