/*
 * Runs the data tool's info and roundtrip commands on saves, rankings and replays that the
 * program's own record classes wrote. SetUp first writes System.dat and WorldMap.dat into data/,
 * because the tool reads each user file against those databases. Info and RoundTrip run the tool
 * as a child process on a path under the temp folder, and RoundTrip writes its output into out/
 * under the same file name. The globals sysProject and wmProject are set in SetUp and reset in
 * TearDown, so no test carries them into the next.
 */
#include <gtest/gtest.h>

#include "foundation/Record.h"
#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A project whose data folder has a 10 x 8 world map and two challenge stages, and its user
// folders; the program's own records are set up the same way to write the user files.
class UserFileToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    for (const char* folder : {"data", "user_data", "user_data/story", "user_data/challenge", "user_data/free",
                               "user_data/rpl4", "out"})
      fs::create_directories(m_dir / folder);
    // The user files are written against the project's databases, as the tool reads them.
    InstallProjectStageDataHost();
    sysProject = cSystemData();
    // Two challenge stages: a story save's challenge list grows to this count when saved, and info
    // reports it as "challenge stages: 2".
    sysProject.m_nChallengeStages = 2;
    wmProject = cWorldMap();
    wmProject.SetSize(10, 8);
    ASSERT_EQ(sysProject.SaveFile(m_dir.Game("data/System.dat").c_str()), 1);
    ASSERT_EQ(wmProject.SaveFile(m_dir.Game("data/WorldMap.dat").c_str()), 1);
  }
  void TearDown() override {
    sysProject = cSystemData();
    wmProject = cWorldMap();
  }

  RUNRESULT Info(const std::string& name) const { return RunProgram(VARNOKE_DATA_TOOL, {"info", (m_dir / name).string()}); }
  // Reads the file and writes it back to out/; the output's bytes.
  Bytes RoundTrip(const std::string& name) const {
    const fs::path out = m_dir / "out" / fs::path(name).filename();
    const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (m_dir / name).string(), out.string()});
    EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
    // A run that wrote nothing gives empty bytes, so the caller's equality check fails and shows
    // the tool's stderr.
    return fs::exists(out) ? ReadBytes(out) : Bytes{};
  }
  static void ExpectLines(const RUNRESULT& run, std::initializer_list<const char*> lines) {
    ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
    // Each line is searched for anywhere in stdout, so order is not checked. The trailing newline
    // pins where each value ends, so "lives: 4" cannot match "lives: 40".
    for (const char* line : lines) EXPECT_NE(run.strStdout.find(line), std::string::npos) << line << run.strStdout;
  }

  cTempDir m_dir;
};

TEST_F(UserFileToolTest, SavesInfoAndRoundTrip) {
  cSaveData save;
  save.m_nMapX = 9;
  save.m_nMapY = 7;
  save.m_nLives = 4;
  save.m_strStage = "data\\stg4\\a.stg4_991";
  // One best score of 300 shows as "best scores: 1" and "best total: 300".
  save.RecordBestScore("data\\stg4\\a.", "data\\stg4\\a.", 0, 0, 0, 300);
  // One stored carry group out of the list gives "carry groups stored: 1".
  save.m_vCarryStored[2] = 1;
  // The challenge list stays empty until the first SaveFile, and that save fills it to the
  // project's two stages.
  ASSERT_EQ(save.m_vChallenge.size(), 0u);
  ASSERT_EQ(save.SaveFile(m_dir.Game("user_data/story/Story07.dat").c_str()), 1);
  ASSERT_EQ(save.m_vChallenge.size(), 2u);
  ASSERT_EQ(save.SaveFile(m_dir.Game("user_data/challenge/Challenge.dat").c_str()), 1);

  ExpectLines(Info("user_data/story/Story07.dat"),
              {"kind: save\n", "version: 991\n", "lives: 4\n", "map: 9, 7\n", "best total: 300\n", "best scores: 1\n",
               "carry groups stored: 1\n", "challenge stages: 2\n", "cleared: 1 of 1000\n", "common variables: 1001\n",
               "stage: data\\stg4\\a.stg4_991\n", "ranking name: aaa\n"});
  EXPECT_EQ(RoundTrip("user_data/story/Story07.dat"), ReadBytes(m_dir / "user_data/story/Story07.dat"));
  EXPECT_EQ(RoundTrip("user_data/challenge/Challenge.dat"), ReadBytes(m_dir / "user_data/challenge/Challenge.dat"));

  // A damaged save is refused with the program's message.
  const Bytes whole = ReadBytes(m_dir / "user_data/story/Story07.dat");
  // The same save without its last byte must make info exit with 1.
  WriteBytes(m_dir / "user_data/story/Story08.dat", Bytes(whole.begin(), whole.end() - 1));
  const RUNRESULT broken = Info("user_data/story/Story08.dat");
  EXPECT_EQ(broken.nExitCode, 1);
  EXPECT_NE(broken.strStderr.find(Utf8(u8"Story08.dat の読み込みに失敗しました！")), std::string::npos) << broken.strStderr;
}

TEST_F(UserFileToolTest, RankingsInfoAndRoundTrip) {
  cRankingFile rankings;
  // Only list 2 gets an entry, so list 0 stays at 0 of 20 places, and list 2 orders its scores
  // smaller first.
  rankings.m_vList[2].Insert("ab", 5000);
  ASSERT_EQ(rankings.SaveFile(m_dir.Game("user_data/free/a.stg4_991rkg").c_str()), 1);
  ExpectLines(Info("user_data/free/a.stg4_991rkg"),
              {"kind: rankings\n", "version: 991\n", "lists: 5\n", "list 0: larger first, 0 of 20 places used\n",
               "list 2: smaller first, 1 of 20 places used\n"});
  EXPECT_EQ(RoundTrip("user_data/free/a.stg4_991rkg"), ReadBytes(m_dir / "user_data/free/a.stg4_991rkg"));

  // A file of version 180 with three lists comes back with five.
  Bytes old = {0xB4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
  // The three old lists are identical. Info reports five lists: the old ones keep what the file
  // gives (list 2 shows 0 of 0 places), and the added ones get 20 places.
  for (int i = 0; i < 3; ++i) old.insert(old.end(), {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  WriteBytes(m_dir / "user_data/free/old.stg4_001rkg", old);
  ExpectLines(Info("user_data/free/old.stg4_001rkg"),
              {"version: 180\n", "lists: 5\n", "list 2: larger first, 0 of 0 places used\n",
               "list 3: larger first, 0 of 20 places used\n"});
}

TEST_F(UserFileToolTest, ReplaysInfoAndRoundTrip) {
  cStage stage;
  stage.m_strName = "sample";
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  stage.m_vChara = {hero};
  stage.Normalize();
  cStage header;
  header.CopyHeader(stage);
  cReplay replay;
  const std::int16_t frames[][2] = {{0, 0}, {1, 0}, {1, 2}};
  // In these frames each of the two columns changes value once, so each kind gives two runs, as
  // the expected "direction runs: 2" and "button runs: 2" say.
  for (const auto& frame : frames) replay.RecordFrame(frame);
  replay.m_nSeed = 77;
  replay.m_bCleared = 1;
  cSaveData snapshot;
  snapshot.m_strStage = "data\\stg4\\sample.stg4_991";
  const std::string name = "user_data/rpl4/2024_0305_060708_sample_CLEAR_.rpl4_991";
  ASSERT_EQ(replay.SaveFile(m_dir.Game(name).c_str(), stage, header, snapshot), 1);

  ExpectLines(Info(name), {"kind: replay\n", "version: 991\n", "seed: 77\n", "cleared: 1\n", "frames: 3\n",
                           "direction runs: 2\n", "button runs: 2\n", "stage: sample\n", "placed charas: 1\n",
                           "snapshot stage: data\\stg4\\sample.stg4_991\n"});
  EXPECT_EQ(RoundTrip(name), ReadBytes(m_dir / name));
  const fs::path out = m_dir / "out" / fs::path(name).filename();
  // The written replay must be read-only for owner, group and others, with no write or execute
  // bit.
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
