// The free stages: a time-limited run, a boss whose flows attack and whose death clears the
// stage in time, and a stage whose charas show the presentation commands.
#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

cStage TimeAttack() {
  cStage stage = BaseStage("タイムアタック", 60, 15, 1, kBackgrounds[0]);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 120;
  stage.m_nTimeWarning = 30;
  AddBlocks(stage, kBlockBricks, 10, 14, 10);
  AddBlocks(stage, kBlockBricks, 24, 27, 9);
  AddBlocks(stage, kBlockSpikes, 36, 37, 13);
  PlaceChara(stage, kCharaHero, 2, 13);
  PlaceChara(stage, kCharaWalker, 16, 13);
  PlaceChara(stage, kCharaWalker, 31, 13);
  PlaceChara(stage, kCharaShooter, 44, 7);
  for (int x = 11; x <= 13; ++x) PlaceItem(stage, kItemCoin, x, 9);
  PlaceItem(stage, kItemCoin, 25, 8);
  PlaceItem(stage, kItemGoal, 57, 13);
  stage.m_vVarName[0].m_strName = "コイン";
  return stage;
}

// The boss lives in the stage palette: it announces itself, walks and shoots, and its death
// clears the stage, which must happen within the time limit.
cStage Boss() {
  cStage stage = BaseStage("ボス", 40, 15, 2, kBackgrounds[1]);
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 180;
  cCharaParam boss = pltCommon.m_vChara[kCharaShooter];
  boss.m_strName = "ボス";
  boss.m_byFly = 0;
  boss.m_byScale = 4;
  boss.m_nMaxHP = 10;
  boss.m_nScore = 5000;
  boss.m_nAppearEffect = 2;
  cFlowCommand message = CharaCommand(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 2, 20});
  message.m_strText = "ボスを倒せ！";
  cFlowCommand shot = pltCommon.m_vChara[kCharaShooter].m_vFlow[0].m_vCommand[1];
  shot.m_pEdShot->m_byCount = 3;
  shot.m_pEdShot->m_byFormation = 2;
  shot.m_pEdShot->m_nSpread = 30;
  cFlowCommand patrol = CharaCommand(CMD_MOVE_GROUND);
  patrol.m_nTime = 30;
  cFlow angry = TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_SCREEN_COLOR, {255, 0, 0, 30, 0, 0, 0, 0})});
  cCondition hurt;
  hurt.m_byKind = COND_STATUS;
  hurt.m_byLeftStatus = 1;  // HP
  hurt.m_byOperator = 3;    // at most
  hurt.m_nValue = 3;
  angry.m_vCondition = {hurt};
  angry.m_byOnce = 1;
  boss.m_vFlow = {TriggerFlow(TRIGGER_STAGE_START, {message, CharaCommand(CMD_BGM, {2, 1})}),
                  TriggerFlow(TRIGGER_ALWAYS, {patrol, shot, WaitCommand(10)}), angry,
                  TriggerFlow(TRIGGER_DEATH, {CharaCommand(CMD_SOUND, {2}), StageClearCommand(CMDSET_CHARA)})};
  stage.m_pltStage.m_vChara = {cCharaParam(), boss};

  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceChara(stage, kCharaShooter, 18, 6);
  PlaceChara(stage, kCharaShooter, 24, 5);
  PlaceStageChara(stage, 1, 34, 12);
  AddBlocks(stage, kBlockBricks, 12, 16, 10);
  return stage;
}

// A guide that shows effects, pictures and sounds when the stage starts, a swordsman, and a
// chest that summons coins.
cStage Showcase() {
  cStage stage = BaseStage("ショーケース", 30, 20, 1, kBackgrounds[0]);
  cCharaParam guide;
  guide.m_strName = "案内人";
  guide.m_nGraphic = 2;
  guide.m_nAnimeSet = 1;
  guide.m_byGroup = 2;
  cFlowCommand picture = CharaCommand(CMD_PICTURE, {1, 0});
  picture.m_nTime = 20;
  guide.m_vFlow = {TriggerFlow(TRIGGER_STAGE_START,
                               {CharaCommand(CMD_EFFECT, {1, 0, 0, 0, 0, 0, 1, 100, 0, 0}),
                                CharaCommand(CMD_SCR_EFFECT, {1, 0, 0}), CharaCommand(CMD_CHARA_EFFECT, {2, 0, 0}),
                                picture, CharaCommand(CMD_ANIME, {1, 0}), CharaCommand(CMD_SOUND, {1}),
                                CharaCommand(CMD_BACKGROUND, {1, 0}), CharaCommand(CMD_GAME_WAIT, {5}),
                                CharaCommand(CMD_ANIME_SET, {2})})};
  cCharaParam swordsman = pltCommon.m_vChara[kCharaWalker];
  swordsman.m_strName = "剣士";
  cFlowCommand sword = CharaCommand(CMD_SWORD);
  sword.m_pEdShot->m_byMoveType = 1;  // sword type 1
  sword.m_pEdShot->m_nPower = 1;
  swordsman.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, {CharaCommand(CMD_TURN, {1}), sword, WaitCommand(15)})};
  cCharaParam chest;
  chest.m_strName = "宝箱";
  chest.m_nGraphic = 3;
  chest.m_byGroup = 2;
  cFlowCommand summon = CharaCommand(CMD_SUMMON_ITEM);
  summon.m_pEdShot->m_byCount = 3;
  summon.m_pEdShot->m_nSummon = kItemCoin;
  summon.m_pEdShot->m_nRange = 100;
  chest.m_vFlow = {TriggerFlow(TRIGGER_CHARA_HIT, {summon, CharaCommand(CMD_VANISH, {0, 0, 0, 0})})};
  stage.m_pltStage.m_vChara = {cCharaParam(), guide, swordsman, chest};

  AddBlocks(stage, kBlockBricks, 5, 24, 14);
  PlaceChara(stage, kCharaHero, 2, 18);
  for (int i = 1; i <= 3; ++i) PlaceStageChara(stage, i, 6 + 6 * i, 18);
  PlaceItem(stage, kItemGoal, 27, 18);
  return stage;
}

bool WriteFreeStages(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  return WriteStage(context, kFreeStages[0], TimeAttack()) && WriteStage(context, kFreeStages[1], Boss()) &&
         WriteStage(context, kFreeStages[2], Showcase());
}

const bool registered = RegisterSampleStep({41, "free stages", WriteFreeStages});

}  // namespace

}  // namespace sample
