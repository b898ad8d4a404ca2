// One play frame without drawing on a heavy generated stage: hit level 19 (nine sub-steps), 200
// walking and flying charas that move and fire by their flows, and 400 shots in flight. The time
// shown is a frame's; the counter "per_substep_ms" a sub-step's.
#include <benchmark/benchmark.h>

#include <memory>

#include "BesideMemcpy.h"
#include "GroundStage.h"
#include "foundation/AppGlobals.h"
#include "media/gfx/DDInit.h"
#include "play/SceneGame.h"
#include "play/ShotFormations.h"
#include "project/Database.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/EdMove.h"
#include "stagedata/EdShot.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kFrameStageWidth = 60, kFrameStageHeight = 30;  // cells
constexpr int kFrameCharas = 200;
constexpr int kShots = 400;

cFlowCommand Command(int nType, int nTime) {
  cFlowCommand cmd;
  cmd.m_byType = static_cast<std::int8_t>(nType);
  cmd.m_nTime = static_cast<std::int16_t>(nTime);
  cmd.m_byParallel = 1;
  cmd.m_vParam.assign(8, 0);
  return cmd;
}

// Walks or flies left and right, and fires a shot now and then.
cFlow MoverFlow(int nFly) {
  cFlow flow;
  flow.m_byTrigger = TRIGGER_ALWAYS;
  cFlowCommand move = Command(nFly ? CMD_MOVE_CIRCLE : CMD_MOVE_GROUND, 20);
  MakeEdMove(move.m_pEdMove);
  move.m_pEdMove->m_nSpeed = 10;
  cFlowCommand shot = Command(CMD_SHOT, 1);
  MakeEdShot(shot.m_pEdShot);
  cEdShot& p = *shot.m_pEdShot;
  p.m_byCount = 1;
  p.m_byFormation = 2;
  p.m_nSpeed = 20;
  p.m_byTimeOn = 1;
  p.m_nLifetime = 20;
  p.m_byMoveType = static_cast<std::uint8_t>(nFly ? 4 : 8);
  p.m_anMoveType[1] = 4;
  p.m_anMoveType[2] = 30;
  flow.m_vCommand = {move, shot, Command(CMD_WAIT, 30)};
  return flow;
}

cStage HeavyStage() {
  cStage stage = GroundStage(kFrameStageWidth, kFrameStageHeight, 19);
  for (int i = 0; i < kFrameCharas; ++i) {
    cCharaParam chara;
    chara.m_byControl = CONTROL_COMPUTER;
    chara.m_byGroup = 1;
    chara.m_nGraphic = 1;
    chara.m_nMaxHP = 10;
    chara.m_nHeldItem = -1;
    chara.m_byFly = static_cast<std::uint8_t>(i % 2);
    chara.m_nX = static_cast<std::int16_t>(10 + i % 45);
    chara.m_nY = static_cast<std::int16_t>(i % 2 ? 2 + i / 45 * 4 : kFrameStageHeight - 2);
    chara.m_vFlow.assign(1, MoverFlow(i % 2));
    // One activation group that stays awake: every chara acts, in view or not.
    chara.m_byActivationGroupOn = 1;
    chara.m_nActivationGroup = 1;
    chara.m_byActivationMode = 1;
    stage.m_vChara.push_back(chara);
  }
  return stage;
}

// Shots that stay in flight: they pass blocks, have no range or time, and wave.
void FillShots(cSceneGame& scene) {
  cChara& owner = scene.m_World.m_lstChara.front();
  cEdShot param;
  param.m_byPassBlocks = 1;
  param.m_byMoveType = 8;
  param.m_anMoveType[0] = 2;
  param.m_anMoveType[1] = 10;
  param.m_nSpeed = 10;
  for (int i = 0; static_cast<int>(scene.m_World.m_lstShot.size()) < kShots; ++i) {
    SHOTSPAWN spawn;
    spawn.dSpeed = 1.0;
    spawn.dVX = i % 2 ? 1.0 : -1.0;
    spawn.nX = 320 + (i * 37) % (kFrameStageWidth * 32);
    spawn.nY = 320 + (i * 53) % (kFrameStageHeight * 32 - 64);
    scene.AddShotToList(owner, kShotKind, param, spawn);
  }
}

void PlayFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    state.SkipWithError("the graphics library did not open");
    return;
  }
  sysProject = cSystemData();
  dbProject = cDatabase();
  svPlay = cSaveData();
  stgPlay = HeavyStage();
  stgInitial.CopyHeader(stgPlay);
  prmHero = stgPlay.m_vChara[0];
  auto scene = std::make_unique<cSceneGame>();
  scene->SetupStage(0, 0);
  scene->SetPhase(PHASE_PLAY);
  const int n = scene->m_nSubSteps;
  double seconds = 0;
  for (auto _ : state) {
    FillShots(*scene);
    const double t0 = BenchNow();
    for (int k = 1; k <= n; ++k)
      if (scene->RunSubStep(k) == FRAME_END) break;
    const double t1 = BenchNow();
    seconds += t1 - t0;
    state.SetIterationTime(t1 - t0);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["per_substep_ms"] = frames > 0 ? seconds * 1000 / (frames * n) : 0.0;
  state.counters["shots"] = static_cast<double>(scene->m_World.m_lstShot.size());
  state.counters["charas"] = static_cast<double>(scene->m_World.m_lstChara.size());
  scene.reset();
  DDRelease();
}

BENCHMARK(PlayFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
