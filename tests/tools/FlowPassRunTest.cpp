// Flow passes end to end: small stages made from a sample stage, with a computer chara beside the
// hero whose flows count their passes in the hero's HP by code, played through varnoke-run. The
// hero's HP in the trace, frame by frame, shows in which pass each command of a flow ran and when
// the flow ended and started again, and which commands of an item the chara gets for the hero ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "TraceFields.h"
#include "project/ProjectStageDataHost.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleCommonPalette.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=ok"};

constexpr std::int32_t kStartHp = 3;  // the sample hero's HP
constexpr int kPlayFrames = 18;       // checked from the first frame of play on
constexpr int kRunFrames = 60;

// "コードの実行" of the chara set, for a time in tenths of a second.
cFlowCommand Code(const char* text, std::int16_t time = 0, std::uint8_t parallel = 0) {
  cFlowCommand command;
  command.m_byCmdSet = CMDSET_CHARA;
  command.m_byType = CMD_CODE;
  command.m_nTime = time;
  command.m_byParallel = parallel;
  command.m_strText = text;
  command.Validate();
  return command;
}

cFlow Flow(int trigger, std::initializer_list<cFlowCommand> commands, int group = 0) {
  cFlow flow;
  flow.m_byTrigger = static_cast<std::uint8_t>(trigger);
  flow.m_byFlagGroup = static_cast<std::uint8_t>(group);
  flow.m_vCommand.assign(commands.begin(), commands.end());
  return flow;
}

const char* const kRaiseMaxHp = "pl.mhp = 1000000";
const char* const kAdd1 = "pl.hp = pl.hp + 1";
const char* const kAdd100 = "pl.hp = pl.hp + 100";

// "フローの操作" on the other flows of the chara, without a report.
cFlowCommand FlowOp(std::int32_t op) {
  cFlowCommand command;
  command.m_byCmdSet = CMDSET_CHARA;
  command.m_byType = CMD_FLOW_OPERATION;
  command.m_vParam = {op, 1, 0, 0, 0};
  command.Validate();
  return command;
}
constexpr std::int32_t kPause = 2;
constexpr std::int32_t kResume = 3;
constexpr std::int32_t kStopForever = 5;

// Raises the hero's maximum before the stage starts, so that the counts are not cut at it.
cFlow RaiseMaxHp() { return Flow(TRIGGER_STAGE_START, {Code(kRaiseMaxHp, 0, 1)}); }

// "ステータスの操作" adding its constant to the HP of target 1 (the hero), and an arrangement that
// raises that constant by the chara's variable 1 before it.
cFlowCommand AddToHeroHp() {
  cFlowCommand command;
  command.m_byCmdSet = CMDSET_CHARA;
  command.m_byType = CMD_STATUS;
  command.Validate();
  command.m_vParam[3] = 1;  // target 1
  command.m_vParam[4] = 1;  // HP
  command.m_vParam[6] = 1;  // add the constant of parameter 8
  return command;
}

cFlowCommand RaiseTheConstant() {
  cFlowCommand command;
  command.m_byCmdSet = CMDSET_CHARA;
  command.m_byType = CMD_ARRANGE;
  command.Validate();
  command.m_vParam = {CMD_STATUS, 1, 1, 2, 1};
  return command;
}

// "アイテムの取得" of item n of the stage's palette.
cFlowCommand GetStageItem(int n) {
  cFlowCommand command;
  command.m_byCmdSet = CMDSET_CHARA;
  command.m_byType = CMD_GET_ITEM;
  command.m_vParam = {1, n};  // 1: the stage's palette
  command.Validate();
  return command;
}

// An item whose commands are the texts given, each a "コードの実行" of the item set; a null text
// stands for "ステージクリア".
cItemParam CodeItem(std::initializer_list<const char*> texts) {
  cItemParam item;
  item.m_nGraphic = 1;
  for (const char* text : texts) {
    cFlowCommand command;
    command.m_byCmdSet = CMDSET_ITEM;
    command.m_byType = static_cast<std::int8_t>(text ? CMD_CODE - 15 : CMD_STAGE_CLEAR - 15);
    if (text) command.m_strText = text;
    command.Validate();
    item.m_vCommand.push_back(command);
  }
  return item;
}

struct PASSCASE {
  const char* pszName;
  int nHitLevel;  // the sub-steps of a frame: a tenth of a second lasts 6 of them each
  // Made when the case runs, once the sample's data is loaded: commands are checked against it.
  std::function<cVector<cFlow>()> fnFlows;
  std::int32_t nSetUpHp;            // the hero's HP before the first frame of play
  std::vector<std::int32_t> vGain;  // HP gained in the frames of play, repeating
  std::function<cVector<cItemParam>()> fnItems = {};  // the stage's item palette, when given
};

std::vector<std::int32_t> Repeat(std::int32_t gain, int times, std::vector<std::int32_t> after = {}) {
  std::vector<std::int32_t> gains(static_cast<std::size_t>(times), gain);
  gains.insert(gains.end(), after.begin(), after.end());
  return gains;
}

// One sub-step a frame unless said: every pass of a trigger-0 flow is a frame, and a flow that
// ends starts again in the next frame (a flow starts at most once a frame).
std::vector<PASSCASE> Cases() {
  return {
      // A parallel command of 12 sub-steps beside a blocking one of 6: both are stepped in every
      // pass, the flow ends with the blocking one in pass 6 and the parallel one is cut off, so
      // it never runs alone.
      {"ParallelCutOff",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1, 2, 1), Code(kAdd100, 1)})};
       },
       kStartHp,
       {101}},
      // Two blocking commands of 6 sub-steps: passes 1-6 run the first, 7-12 the second, and
      // the flow ends in pass 12.
      {"TwoBlocking", 1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1, 1), Code(kAdd100, 1)})};
       },
       kStartHp, Repeat(1, 6, Repeat(100, 6))},
      // A zero-time blocking command runs once in the first pass; the next one starts in the
      // following pass.
      {"ZeroTimeThenBlocking", 1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1), Code(kAdd100, 1)})};
       },
       kStartHp, Repeat(1, 1, Repeat(100, 6))},
      {"TwoZeroTime",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1), Code(kAdd100)})};
       },
       kStartHp,
       {1, 100}},
      // After a parallel command the blocking one starts in the same pass.
      {"ZeroTimeParallelThenBlocking",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1, 0, 1), Code(kAdd100)})};
       },
       kStartHp,
       {101}},
      // Only a parallel byte of exactly 1 runs beside the next commands; 2 blocks in passes.
      {"ParallelByteTwoBlocks", 1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1, 1, 2), Code(kAdd100, 1)})};
       },
       kStartHp, Repeat(1, 6, Repeat(100, 6))},
      // A stage-start flow runs its parallel commands once each at set-up, whatever their time
      // and whether the parallel byte is 1 or 2, skips the blocking one and ends: no pass runs
      // it later.
      {"StageStart",
       1,
       [] {
         return cVector<cFlow>{Flow(TRIGGER_STAGE_START, {Code(kRaiseMaxHp, 0, 1), Code(kAdd1, 5, 1),
                                                          Code("pl.hp = pl.hp + 10", 0, 0), Code(kAdd100, 0, 2)})};
       },
       kStartHp + 101,
       {0}},
      // Two sub-steps a frame, two flows of one flag group, each a zero-time command: the first
      // takes the group in sub-step 1 and ends; the group is free after the chara's step, but the
      // second still cannot start in sub-step 2, and in the next frame the first comes first
      // again.
      // The arrangement runs in one pass and the status operation it changes in the next; the
      // constant stays arranged, so each run of the flow adds one more than the last.
      {"ArrangedEachRun",
       1,
       [] {
         return cVector<cFlow>{Flow(TRIGGER_STAGE_START, {Code(kRaiseMaxHp, 0, 1), Code("my.v1 = 1", 0, 1)}),
                               Flow(TRIGGER_ALWAYS, {RaiseTheConstant(), AddToHeroHp()})};
       },
       kStartHp,
       {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9}},
      {"GroupHeldForTheFrame",
       2,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {Code(kAdd1)}, 1),
                               Flow(TRIGGER_ALWAYS, {Code(kAdd100)}, 1)};
       },
       kStartHp,
       {1}},
      // The first flow pauses the second before its first pass, counts 100 for 6 passes and
      // resumes it in its last pass, in which the second flow takes a pass at once; the next
      // frame the first starts again and pauses it anew.
      {"PausedAndResumed",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {FlowOp(kPause), Code(kAdd100, 1), FlowOp(kResume)}),
                               Flow(TRIGGER_ALWAYS, {Code(kAdd1, 1)})};
       },
       kStartHp,
       {0, 100, 100, 100, 100, 100, 100, 1}},
      // A flow stopped for ever never runs again, though its trigger holds in every frame.
      {"StoppedForEver",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {FlowOp(kStopForever), Code(kAdd100)}),
                               Flow(TRIGGER_ALWAYS, {Code(kAdd1)})};
       },
       kStartHp,
       {0, 100}},
      // The chara gets an item for the hero in every pass: the item's commands run on the hero,
      // with the item's own flow variables (fresh for each item).
      {"GetItem",
       1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {GetStageItem(1)})};
       },
       kStartHp,
       {2},
       [] {
         return cVector<cItemParam>{cItemParam(), CodeItem({"fA = fA + 1", kAdd1, "pl.hp = pl.hp + fA"})};
       }},
      // An item's stage clear ends its list, the command after it never runs, and the clear
      // ends play: no later pass gets the item again.
      {"GetItemClearing", 1,
       [] {
         return cVector<cFlow>{RaiseMaxHp(), Flow(TRIGGER_ALWAYS, {GetStageItem(1)})};
       },
       kStartHp, Repeat(1, 1, Repeat(0, kPlayFrames)),
       [] {
         return cVector<cItemParam>{cItemParam(), CodeItem({kAdd1, nullptr, kAdd100})};
       }},
  };
}

class FlowPassRunTest : public ::testing::TestWithParam<PASSCASE> {
 protected:
  static void SetUpTestSuite() {
    s_pDir = new cTempDir();
    CopySampleProject(Project());
    // Placed charas take their groups from the common palette as the stage is read.
    LoadProjectDataFolder(Project() / "default");
    ASSERT_EQ(pltCommon.LoadFile((Project() / "default" / "CommonPalette.cplt4").string().c_str()), 1);
  }
  static void TearDownTestSuite() {
    delete s_pDir;
    s_pDir = nullptr;
  }
  static fs::path Project() { return s_pDir->Path() / "game"; }
  static fs::path StageDir() { return Project() / "default" / "stg4"; }

  // A sample stage without banners or time limit, with a harmless computer chara two cells
  // beside the hero that has only the given flows; the path to play it by.
  static fs::path WriteStage(const PASSCASE& c) {
    cStage stage;
    EXPECT_EQ(stage.LoadFile((StageDir() / sample::kFreeStages[6]).string().c_str()), 1);
    stage.m_bStageBanner = 0;
    stage.m_bReadyBanner = 0;
    stage.m_bTimeLimit = 0;
    stage.SetHitLevel(c.nHitLevel);
    EXPECT_GE(stage.FindHero(), 0);
    const int hero = std::max(stage.FindHero(), 0);
    cCharaParam counter = pltCommon.m_vChara[sample::kCharaWalker];
    counter.m_byPaletteKind = PALETTE_KIND_NONE;  // keeps the flows given here
    counter.m_nPaletteIndex = 0;
    counter.m_nBodyPower = 0;
    counter.m_nHeldItem = -1;
    counter.m_nX = static_cast<std::int16_t>(stage.m_vChara[static_cast<std::size_t>(hero)].m_nX + 2);
    counter.m_nY = stage.m_vChara[static_cast<std::size_t>(hero)].m_nY;
    counter.m_vFlow = c.fnFlows();
    stage.m_vChara.push_back(counter);
    if (c.fnItems) stage.m_pltStage.m_vItem = c.fnItems();
    const std::string name = std::string("Pass") + c.pszName + ".stg4";
    EXPECT_EQ(stage.SaveFile((StageDir() / (name + "_001")).string().c_str()), 1);
    return StageDir() / name;
  }

  static cTempDir* s_pDir;
};

cTempDir* FlowPassRunTest::s_pDir = nullptr;

std::int32_t HeroHp(const std::map<std::string, std::string>& fields) {
  return std::stoi(TraceFields(fields.at("hero")).at("hp"));
}

// Each case is a test of its own, so that the runs spread over the processors.
TEST_P(FlowPassRunTest, TheHeroCountsThePassesOfItsFlowsFrameByFrame) {
  const PASSCASE& c = GetParam();
  const fs::path stage = WriteStage(c);
  const RUNRESULT run = RunProgram(
      VARNOKE_RUN_TOOL, {Project().string(), stage.string(), "--frames", std::to_string(kRunFrames)}, {}, kHeadless);
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  const std::vector<std::string> trace = TraceLines(run.strStdout);
  ASSERT_EQ(trace.size(), static_cast<std::size_t>(kRunFrames)) << run.strStderr;

  // Before play the hero holds its HP after set-up; the first frame of play has run one
  // frame's sub-steps.
  std::size_t first = 0;
  while (first < trace.size() && TraceFields(trace[first]).at("substeps") == "0") {
    EXPECT_EQ(HeroHp(TraceFields(trace[first])), c.nSetUpHp) << "frame " << first + 1;
    ++first;
  }
  ASSERT_LE(first + kPlayFrames, trace.size());
  EXPECT_EQ(TraceFields(trace[first]).at("substeps"), std::to_string(c.nHitLevel));
  EXPECT_EQ(TraceFields(trace[first]).at("charas"), "1");

  std::int32_t hp = c.nSetUpHp;
  for (int k = 0; k < kPlayFrames; ++k) {
    hp += c.vGain[static_cast<std::size_t>(k) % c.vGain.size()];
    const auto fields = TraceFields(trace[first + static_cast<std::size_t>(k)]);
    EXPECT_EQ(HeroHp(fields), hp) << "frame " << first + k + 1 << " (frame " << k + 1 << " of play)";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FlowPassRunTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PASSCASE>& info) {
                           return std::string(info.param.pszName);
                         });

}  // namespace
