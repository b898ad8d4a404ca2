// The sample written again into a folder that holds an earlier one, as the run command does after
// the generator was rebuilt: the game's files are the new ones, the player's stay byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace sample_rewrite_test {

using FILETREE = std::map<std::string, Bytes>;

// Every regular file below a folder with its bytes; folders as empty entries ending in '/'.
FILETREE TreeOf(const fs::path& root) {
  FILETREE tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_directory()) tree[name + "/"] = {};
    else tree[name] = ReadBytes(entry.path());
  }
  return tree;
}

// The names that are in one tree only, or whose bytes differ: empty for equal trees.
std::vector<std::string> Differences(const FILETREE& actual, const FILETREE& expected) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : actual) {
    const auto found = expected.find(name);
    if (found == expected.end()) names.push_back("extra " + name);
    else if (found->second != bytes) names.push_back("changed " + name);
  }
  for (const auto& entry : expected)
    if (!actual.contains(entry.first)) names.push_back("missing " + entry.first);
  return names;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

class SampleRewriteTest : public ::testing::Test {
 protected:
  fs::path Game() const { return m_dir / "game"; }
  RUNRESULT Write() const { return RunProgram(VARNOKE_SAMPLE_TOOL, {Game().string()}); }
  void Put(const std::string& relative, std::string_view text) const {
    fs::create_directories((Game() / relative).parent_path());
    WriteBytes(Game() / relative, Text(text));
  }
  // The first start: "data" made from "default", and the working folders beside it.
  void FirstStart() const {
    fs::copy(Game() / "default", Game() / "data", fs::copy_options::recursive);
    for (const char* folder : {"data/stg4/old_ver", "data/work", "data/plt4", "bmp/convert", "user_data/free"})
      fs::create_directories(Game() / folder);
  }

  cTempDir m_dir;
};

// The player started the game, played, saved in two slots, saved a replay, ranked and set the
// options; a newer generator writes the sample again. Everything under user_data is as it was,
// and the game's own files, "data" among them, are the new sample's.
TEST_F(SampleRewriteTest, WritingAgainKeepsWhatThePlayerMade) {
  ASSERT_EQ(Write().nExitCode, 0);
  FirstStart();
  Put("user_data/story/Story01.dat", "slot 1 saved over by the player");
  Put("user_data/story/Story02.dat", "slot 2");
  Put("user_data/rpl4/2026_0301_101010_Free02.rpl4_991", "a replay the player saved");
  Put("user_data/free/Free02.rkg", "rankings");
  for (const char* file : {"Option.dat", "Window.dat", "Free.dat", "Replay.dat", "KeyConfig.dat", "Boot.dat"})
    Put(std::string("user_data/") + file, file);
  fs::remove(Game() / "user_data/rpl4/2026_0101_120000_Free01.rpl4_991");  // deleted by the player
  Put("Report_Game.txt", "the program's report");
  // What an older generator wrote.
  Put("default/System.dat", "older system data");
  Put("data/System.dat", "older system data");
  Put("bmp/back/Sky.bmp", "older background");
  const FILETREE userFiles = TreeOf(Game() / "user_data");

  const RUNRESULT run = Write();
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(Differences(TreeOf(Game() / "user_data"), userFiles), std::vector<std::string>{});
  EXPECT_EQ(ReadText(Game() / "Report_Game.txt"), "the program's report");
  const fs::path fresh = m_dir / "fresh";
  ASSERT_EQ(RunProgram(VARNOKE_SAMPLE_TOOL, {fresh.string()}).nExitCode, 0);
  EXPECT_EQ(Differences(TreeOf(Game() / "default"), TreeOf(fresh / "default")), std::vector<std::string>{});
  EXPECT_EQ(Differences(TreeOf(Game() / "bmp/back"), TreeOf(fresh / "bmp/back")), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(Game() / "System.ini"), ReadBytes(fresh / "System.ini"));
  // "data" is the new "default" as the first start copies it, beside its working folders.
  FILETREE data = TreeOf(fresh / "default");
  for (const char* folder : {"stg4/old_ver/", "work/", "plt4/"}) data[folder] = {};
  EXPECT_EQ(Differences(TreeOf(Game() / "data"), data), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_directory(Game() / "bmp/convert"));
  EXPECT_FALSE(fs::exists(Game() / ".sample-new"));
}

// A folder the player never started keeps its first-start question: no "data" is made.
TEST_F(SampleRewriteTest, AFolderNeverStartedStaysWithoutData) {
  ASSERT_EQ(Write().nExitCode, 0);
  const FILETREE first = TreeOf(Game());
  ASSERT_EQ(Write().nExitCode, 0);
  EXPECT_FALSE(fs::exists(Game() / "data"));
  EXPECT_EQ(Differences(TreeOf(Game()), first), std::vector<std::string>{});
}

// Only files that the last write wrote, outside user_data, are removed when the new sample no
// longer has them; a file the player put beside the game's stays.
TEST_F(SampleRewriteTest, OnlyFilesTheToolWroteAreRemoved) {
  ASSERT_EQ(Write().nExitCode, 0);
  FirstStart();
  Put("bmp/Dropped.bmp", "a picture the older sample had");
  Put("data/stg4/Dropped.stg4_001", "a stage the older sample had");
  Put("bmp/Mine.bmp", "the player's own picture");
  Put("user_data/Option.dat", "options");
  Put("Notes.txt", "the player's notes");
  Put("../outside.txt", "outside the game");
  std::ofstream list(Game() / ".sample-files", std::ios::app);
  list << "bmp/Dropped.bmp\ndata/stg4/Dropped.stg4_001\nuser_data/Option.dat\n../outside.txt\n"
       << (m_dir / "outside.txt").string() << "\n";
  list.close();

  ASSERT_EQ(Write().nExitCode, 0);
  EXPECT_FALSE(fs::exists(Game() / "bmp/Dropped.bmp"));
  EXPECT_FALSE(fs::exists(Game() / "data/stg4/Dropped.stg4_001"));
  EXPECT_EQ(ReadText(Game() / "bmp/Mine.bmp"), "the player's own picture");
  EXPECT_EQ(ReadText(Game() / "user_data/Option.dat"), "options");
  EXPECT_EQ(ReadText(Game() / "Notes.txt"), "the player's notes");
  EXPECT_EQ(ReadText(m_dir / "outside.txt"), "outside the game");
  EXPECT_EQ(ReadText(Game() / ".sample-files").find("Dropped"), std::string::npos);
}

// A sample that the run command wrote before the tool kept its list, and one whose write was cut
// short, are written again; their player's files stay.
TEST_F(SampleRewriteTest, AnOlderOrInterruptedWriteIsWrittenAgain) {
  ASSERT_EQ(Write().nExitCode, 0);
  fs::remove(Game() / ".sample-files");
  Put(".written", "");
  Put(".sample-new/default/System.dat", "half written");
  Put("default/System.dat", "half written");
  Put("user_data/story/Story02.dat", "slot 2");
  const FILETREE userFiles = TreeOf(Game() / "user_data");

  const RUNRESULT run = Write();
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(Differences(TreeOf(Game() / "user_data"), userFiles), std::vector<std::string>{});
  EXPECT_NE(ReadText(Game() / "default/System.dat"), "half written");
  EXPECT_FALSE(fs::exists(Game() / ".sample-new"));
  EXPECT_TRUE(fs::is_regular_file(Game() / ".sample-files"));
}

// A build with the tests kept its own copies of the sample in the run command's folder before they
// moved beside it: the run command's sample is written there, and the copies stay as they were.
TEST_F(SampleRewriteTest, AFolderHoldingTheTestsCopiesOfAnEarlierBuildIsWrittenInto) {
  Put("written", "");
  Put("game/user_data/Option.dat", "the tests' copy");
  Put("text-menu/System.ini", "the tests' other copy");
  const FILETREE copies = TreeOf(Game());

  const RUNRESULT run = Write();
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_TRUE(fs::is_regular_file(Game() / "default/System.dat"));
  EXPECT_TRUE(fs::is_regular_file(Game() / ".sample-files"));
  FILETREE kept = TreeOf(Game());
  std::erase_if(kept, [&](const auto& entry) { return !copies.contains(entry.first); });
  EXPECT_EQ(Differences(kept, copies), std::vector<std::string>{});
}

// A folder with files that are no sample of the tool, a game of the player's for example, is
// left as it is.
TEST_F(SampleRewriteTest, AnotherFolderIsRefused) {
  Put("default/System.dat", "the player's game");
  Put("user_data/Option.dat", "options");
  const FILETREE before = TreeOf(Game());
  const RUNRESULT run = Write();
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find("did not write"), std::string::npos) << run.strStderr;
  EXPECT_EQ(Differences(TreeOf(Game()), before), std::vector<std::string>{});
}

}  // namespace sample_rewrite_test
