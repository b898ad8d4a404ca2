// Replays whose save snapshot carries a hero into a stage that restores carried status: the
// sample's first replay with its stage set to restore, the project keeping every carry group,
// and the snapshot's carried hero changed in one field. varnoke-run plays each one whose numbers
// handed to the hero play finds in its tables, and refuses each other one as a damaged replay
// before any frame; a snapshot whose lists are shorter than a new game's plays as one with full
// lists. varnoke-data roundtrip gives every one back byte for byte: it reads files, not plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "../stagedata/StageDataFixture.h"
#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace stagedata_test;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kCarriedRunEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=ok"};
constexpr const char* kCarriedSampleReplay = "2026_0101_120000_Free01.rpl4_991";
// Past the READY and GO banners: the carried flows run in play.
constexpr const char* kCarriedRunFrames = "240";

// A flow on every frame whose condition compares a variable of the kind with 0.
cFlow ConditionFlow(int kind, int number) {
  return EveryFrameFlow({ReadCommand(CMD_WAIT)}, {VariableCondition(kind, number)});
}

// "ステータスの操作" on the subject's variable of a scope (0 common, 1 stage) or its own chara
// variable, set from a constant, or set to the value of such a variable (bOperand).
cFlowCommand StatusOperation(bool bOperand, int scope, int number) {
  cFlowCommand command = ReadCommand(CMD_STATUS);
  cVector<std::int32_t>& p = command.m_vParam;
  const bool chara = scope < 0;
  // A side is a status of an object (status 0 of a chara: its variable) or a variable; an
  // operand's kinds from 2 are these.
  const int kind = chara ? 0 : 1;
  const int first = bOperand ? 11 : 1;
  p[bOperand ? 7 : 0] = bOperand ? kind + 2 : kind;
  p[first] = chara ? 0 : scope;
  p[first + 1] = number;
  return command;
}

// "ターゲットの設定" of the nearest chara whose variable of that number is filtered.
cFlowCommand TargetFilter(int number) {
  cFlowCommand command = ReadCommand(CMD_TARGET);
  command.m_vParam[1] = 2;
  command.m_vParam[11] = 1;
  command.m_vParam[12] = number;
  return command;
}

struct CARRIEDCASE {
  const char* pszName;
  bool bPlays;
  std::function<void(cSaveData&)> set;
  int nCommonVariables = kCommonVariables;  // the snapshot's common variables as the file holds them
};

void PrintTo(const CARRIEDCASE& c, std::ostream* out) { *out << c.pszName; }

cCharaParam& Carried(cSaveData& save) { return save.m_vSaveChara[0].m_prmChara; }

std::function<void(cSaveData&)> Flows(std::function<cFlow()> flow) {
  return [flow](cSaveData& save) { Carried(save).m_vFlow = {flow()}; };
}

const CARRIEDCASE kCarriedCases[] = {
    {"the stage's own hero", true, [](cSaveData&) {}},
    {"common variable 1000", true, Flows([] { return ConditionFlow(COND_COMMON_VAR, 1000); })},
    {"common variable 1001", false, Flows([] { return ConditionFlow(COND_COMMON_VAR, 1001); })},
    {"stage variable 999", true, Flows([] { return ConditionFlow(COND_STAGE_VAR, 999); })},
    {"stage variable 1000", false, Flows([] { return ConditionFlow(COND_STAGE_VAR, 1000); })},
    {"chara variable 8", true, Flows([] { return ConditionFlow(COND_CHARA_VAR, 8); })},
    {"chara variable 9", false, Flows([] { return ConditionFlow(COND_CHARA_VAR, 9); })},
    {"chara variable -1", false, Flows([] { return ConditionFlow(COND_CHARA_VAR, -1); })},
    {"status operation on common variable 1000", true,
     Flows([] { return EveryFrameFlow({StatusOperation(false, 0, 1000)}); })},
    {"status operation on common variable 1001", false,
     Flows([] { return EveryFrameFlow({StatusOperation(false, 0, 1001)}); })},
    {"status operation from stage variable 999", true,
     Flows([] { return EveryFrameFlow({StatusOperation(true, 1, 999)}); })},
    {"status operation from stage variable 1000", false,
     Flows([] { return EveryFrameFlow({StatusOperation(true, 1, 1000)}); })},
    {"status operation on chara variable 8", true,
     Flows([] { return EveryFrameFlow({StatusOperation(false, -1, 8)}); })},
    {"status operation on chara variable 9", false,
     Flows([] { return EveryFrameFlow({StatusOperation(false, -1, 9)}); })},
    {"target filter on chara variable 8", true, Flows([] { return EveryFrameFlow({TargetFilter(8)}); })},
    {"target filter on chara variable 9", false, Flows([] { return EveryFrameFlow({TargetFilter(9)}); })},
    {"a status operation of the chara set", true, Flows([] { return EveryFrameFlow({ReadCommand(CMD_STATUS)}); })},
    // Type 7 of the item set is the status operation; the chara table's type 7 moves by a block
    // the command does not have.
    {"a status operation of the item set", false, Flows(ItemStatusOperationFlow)},
    // No carry group copies the carried record's group, input or own conditions: the hero keeps
    // the stage's own, and plays.
    {"group 7", true, [](cSaveData& save) { Carried(save).m_byGroup = 7; }},
    {"group 8", true, [](cSaveData& save) { Carried(save).m_byGroup = 8; }},
    {"group 255", true, [](cSaveData& save) { Carried(save).m_byGroup = 255; }},
    {"player 1", true, [](cSaveData& save) { Carried(save).m_byPlayer = 1; }},
    {"own condition on common variable 1001", true,
     [](cSaveData& save) { Carried(save).m_vCondition = {VariableCondition(COND_COMMON_VAR, 1001)}; }},
    {"own condition on chara variable 9", true,
     [](cSaveData& save) { Carried(save).m_vCondition = {VariableCondition(COND_CHARA_VAR, 9)}; }},
    // Carried music outside the music database (of 5 entries) is none, as a stage's own number.
    {"music 4, the last entry", true, [](cSaveData& save) { save.m_vSaveChara[0].m_nStageBgm = 4; }},
    {"music 5", true, [](cSaveData& save) { save.m_vSaveChara[0].m_nStageBgm = 5; }},
    {"music 32767", true, [](cSaveData& save) { save.m_vSaveChara[0].m_nStageBgm = 32767; }},
    {"music -1", true, [](cSaveData& save) { save.m_vSaveChara[0].m_nStageBgm = -1; }},
    // Common variables fewer than a new game's (a damaged file; the program writes them whole)
    // read as a new game's: a condition on the last one holds.
    {"no common variable", true, Flows([] { return ConditionFlow(COND_COMMON_VAR, 1000); }), 0},
    {"one common variable", true, Flows([] { return ConditionFlow(COND_COMMON_VAR, 1000); }), 1},
    {"1000 common variables", true, Flows([] { return ConditionFlow(COND_COMMON_VAR, 1000); }), 1000},
};

class CarriedReplayTest : public ::testing::TestWithParam<CARRIEDCASE> {
 protected:
  void SetUp() override {
    CopySampleProject(Project());
    fs::copy(Project() / "default", Project() / "data", fs::copy_options::recursive);
    const std::string system = Utf8ToSjis((Project() / "data" / "System.dat").string());
    cSystemData data;
    ASSERT_EQ(data.LoadFile(system.c_str()), 1);
    data.m_vCarry.assign(kCarryGroups, 1);
    ASSERT_EQ(data.SaveFile(system.c_str()), 1);
    LoadProjectDataFolder(Project() / "data");
  }
  fs::path Project() const { return m_dir.Path() / "game"; }

  // The sample replay on its stage set to restore carried status, the snapshot carrying the
  // stage's hero in every group, as edit leaves it, and holding that many common variables.
  fs::path WriteReplay(const std::function<void(cSaveData&)>& edit, int nCommonVariables) {
    cReplay replay;
    cStage stage, header;
    cSaveData save;
    const std::string sample = Utf8ToSjis((Project() / "user_data" / "rpl4" / kCarriedSampleReplay).string());
    EXPECT_EQ(replay.LoadFile(sample.c_str(), stage, header, save), 1);
    stage.m_bRestoreCarried = header.m_bRestoreCarried = 1;
    save.m_bCarried = 1;
    save.m_vCarryStored.assign(kCarryGroups, 1);
    cSaveChara& carried = save.m_vSaveChara[0];
    carried.m_prmChara = stage.m_vChara[stage.FindHero()];
    carried.m_nHp = carried.m_nSp = 5;
    carried.m_nTimeLeft = 100;
    carried.m_nLives = 3;
    save.m_vCommonVarBackup.clear();
    edit(save);
    const fs::path file = m_dir.Path() / "carried.rpl4_991";
    EXPECT_EQ(replay.SaveFile(Utf8ToSjis(file.string()).c_str(), stage, header, save), 1);
    if (nCommonVariables != kCommonVariables) {
      // The file ends with the common variables and the empty backup.
      Bytes bytes = ReadBytes(file);
      bytes.resize(bytes.size() - 4 * (kCommonVariables + 2));
      AppendInt32(bytes, nCommonVariables);
      bytes.insert(bytes.end(), 4 * static_cast<std::size_t>(nCommonVariables), 0);
      AppendInt32(bytes, 0);
      fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
      WriteBytes(file, bytes);
    }
    return file;
  }

  cTempDir m_dir;
};

TEST_P(CarriedReplayTest, PlaysOrIsRefusedAsADamagedReplay) {
  const CARRIEDCASE& c = GetParam();
  const fs::path replay = WriteReplay(c.set, c.nCommonVariables);
  const RUNRESULT run =
      RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "--replay", replay.string(), "--frames", kCarriedRunFrames}, {},
                 kCarriedRunEnv);
  if (c.bPlays) {
    EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
    EXPECT_EQ(std::count(run.strStdout.begin(), run.strStdout.end(), '\n'), 240);
    const fs::path report = Project() / "Report_Game.txt";
    EXPECT_EQ(ReadText(report).find("err V"), std::string::npos) << ReadText(report);
  } else {
    EXPECT_EQ(run.nExitCode, 1);
    EXPECT_NE(run.strStderr.find("the replay " + replay.string() + " cannot be loaded"), std::string::npos)
        << run.strStderr;
    EXPECT_TRUE(run.strStdout.empty());
  }
  const fs::path out = m_dir.Path() / "out.rpl4_991";
  const RUNRESULT trip = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", replay.string(), out.string()});
  ASSERT_EQ(trip.nExitCode, 0) << trip.strStderr;
  EXPECT_EQ(ReadBytes(out), ReadBytes(replay));
}

std::string CarriedCaseName(const ::testing::TestParamInfo<CARRIEDCASE>& info) {
  std::string name = info.param.pszName;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(CarriedFields, CarriedReplayTest, ::testing::ValuesIn(kCarriedCases), CarriedCaseName);

}  // namespace
