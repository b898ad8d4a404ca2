// Story mode on the sample from the title: a new game in a free slot, the walk to the first
// stage, which opens its entry menu at once, the stage walked to its goal, and the map again,
// with the stage cleared and the slot saved by the automatic save. Every user file the play
// wrote reads and writes again byte for byte.
#include <gtest/gtest.h>

#include <map>

#include "FrontEndHarness.h"
#include "app/SceneMap.h"
#include "foundation/FatalError.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

using namespace app_test;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

cSceneGame* Game() { return dynamic_cast<cSceneGame*>(smMain.Scene(SCENE_GAME)); }

class StoryEndToEndTest : public cFrontEndTest {
 protected:
  std::map<fs::path, Bytes> UserFiles() const {
    std::map<fs::path, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(Project() / "user_data"))
      if (entry.is_regular_file()) files[entry.path()] = ReadBytes(entry.path());
    return files;
  }
  // varnoke-data reads each file that is new or changed since before and writes it again: the
  // same bytes. The names of the files checked.
  std::vector<std::string> ExpectWrittenFilesRoundTrip(const std::map<fs::path, Bytes>& before) const {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : UserFiles()) {
      const auto old = before.find(path);
      if (old != before.end() && old->second == bytes) continue;
      names.push_back(path.filename().string());
      const fs::path out = m_dir / ("again-" + path.filename().string());
      const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", path.string(), out.string()});
      EXPECT_EQ(run.nExitCode, 0) << path << run.strStderr;
      EXPECT_TRUE(fs::exists(out) && ReadBytes(out) == bytes) << path;
    }
    return names;
  }
};

TEST_F(StoryEndToEndTest, NewGameWalksToTheFirstStageAndComesBackClearedAndSaved) {
  const std::map<fs::path, Bytes> before = UserFiles();
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  // The sample's slot 1 is used: the new game takes slot 2.
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  ASSERT_EQ(svPlay.m_nSlot, 1);
  ASSERT_EQ(svPlay.m_bAutoSave, 1);
  EXPECT_FALSE(fs::exists(UserFile("story") / "Story02.dat"));
  // From the start cell (1, 7) to the meadow at (4, 7).
  for (int i = 0; i < 3; ++i) h.Press(DIR_RIGHT);
  ASSERT_EQ(h.Last().nState, 2);
  h.Press(DIR_UP);
  h.Decide();
  ASSERT_TRUE(h.RunUntil([] { return Game() && Game()->Phase() == PHASE_PLAY; }, 600));
  EXPECT_EQ(svPlay.m_nStageNo, 1);
  // The meadow ends at a goal item: walking right past the two walkers reaches it.
  const std::vector<FRAMEINPUT> right(10, FRAMEINPUT{DIR_RIGHT, 0});
  for (int i = 0; i < 90 && Game()->Phase() == PHASE_PLAY; ++i) h.Run(right);
  ASSERT_EQ(Game()->Phase(), PHASE_CLEAR);
  for (int i = 0; i < 30 && smMain.m_nCurrentType != SCENE_MAP; ++i) {
    h.Press(0, BUTTON_DECIDE);
    h.Idle(20);
  }
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(smMain.m_nPrevType, SCENE_GAME);
  EXPECT_EQ(svPlay.m_vCleared[1], 1);
  EXPECT_EQ(bFatalError, 0);
  ASSERT_TRUE(fs::exists(UserFile("story") / "Story02.dat"));
  cSaveData saved;
  ASSERT_EQ(saved.LoadFile("user_data\\story\\Story02.dat"), 1);
  EXPECT_EQ(saved.m_vCleared[1], 1);
  EXPECT_EQ(saved.m_nMapX, 4);
  EXPECT_EQ(saved.m_nMapY, 7);
  EXPECT_EQ(ExpectWrittenFilesRoundTrip(before), std::vector<std::string>{"Story02.dat"});
  // The cleared meadow no longer holds the walker: it walks on towards the cave.
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(mcMenu.Top().nColumn, 5);
}

}  // namespace
