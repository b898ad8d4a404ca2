// Replays reproduce their plays: every stage of the sample project is played with scripted keys
// and its replay saved, then the replay is played back; both runs give the same trace, line for
// line, up to a message that holds the game. The sample's own replays play back as their input
// played live does. Each of these replay files is read and written again by varnoke-data byte for
// byte, also where it lies outside a project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

const std::vector<std::string> kTraceHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=ok"};
constexpr const char* kFrames = "420";
// Walking both ways with every button: a run that moves, jumps and shoots where the stage lets it.
constexpr const char* kKeys =
    "# play starts after the READY and GO banners\n"
    "175 right\n200 right b1\n215 right\n240 right b2\n250 right\n"
    "280 left b3\n300 left\n320 b1\n330 down b4\n345 up b5\n360 right b1\n380\n";

class ReplayTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleProject(Project());
    fs::copy(Project() / "default", Project() / "data", fs::copy_options::recursive);
    WriteBytes(m_dir.Path() / "keys", Bytes(kKeys, kKeys + std::char_traits<char>::length(kKeys)));
  }
  fs::path Project() const { return m_dir.Path() / "game"; }

  // A sample stage played with the keys and its replay saved, then the replay played back: the
  // two runs give the same lines.
  void CheckStage(const std::string& name) {
    // The runner takes the stage by its name without the number.
    const fs::path stage = Project() / "data" / "stg4" / name.substr(0, name.rfind('_'));
    const fs::path replay = m_dir.Path() / (name + ".rpl4_991");
    const RUNRESULT recorded =
        RunProgram(VARNOKE_RUN_TOOL,
                   {Project().string(), stage.string(), "--frames", kFrames, "--keys", (m_dir.Path() / "keys").string(),
                    "--seed", "7", "--save-replay", replay.string()},
                   {}, kTraceHeadless);
    ASSERT_EQ(recorded.nExitCode, 0) << recorded.strStderr;
    ExpectRoundTrip(replay);
    const RUNRESULT played = RunProgram(
        VARNOKE_RUN_TOOL, {Project().string(), "--replay", replay.string(), "--frames", kFrames}, {}, kTraceHeadless);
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

  // The replay file read and written again by varnoke-data: the same bytes.
  void ExpectRoundTrip(const fs::path& replay) {
    const fs::path out = m_dir.Path() / ("again-" + replay.filename().string());
    const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", replay.string(), out.string()});
    ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(replay)) << replay;
  }

  // The two runs of a replay file: played back, and its words held as keys from the first
  // frame of play on with its seed, each for as many frames as the replay lasts. The play-back
  // runs once, long enough for play to start within its first 400 frames and then last the
  // replay's frames; its first lines are those of a run cut at that frame.
  void CheckSampleReplay(const fs::path& file) {
    cReplay replay;
    cStage stage, header;
    cSaveData snapshot;
    ASSERT_EQ(replay.LoadFile(Utf8ToSjis(file.string()).c_str(), stage, header, snapshot), 1);
    std::vector<std::string> frameKeys;
    for (std::int16_t words[2]; !replay.PlayFrame(words);) {
      std::string keys;
      const char* const names[] = {" left", " right", " up", " down", " b1", " b2", " b3", " b4", " b5"};
      for (int bit = 0; bit < 4; ++bit)
        if (words[0] & (1 << bit)) keys += names[bit];
      for (int bit = 0; bit < 5; ++bit)
        if (words[1] & (1 << bit)) keys += names[4 + bit];
      frameKeys.push_back(keys);
    }
    const int frames = static_cast<int>(frameKeys.size());
    ASSERT_GT(frames, 0);
    const RUNRESULT played = RunProgram(
        VARNOKE_RUN_TOOL, {Project().string(), "--replay", file.string(), "--frames", std::to_string(400 + frames)}, {},
        kTraceHeadless);
    ASSERT_EQ(played.nExitCode, 0) << played.strStderr;
    std::vector<std::string> playedLines = TraceLines(played.strStdout);
    const auto play = std::find_if(playedLines.begin(), playedLines.begin() + std::min<std::size_t>(400, playedLines.size()),
                                   [](const std::string& line) { return line.find("\"ran\":2") != std::string::npos; });
    ASSERT_NE(play, playedLines.begin() + std::min<std::size_t>(400, playedLines.size()));
    const int offset = static_cast<int>(play - playedLines.begin());
    std::string keys;
    for (int frame = 1; frame <= frames; ++frame) keys += std::to_string(offset + frame) + frameKeys[frame - 1] + "\n";
    WriteBytes(m_dir.Path() / "replay-keys", Bytes(keys.begin(), keys.end()));
    std::string stagePath = SjisToUtf8(snapshot.m_strStage.c_str());
    std::replace(stagePath.begin(), stagePath.end(), '\\', '/');
    const RUNRESULT live = RunProgram(
        VARNOKE_RUN_TOOL,
        {Project().string(), (Project() / stagePath.substr(0, stagePath.rfind('_'))).string(), "--frames",
         std::to_string(offset + frames), "--keys", (m_dir.Path() / "replay-keys").string(), "--seed",
         std::to_string(replay.m_nSeed)},
        {}, kTraceHeadless);
    ASSERT_EQ(live.nExitCode, 0) << live.strStderr;
    ASSERT_GE(playedLines.size(), static_cast<std::size_t>(offset + frames));
    playedLines.resize(static_cast<std::size_t>(offset + frames));
    EXPECT_EQ(TraceLines(live.strStdout), playedLines);
  }

  cTempDir m_dir;
};

// The files of a folder of the sample, by name.
std::vector<std::string> SampleFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SampleProject() / folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
std::vector<std::string> SampleReplays() { return SampleFiles(fs::path("user_data") / "rpl4"); }
std::vector<std::string> SampleStages() { return SampleFiles(fs::path("default") / "stg4"); }

// A test's name from a file's: the part before its first dot, letters, digits and underscores.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.find('.'));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Each replay is a test of its own, so that the runs spread over the processors.
class SampleReplayTest : public ReplayTraceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SampleReplayTest, PlaysBackAsItsInputPlayedLive) {
  LoadProjectDataFolder(Project() / "data");
  ExpectRoundTrip(Project() / "user_data" / "rpl4" / GetParam());
  CheckSampleReplay(Project() / "user_data" / "rpl4" / GetParam());
}

INSTANTIATE_TEST_SUITE_P(SampleReplays, SampleReplayTest, ::testing::ValuesIn(SampleReplays()), TestName);

TEST(SampleReplaysTest, TheSampleShipsReplays) { EXPECT_GE(SampleReplays().size(), 2u); }

// Each stage is a test of its own, so that the runs spread over the processors.
class ReplayStageTest : public ReplayTraceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplayStageTest, TheReplayGivesTheLinesOfItsRecording) { CheckStage(GetParam()); }

INSTANTIATE_TEST_SUITE_P(SampleStages, ReplayStageTest, ::testing::ValuesIn(SampleStages()), TestName);

TEST(ReplayStagesTest, TheSampleHasStagesOfEveryMode) {
  const std::vector<std::string> names = SampleStages();
  for (const char* prefix : {"Free", "Story", "c0"})
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) { return name.starts_with(prefix); }))
        << prefix;
}

// A replay that cannot be read ends the run with 1 before any frame.
TEST_F(ReplayTraceTest, UnreadableReplayEndsTheRun) {
  WriteBytes(m_dir.Path() / "bad.rpl4_991", Bytes{1, 2, 3});
  for (const fs::path& replay : {m_dir.Path() / "bad.rpl4_991", m_dir.Path() / "none.rpl4_991"}) {
    const RUNRESULT run = RunProgram(VARNOKE_RUN_TOOL, {Project().string(), "--replay", replay.string()}, {}, kTraceHeadless);
    EXPECT_EQ(run.nExitCode, 1) << replay;
    EXPECT_TRUE(run.strStdout.empty());
  }
}

}  // namespace
