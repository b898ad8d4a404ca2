// The challenge stages: each clear opens the next, and each is longer and busier than the one
// before.
#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"

namespace sample {

namespace {

cStage Challenge(int number) {
  const int width = 20 + 12 * number;
  cStage stage = BaseStage("チャレンジ", width, 15, 1 + number % 2, kBackgrounds[number % 2]);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 60 + 30 * number;
  PlaceChara(stage, kCharaHero, 1, 13);
  for (int i = 0; i < number; ++i) {
    PlaceChara(stage, kCharaWalker, 10 + 10 * i, 13);
    AddBlocks(stage, kBlockBricks, 7 + 10 * i, 9 + 10 * i, 10);
    PlaceItem(stage, kItemCoin, 8 + 10 * i, 9);
  }
  if (number >= 2) PlaceChara(stage, kCharaShooter, width - 8, 6);
  // A single spike: a full jump carries the hero's body over it from any of 17 take-off frames,
  // over two spikes from 4.
  if (number >= 3) AddBlocks(stage, kBlockSpikes, width - 12, width - 12, 13);
  PlaceItem(stage, kItemGoal, width - 2, 13);
  return stage;
}

bool WriteChallengeStages(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  for (int i = 0; i < 3; ++i)
    if (!WriteStage(context, kChallengeStages[i], Challenge(i + 1))) return false;
  return true;
}

const bool challengeStagesRegistered = RegisterSampleStep({42, "challenge stages", WriteChallengeStages});

}  // namespace

}  // namespace sample
