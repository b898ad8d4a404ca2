#pragma once
// The sample's common palette, which its stages place and inherit from.
#include "SampleStageKit.h"
#include "stagedata/Palette.h"

namespace sample {

// Blocks 1 ground, 2 bricks, 3 spikes.
constexpr int kBlockGround = 1;
constexpr int kBlockBricks = 2;
constexpr int kBlockSpikes = 3;
// Charas 1 the hero, 2 a walker, 3 a flyer that shoots.
constexpr int kCharaHero = 1;
constexpr int kCharaWalker = 2;
constexpr int kCharaShooter = 3;
// The hero walks on left and right, jumps on button 1 and shoots on button 2 (X on the keyboard):
// its flow kHeroShotFlow fires one shot a press.
constexpr int kHeroShotButton = kKeyButton2;
constexpr int kHeroShotFlow = 3;
// Items 1 a coin, 2 the goal that clears the stage.
constexpr int kItemCoin = 1;
constexpr int kItemGoal = 2;

cPalette MakeSampleCommonPalette();

}  // namespace sample
