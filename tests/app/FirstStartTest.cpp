// The program's first start in a project folder: the data folder made from the default data,
// the working folders, and the end with a message when there is no data.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The folders a start answered "yes" must leave behind; the loop at the end of the first test
// checks each one and names any that is missing.
const char* const kWorkFolders[] = {
    "user_data", "user_data/story", "user_data/challenge", "user_data/free", "user_data/rpl4", "data",
    "data/database", "data/stg4", "data/stg4/old_ver", "data/work", "data/plt4", "bmp", "bmp/back",
    "bmp/chara_sp", "bmp/effect", "bmp/picture", "bmp/sword", "bmp/convert", "bmp/plt", "bmp/hbt", "wave", "bgm",
};

// The program runs as a child process with the project folder as its only argument. The dummy SDL
// drivers need no display or sound device, and VARNOKE_MSGBOX carries the answer to the question.
RUNRESULT Start(const cTempDir& project, const char* answer) {
  return RunProgram(VARNOKE_PROGRAM, {project.Path().string()}, {},
                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", std::string("VARNOKE_MSGBOX=") + answer});
}

// The question counts as asked when its title shows up on the child's standard error.
bool Asked(const RUNRESULT& run) { return run.strStderr.find(Utf8(u8"デフォルトデータ作成の確認")) != std::string::npos; }

// Both places must hold the message: standard error with "\n" line ends, and Report_Game.txt with
// "\r\n" line ends.
bool EndedForNoData(const cTempDir& project, const RUNRESULT& run) {
  const std::string message = Utf8(u8"「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  const std::string line = Utf8(u8"「data」フォルダの作成に失敗…\r\n「default」フォルダに問題がある可能性があります。\r\n");
  return run.strStderr.find(message) != std::string::npos &&
         ReadText(project / "Report_Game.txt").find(line) != std::string::npos;
}

// A minimal default folder: one file at its top and one in a subfolder, each with different bytes
// so that the copies can be compared.
void WriteDefault(const cTempDir& project) {
  fs::create_directories(project / "default" / "database");
  WriteBytes(project / "default" / "System.dat", Hex("DF 03 00 00"));
  WriteBytes(project / "default" / "database" / "Bgm.dat", Hex("DF 03 00 00 07"));
}

TEST(FirstStartTest, YesMakesTheDataAndEveryWorkingFolder) {
  cTempDir project;
  WriteDefault(project);
  // The start goes on past the folders and fails on the shell of a project: status 1.
  const RUNRESULT run = Start(project, "yes");
  EXPECT_EQ(run.nExitCode, 1) << run.strStderr;
  EXPECT_TRUE(Asked(run));
  EXPECT_EQ(ReadBytes(project / "data" / "System.dat"), Hex("DF 03 00 00"));
  EXPECT_EQ(ReadBytes(project / "data" / "database" / "Bgm.dat"), Hex("DF 03 00 00 07"));
  for (const char* folder : kWorkFolders) EXPECT_TRUE(fs::is_directory(project / folder)) << folder;
}

TEST(FirstStartTest, NoEndsWithTheDataFolderMessage) {
  cTempDir project;
  WriteDefault(project);
  const RUNRESULT run = Start(project, "no");
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_TRUE(Asked(run));
  EXPECT_TRUE(EndedForNoData(project, run)) << run.strStderr;
  // Refusing leaves neither folder behind, so the working folders are made only after a "yes".
  EXPECT_FALSE(fs::exists(project / "data"));
  EXPECT_FALSE(fs::exists(project / "user_data"));
}

// With no default folder, nothing can be copied, so the start ends before the question.
TEST(FirstStartTest, AnEmptyProjectEndsWithoutAQuestion) {
  cTempDir project;
  const RUNRESULT run = Start(project, "yes");
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_FALSE(Asked(run));
  EXPECT_TRUE(EndedForNoData(project, run)) << run.strStderr;
  EXPECT_FALSE(fs::exists(project / "data"));
}

TEST(FirstStartTest, ALaterStartAsksNothing) {
  cTempDir project;
  WriteDefault(project);
  // An ASSERT, because the second start depends on the data the first one made.
  ASSERT_EQ(Start(project, "yes").nExitCode, 1);
  WriteBytes(project / "data" / "System.dat", Hex("DF 03 00 00 99"));  // the player's data is its own now
  const RUNRESULT run = Start(project, "no");
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_FALSE(Asked(run));
  EXPECT_EQ(ReadBytes(project / "data" / "System.dat"), Hex("DF 03 00 00 99"));
  const std::string report = ReadText(project / "Report_Game.txt");
  // "App : ver 991" is 13 characters, and "\r\n" makes 15, so the report must open with exactly
  // that line.
  EXPECT_EQ(report.substr(0, 15), "App : ver 991\r\n");
  EXPECT_EQ(report.find(Utf8(u8"「data」フォルダ")), std::string::npos);
}

}  // namespace
