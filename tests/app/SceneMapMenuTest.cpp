// The map menu through the front-end harness: the first save of a new game, a failed save,
// automatic saving on and off, the message without a slot, the title question and the way back
// to the map.
#include "app/SceneMapMenu.h"

#include <gtest/gtest.h>

#include "FrontEndHarness.h"
#include "foundation/FatalError.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SystemData.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

// Gives the map menu scene the scene manager holds, for ItemCount, Item and SlotTop.
const cSceneMapMenu& Menu() { return *dynamic_cast<const cSceneMapMenu*>(smMain.Scene(SCENE_MAP_MENU)); }

// The map menu's states as h.Last().nState reports them in these tests.
enum { STATE_MENU = 1, STATE_SAVE = 2, STATE_AUTO_SAVE = 3, STATE_TITLE = 5 };

class SceneMapMenuTest : public cFrontEndTest {
 protected:
  // A new game without a slot (or the sample's slot 1 continued), on the map, then its menu.
  cFrontEndHarness& EnterMenu(bool bContinue) {
    cFrontEndHarness& h = Start();
    EXPECT_TRUE(h.Reach(SCENE_TITLE));
    // With the new-game slot off, a new game has no slot: m_nSlot is -1.
    sysProject.m_bNewGameSlot = 0;
    if (bContinue) {
      h.Press(DIR_DOWN);
      h.Decide();
    }
    h.Decide();
    EXPECT_TRUE(h.Reach(SCENE_MAP));
    h.Cancel();
    EXPECT_TRUE(h.Reach(SCENE_MAP_MENU));
    // The sounds of the way into the menu are dropped, so each test counts only its own.
    h.m_vSounds.clear();
    return h;
  }
  fs::path Slot(int n) const {
    char name[16];
    // Slot n is file StoryNN.dat. The tests pair vSaveSlot[i] and m_nSlot i with file i + 1, so
    // index 1 is Story02.dat.
    std::snprintf(name, sizeof name, "Story%02d.dat", n);
    return UserFile("story") / name;
  }
  // Opens the entry of the map menu on that row.
  void Open(cFrontEndHarness& h, int row) {
    for (int i = 0; i < row; ++i) h.Press(DIR_DOWN);
    h.Decide();
  }
};

TEST_F(SceneMapMenuTest, TheFirstSaveOfANewGameStartsOnRowZeroAndTheSlotBecomesTheGames) {
  cFrontEndHarness& h = EnterMenu(false);
  EXPECT_EQ(Menu().ItemCount(), 4);
  ASSERT_EQ(svPlay.m_nSlot, -1);
  Open(h, 0);
  EXPECT_EQ(h.Last().nState, STATE_SAVE);
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  EXPECT_EQ(h.Last().cursor.nY, 160);
  EXPECT_EQ(Menu().SlotTop(), 0);
  // Down to the second slot, then decide asks the question.
  h.Press(DIR_DOWN);
  h.Decide();
  // The question starts on "やっぱりやめる".
  EXPECT_EQ(h.Last().nCursorDepth, 3);
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  EXPECT_EQ(h.Last().cursor.nY, 416);
  // Deciding on the default row 1 declines, and no file is written.
  h.Decide();
  EXPECT_FALSE(fs::exists(Slot(2)));
  // The question opens again, moves up to row 0, and the score is set so the written file can be
  // checked.
  h.Decide();
  h.Press(DIR_UP);
  svPlay.m_nScore = 777;
  h.Decide();
  // Four decides, then the save sound 5.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 1, 1, 5}));
  EXPECT_EQ(svPlay.m_nSlot, 1);
  ASSERT_TRUE(fs::exists(Slot(2)));
  EXPECT_EQ(vSaveSlot[1].m_bUsed, 1);
  cSaveData saved;
  // LoadFile returns 1 when the file is read.
  ASSERT_EQ(saved.LoadFile(("user_data\\story\\Story02.dat")), 1);
  EXPECT_EQ(saved.m_nScore, 777);
  // Back in the slot list, then in the menu.
  EXPECT_EQ(h.Last().nCursorDepth, 2);
  h.Cancel();
  EXPECT_EQ(h.Last().nState, STATE_MENU);
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  // The next save starts on the game's slot.
  Open(h, 0);
  EXPECT_EQ(h.Last().cursor.nRow, 1);
}

TEST_F(SceneMapMenuTest, AFailedSaveRefusesAndLeavesTheSlotListAndTheGamesSlot) {
  cFrontEndHarness& h = EnterMenu(false);
  // A folder where the slot file would go: the file cannot be written.
  fs::create_directories(Slot(2));
  Open(h, 0);
  h.Press(DIR_DOWN);
  h.Decide();
  h.Press(DIR_UP);
  // Copied before the decide so the slot list entry can be compared after the failure.
  const cSaveSlot before = vSaveSlot[1];
  h.Decide();
  // Two decides, then the refusal sound 3; the game's slot, the slot entry and the state all stay.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(svPlay.m_nSlot, -1);
  EXPECT_EQ(vSaveSlot[1].m_bUsed, before.m_bUsed);
  EXPECT_EQ(h.Last().nState, STATE_SAVE);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(SceneMapMenuTest, AutomaticSavingOnSavesAtOnceAndOffOnlyClearsTheFlag) {
  cFrontEndHarness& h = EnterMenu(true);
  ASSERT_EQ(svPlay.m_nSlot, 0);
  // The slot file is removed so that it coming back shows the save.
  fs::remove(Slot(1));
  svPlay.m_bAutoSave = 0;
  Open(h, 1);
  EXPECT_EQ(h.Last().nState, STATE_AUTO_SAVE);
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  // Row 0 turns saving on, which writes the slot at once.
  h.Press(DIR_UP);
  h.Decide();
  EXPECT_EQ(svPlay.m_bAutoSave, 1);
  EXPECT_TRUE(fs::exists(Slot(1)));
  EXPECT_EQ(h.Last().nState, STATE_MENU);
  // Removed again, so turning saving off can be seen not to write.
  fs::remove(Slot(1));
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  // The question's cursor starts on the current setting: row 1 while off, row 0 once on.
  h.Decide();
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(svPlay.m_bAutoSave, 0);
  EXPECT_FALSE(fs::exists(Slot(1)));
}

TEST_F(SceneMapMenuTest, WithoutASlotAutomaticSavingShowsTheMessageAndChangesNothing) {
  cFrontEndHarness& h = EnterMenu(false);
  const std::uint64_t menu = h.Last().qwHash;
  Open(h, 1);
  EXPECT_EQ(h.Last().nState, STATE_AUTO_SAVE);
  // The message is drawn, so the frame differs from the menu's.
  EXPECT_NE(h.Last().qwHash, menu);
  h.Press(DIR_UP);
  h.Decide();
  EXPECT_EQ(h.Last().nState, STATE_MENU);
  EXPECT_EQ(svPlay.m_bAutoSave, 0);
  // Only the two decides are heard; the refused switch adds no sound.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1}));
  h.Decide();
  EXPECT_EQ(h.Last().nState, STATE_AUTO_SAVE);
  h.Cancel();
  EXPECT_EQ(h.Last().nState, STATE_MENU);
  // The second decide adds 1 and the cancel adds 2.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(SceneMapMenuTest, TheTitleQuestionStartsOnItsSecondLineAndTheFirstLeavesWithoutSaving) {
  cFrontEndHarness& h = EnterMenu(true);
  // The slot file's time before; leaving to the title must not write it.
  const fs::file_time_type saved = fs::last_write_time(Slot(1));
  Open(h, 3);
  EXPECT_EQ(h.Last().nState, STATE_TITLE);
  // The question opens on row 1, which declines.
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  h.Decide();
  EXPECT_EQ(h.Last().nState, STATE_MENU);
  // Declining returns to the menu on the title entry's row.
  EXPECT_EQ(h.Last().cursor.nRow, 3);
  h.Decide();
  h.Press(DIR_UP);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(fs::last_write_time(Slot(1)), saved);
}

TEST_F(SceneMapMenuTest, CancelAndTheBackEntryReturnToTheMap) {
  cFrontEndHarness& h = EnterMenu(false);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(smMain.m_nPrevType, SCENE_MAP_MENU);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP_MENU));
  Open(h, 2);
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  // 2 for the menu's cancel, 4 for the map's cancel that opens the menu, and 1 for the back
  // entry's decide.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{2, 4, 1}));
}

TEST_F(SceneMapMenuTest, OnlyTheEnabledEntriesAreShownAndNoneGivesTheSaveEntry) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  sysProject.m_bNewGameSlot = 0;
  // Only entries 1 and 3 are enabled; Item gives each row's entry index in order.
  for (cCmd& entry : sysProject.m_vMapMenu) entry.m_bEnabled = 0;
  sysProject.m_vMapMenu[3].m_bEnabled = 1;
  sysProject.m_vMapMenu[1].m_bEnabled = 1;
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP_MENU));
  ASSERT_EQ(Menu().ItemCount(), 2);
  EXPECT_EQ(Menu().Item(0), 1);
  EXPECT_EQ(Menu().Item(1), 3);
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(h.Last().nState, STATE_TITLE);
  // This cancel leaves the question; the next closes the menu.
  h.Cancel();
  // The entries are disabled here, and the menu reads them again only when it is next entered from
  // the map.
  for (cCmd& entry : sysProject.m_vMapMenu) entry.m_bEnabled = 0;
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP_MENU));
  ASSERT_EQ(Menu().ItemCount(), 1);
  // With every entry disabled, the menu still offers entry 0, the save entry.
  EXPECT_EQ(Menu().Item(0), 0);
}

}  // namespace
