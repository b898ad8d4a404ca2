// Free stages whose flows stop the game: a guide asks a question with three answers, waits a
// second and gives a thousand points before it clears the stage; and a free series of two parts
// whose last part ends in the ranking display.
#include "SampleCommonPalette.h"
#include "SampleManifest.h"
#include "SampleStageKit.h"
#include "stagedata/CmdTable.h"

namespace sample {

namespace {

// "メッセージ" above the chara, stopping the game until button 1; with answers, the chosen
// answer's value goes into flow variable 1.
cFlowCommand MessageCommand(const char* text, bool bAnswers) {
  const int answers = bAnswers ? 1 : 0;
  cFlowCommand cmd = CharaCommand(CMD_MESSAGE, {1, 0, 0, 0, -8, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                                                answers, answers});
  cmd.m_strText = text;
  return cmd;
}

cFlowCommand CodeCommand(const char* code) {
  cFlowCommand cmd = CharaCommand(CMD_CODE);
  cmd.m_strText = code;
  return cmd;
}

// A chara that stands still and runs the commands once the stage has begun.
cCharaParam Host(std::initializer_list<cFlowCommand> commands) {
  cCharaParam host = pltCommon.m_vChara[kCharaWalker];
  Cast(host, CAST_GUIDE);
  host.m_nBodyPower = 0;
  host.m_nHeldItem = -1;
  host.m_vFlow = {TriggerFlow(TRIGGER_ALWAYS, commands)};
  return host;
}

cStage Messages() {
  cStage stage = BaseStage("メッセージ", 30, 15, 1, kBackgrounds[0]);
  // Nothing follows; the play's replay is marked cleared.
  const cFlowCommand nothingFollows = CharaCommand(CMD_STAGE_CLEAR, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  // A free stage is played where lives do not count: the guide's words name the points alone.
  stage.m_pltStage.m_vChara = {
      cCharaParam(),
      Host({WaitCommand(10), MessageCommand("どれにしますか？\n#R1.ひだり\n#R2.まんなか\n#R3.みぎ", true),
            CharaCommand(CMD_GAME_WAIT, {10}), CodeCommand("score = score + 1000"),
            MessageCommand("1000 点ゲット！", false), nothingFollows})};
  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceStageChara(stage, 1, 8, 13);
  return stage;
}

// Part n of the series: its host gives n hundred points and clears the stage to the next part.
cStage SeriesPart(int n) {
  cStage stage = BaseStage(n == 1 ? "連続ステージ その1" : "連続ステージ その2", 30, 15, 1, kBackgrounds[n - 1]);
  stage.m_vRankingKind.assign(stage.m_vRankingKind.size(), 0);
  stage.m_vRankingKind[0] = 1;  // the total score
  stage.m_pltStage.m_vChara = {
      cCharaParam(), Host({WaitCommand(10), CodeCommand(n == 1 ? "score = score + 100" : "score = score + 200"),
                           MessageCommand(n == 1 ? "つぎのステージへ" : "これでおしまい", false),
                           StageClearCommand(CMDSET_CHARA)})};
  PlaceChara(stage, kCharaHero, 3, 13);
  PlaceStageChara(stage, 1, 8, 13);
  return stage;
}

bool WriteStoppingStages(const SAMPLECONTEXT& context) {
  pltCommon = MakeSampleCommonPalette();
  return WriteStage(context, kStoppingStages[0], Messages()) && WriteStage(context, kStoppingStages[1], SeriesPart(1)) &&
         WriteStage(context, kStoppingStages[2], SeriesPart(2));
}

const bool stoppingStagesRegistered = RegisterSampleStep({41, "free stages that stop the game", WriteStoppingStages});

}  // namespace

}  // namespace sample
