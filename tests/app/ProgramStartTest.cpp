/*
 * Runs the built program as a child process to check how start-up treats the project folder it is
 * handed, and checks ParseCommandLine alone against a table of argument lists. The child cases
 * read the exit status, captured standard error and the report file left in the project folder.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// An empty folder is no project: the start fails after the report is written, with status 1.
TEST(ProgramStartTest, HeadlessStartWritesTheReportAndEndsCleanly) {
  cTempDir project;
  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {project.Path().string()}, {},
                                   {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.nExitCode, 1) << run.strStderr;
  const std::string report = ReadText(project / "Report_Game.txt");
  // The report opens with the version line ending in CRLF: "App : ver 991" is 13 characters, plus
  // "\r\n" makes the 15 compared.
  EXPECT_EQ(report.substr(0, 15), "App : ver 991\r\n");
}

TEST(ProgramStartTest, TheCurrentFolderIsTheDefaultProject) {
  cTempDir project;
  // No program argument is given; the temp folder goes as RunProgram's third argument, and the
  // report appearing there shows it was used as the project.
  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {}, project.Path());
  EXPECT_EQ(run.nExitCode, 1) << run.strStderr;
  EXPECT_TRUE(std::filesystem::exists(project / "Report_Game.txt"));
}

TEST(ProgramStartTest, AMissingProjectFolderIsAnError) {
  cTempDir dir;
  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {(dir / "nothing").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find("cannot open the project folder"), std::string::npos);
}

struct ARGCASE {
  std::vector<std::string> args;
  bool ok;
  bool testPlay;
  std::string project;
  std::string stage;
};

class CommandLineTest : public ::testing::TestWithParam<ARGCASE> {};

TEST_P(CommandLineTest, Parses) {
  const ARGCASE& c = GetParam();
  std::string error;
  const auto line = ParseCommandLine(c.args, error);
  // A case expected to fail stops here, so its remaining fields are never compared.
  ASSERT_EQ(line.has_value(), c.ok) << error;
  if (!line) return;
  EXPECT_EQ(line->bTestPlay, c.testPlay);
  EXPECT_EQ(line->strProjectDir, c.project);
  EXPECT_EQ(line->strTestPlayStage, c.stage);
}

// "--test-play" takes the next argument as the stage, before or after the folder; a lone
// "--test-play", two folders or an unknown option fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(ARGCASE{{}, true, false, "", ""}, ARGCASE{{"game"}, true, false, "game", ""},
                      ARGCASE{{"--test-play", "s.stg4_001"}, true, true, "", "s.stg4_001"},
                      ARGCASE{{"--test-play", "s.stg4_001", "game"}, true, true, "game", "s.stg4_001"},
                      ARGCASE{{"game", "--test-play", "s"}, true, true, "game", "s"},
                      ARGCASE{{"--test-play"}, false, false, "", ""}, ARGCASE{{"a", "b"}, false, false, "", ""},
                      ARGCASE{{"--bogus"}, false, false, "", ""}));

}  // namespace
