// Paths on the command lines of the player and the headless runner are taken from the folder
// they were started in, also after they change to the project folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace project_path_test {

const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes"};

class ProjectPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleProject(m_dir / "game");
    fs::copy(m_dir / "game" / "default", m_dir / "game" / "data", fs::copy_options::recursive);
  }
  std::string Report() const { return ReadText(m_dir / "game" / "Report_Game.txt"); }

  cTempDir m_dir;
};

// A folder that cannot be opened is named by the full path tried.
TEST(MissingProjectTest, IsNamedByItsFullPath) {
  cTempDir dir;
  const std::string tried = (fs::canonical(dir.Path()) / "nothing").string();
  for (const auto& [program, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {VARNOKE_PROGRAM, {"nothing"}},
           {VARNOKE_PROGRAM, {"--test-play", "", "./nothing"}},
           {VARNOKE_RUN_TOOL, {"nothing", "data/stg4/Free01.stg4"}}}) {
    const RUNRESULT run = RunProgram(program, args, dir.Path());
    EXPECT_EQ(run.nExitCode, 1) << program;
    EXPECT_NE(run.strStderr.find("cannot open the project folder " + tried + ":"), std::string::npos)
        << run.strStderr;
  }
}

// The project, the stage and the trace named from the folder above the project.
TEST_F(ProjectPathTest, TheRunnerTakesPathsFromItsFolder) {
  const RUNRESULT run = RunProgram(
      VARNOKE_RUN_TOOL, {"game", "game/data/stg4/Free01.stg4", "--frames", "30", "--trace", "trace.jsonl"},
      m_dir.Path(), kHeadless);
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  const std::string trace = ReadText(m_dir / "trace.jsonl");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 30);
}

// The test play's stage is named from the folder the player was started in, not from the
// project folder.
TEST_F(ProjectPathTest, TheTestPlayStageIsNamedFromTheStartFolder) {
  struct STAGECASE {
    const char* pszStage;
    bool bFound;
  };
  for (const STAGECASE& c : {STAGECASE{"game/data/stg4/Free01.stg4_001", true},
                             STAGECASE{"data/stg4/Free01.stg4_001", false}}) {
    fs::remove(m_dir / "game" / "Report_Game.txt");
    cChildProcess player(VARNOKE_PROGRAM, {"--test-play", c.pszStage, "game"}, m_dir.Path(), kHeadless);
    ASSERT_TRUE(WaitUntil("the report to name the display mode",
                          [&] { return Report().find("Bpp : ") != std::string::npos; }, kProgramStartMs));
    player.Signal(SIGHUP);
    const RUNRESULT run = player.Wait();
    EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
    // Start-up has loaded the stage, or reported that it could not, before it takes the signal.
    EXPECT_EQ(Report().find(Utf8(u8"の読み込みに失敗")) == std::string::npos, c.bFound) << c.pszStage << Report();
  }
}

}  // namespace project_path_test
