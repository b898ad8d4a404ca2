// Story mode on the sample from the title: a new game in a free slot, the walk to the first
// stage, which opens its entry menu at once, the stage walked to its goal, and the map again,
// with the stage cleared and the slot saved by the automatic save.
#include <gtest/gtest.h>

#include "FrontEndHarness.h"
#include "app/SceneMap.h"
#include "foundation/FatalError.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

using namespace app_test;
namespace fs = std::filesystem;

namespace {

cSceneGame* Game() { return dynamic_cast<cSceneGame*>(smMain.Scene(SCENE_GAME)); }

class StoryEndToEndTest : public cFrontEndTest {};

TEST_F(StoryEndToEndTest, NewGameWalksToTheFirstStageAndComesBackClearedAndSaved) {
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
  // From the start cell (9, 11) to the meadow at (12, 11).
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
  EXPECT_EQ(saved.m_nMapX, 12);
  EXPECT_EQ(saved.m_nMapY, 11);
  // The cleared meadow no longer holds the walker: it walks on towards the cave.
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(mcMenu.Top().nColumn, 13);
}

}  // namespace
