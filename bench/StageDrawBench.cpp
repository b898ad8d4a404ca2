// One frame of the stage's drawing on a full 640 x 480 32-bit screen: two background layers (one
// in front), a block in every cell of the view (a checkerboard of them in front), 100 charas,
// the status bar and the time limit. Every iteration also copies the back buffer's pixels with
// memcpy; the time shown is the frame's, and "x_memcpy" is the frame's time over the copy's.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/AppGlobals.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;  // cells
constexpr int kCharas = 100;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A system image of w x h, transparent in a checkerboard of 8-dot squares.
bool MakeImage(int row, int w, int h) {
  DDSURFACEDATA& sd = sdSystem[row];
  if (!DDCreateSurface(&sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return false;
  cSoftSurface& s = *sd.Surface();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.SetPixel(x, y, ((x / 8) + (y / 8)) % 2 == 0 ? dwTransmit : 0x203040u + static_cast<std::uint32_t>(x ^ y));
  return true;
}

cStage GeneratedStage() {
  cStage stage;
  stage.m_nWidth = kWidth;
  stage.m_nHeight = kHeight;
  stage.m_nHitLevel = 2;
  stage.m_bStatusDisplay = 1;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 300;
  cBackground back, front;
  back.m_dFactorX = back.m_dFactorY = 0.5;
  front.m_nLayer = 1;
  front.m_dFactorX = front.m_dFactorY = 1.5;
  stage.m_vBackground = {back, front};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      cBlockParam block;
      block.m_nGraphic = static_cast<std::int16_t>(1 + (x + y) % 14);
      block.m_byLayer = static_cast<std::uint8_t>((x + y) % 2);
      block.m_nX = static_cast<std::int16_t>(x);
      block.m_nY = static_cast<std::int16_t>(y);
      stage.m_vBlock.push_back(block);
    }
  }
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 10;
  hero.m_nX = 10;
  hero.m_nY = 10;
  stage.m_vChara.push_back(hero);
  for (int i = 0; i < kCharas; ++i) {
    cCharaParam chara;
    chara.m_byControl = CONTROL_COMPUTER;
    chara.m_byGroup = 1;
    chara.m_nGraphic = 1;
    chara.m_nMaxHP = 10;
    chara.m_nHeldItem = -1;
    chara.m_nX = static_cast<std::int16_t>(i % 20);
    chara.m_nY = static_cast<std::int16_t>(i / 20 * 3);
    stage.m_vChara.push_back(chara);
  }
  return stage;
}

void StageDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  const bool images = MakeImage(SYSBMP_BACKGROUND_FIRST, 256, 256) && MakeImage(SYSBMP_BACKGROUND_FIRST + 1, 320, 240) &&
                      MakeImage(SYSBMP_BLOCK, 480, 480) && MakeImage(SYSBMP_BLOCK + 1, 480, 480) &&
                      MakeImage(SYSBMP_STATUS_WINDOW, 640, 20) && MakeImage(SYSBMP_ACCESSORY, 128, 256) &&
                      MakeImage(SYSBMP_WORD, 320, 192);
  if (images) {
    sysProject = cSystemData();
    dbProject = cDatabase();
    for (cStatusItem& item : sysProject.m_vStatusItem) item.m_bShown = item.m_bIcon = 1;
    svPlay = cSaveData();
    stgPlay = GeneratedStage();
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara[0];
    auto scene = std::make_unique<cSceneGame>();
    scene->SetupStage(0, 0);
    scene->SetPhase(PHASE_PLAY);
    std::vector<std::uint32_t> from(640 * 480, 0x12345678), to(640 * 480);
    double drawSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
      const double t0 = Now();
      std::memcpy(to.data(), from.data(), from.size() * 4);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
      const double t1 = Now();
      scene->Draw(1, 0, 0, 1);
      benchmark::ClobberMemory();
      const double seconds = Now() - t1;
      copySeconds += t1 - t0;
      drawSeconds += seconds;
      state.SetIterationTime(seconds);
    }
    state.counters["x_memcpy"] = copySeconds > 0 ? drawSeconds / copySeconds : 0;
  } else {
    state.SkipWithError("the images were not made");
  }
  for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
  DDRelease();
}

BENCHMARK(StageDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
