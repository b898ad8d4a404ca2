#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Every entry below a folder as "path/" or "path bytes", sorted.
std::vector<std::string> TreeOf(const fs::path& root) {
  std::vector<std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    tree.push_back(entry.is_directory() ? name + "/" : name + " " + ReadText(entry.path()));
  }
  std::sort(tree.begin(), tree.end());
  return tree;
}

TEST(SampleToolTest, WritesTheProjectFolderTree) {
  cTempDir dir;
  const RUNRESULT run = RunProgram(VARNOKE_SAMPLE_TOOL, {(dir / "game").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  for (const char* folder : {"default", "default/database", "default/stg4", "bmp", "bmp/plt", "wave", "bgm"})
    EXPECT_TRUE(fs::is_directory(dir / "game" / folder)) << folder;
  EXPECT_FALSE(fs::exists(dir / "game" / "data"));  // made by the player on its first start
}

TEST(SampleToolTest, ThePlayerMakesItsDataFromTheSampleDefaults) {
  cTempDir dir;
  const fs::path game = dir / "game";
  CopySampleProject(game);
  cChildProcess player(VARNOKE_PROGRAM, {game.string()}, {},
                       {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes"});
  // The program runs until it is asked to close; start-up is done once the display runs.
  ASSERT_TRUE(WaitUntil("the report to name the display mode",
                        [&] { return ReadText(game / "Report_Game.txt").find("Bpp : ") != std::string::npos; },
                        kProgramStartMs));
  player.Signal(SIGTERM);
  const RUNRESULT run = player.Wait();
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  ASSERT_TRUE(fs::is_directory(game / "data"));
  // The copy of "default", and the working folders that start-up adds to "data".
  std::vector<std::string> expected = TreeOf(game / "default");
  for (const char* folder : {"database/", "stg4/", "stg4/old_ver/", "work/", "plt4/"}) expected.push_back(folder);
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(TreeOf(game / "data"), expected);
  for (const char* folder : {"user_data/rpl4", "data/stg4/old_ver", "bmp/hbt", "wave", "bgm"})
    EXPECT_TRUE(fs::is_directory(game / folder)) << folder;
}

TEST(SampleToolTest, NeedsOneFolder) { EXPECT_EQ(RunProgram(VARNOKE_SAMPLE_TOOL, {}).nExitCode, 2); }

// An option a tool does not know is a usage error, never the name of a folder or file that the
// tool fills: exit 2, the usage line on standard error, and nothing written in the folder it ran
// in. Asked for (--help, -h, wherever it stands), the usage goes to standard output with exit 0.
TEST(ToolCommandLineTest, UnknownOptionsGetTheUsageAndHelpPrintsIt) {
  const std::string system = (SampleProject() / "default" / "System.dat").string();
  struct USAGECASE {
    std::string strProgram;
    std::vector<std::string> vArgs;
    const char* pszUsage;
    int nExitCode;
  };
  const std::vector<USAGECASE> cases = {
      {VARNOKE_PROGRAM, {"--help"}, "usage: varnoke", 0},
      {VARNOKE_PROGRAM, {"-h"}, "usage: varnoke", 0},
      {VARNOKE_PROGRAM, {"--bogus"}, "usage: varnoke", 2},
      {VARNOKE_SAMPLE_TOOL, {"--help"}, "usage: varnoke-sample", 0},
      {VARNOKE_SAMPLE_TOOL, {"-h"}, "usage: varnoke-sample", 0},
      {VARNOKE_SAMPLE_TOOL, {"game", "--help"}, "usage: varnoke-sample", 0},
      {VARNOKE_SAMPLE_TOOL, {"game", "--text"}, "usage: varnoke-sample", 2},
      {VARNOKE_SAMPLE_TOOL, {"--text-menu"}, "usage: varnoke-sample", 2},
      {VARNOKE_SAMPLE_TOOL, {"game", "other"}, "usage: varnoke-sample", 2},
      {VARNOKE_DATA_TOOL, {"--help"}, "usage: varnoke-data", 0},
      {VARNOKE_DATA_TOOL, {"info", "--help"}, "usage: varnoke-data", 0},
      {VARNOKE_DATA_TOOL, {"roundtrip", system, "-h"}, "usage: varnoke-data", 0},
      {VARNOKE_DATA_TOOL, {"roundtrip", "-o", "System.dat"}, "usage: varnoke-data", 2},
      {VARNOKE_DATA_TOOL, {"info", "--bogus"}, "usage: varnoke-data", 2},
      {VARNOKE_RUN_TOOL, {"--help"}, "usage: varnoke-run", 0},
      {VARNOKE_RUN_TOOL, {"-h"}, "usage: varnoke-run", 0},
      {VARNOKE_RUN_TOOL, {SampleProject().string(), "data/stg4/Free01.stg4", "--help"}, "usage: varnoke-run", 0},
      {VARNOKE_RUN_TOOL, {SampleProject().string(), "data/stg4/Free01.stg4", "--frame", "3"}, "usage: varnoke-run", 2},
  };
  for (const USAGECASE& c : cases) {
    std::string line = c.strProgram;
    for (const std::string& arg : c.vArgs) line += " " + arg;
    cTempDir dir;
    const RUNRESULT run = RunProgram(c.strProgram, c.vArgs, dir.Path());
    EXPECT_EQ(run.nExitCode, c.nExitCode) << line << "\n" << run.strStderr;
    const std::string& usageStream = c.nExitCode == 0 ? run.strStdout : run.strStderr;
    const std::string& quietStream = c.nExitCode == 0 ? run.strStderr : run.strStdout;
    EXPECT_NE(usageStream.find(c.pszUsage), std::string::npos) << line << "\n" << usageStream;
    EXPECT_EQ(quietStream.find("usage:"), std::string::npos) << line << "\n" << quietStream;
    EXPECT_TRUE(fs::is_empty(dir.Path())) << line;
  }
}

TEST(DataToolTest, RefusesUsageErrorsAndUnknownFiles) {
  cTempDir dir;
  WriteBytes(dir / "unknown.xyz", Hex("DF 03 00 00"));
  EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {}).nExitCode, 2);
  EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "unknown.xyz").string()}).nExitCode, 2);
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "unknown.xyz").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find("not a file kind"), std::string::npos);
}

}  // namespace
