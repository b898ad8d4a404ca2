// The tower: a story series of three floors, each a short climb to a goal whose clear saves the
// story slot before the next floor. Walkers and flyers stand in the way, for the hero's shot.
#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

constexpr int kSavingGoal = 1;

// A floor with the saving goal in its stage palette, the hero at the left and the goal at the
// right end.
cStage Floor(const char* name, int music, const char* background) {
  cStage stage = BaseStage(name, 30, 15, music, background);
  cItemParam goal = pltCommon.m_vItem[kItemGoal];
  goal.m_vCommand = {StageClearCommand(CMDSET_ITEM, true)};
  stage.m_pltStage.m_vItem = {cItemParam(), goal};
  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceStageItem(stage, kSavingGoal, 28, 13);
  return stage;
}

// Two walkers on the floor and a ledge with a coin, under the ceiling.
cStage FirstFloor() {
  cStage stage = Floor("塔 一階", 2, kBackgrounds[1]);
  AddBlocks(stage, kBlockBricks, 0, 29, 0);
  PlaceChara(stage, kCharaWalker, 11, 13);
  PlaceChara(stage, kCharaWalker, 20, 13);
  AddBlocks(stage, kBlockBricks, 14, 17, 10);
  PlaceItem(stage, kItemCoin, 15, 9);
  return stage;
}

// A flyer over a row of spikes with steps on either side, and a walker behind, under the ceiling.
cStage SecondFloor() {
  cStage stage = Floor("塔 二階", 2, kBackgrounds[1]);
  AddBlocks(stage, kBlockBricks, 0, 29, 0);
  AddBlocks(stage, kBlockSpikes, 12, 13, 13);
  AddBlocks(stage, kBlockBricks, 10, 11, 11);
  AddBlocks(stage, kBlockBricks, 14, 15, 11);
  PlaceChara(stage, kCharaShooter, 16, 6);
  PlaceChara(stage, kCharaWalker, 22, 13);
  return stage;
}

// The top under the sky: two flyers and a walker guard the last goal.
cStage TopFloor() {
  cStage stage = Floor("塔 屋上", 1, kBackgrounds[0]);
  PlaceChara(stage, kCharaShooter, 10, 5);
  PlaceChara(stage, kCharaShooter, 21, 7);
  PlaceChara(stage, kCharaWalker, 17, 13);
  return stage;
}

bool WriteStorySeries(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  return WriteStage(context, kStorySeries[0], FirstFloor()) && WriteStage(context, kStorySeries[1], SecondFloor()) &&
         WriteStage(context, kStorySeries[2], TopFloor());
}

const bool storySeriesRegistered = RegisterSampleStep({43, "story series", WriteStorySeries});

}  // namespace

}  // namespace sample
