// The story stages that the world map names: a meadow, a cave with flyers and a spike to jump,
// and a last stage whose guard's death ends the story and clears it.
#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

cStage Meadow() {
  cStage stage = BaseStage("草原", 40, 15, 1, kBackgrounds[0]);
  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceChara(stage, kCharaWalker, 14, 13);
  PlaceChara(stage, kCharaWalker, 26, 13);
  // A shelf a jump reaches, two cells above the floor, with a coin on each end and its middle.
  AddBlocks(stage, kBlockBricks, 18, 22, 12);
  for (int x = 18; x <= 22; x += 2) PlaceItem(stage, kItemCoin, x, 11);
  PlaceItem(stage, kItemGoal, 38, 13);
  return stage;
}

cStage Cave() {
  cStage stage = BaseStage("洞窟", 50, 20, 2, kBackgrounds[1]);
  AddBlocks(stage, kBlockBricks, 0, 49, 0);
  AddBlocks(stage, kBlockBricks, 12, 20, 14);
  // A single spike on the floor: a full jump stays above spike height for less than 90 dots of
  // walking, which carries the hero's body over one spike from any of 17 take-off frames; over two
  // spikes from 4, over three from none.
  AddBlocks(stage, kBlockSpikes, 25, 25, 18);
  PlaceChara(stage, kCharaHero, 2, 18);
  PlaceChara(stage, kCharaShooter, 16, 8);
  PlaceChara(stage, kCharaShooter, 34, 6);
  PlaceChara(stage, kCharaWalker, 40, 18);
  PlaceItem(stage, kItemGoal, 48, 18);
  return stage;
}

// The story's last words, in a framed window at the screen's centre that holds the game until
// button 1.
cFlowCommand EndingMessage() {
  cFlowCommand message = CharaCommand(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  message.m_strText =
      "城の番人をたおした！\nサンプル島に平和がもどった。\n\n　　～ おしまい ～\n\n"
      "つぎは2周目。島の旅がまた始まる。";
  return message;
}

// No goal item: the guard carries the clear in its death flow, with the story's end; the world
// map then starts its next round.
cStage Castle() {
  cStage stage = BaseStage("城", 30, 15, 2, kBackgrounds[1]);
  PlaceChara(stage, kCharaHero, 2, 13);
  cCharaParam guard = pltCommon.m_vChara[kCharaWalker];
  Cast(guard, CAST_GATEKEEPER);
  guard.m_nMaxHP = 5;
  guard.m_byScale = 2;
  guard.m_vFlow.push_back(FallFlow(200, {EndingMessage(), StageClearCommand(CMDSET_CHARA)}));
  guard.m_nX = 24;
  guard.m_nY = 12;
  guard.m_nHeldItem = -1;  // the stage has no item to give it
  stage.m_vChara.push_back(guard);
  PlaceChara(stage, kCharaShooter, 15, 6);
  return stage;
}

bool WriteStoryStages(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  return WriteStage(context, kStoryStages[0], Meadow()) && WriteStage(context, kStoryStages[1], Cave()) &&
         WriteStage(context, kStoryStages[2], Castle());
}

const bool storyStagesRegistered = RegisterSampleStep({43, "story stages", WriteStoryStages});

}  // namespace

}  // namespace sample
