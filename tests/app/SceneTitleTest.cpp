// The title menu through the front-end harness: the shown items and the cursor row, both menu
// forms, every item's decide, the save-slot lists and the file-dialog handshake; and a new story.
#include "app/SceneTitle.h"

#include <gtest/gtest.h>

#include "../stagedata/StageDataFixture.h"
#include "FrontEndHarness.h"
#include "app/RequestDialogs.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "play/UiRequests.h"
#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
using stagedata_test::ItemStatusOperationFlow;
namespace fs = std::filesystem;

namespace {

const cSceneTitle& Title() { return *dynamic_cast<const cSceneTitle*>(smMain.Scene(SCENE_TITLE)); }

// The title menu's entries: enabled or not.
void EnableTitleEntries(std::initializer_list<int> enabled) {
  for (cCmd& entry : sysProject.m_vTitleMenu) entry.m_bEnabled = 0;
  for (int i : enabled) sysProject.m_vTitleMenu[i].m_bEnabled = 1;
}

// A story save in a slot, written as the map menu writes it, or with bResume as the clear of the
// first part of a series writes it.
void WriteSlot(int nSlot, int bResume) {
  cSaveData save;
  save.Reset(sysProject.m_nChallengeStages);
  save.m_nScore = 4321;
  if (bResume) {
    save.SetStageKey("data\\stg4\\Series-1.stg4_001", 0, 0, 0);
    save.m_bResume = 1;
    save.m_nPart = save.m_nNextPart = 2;
  }
  ASSERT_EQ(save.SaveSlot(nSlot), 1);
}

// The message that refuses a save file.
std::string Refusal(const char8_t* path) { return Sjis(path) + Sjis(u8" の読み込みに失敗しました！"); }

// The file dialogs of the UI thread, answered by the test.
class cScriptedDialogs : public cRequestDialogs {
 public:
  int ChooseFile(int nMode, cString& path) override {
    m_vModes.push_back(nMode);
    path = m_strChoice;
    return !m_strChoice.empty();
  }
  int UseChosenFile(int nMode, WPARAM, const cString& path) override {
    if (nMode == 0) return StartStageFile(path.c_str(), 0);
    return nMode == 1;
  }
  cString m_strChoice;
  std::vector<int> m_vModes;
};

class SceneTitleTest : public cFrontEndTest {
 protected:
  // The title with a save in slot 1 and, in slot 2, the save of a newer program (used, but
  // unreadable).
  cFrontEndHarness& StartWithSlots() {
    cFrontEndHarness& h = Start();
    WriteSlot(0, 0);
    WriteBytes(Project() / "user_data" / "story" / "Story02.dat", Hex("E0 03 00 00 00 00 00 00"));
    EXPECT_TRUE(h.Reach(SCENE_TITLE));
    return h;
  }
  // Moves the main menu's cursor from row 0 to the row and decides.
  void DecideRow(int row) {
    for (int i = 0; i < row; ++i) m_pHarness->Press(DIR_DOWN);
    m_pHarness->Decide();
  }
};

TEST_F(SceneTitleTest, ShowsTheEnabledEntriesInTheImageMenuAndAsksForItsMusic) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  ASSERT_EQ(Title().ItemCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Title().Item(i), i);
  // Image form: the caption strip centred on x 288, 32 dots wider for the cursor.
  const int strip = sdSystem[49].nWidth;
  ASSERT_GT(strip, 0);
  EXPECT_EQ(Title().MenuX(), 288 - strip / 2);
  ASSERT_EQ(vSceneSurface.Count(), 1);
  EXPECT_EQ(vSceneSurface[0].nWidth, strip + 32);
  EXPECT_EQ(vSceneSurface[0].nHeight, 32 * 7 + 2);
  EXPECT_EQ(h.Last().cursor.nX, 288 - strip / 2);
  EXPECT_EQ(h.Last().cursor.nY, 240);
  ASSERT_FALSE(h.m_vMusic.empty());
  EXPECT_EQ(h.m_vMusic[0].nSlot, 0);
  EXPECT_TRUE(h.m_vSounds.empty());
  // The picture holds still while nothing is pressed.
  h.Idle(2);
  EXPECT_EQ(h.m_vFrame[h.m_vFrame.size() - 2].qwHash, h.Last().qwHash);
}

TEST_F(SceneTitleTest, EveryEntryDisabledShowsTheNewGameItemAlone) {
  cFrontEndHarness& h = Start();
  EnableTitleEntries({});
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  ASSERT_EQ(Title().ItemCount(), 1);
  EXPECT_EQ(Title().Item(0), TITLE_NEW_GAME);
  EXPECT_EQ(vSceneSurface[0].nHeight, 34);
}

struct CURSORROWCASE {
  const char* pszName;
  std::vector<int> vEnabled;
  int nEntryItem;
  int nRow;  // after the menu's first frame
};

class TitleCursorRowTest : public SceneTitleTest, public ::testing::WithParamInterface<CURSORROWCASE> {};

TEST_P(TitleCursorRowTest, TheRowComesFromTheEntryItem) {
  const CURSORROWCASE& c = GetParam();
  cFrontEndHarness& h = Start();
  for (cCmd& entry : sysProject.m_vTitleMenu) entry.m_bEnabled = 0;
  for (int i : c.vEnabled) sysProject.m_vTitleMenu[i].m_bEnabled = 1;
  smMain.m_nEntryItem = c.nEntryItem;
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(h.Last().cursor.nRow, c.nRow);
  EXPECT_EQ(h.Last().cursor.nY, 240 + 32 * c.nRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleCursorRowTest,
    ::testing::Values(CURSORROWCASE{"ShownItem", {0, 1, 2, 3, 4, 5, 6}, 4, 4},
                      CURSORROWCASE{"ShownItemFurtherDown", {0, 3, 4}, 4, 2},
                      // Not shown: the entry item's own number as the row, while the menu has it.
                      CURSORROWCASE{"NotShownThreeItems", {0, 1, 3}, 2, 2},
                      CURSORROWCASE{"NotShownTwoItems", {0, 1}, 2, 0}),
    [](const ::testing::TestParamInfo<CURSORROWCASE>& info) { return std::string(info.param.pszName); });

TEST_F(SceneTitleTest, BackFromAStartFilePlayTheCursorIsOnRowZeroAndTheFlagsAreCleared) {
  cFrontEndHarness& h = Start();
  bStartFilePlay = bTestPlay = 1;
  smMain.m_nEntryItem = TITLE_FREE;
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  EXPECT_EQ(bStartFilePlay, 0);
  EXPECT_EQ(bTestPlay, 0);
}

TEST_F(SceneTitleTest, CancelInTheMainMenuDoesNothing) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  const FRAMERECORD before = h.Last();
  h.Cancel();
  EXPECT_TRUE(h.m_vSounds.empty());
  EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(h.Last().cursor.nRow, before.cursor.nRow);
  EXPECT_EQ(h.Last().qwHash, before.qwHash);
}

TEST_F(SceneTitleTest, TheCursorWrapsAndQuitOnlyPostsTheClose) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  h.Press(DIR_UP);
  EXPECT_EQ(h.Last().cursor.nRow, 6);
  EXPECT_EQ(h.Last().cursor.nY, 240 + 32 * 6);
  h.Decide();
  EXPECT_EQ(h.m_vSounds, std::vector<int>{1});
  EXPECT_EQ(h.m_nCloses, 1);
  // The title stays (the main window closes without asking while the title is current).
  EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(h.Last().nEntryItem, TITLE_QUIT);
}

TEST_F(SceneTitleTest, TheItemsLeadToTheirScenesAndPlayModes) {
  struct ITEMCASE {
    int nRow;
    int nScene;
    int nPlayMode;
  };
  const ITEMCASE cases[] = {{TITLE_FREE, SCENE_FREE, PLAYMODE_FREE},
                            {TITLE_REPLAY, SCENE_REPLAY, PLAYMODE_REPLAY},
                            {TITLE_OPTIONS, SCENE_OPTION, PLAYMODE_REPLAY}};
  cFrontEndHarness& h = Start();
  for (const ITEMCASE& c : cases) {
    ASSERT_TRUE(h.Reach(SCENE_TITLE));
    const int from = h.Last().cursor.nRow;
    for (int i = from; i < c.nRow; ++i) h.Press(DIR_DOWN);
    h.Decide();
    ASSERT_TRUE(h.Reach(c.nScene)) << c.nRow;
    EXPECT_EQ(h.Last().nPlayMode, c.nPlayMode) << c.nRow;
    EXPECT_EQ(h.Last().nEntryItem, c.nRow);
    EXPECT_EQ(smMain.m_nPrevType, SCENE_TITLE);
    EXPECT_EQ(smMain.m_bRanking, sysProject.m_vPlayMode[c.nPlayMode].m_bEnabled);
    // Each of these scenes leaves to the title on the second button.
    h.Cancel();
  }
  // The entry item brings the cursor back to the item left last.
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(h.Last().cursor.nRow, TITLE_OPTIONS);
}

// No challenge save starts a fresh challenge, a readable one goes on; one that cannot be loaded
// (damaged, or carrying a hero that play cannot take) is refused by name, the title stays and the
// file is left as it is, so that no challenge writes over it.
TEST_F(SceneTitleTest, TheChallengeTakesTheSaveOrStartsAFreshRecord) {
  struct CHALLENGECASE {
    const char* pszName;
    int nFile;  // 0 none, 1 unreadable, 2 a save with a score, 3 one carrying an item command
    int nScore;
  };
  cFrontEndHarness& h = Start();
  for (const CHALLENGECASE& c : {CHALLENGECASE{"none", 0, 0}, CHALLENGECASE{"unreadable", 1, 99},
                                 CHALLENGECASE{"saved", 2, 555}, CHALLENGECASE{"carrying", 3, 99}}) {
    SCOPED_TRACE(c.pszName);
    fs::remove(UserFile("challenge") / "Challenge.dat");
    if (c.nFile == 1) WriteBytes(UserFile("challenge") / "Challenge.dat", Hex("DF 03 00 00 01"));
    if (c.nFile >= 2) {
      cSaveData save;
      save.Reset(sysProject.m_nChallengeStages);
      save.m_nScore = 555;
      if (c.nFile == 3) save.m_vSaveChara[0].m_prmChara.m_vFlow = {ItemStatusOperationFlow()};
      ASSERT_EQ(save.SaveFile(strPath[PATH_CHALLENGE_SAVE].c_str()), 1);
    }
    const bool refused = c.nFile == 1 || c.nFile == 3;
    const Bytes file = c.nFile ? ReadBytes(UserFile("challenge") / "Challenge.dat") : Bytes();
    svPlay.m_nScore = 99;
    ASSERT_TRUE(h.Reach(SCENE_TITLE));
    const int from = h.Last().cursor.nRow;
    for (int i = from; i < TITLE_CHALLENGE; ++i) h.Press(DIR_DOWN);
    cBoxRecorder boxes;
    h.m_vSounds.clear();
    h.Decide();
    if (refused) {
      h.Idle(2);
      EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{Refusal(u8"user_data\\challenge\\Challenge.dat")});
      EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3}));
      EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
      EXPECT_EQ(h.Last().nState, 1);
      EXPECT_EQ(ReadBytes(UserFile("challenge") / "Challenge.dat"), file);
    } else {
      ASSERT_TRUE(h.Reach(SCENE_CHALLENGE));
      EXPECT_TRUE(boxes.m_vTexts.empty());
      EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_CHALLENGE);
      EXPECT_EQ(svPlay.m_vChallenge.Count(), sysProject.m_nChallengeStages);
      h.Cancel();
    }
    EXPECT_EQ(svPlay.m_nScore, c.nScore);
  }
}

TEST_F(SceneTitleTest, NewGameTakesAnEmptySlotOnly) {
  cFrontEndHarness& h = StartWithSlots();
  DecideRow(TITLE_NEW_GAME);
  EXPECT_EQ(h.Last().nState, 2);
  EXPECT_EQ(h.Last().nCursorDepth, 2);
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  EXPECT_EQ(h.Last().cursor.nX, 160);
  EXPECT_EQ(h.Last().cursor.nY, 160);
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 2);
  h.Press(DIR_DOWN);
  EXPECT_EQ(h.Last().cursor.nY, 192);
  svPlay.m_nScore = 99;
  h.Decide();
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3, 3, 1}));
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(svPlay.m_nSlot, 2);
  EXPECT_EQ(svPlay.m_bAutoSave, 1);
  EXPECT_EQ(svPlay.m_nScore, 0);
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_STORY);
  EXPECT_EQ(h.Last().nEntryItem, TITLE_NEW_GAME);
}

TEST_F(SceneTitleTest, ContinueTakesAReadableUsedSlotOnlyAndCancelReturnsToTheMenu) {
  cFrontEndHarness& h = StartWithSlots();
  DecideRow(TITLE_CONTINUE);
  EXPECT_EQ(h.Last().nState, 3);
  // Empty slot 3, then the newer program's slot 2, refused by name.
  cBoxRecorder boxes;
  h.Press(DIR_DOWN);
  h.Press(DIR_DOWN);
  h.Decide();
  h.Press(DIR_UP);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 3);
  EXPECT_EQ(boxes.m_vTexts,
            std::vector<std::string>{Refusal(u8"user_data\\story\\Story02.dat") +
                                     Sjis(u8"\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。")});
  h.Cancel();
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  EXPECT_EQ(h.Last().cursor.nRow, TITLE_CONTINUE);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3, 3, 2}));
  // Slot 1 was saved outside a stage: the world map.
  h.Decide();
  svPlay.m_nScore = 0;
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(svPlay.m_nScore, 4321);
}

// A slot that play cannot go on with: one carrying a hero whose flow runs a command of the item
// set, and one saved inside a stage that names no part of a series to resume. Each is refused by
// the slot file's name; the slot list, the game in progress and the file stay as they were.
TEST_F(SceneTitleTest, AContinueOfASavePlayCannotGoOnWithIsRefusedByName) {
  cFrontEndHarness& h = Start();
  cSaveData carrying;
  carrying.Reset(sysProject.m_nChallengeStages);
  carrying.m_bCarried = 1;
  carrying.m_vSaveChara[0].m_prmChara.m_vFlow = {ItemStatusOperationFlow()};
  ASSERT_EQ(carrying.SaveSlot(0), 1);
  cSaveData outside;
  outside.Reset(sysProject.m_nChallengeStages);
  outside.SetStageKey("data\\stg4\\Story01.stg4_001", 0, 0, 0);
  outside.m_bResume = 1;
  outside.m_nPart = outside.m_nNextPart = 2;
  ASSERT_EQ(outside.SaveSlot(1), 1);
  const Bytes first = ReadBytes(UserFile("story") / "Story01.dat");
  const Bytes second = ReadBytes(UserFile("story") / "Story02.dat");
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  DecideRow(TITLE_CONTINUE);
  svPlay.m_nScore = 321;
  cBoxRecorder boxes;
  h.m_vSounds.clear();
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  h.Idle(2);
  EXPECT_EQ(boxes.m_vTexts, (std::vector<std::string>{Refusal(u8"user_data\\story\\Story01.dat"),
                                                      Refusal(u8"user_data\\story\\Story02.dat")}));
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{3, 3}));
  EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
  EXPECT_EQ(h.Last().nState, 3);
  EXPECT_EQ(svPlay.m_nScore, 321);
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(ReadBytes(UserFile("story") / "Story01.dat"), first);
  EXPECT_EQ(ReadBytes(UserFile("story") / "Story02.dat"), second);
  // The list shows both as used, without a time.
  EXPECT_EQ(vSaveSlot[0].m_bUnreadable, 1);
  EXPECT_EQ(vSaveSlot[1].m_bUnreadable, 1);
}

TEST_F(SceneTitleTest, AContinueSavedInsideAStageGoesToTheGame) {
  cFrontEndHarness& h = Start();
  WriteSlot(0, 1);
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  DecideRow(TITLE_CONTINUE);
  h.Decide();
  // Stops on the frame that makes the game current, before the game scene is made.
  ASSERT_TRUE(h.RunUntil([] { return smMain.m_nCurrentType == SCENE_GAME; }));
  EXPECT_EQ(svPlay.m_bResume, 1);
}

TEST_F(SceneTitleTest, WithoutSaveSlotsNewGameGoesStraightToTheMapAndContinueStillLists) {
  cFrontEndHarness& h = Start();
  sysProject.m_bNewGameSlot = 0;
  sysProject.m_vStartLives[0] = 3;
  sysProject.m_vInfiniteLives[0] = 0;
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 3);
  h.Cancel();
  h.Press(DIR_UP);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(svPlay.m_nLives, 2);
  EXPECT_EQ(svPlay.m_bAutoSave, 0);
}

TEST_F(SceneTitleTest, WithFileDialogsTheGameWaitsForTheDialogs) {
  cFrontEndHarness& h = Start();
  cScriptedDialogs dialogs;
  SetRequestDialogs(&dialogs);
  sysProject.m_bFileDialogs = 1;
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  // Cancelled dialogs: the menu stays.
  DecideRow(TITLE_FREE);
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(dialogs.m_vModes, (std::vector<int>{0, 1}));
  EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(bReqStageDlg, 0);
  EXPECT_EQ(bUiDone, 1);
  // A chosen stage starts in the game.
  dialogs.m_strChoice = "data\\stg4\\Free02.stg4_001";
  h.Press(DIR_UP);
  h.Decide();
  ASSERT_TRUE(h.RunUntil([] { return smMain.m_nCurrentType == SCENE_GAME; }));
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_FREE);
}

TEST_F(SceneTitleTest, AChosenReplayGoesToTheGame) {
  cFrontEndHarness& h = Start();
  cScriptedDialogs dialogs;
  dialogs.m_strChoice = "user_data\\rpl4\\a.rpl4";
  SetRequestDialogs(&dialogs);
  sysProject.m_bFileDialogs = 1;
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  DecideRow(TITLE_REPLAY);
  ASSERT_TRUE(h.RunUntil([] { return smMain.m_nCurrentType == SCENE_GAME; }));
  EXPECT_EQ(dialogs.m_vModes, std::vector<int>{1});
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_REPLAY);
}

class TextMenuTitleTest : public SceneTitleTest {
 protected:
  TextMenuTitleTest() { m_bTextMenu = true; }
};

TEST_F(TextMenuTitleTest, TheTextMenuIsSizedByItsLongestCaption) {
  cFrontEndHarness& h = Start();
  ASSERT_EQ(sysProject.m_bTitleImages, 0);
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  ASSERT_EQ(Title().ItemCount(), 6);
  EXPECT_EQ(Title().Item(1), TITLE_CHALLENGE);
  EXPECT_EQ(Title().MenuX(), 192);
  // "しゅうりょう": six characters.
  EXPECT_EQ(vSceneSurface[0].nWidth, 32 * 6 + 34);
  EXPECT_EQ(vSceneSurface[0].nHeight, 32 * 6 + 2);
  // "つづきから" is not shown: its entry item keeps row 1 ("チャレンジ") when the title comes back.
  h.Press(DIR_UP);
  h.Press(DIR_UP);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_OPTION));
  smMain.m_nEntryItem = TITLE_CONTINUE;
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(h.Last().cursor.nRow, 1);
}

// A new story: svPlay reset with the challenge list, the walker on the start cell.
TEST(StartNewStoryTest, TheWalkerStartsOnTheStartCellWithTheStoryLives) {
  struct LIVESCASE {
    int bInfinite;
    int nStart;
    int nStartLives;
    int nLives;
  };
  for (const LIVESCASE& c : {LIVESCASE{1, 3, 999999, 999999}, LIVESCASE{0, 3, 3, 2}, LIVESCASE{0, 0, 0, -1}}) {
    sysProject = cSystemData();
    sysProject.m_nChallengeStages = 4;
    sysProject.m_vInfiniteLives[0] = c.bInfinite;
    sysProject.m_vStartLives[0] = c.nStart;
    wmProject.m_nStartX = 5;
    wmProject.m_nStartY = 7;
    svPlay.m_nScore = 12;
    svPlay.m_nRound = 3;
    StartNewStory();
    EXPECT_EQ(svPlay.m_nMapX, 5);
    EXPECT_EQ(svPlay.m_nMapY, 7);
    EXPECT_EQ(svPlay.m_nRound, 0);
    EXPECT_EQ(svPlay.m_nScore, 0);
    EXPECT_EQ(svPlay.m_vChallenge.Count(), 4);
    EXPECT_EQ(svPlay.m_nStartLives, c.nStartLives);
    EXPECT_EQ(svPlay.m_nLives, c.nLives);
  }
}

}  // namespace
