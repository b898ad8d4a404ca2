#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The sample project, written by the generator, starts without a single failure line.
TEST(SampleStartTest, TheSampleProjectStartsCleanly) {
  cTempDir dir;
  const fs::path project = dir / "game";
  const RUNRESULT written = RunProgram(VARNOKE_SAMPLE_TOOL, {project.string()});
  ASSERT_EQ(written.nExitCode, 0) << written.strStderr;

  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {project.string()}, {},
                                   {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes"});
  EXPECT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_TRUE(fs::is_regular_file(project / "data" / "System.dat"));
  EXPECT_TRUE(fs::is_regular_file(project / "data" / "database" / "Bgm.dat"));
  EXPECT_EQ(ReadText(project / "Report_Game.txt"), "App : ver 991\r\n") << run.strStderr;
}

}  // namespace
