// One frame of the stage's drawing on a full 640 x 480 32-bit screen: two background layers (one
// in front), a block in every cell of the view (a checkerboard of them in front), 100 charas,
// the status bar and the time limit; beside a memcpy of the back buffer.
#include <benchmark/benchmark.h>

#include <memory>

#include "BesideMemcpy.h"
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

// The stage has 40 * 30 = 1,200 cells, each holding one block.
constexpr int kDrawStageWidth = 40, kDrawStageHeight = 30;  // cells
constexpr int kDrawCharas = 100;

// A system image of w x h, transparent in a checkerboard of 8-dot squares.
bool MakeImage(int row, int w, int h) {
  // Each image fills the system surface slot that the drawing code reads for that row.
  DDSURFACEDATA& sd = sdSystem[row];
  // On failure, false propagates to the && chain in StageDraw, which skips the run.
  if (!DDCreateSurface(&sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return false;
  cSoftSurface& s = *sd.Surface();
  // Cell (0,0) to (7,7) gives (0+0)%2 = 0, which is transparent. Cell (8,0) gives 1, so it gets
  // the colour 0x203040 + (8^0) = 0x203048. Half of every image is transparent.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.SetPixel(x, y, ((x / 8) + (y / 8)) % 2 == 0 ? dwTransmit : 0x203040u + static_cast<std::uint32_t>(x ^ y));
  return true;
}

cStage GeneratedStage() {
  cStage stage;
  stage.m_nWidth = kDrawStageWidth;
  stage.m_nHeight = kDrawStageHeight;
  // Status display and time limit are turned on so the status bar and the time limit are drawn
  // each frame.
  stage.m_nHitLevel = 2;
  stage.m_bStatusDisplay = 1;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 300;
  cBackground back, front;
  // Two layers scroll at different rates: the back one at half speed, the front one (layer 1) at
  // one and a half times.
  back.m_dFactorX = back.m_dFactorY = 0.5;
  front.m_nLayer = 1;
  front.m_dFactorX = front.m_dFactorY = 1.5;
  stage.m_vBackground = {back, front};
  for (int y = 0; y < kDrawStageHeight; ++y) {
    for (int x = 0; x < kDrawStageWidth; ++x) {
      cBlockParam block;
      // Graphics cycle 1 to 14: x=3, y=12 gives 1 + 15 % 14 = 2. The layer alternates with x + y,
      // making the front checkerboard.
      block.m_nGraphic = static_cast<std::int16_t>(1 + (x + y) % 14);
      block.m_byLayer = static_cast<std::uint8_t>((x + y) % 2);
      block.m_nX = static_cast<std::int16_t>(x);
      block.m_nY = static_cast<std::int16_t>(y);
      stage.m_vBlock.push_back(block);
    }
  }
  // The hero must be first, since StageDraw copies m_vChara[0] into prmHero.
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 10;
  hero.m_nX = 10;
  hero.m_nY = 10;
  stage.m_vChara.push_back(hero);
  for (int i = 0; i < kDrawCharas; ++i) {
    cCharaParam chara;
    chara.m_byControl = CONTROL_COMPUTER;
    chara.m_byGroup = 1;
    chara.m_nGraphic = 1;
    chara.m_nMaxHP = 10;
    chara.m_nHeldItem = -1;
    // Twenty charas to a row, rows three cells apart: i = 57 gives x 17, y 6; the last row is y
    // 12.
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
  // && stops at the first image that fails; images made before it stay until the release loop
  // below.
  const bool images = MakeImage(SYSBMP_BACKGROUND_FIRST, 256, 256) && MakeImage(SYSBMP_BACKGROUND_FIRST + 1, 320, 240) &&
                      MakeImage(SYSBMP_BLOCK, 480, 480) && MakeImage(SYSBMP_BLOCK + 1, 480, 480) &&
                      MakeImage(SYSBMP_STATUS_WINDOW, 640, 20) && MakeImage(SYSBMP_ACCESSORY, 128, 256) &&
                      MakeImage(SYSBMP_WORD, 320, 192);
  if (images) {
    sysProject = cSystemData();
    dbProject = cDatabase();
    // Every status item is shown with its icon so the status bar draws all of them.
    for (cStatusItem& item : sysProject.m_vStatusItem) item.m_bShown = item.m_bIcon = 1;
    svPlay = cSaveData();
    stgPlay = GeneratedStage();
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara[0];
    auto scene = std::make_unique<cSceneGame>();
    scene->SetupStage(0, 0);
    scene->SetPhase(PHASE_PLAY);
    // The lambda captures scene by reference, and scene lives to the end of this block, past the
    // timed calls.
    RunBesideMemcpy(state, [&] { scene->Draw(1, 0, 0, 1); });
  } else {
    state.SkipWithError("the images were not made");
  }
  // Runs over every slot whether it was made or not, so a partial set left by a failed chain is
  // released as well.
  for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
  DDRelease();
}

// With manual time, the reported time comes only from SetIterationTime calls made during the loop,
// not from wall-clock time.
BENCHMARK(StageDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
