// The free stage list through the front-end harness: the list of the stage folder, the saved
// position, moving and paging, a chosen stage started in the game and a refused one, and
// StartStageFile itself.
#include "app/SceneFree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "FrontEndHarness.h"
#include "app/SceneTitle.h"
#include "app/StageFileList.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "media/gfx/Fill.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/ListPositions.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

// Gives the free list scene the scene manager holds, so a test can read its Count, Rows and Top.
const cSceneFree& Free() { return *dynamic_cast<const cSceneFree*>(smMain.Scene(SCENE_FREE)); }

// Fixture over the front-end harness. Its helpers reshape the stage folder before Start, drive the
// title into the free list and read back the list the scene built.
class SceneFreeTest : public cFrontEndTest {
 protected:
  fs::path StageFolder() const { return Project() / "data" / "stg4"; }
  // Copies of the first free stage under the names.
  void AddStages(const std::vector<std::string>& names) const {
    // fs::copy_file with default options throws when the target exists, so each name must be new
    // to the folder.
    for (const std::string& name : names) fs::copy_file(StageFolder() / "Free01.stg4_001", StageFolder() / name);
  }
  // Only copies of the first free stage, "x01.stg4_001" to "xNN.stg4_001".
  void MakeStages(int nCount) const {
    // The sample's first free stage is read before the folder is emptied, because the loop below
    // removes it too.
    const Bytes stage = ReadBytes(StageFolder() / "Free01.stg4_001");
    // Only regular files go, so the list holds just the nCount copies.
    for (const auto& entry : fs::directory_iterator(StageFolder()))
      if (entry.is_regular_file()) fs::remove(entry.path());
    for (int i = 1; i <= nCount; ++i) {
      char name[32];
      // The two-digit number makes the order by name match the number: with 25 files, x01 to x25
      // fill rows 0 to 24, and row 23 holds x24.
      std::snprintf(name, sizeof name, "x%02d.stg4_001", i);
      WriteBytes(StageFolder() / name, stage);
    }
  }
  // From the title (cursor on row 0) into the free list.
  void EnterList(cFrontEndHarness& h) {
    ASSERT_TRUE(h.Reach(SCENE_TITLE));
    // Presses down from whatever row the title cursor is on up to TITLE_FREE, so the free entry is
    // reached from any starting row.
    for (int i = h.Last().cursor.nRow; i < TITLE_FREE; ++i) h.Press(DIR_DOWN);
    h.Decide();
    ASSERT_TRUE(h.Reach(SCENE_FREE));
  }
  // The names in the order the list scene left them in vStageFileInfo.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const STAGEFILEINFO& info : vStageFileInfo) names.push_back(info.strName);
    return names;
  }
};

TEST_F(SceneFreeTest, ListsTheStageFolderByNameAndStartsTheChosenStage) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  // Every stage file of the folder, by name without regard to case; the free stages in order.
  std::vector<std::string> expected;
  for (const auto& entry : fs::directory_iterator(StageFolder()))
    if (entry.is_regular_file()) expected.push_back(entry.path().filename().string());
  // Upper-cased characters are compared, so the expected order ignores case; the scene's list must
  // match it element for element.
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return std::toupper(x) < std::toupper(y); });
  });
  EXPECT_EQ(Names(), expected);
  // The sample's first free stage is looked up in the sorted names, and the two names after it
  // must be Free02 and Free03.
  const auto free01 = std::find(expected.begin(), expected.end(), sample::kFreeStages[0]);
  ASSERT_LE(free01 + 3, expected.end());
  EXPECT_EQ(std::vector<std::string>(free01, free01 + 3),
            (std::vector<std::string>{"Free01.stg4_001", "Free02.stg4_001", "Free03.stg4_001"}));
  // Free02 sits one past Free01. For example, Free01 at index 3 puts Free02 on row 4, which is
  // reached with four presses down.
  const int row = static_cast<int>(free01 - expected.begin()) + 1;
  // Below 20, the row is on the first page, so no scroll changes the cursor's y.
  ASSERT_LT(row, 20);
  EXPECT_EQ(vStageFileInfo[row].strPath, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(Free().Count(), static_cast<int>(expected.size()));
  // At most 20 rows are shown at once.
  EXPECT_EQ(Free().Rows(), std::min(20, static_cast<int>(expected.size())));
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  // Row 0 is drawn at (16, 160), and each row below adds 16 to y.
  EXPECT_EQ(h.Last().cursor.nX, 16);
  EXPECT_EQ(h.Last().cursor.nY, 160);
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_FREE);
  EXPECT_EQ(h.m_vMusic.back().nSlot, 3);

  for (int i = 0; i < row; ++i) h.Press(DIR_DOWN);
  // With the top still 0, y is 160 + 16 * row; row 4 gives 224.
  EXPECT_EQ(h.Last().cursor.nY, 160 + 16 * row);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(smMain.m_nPrevType, SCENE_FREE);
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free02.stg4_001");
  // Starting the stage stores its row and name in flFree, which Shutdown later writes to Free.dat.
  EXPECT_EQ(flFree.m_nIndex, row);
  EXPECT_EQ(flFree.m_strName, "Free02.stg4_001");
  // Only the two decides are recorded; moving the cursor adds nothing to m_vSounds.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1}));
  h.Idle(20);
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.Last().nScene, SCENE_GAME);

  // The position is kept in Free.dat at the end.
  h.Shutdown();
  // Expected Free.dat: fixed leading bytes, the row as a 32-bit integer, more fixed bytes, then
  // the name and a closing zero byte.
  Bytes file = Hex("DF 03 00 00 | 02 00 00 00");
  AppendInt32(file, row);
  const Bytes rest = Hex("00 00 00 00 | 01 00 00 00 | 10 00 00 00");
  file.insert(file.end(), rest.begin(), rest.end());
  const std::string name = "Free02.stg4_001";
  file.insert(file.end(), name.begin(), name.end());
  file.push_back(0);
  EXPECT_EQ(ReadBytes(UserFile("Free.dat")), file);
}

// One case of the restore test. nIndex and pszSaved go into flFree before the list is entered;
// nRow and nTop are the expected cursor row and first shown row.
struct RESTORECASE {
  const char* pszName;
  int nIndex;
  const char* pszSaved;
  int nRow;  // the cursor row at the start, -1: the position was dropped
  int nTop;
};

class FreeRestoreTest : public SceneFreeTest, public ::testing::WithParamInterface<RESTORECASE> {};

TEST_P(FreeRestoreTest, TheSavedPositionHoldsOnlyForTheSameNameInTheSameRow) {
  const RESTORECASE& c = GetParam();
  // 25 stages, five more than a page, so a saved row near the end has to scroll.
  MakeStages(25);
  cFrontEndHarness& h = Start();
  // The position is set after Start and before entering the list, when the scene checks it.
  flFree.m_nIndex = c.nIndex;
  flFree.m_strName = c.pszSaved;
  EnterList(h);
  // A dropped position opens the list on row 0.
  EXPECT_EQ(h.Last().cursor.nRow, c.nRow < 0 ? 0 : c.nRow);
  EXPECT_EQ(Free().Top(), c.nTop);
  // y counts from the first shown row: row 23 with top 5 gives 160 + 16 * 18 = 448.
  EXPECT_EQ(h.Last().cursor.nY, 160 + 16 * ((c.nRow < 0 ? 0 : c.nRow) - c.nTop));
  // A dropped position is also cleared in flFree.
  if (c.nRow < 0) {
    EXPECT_EQ(flFree.m_nIndex, 0);
    EXPECT_EQ(flFree.m_strName, "");
  }
}

// A kept row becomes the top row where it can. Row 4 opens with top 4, but row 23 is held at top
// 5, the largest top that still fills 20 rows of 25. Index 5 holds x06, so NameMoved fails on the
// name. Index 25 is one past the last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeRestoreTest,
    ::testing::Values(RESTORECASE{"NearTheEnd", 23, "x24.stg4_001", 23, 5},
                      RESTORECASE{"Early", 4, "x05.stg4_001", 4, 4},
                      RESTORECASE{"NameMoved", 5, "x05.stg4_001", -1, 0},
                      // Byte equality: another case is another name.
                      RESTORECASE{"OtherCase", 4, "X05.stg4_001", -1, 0},
                      RESTORECASE{"PastTheEnd", 25, "x25.stg4_001", -1, 0},
                      RESTORECASE{"Negative", -1, "", -1, 0}),
    [](const ::testing::TestParamInfo<RESTORECASE>& info) { return std::string(info.param.pszName); });

TEST_F(SceneFreeTest, TheCursorWrapsAtBothEndsAndPagesJump) {
  MakeStages(25);
  cFrontEndHarness& h = Start();
  EnterList(h);
  struct STEP {
    std::uint16_t wDir;
    int nRow;
    int nTop;
  };
  // Up from row 0 wraps to row 24 (top 5), and down from 24 wraps back to 0. Right jumps from 0 to
  // 19 (top 5), then to 24. Left jumps from 24 to 5 (top 0), then to 0.
  const STEP steps[] = {{DIR_UP, 24, 5},    {DIR_DOWN, 0, 0},  {DIR_RIGHT, 19, 19 - 14}, {DIR_RIGHT, 24, 5},
                        {DIR_LEFT, 5, 0},   {DIR_LEFT, 0, 0},  {DIR_DOWN, 1, 0}};
  for (const STEP& step : steps) {
    // Every step must change the frame, so each hash has to differ from the one before.
    const std::uint64_t before = h.Last().qwHash;
    h.Press(step.wDir);
    EXPECT_EQ(h.Last().cursor.nRow, step.nRow) << step.wDir;
    EXPECT_EQ(Free().Top(), step.nTop) << step.wDir;
    EXPECT_EQ(h.Last().cursor.nY, 160 + 16 * (step.nRow - step.nTop));
    EXPECT_NE(h.Last().qwHash, before);
  }
}

TEST_F(SceneFreeTest, AnEmptyFolderShowsTheDashesRefusesAndCancelsToTheTitle) {
  for (const auto& entry : fs::directory_iterator(StageFolder()))
    if (entry.is_regular_file()) fs::remove(entry.path());
  cFrontEndHarness& h = Start();
  EnterList(h);
  EXPECT_EQ(Free().Count(), 0);
  EXPECT_EQ(Free().Rows(), 0);
  // With no rows, moving down does nothing and the decide is refused.
  h.Press(DIR_DOWN);
  h.Decide();
  EXPECT_EQ(h.Last().nScene, SCENE_FREE);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_EQ(smMain.m_nPrevType, SCENE_FREE);
  // Sound 1 for the title's decide, 3 for the refused decide, 2 for the cancel.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3, 2}));
  // The title reopens with its cursor on the free entry.
  EXPECT_EQ(h.Last().cursor.nRow, TITLE_FREE);
}

TEST_F(SceneFreeTest, AVanishedOrUnreadableStageIsRefusedAndTheGameStaysAsItWas) {
  // A stage file of a newer program (version 992): its trailer is intact, its read fails.
  Bytes newer = ReadBytes(StageFolder() / "Free01.stg4_001");
  newer[0] = 0xE0;
  WriteBytes(StageFolder() / "a-new.stg4_001", newer);
  // Case-blind, a-gone sorts before a-new and both sort before the Free stages, so they take rows
  // 0 and 1.
  AddStages({"a-gone.stg4_001"});
  cFrontEndHarness& h = Start();
  cBoxRecorder boxes;
  EnterList(h);
  ASSERT_EQ(Names()[0], "a-gone.stg4_001");
  ASSERT_EQ(Names()[1], "a-new.stg4_001");
  // Removed after the list is built: row 0 still names the file, but it is gone.
  fs::remove(StageFolder() / "a-gone.stg4_001");
  // Marks that a started stage would overwrite.
  svPlay.m_nScore = 321;
  stgPlay.m_strPath = "before";
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  h.Idle(2);
  // Each refused stage gives 1 for the decide, then 3. The vanished file shows no box; only the
  // unreadable one does.
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3, 1, 3}));
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{Sjis(
                                u8"ステージファイル data\\stg4\\a-new.stg4_001 の読み込みに失敗しました！")});
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.Last().nScene, SCENE_FREE);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(svPlay.m_nScore, 321);
  EXPECT_EQ(stgPlay.m_strPath, "before");
  // A refused stage leaves no saved name in flFree.
  EXPECT_EQ(flFree.m_strName, "");
}

TEST_F(SceneFreeTest, ANameHoldingAPercentSignIsListedAsItIs) {
  // The name holds printf conversions; it must pass through the list and flFree unchanged.
  AddStages({"100%d%s.stg4_001"});
  cFrontEndHarness& h = Start();
  EnterList(h);
  // The digit 1 sorts below any letter, so this name takes row 0.
  EXPECT_EQ(Names()[0], "100%d%s.stg4_001");
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(flFree.m_strName, "100%d%s.stg4_001");
}

// After a restore of the display the list surface is drawn anew before it is shown.
TEST_F(SceneFreeTest, ARestoredListSurfaceIsDrawnAgain) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  // The surface as a lost one comes back: its content gone. Without the flag it is shown so.
  auto lose = [] { DDFillPal(&vSceneSurface[0], 5); };
  // Filled without the flag, the next frame shows the fill as it is; its hash is the reference.
  lose();
  h.Idle(1);
  const std::uint64_t lost = h.Last().qwHash;
  lose();
  // With bRestored set, the scene draws the list again and clears the flag, so the frame differs
  // from the filled one.
  vSceneSurface[0].bRestored = 1;
  h.Idle(1);
  EXPECT_NE(h.Last().qwHash, lost);
  EXPECT_EQ(vSceneSurface[0].bRestored, 0);
}

// The heading is the title menu's entry 3: a menu without it is an index error, which ends the
// program.
TEST_F(SceneFreeTest, ATitleMenuWithoutTheFreeEntryEndsTheProgramAtTheHeading) {
  cFrontEndHarness& h = Start();
  sysProject.m_vTitleMenu.resize(3);
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  // Setting the current type switches to the free list directly, after the title has been reached
  // with the shortened menu.
  smMain.m_nCurrentType = SCENE_FREE;
  h.Idle(2);
  EXPECT_EQ(bFatalError, 1);
  EXPECT_NE(Report().find("err V[3] ( 3 ,"), std::string::npos) << Report();
}

TEST_F(SceneFreeTest, StartStageFileStoresTheStageAndTheFreeLives) {
  struct LIVESCASE {
    int bTestPlay;
    int bInfinite;
    int nStartLives;
    int nLives;
  };
  Start();
  sysProject.m_vStartLives[PLAYMODE_FREE] = 4;
  // With free lives of 4 and a finite count, the start gives 4 and leaves 3, one life already in
  // play. Unlimited lives or a test play give 999999 for both.
  for (const LIVESCASE& c : {LIVESCASE{0, 0, 4, 3}, LIVESCASE{0, 1, 999999, 999999}, LIVESCASE{1, 0, 999999, 999999}}) {
    bTestPlay = c.bTestPlay;
    sysProject.m_vInfiniteLives[PLAYMODE_FREE] = c.bInfinite;
    // Score and variation are set beforehand so the reset to 0 can be seen.
    svPlay.m_nScore = 8;
    svPlay.m_bVariation = 1;
    ASSERT_EQ(StartStageFile("data\\stg4\\Free03.stg4_001", 0), 1);
    EXPECT_EQ(svPlay.m_nStartLives, c.nStartLives);
    EXPECT_EQ(svPlay.m_nLives, c.nLives);
    EXPECT_EQ(svPlay.m_nScore, 0);
    EXPECT_EQ(svPlay.m_nStageNo, 1);
    EXPECT_EQ(svPlay.m_nPart, 1);
    EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free03.stg4_001");
    EXPECT_EQ(svPlay.m_bVariation, 0);
    // The initial stage copy takes the name of the stage just read.
    EXPECT_EQ(stgInitial.m_strName, stgPlay.m_strName);
  }
  // Test play is turned off again for the calls below.
  bTestPlay = 0;
  // The newest numbered file of a series in the data folder is read; the series is the stage.
  ASSERT_EQ(StartStageFile("data\\stg4\\Free02.stg4", 1), 1);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free02.stg4");
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free02.stg4_001");
  // A file that is not there: the message, and nothing changed.
  cBoxRecorder boxes;
  svPlay.m_nScore = 77;
  // 0 means refused: exactly one box is shown, and the earlier stage, path and score stay.
  EXPECT_EQ(StartStageFile("data\\stg4\\None.stg4_001", 0), 0);
  EXPECT_EQ(boxes.m_vTexts.size(), 1u);
  EXPECT_EQ(svPlay.m_nScore, 77);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free02.stg4");
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
