// Replays reproduce their plays: every stage of the sample project is played with scripted keys
// and its replay saved, then the replay is played back; both runs give the same trace, line for
// line, up to a message that holds the game. The sample's own replays play back as their input
// played live does. Each of these replay files is read and written again by varnoke-data byte for
// byte, also where it lies outside a project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"
#include "TraceFields.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=ok"};
constexpr const char* kFrames = "420";
// Walking both ways with every button: a run that moves, jumps and shoots where the stage lets it.
constexpr const char* kKeys =
    "# play starts after the READY and GO banners\n"
    "175 right\n200 right b1\n215 right\n240 right b2\n250 right\n"
    "280 left b3\n300 left\n320 b1\n330 down b4\n345 up b5\n360 right b1\n380\n";

class ReplayTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const RUNRESULT written = RunProgram(VARNOKE_SAMPLE_TOOL, {Project().string()});
    ASSERT_EQ(written.nExitCode, 0) << written.strStderr;
    fs::copy(Project() / "default", Project() / "data", fs::copy_options::recursive);
    WriteBytes(m_dir.Path() / "keys", Bytes(kKeys, kKeys + std::char_traits<char>::length(kKeys)));
  }
  fs::path Project() const { return m_dir.Path() / "game"; }

  // Every sample stage whose name lies in [from, to): the recorded run and the replay's run give
  // the same lines.
  void CheckStages(const std::string& from, const std::string& to) {
    int stages = 0;
    for (const auto& entry : fs::directory_iterator(Project() / "data" / "stg4")) {
      const std::string name = entry.path().filename().string();
      if (name < from || name >= to) continue;
      SCOPED_TRACE(name);
      ++stages;
      // The runner takes the stage by its name without the number.
      const fs::path stage = entry.path().parent_path() / name.substr(0, name.rfind('_'));
      const fs::path replay = m_dir.Path() / (name + ".rpl4_991");
      const RUNRESULT recorded =
          RunProgram(VARNOKE_RUN_TOOL,
                     {Project().string(), stage.string(), "--frames", kFrames, "--keys", (m_dir.Path() / "keys").string(),
                      "--seed", "7", "--save-replay", replay.string()},
                     {}, kHeadless);
      ASSERT_EQ(recorded.nExitCode, 0) << recorded.strStderr;
      ExpectRoundTrip(replay);
      const RUNRESULT played = RunProgram(
          VARNOKE_RUN_TOOL, {Project().string(), "--replay", replay.string(), "--frames", kFrames}, {}, kHeadless);
      ASSERT_EQ(played.nExitCode, 0) << played.strStderr;
      const std::vector<std::string> a = TraceLines(recorded.strStdout);
      const std::vector<std::string> b = TraceLines(played.strStdout);
      ASSERT_EQ(a.size(), b.size());
      ASSERT_FALSE(a.empty());
      // A replay holds the rows chosen in message menus but not when a message was closed: the
      // lines agree up to the first frame that a message holds the game in.
      for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
        if (a[i].find("\"loop\":") != std::string::npos) break;
      }
    }
    EXPECT_GT(stages, 0);
  }

  // The replay file read and written again by varnoke-data: the same bytes.
  void ExpectRoundTrip(const fs::path& replay) {
    const fs::path out = m_dir.Path() / ("again-" + replay.filename().string());
    const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", replay.string(), out.string()});
    ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(replay)) << replay;
  }

  // The two runs of a replay file: played back, and its words held as keys from the first
  // frame of play on with its seed, each for as many frames as the replay lasts.
  void CheckSampleReplay(const fs::path& file) {
    cReplay replay;
    cStage stage, header;
    cSaveData snapshot;
    ASSERT_EQ(replay.LoadFile(Utf8ToSjis(file.string()).c_str(), stage, header, snapshot), 1);
    const RUNRESULT first =
        RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "--replay", file.string(), "--frames", "400"}, {}, kHeadless);
    ASSERT_EQ(first.nExitCode, 0) << first.strStderr;
    const std::vector<std::string> firstLines = TraceLines(first.strStdout);
    const auto play = std::find_if(firstLines.begin(), firstLines.end(),
                                   [](const std::string& line) { return line.find("\"ran\":2") != std::string::npos; });
    ASSERT_NE(play, firstLines.end());
    const int offset = static_cast<int>(play - firstLines.begin());
    std::string keys;
    int frame = 0;
    for (std::int16_t words[2]; !replay.PlayFrame(words);) {
      keys += std::to_string(offset + ++frame);
      const char* const names[] = {" left", " right", " up", " down", " b1", " b2", " b3", " b4", " b5"};
      for (int bit = 0; bit < 4; ++bit)
        if (words[0] & (1 << bit)) keys += names[bit];
      for (int bit = 0; bit < 5; ++bit)
        if (words[1] & (1 << bit)) keys += names[4 + bit];
      keys += "\n";
    }
    ASSERT_GT(frame, 0);
    WriteBytes(m_dir.Path() / "replay-keys", Bytes(keys.begin(), keys.end()));
    const std::string frames = std::to_string(offset + frame);
    std::string stagePath = SjisToUtf8(snapshot.m_strStage.c_str());
    std::replace(stagePath.begin(), stagePath.end(), '\\', '/');
    const RUNRESULT live = RunProgram(
        VARNOKE_RUN_TOOL,
        {Project().string(), (Project() / stagePath.substr(0, stagePath.rfind('_'))).string(), "--frames", frames,
         "--keys", (m_dir.Path() / "replay-keys").string(), "--seed", std::to_string(replay.m_nSeed)},
        {}, kHeadless);
    ASSERT_EQ(live.nExitCode, 0) << live.strStderr;
    const RUNRESULT played =
        RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "--replay", file.string(), "--frames", frames}, {}, kHeadless);
    ASSERT_EQ(played.nExitCode, 0) << played.strStderr;
    EXPECT_EQ(TraceLines(live.strStdout), TraceLines(played.strStdout));
  }

  cTempDir m_dir;
};

TEST_F(ReplayTraceTest, SampleReplays) {
  LoadProjectDataFolder(Project() / "data");
  int replays = 0;
  for (const auto& entry : fs::directory_iterator(Project() / "user_data" / "rpl4")) {
    SCOPED_TRACE(entry.path().filename().string());
    ++replays;
    ExpectRoundTrip(entry.path());
    CheckSampleReplay(entry.path());
  }
  EXPECT_GE(replays, 2);
}

// The free stages in parts, each well within a test's time.
TEST_F(ReplayTraceTest, FreeStagesOneToFour) { CheckStages("Free01", "Free05"); }
TEST_F(ReplayTraceTest, FreeStagesFiveToNine) { CheckStages("Free05", "Free10"); }
TEST_F(ReplayTraceTest, FreeStagesTenAndEleven) { CheckStages("Free10", "Free12"); }
TEST_F(ReplayTraceTest, FreeStagesFromTwelve) { CheckStages("Free12", "Free2"); }
TEST_F(ReplayTraceTest, StoryStages) { CheckStages("Story", "Storz"); }
TEST_F(ReplayTraceTest, ChallengeStages) { CheckStages("c", "d"); }

// A replay that cannot be read ends the run with 1 before any frame.
TEST_F(ReplayTraceTest, UnreadableReplayEndsTheRun) {
  WriteBytes(m_dir.Path() / "bad.rpl4_991", Bytes{1, 2, 3});
  for (const fs::path& replay : {m_dir.Path() / "bad.rpl4_991", m_dir.Path() / "none.rpl4_991"}) {
    const RUNRESULT run = RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "--replay", replay.string()}, {}, kHeadless);
    EXPECT_EQ(run.nExitCode, 1) << replay;
    EXPECT_TRUE(run.strStdout.empty());
  }
}

}  // namespace
