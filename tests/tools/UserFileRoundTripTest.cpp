// varnoke-data roundtrip on user files written here byte by byte from their layouts, not with the
// program's records (UserFileLayouts.h): default files and random ones of fixed seeds, of every
// kind of user file, come back byte for byte at the current version. A save or a replay's snapshot
// keeps its lists as the file holds them, also where they are shorter than a new game's or empty,
// and one of before 754 is read with exactly the 1000 common variables of its format. A replay is read as
// a file: what play would refuse of its stage or its carried hero is no ground to refuse it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "UserFileLayouts.h"
#include "project/ProjectStageDataHost.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace user_file_layouts;
namespace fs = std::filesystem;

namespace {

// The project the files are read against: a world map of 12 x 9 cells, three challenge stages.
constexpr PROJECTSHAPE kProject = {12, 9, 3};
constexpr std::int32_t kOldVersion = 700;
// Condition kinds and the field of their variable number.
constexpr int kCommonVariableKind = 1;
constexpr int kCharaVariableKind = 3;
constexpr int kConditionNumber = 8;

struct ROUNDTRIPCASE {
  const char* pszName;
  const char* pszFile;  // in the project's folder
  std::function<Bytes()> make;
  // For a file of an older version, the end of what the round trip writes at the current one
  // (the save, or the replay's snapshot, as read); empty: the file itself comes back.
  std::function<Bytes()> tail = nullptr;
};

void PrintTo(const ROUNDTRIPCASE& c, std::ostream* out) { *out << c.pszName; }

CONDITION VariableCondition(int kind, int number) {
  CONDITION condition{FIELDS(23, 0)};
  condition.vField[0] = kind;
  condition.vField[kConditionNumber] = number;
  return condition;
}

// A flow on every frame whose condition reads the variable.
FLOW ConditionFlow(int kind, int number) {
  FLOW flow{FIELDS{0, 0, 0, 0, 0, 0, 0, 0, 3, 0}, {VariableCondition(kind, number)}, {}};
  return flow;
}

// A new game that has carried its hero, as edit leaves the carried record, every group stored.
SAVE Carrying(const std::function<void(CHARA&)>& edit) {
  SAVE save = NewGameSave(kProject);
  save.vField[0] = 1;
  save.vCarryStored.assign(25, 1);
  CHARA& carried = save.vChara[0].chara;
  carried.vField[CHARA_CONTROL] = 0;
  carried.vField[CHARA_GRAPHIC] = 1;
  edit(carried);
  return save;
}

REPLAY FewFrames() {
  REPLAY replay;
  replay.nSeed = 123456;
  replay.vDir = {0, 1};
  replay.vDirRun = {30, 12};
  replay.vButton = {0, 16, 0};
  replay.vButtonRun = {10, 2, 30};
  replay.vChoice = {1};
  return replay;
}

Bytes NewReplayWith(const SAVE& snapshot) { return ReplayFile(NewStage(), FewFrames(), snapshot, kLayoutVersion); }

// A save of an older version: random, its charas without conditions and flows.
SAVE OldSave(std::uint32_t seed) {
  cRandom random(seed);
  SAVE save = RandomSave(random, kProject);
  for (SAVECHARA& chara : save.vChara) {
    chara.chara.vCondition.clear();
    chara.chara.vFlow.clear();
  }
  return save;
}

// A new game's story slot whose list holds no entries.
std::function<Bytes()> SaveWithEmpty(std::vector<std::int32_t> SAVE::*list) {
  return [list] {
    SAVE save = NewGameSave(kProject);
    (save.*list).clear();
    return SaveFile(save, kLayoutVersion);
  };
}

// An older save with its cleared flags, common variables and stored flags empty.
SAVE OldSaveWithEmptyLists(std::uint32_t seed) {
  SAVE save = OldSave(seed);
  save.vCleared.clear();
  save.vCommonVar.clear();
  save.vCarryStored.clear();
  return save;
}

std::function<Bytes()> RandomSaveFile(std::uint32_t seed) {
  return [seed] {
    cRandom random(seed);
    return SaveFile(RandomSave(random, kProject), kLayoutVersion);
  };
}

std::function<Bytes()> RandomReplayFile(std::uint32_t seed) {
  return [seed] {
    cRandom random(seed);
    const STAGE stage = RandomStage(random);
    const REPLAY replay = RandomReplay(random);
    return ReplayFile(stage, replay, RandomSave(random, kProject), kLayoutVersion);
  };
}

std::function<Bytes()> RandomRankingsFile(std::uint32_t seed) {
  return [seed] {
    cRandom random(seed);
    return RankingsFile(RandomRankings(random));
  };
}

// A record file of that many random int32 fields and strings.
std::function<Bytes()> RandomPlainFile(std::uint32_t seed, int nFields, int nStrings) {
  return [=] {
    cRandom random(seed);
    std::vector<std::int32_t> fields;
    for (int i = 0; i < nFields; ++i) fields.push_back(random.Any32());
    std::vector<std::string> strings;
    for (int i = 0; i < nStrings; ++i) strings.push_back(random.Text(40));
    return PlainRecordFile(fields, strings);
  };
}

const ROUNDTRIPCASE kCases[] = {
    {"a new game's story slot of 1001 common variables", "user_data/story/Story01.dat",
     [] { return SaveFile(NewGameSave(kProject), kLayoutVersion); }},
    {"a new game's challenge save", "user_data/challenge/Challenge.dat",
     [] { return SaveFile(NewGameSave(kProject), kLayoutVersion); }},
    {"a story slot of 1000 common variables", "user_data/story/Story02.dat",
     [] {
       SAVE save = NewGameSave(kProject);
       save.vCommonVar.assign(1000, 7);
       return SaveFile(save, kLayoutVersion);
     }},
    {"a story slot with lists shorter than a new game's", "user_data/story/Story03.dat",
     [] {
       SAVE save = NewGameSave(kProject);
       save.vCleared = {1, 0, 0, 1, 1};
       save.vCommonVar = {5, 6, 7};
       save.vCarryStored = {1, 0};
       save.vChara.clear();
       save.vCommonVarBackup = {1, 2, 3, 4};
       return SaveFile(save, kLayoutVersion);
     }},
    {"a story slot of 0 cleared flags", "user_data/story/Story07.dat", SaveWithEmpty(&SAVE::vCleared)},
    {"a story slot of 0 common variables", "user_data/story/Story08.dat", SaveWithEmpty(&SAVE::vCommonVar)},
    {"a story slot of 0 stored carry flags", "user_data/story/Story09.dat", SaveWithEmpty(&SAVE::vCarryStored)},
    {"a story slot of 0 common-variable backups", "user_data/story/Story10.dat",
     SaveWithEmpty(&SAVE::vCommonVarBackup)},
    {"a challenge save of 0 cleared flags, common variables and stored carry flags",
     "user_data/challenge/Challenge.dat",
     [] {
       SAVE save = NewGameSave(kProject);
       save.vCleared.clear();
       save.vCommonVar.clear();
       save.vCarryStored.clear();
       return SaveFile(save, kLayoutVersion);
     }},
    {"a random story slot, seed 1", "user_data/story/Story04.dat", RandomSaveFile(1)},
    {"a random story slot, seed 2", "user_data/story/Story05.dat", RandomSaveFile(2)},
    {"a random story slot, seed 3", "user_data/story/Story99.dat", RandomSaveFile(3)},
    {"a random challenge save, seed 4", "user_data/challenge/Challenge.dat", RandomSaveFile(4)},
    {"a random challenge save, seed 5", "user_data/challenge/Challenge.dat", RandomSaveFile(5)},
    {"a story slot of version 700", "user_data/story/Story06.dat",
     [] { return SaveFile(OldSave(6), kOldVersion); },
     [] { return SaveFile(UpgradedSave(OldSave(6), kOldVersion), kLayoutVersion); }},
    {"a story slot of version 700 with empty lists", "user_data/story/Story11.dat",
     [] { return SaveFile(OldSaveWithEmptyLists(8), kOldVersion); },
     [] { return SaveFile(UpgradedSave(OldSaveWithEmptyLists(8), kOldVersion), kLayoutVersion); }},
    {"a story slot of version 500 with empty lists", "user_data/story/Story12.dat",
     [] { return SaveFile(OldSaveWithEmptyLists(9), 500); },
     [] { return SaveFile(UpgradedSave(OldSaveWithEmptyLists(9), 500), kLayoutVersion); }},
    {"a new stage's replay with a new game's snapshot", "user_data/rpl4/2024_0101_000000_new.rpl4_991",
     [] { return NewReplayWith(NewGameSave(kProject)); }},
    {"a random replay, seed 11", "user_data/rpl4/2024_0101_000011_a.rpl4_991", RandomReplayFile(11)},
    {"a random replay, seed 12", "user_data/rpl4/2024_0101_000012_b_CLEAR_.rpl4_991", RandomReplayFile(12)},
    {"a random replay, seed 13", "user_data/rpl4/2024_0101_000013_c.rpl4_991", RandomReplayFile(13)},
    {"a replay whose snapshot holds 1000 common variables", "user_data/rpl4/vars.rpl4_991",
     [] {
       SAVE save = NewGameSave(kProject);
       save.vCommonVar.assign(1000, -3);
       return NewReplayWith(save);
     }},
    {"a replay carrying a flow that reads chara variable 9", "user_data/rpl4/flow.rpl4_991",
     [] { return NewReplayWith(Carrying([](CHARA& c) { c.vFlow = {ConditionFlow(kCharaVariableKind, 9)}; })); }},
    {"a replay carrying a record of group 8, player 1, reading common variable 1001", "user_data/rpl4/group.rpl4_991",
     [] {
       return NewReplayWith(Carrying([](CHARA& c) {
         c.vField[CHARA_GROUP] = 8;
         c.vField[CHARA_PLAYER] = 1;
         c.vCondition = {VariableCondition(kCommonVariableKind, 1001)};
       }));
     }},
    {"a replay whose stage's hero is in group 8", "user_data/rpl4/hero.rpl4_991",
     [] {
       STAGE stage = NewStage();
       stage.vChara[0].vField[CHARA_GROUP] = 8;
       return ReplayFile(stage, FewFrames(), NewGameSave(kProject), kLayoutVersion);
     }},
    {"a replay of version 700", "user_data/rpl4/old.rpl4_700",
     [] {
       REPLAY replay = FewFrames();
       replay.vChoice.clear();
       return ReplayFile(NewStage(), replay, OldSave(7), kOldVersion);
     },
     [] { return SaveBody(UpgradedSave(OldSave(7), kOldVersion), kLayoutVersion); }},
    {"new rankings", "user_data/free/a.stg4_001rkg", [] { return RankingsFile(NewRankings()); }},
    {"random rankings, seed 21", "user_data/story/b.stg4_002rkg", RandomRankingsFile(21)},
    {"random rankings, seed 22", "user_data/challenge/c.stg4_003rkg", RandomRankingsFile(22)},
    {"Boot.dat of Direct3D", "user_data/Boot.dat", [] { return PlainRecordFile({1, 0}, {}); }},
    {"a random Boot.dat", "user_data/Boot.dat", RandomPlainFile(31, 2, 0)},
    {"Window.dat of a 640 x 480 window", "user_data/Window.dat", [] { return PlainRecordFile({100, 80, 640, 480, 0}, {}); }},
    {"a random Window.dat", "user_data/Window.dat", RandomPlainFile(32, 5, 0)},
    {"Free.dat of the first row", "user_data/Free.dat", [] { return PlainRecordFile({0, 0}, {""}); }},
    {"a random Free.dat", "user_data/Free.dat", RandomPlainFile(33, 2, 1)},
    {"Replay.dat of the first row", "user_data/Replay.dat", [] { return PlainRecordFile({0, 0}, {""}); }},
    {"a random Replay.dat", "user_data/Replay.dat", RandomPlainFile(34, 2, 1)},
    {"new options", "user_data/Option.dat", [] { return OptionFile({1, 0, 7, 7, 0, 0, 0, 21}, "aaa"); }},
    {"random options", "user_data/Option.dat",
     [] {
       cRandom random(35);
       std::array<std::int32_t, 8> fields{};
       for (std::int32_t& field : fields) field = random.Any32();
       return OptionFile(fields, random.Text(3));
     }},
    {"the default key configuration", "user_data/KeyConfig.dat", [] { return KeyConfigFile(NewKeyConfig()); }},
    {"a random key configuration", "user_data/KeyConfig.dat",
     [] {
       cRandom random(36);
       return KeyConfigFile(RandomKeyConfig(random));
     }},
};

// Where two byte strings first differ, for a message that a whole file's hex would drown.
std::string FirstDifference(const Bytes& written, const Bytes& expected) {
  const auto [at, _] = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
  const std::size_t offset = static_cast<std::size_t>(at - written.begin());
  return "sizes " + std::to_string(written.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(offset);
}

class UserFileRoundTripTest : public ::testing::TestWithParam<ROUNDTRIPCASE> {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    for (const char* folder : {"game/data", "game/user_data/story", "game/user_data/challenge",
                               "game/user_data/free", "game/user_data/rpl4", "out"})
      fs::create_directories(m_dir / folder);
    InstallProjectStageDataHost();
    sysProject = cSystemData();
    sysProject.m_nChallengeStages = kProject.nChallenges;
    wmProject = cWorldMap();
    wmProject.SetSize(kProject.nMapWidth, kProject.nMapHeight);
    ASSERT_EQ(sysProject.SaveFile(m_dir.Game("game/data/System.dat").c_str()), 1);
    ASSERT_EQ(wmProject.SaveFile(m_dir.Game("game/data/WorldMap.dat").c_str()), 1);
  }
  void TearDown() override {
    sysProject = cSystemData();
    wmProject = cWorldMap();
  }

  cTempDir m_dir;
};

TEST_P(UserFileRoundTripTest, ComesBackAsItsFormatSays) {
  const ROUNDTRIPCASE& c = GetParam();
  const fs::path file = m_dir / "game" / c.pszFile;
  const Bytes bytes = c.make();
  WriteBytes(file, bytes);
  const fs::path out = m_dir / "out" / file.filename();
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", file.string(), out.string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  const Bytes written = ReadBytes(out);
  if (!c.tail) {
    EXPECT_TRUE(written == bytes) << FirstDifference(written, bytes);
    return;
  }
  const Bytes tail = c.tail();
  ASSERT_GE(written.size(), tail.size());
  const Bytes end(written.end() - static_cast<std::ptrdiff_t>(tail.size()), written.end());
  EXPECT_TRUE(end == tail) << FirstDifference(end, tail);
}

std::string RoundTripCaseName(const ::testing::TestParamInfo<ROUNDTRIPCASE>& info) {
  std::string name = info.param.pszName;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(UserFiles, UserFileRoundTripTest, ::testing::ValuesIn(kCases), RoundTripCaseName);

}  // namespace
