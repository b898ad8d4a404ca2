// The challenge stage select through the front-end harness: the stages listed (opened or all),
// rankings reloaded under the cursor, the row and top kept across a play, the cleared badge and
// the best totals, a stage file that cannot be read, the start with the challenge lives, and
// the ranking buttons.
#include "app/SceneChallenge.h"

#include <gtest/gtest.h>

#include "FrontEndHarness.h"
#include "app/SceneTitle.h"
#include "foundation/FatalError.h"
#include "play/SceneMgr.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

const cSceneChallenge& Challenge() { return *dynamic_cast<const cSceneChallenge*>(smMain.Scene(SCENE_CHALLENGE)); }

std::uint64_t HashSurface(DDSURFACEDATA& sd) {
  std::uint64_t hash = 14695981039346656037ull;
  const cSoftSurface* surface = sd.Surface();
  const int bytes = surface->Width() * surface->BytesPerPixel();
  for (int y = 0; y < surface->Height(); ++y)
    for (int i = 0; i < bytes; ++i) hash = (hash ^ surface->Row(y)[i]) * 1099511628211ull;
  return hash;
}

class SceneChallengeTest : public cFrontEndTest {
 protected:
  static void EnterList(cFrontEndHarness& h) { EnterFromTitle(h, TITLE_CHALLENGE, SCENE_CHALLENGE); }
};

TEST_F(SceneChallengeTest, ANewRecordListsOneStageAndAllOpenListsAll) {
  fs::remove(UserFile("challenge") / "Challenge.dat");
  cFrontEndHarness& h = Start();
  sysProject.m_bChallengeAllOpen = 0;
  EnterList(h);
  EXPECT_EQ(Challenge().Count(), 1);
  EXPECT_EQ(Challenge().Rows(), 1);
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_CHALLENGE);
  EXPECT_EQ(h.m_vMusic.back().nSlot, 2);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\c01-1.stg4");
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  sysProject.m_bChallengeAllOpen = 1;
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_CHALLENGE));
  EXPECT_EQ(Challenge().Count(), sysProject.m_nChallengeStages);
  EXPECT_EQ(Challenge().Count(), 3);
}

TEST_F(SceneChallengeTest, MovingReloadsTheRankingsOfTheStageUnderTheCursor) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  ASSERT_EQ(smMain.m_bRanking, 1);
  rkStage.m_vList[0].Insert("zzz", 999999);
  h.Press(DIR_DOWN);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\c02-1.stg4");
  cRankingFile fresh;
  fresh.Reset();
  EXPECT_EQ(rkStage.m_vList[0].m_vEntry[0].m_strName, fresh.m_vList[0].m_vEntry[0].m_strName);
  // Up from the first row wraps to the last stage.
  h.Press(DIR_UP);
  h.Press(DIR_UP);
  EXPECT_EQ(h.Last().cursor.nRow, 2);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\c03-1.stg4");
}

TEST_F(SceneChallengeTest, TheChosenStageStartsWithTheChallengeLivesAndTheCursorIsKept) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  h.Press(DIR_DOWN);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(smMain.m_nPrevType, SCENE_CHALLENGE);
  // The stage key is the file read, with its number.
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\c02-1.stg4_001");
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\c02-1.stg4_001");
  EXPECT_EQ(svPlay.m_nStageNo, 2);
  EXPECT_EQ(svPlay.m_nPart, 1);
  EXPECT_EQ(svPlay.m_bChain, 1);
  if (sysProject.m_vInfiniteLives[PLAYMODE_CHALLENGE]) {
    EXPECT_EQ(svPlay.m_nStartLives, kUnlimitedLives);
  } else {
    EXPECT_EQ(svPlay.m_nStartLives, sysProject.m_vStartLives[PLAYMODE_CHALLENGE]);
    EXPECT_EQ(svPlay.m_nLives, svPlay.m_nStartLives - 1);
  }
  EXPECT_EQ(smMain.m_anChallengeCursor[0], 1);
  EXPECT_EQ(smMain.m_anChallengeCursor[1], 0);
  // Back from the play, the list opens on the same row.
  smMain.m_nNextType = SCENE_CHALLENGE;
  smMain.m_nCurrentType = SCENE_CHALLENGE;
  ASSERT_TRUE(h.Reach(SCENE_CHALLENGE));
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  EXPECT_EQ(h.Last().cursor.nY, 192);
  EXPECT_EQ(Challenge().Top(), 0);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(SceneChallengeTest, AStageFileThatCannotBeReadIsRefusedWithItsName) {
  fs::remove(Project() / "data" / "stg4" / "c02-1.stg4_001");
  cFrontEndHarness& h = Start();
  cBoxRecorder boxes;
  EnterList(h);
  h.Press(DIR_DOWN);
  h.Decide();
  h.Idle(2);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3}));
  EXPECT_EQ(boxes.m_vTexts,
            std::vector<std::string>{Sjis(u8"ステージファイル data\\stg4\\c02-1.stg4 が読み込めません！")});
  EXPECT_EQ(h.Last().nScene, SCENE_CHALLENGE);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(bFatalError, 0);
}

// The program's close stops the game thread while the chosen stage loads: nothing is wrong with
// the file, and nothing is reported.
TEST_F(SceneChallengeTest, ALoadThatTheProgramsCloseCutsShortIsNoFailure) {
  cFrontEndHarness& h = Start();
  cBoxRecorder boxes;
  EnterList(h);
  h.Run({{0, BUTTON_DECIDE, true}, {0, 0, true}});
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{});
  EXPECT_EQ(h.Last().nScene, SCENE_CHALLENGE);
  EXPECT_EQ(bFatalError, 0);
}

// The list surface changes with the cleared badge, the best totals and the ranking box.
TEST_F(SceneChallengeTest, BadgeBestTotalsAndRankingBox) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  ASSERT_EQ(svPlay.m_vChallenge[0].m_nFirst, 1);
  ASSERT_EQ(svPlay.m_vChallenge[0].m_nSecond, 1500);
  auto drawn = [&h] {
    h.Press(0, 0);
    return HashSurface(vSceneSurface[0]);
  };
  const std::uint64_t cleared = drawn();
  svPlay.m_vChallenge[0].m_nFirst = 0;
  h.Press(DIR_DOWN);
  h.Press(DIR_UP);
  const std::uint64_t open = drawn();
  EXPECT_NE(open, cleared);
  sysProject.m_bChallengeShowHigh = 0;
  h.Press(DIR_DOWN);
  h.Press(DIR_UP);
  EXPECT_NE(drawn(), open);

  // Button 3 shows and hides the ranking box with sound 6.
  const int shown = svPlay.m_bRankingShown;
  h.Press(0, RANKINGBTN_BOX);
  EXPECT_EQ(svPlay.m_bRankingShown, shown ? 0 : 1);
  EXPECT_EQ(h.m_vSounds.back(), 6);
  // Button 4 steps to the next ranked list with sound 6; with one ranked genre it does nothing.
  sysProject.m_vPlayMode[PLAYMODE_CHALLENGE].m_vGenre.assign(sysProject.m_vPlayMode[PLAYMODE_CHALLENGE].m_vGenre.size(), 0);
  sysProject.m_vPlayMode[PLAYMODE_CHALLENGE].m_vGenre[0] = 1;
  sysProject.m_vPlayMode[PLAYMODE_CHALLENGE].m_vGenre[2] = 1;
  svPlay.m_nRankingList = 0;
  h.Press(0, RANKINGBTN_LIST);
  EXPECT_EQ(svPlay.m_nRankingList, 2);
  EXPECT_EQ(h.m_vSounds.back(), 6);
  sysProject.m_vPlayMode[PLAYMODE_CHALLENGE].m_vGenre[2] = 0;
  const std::size_t sounds = h.m_vSounds.size();
  h.Press(0, RANKINGBTN_LIST);
  EXPECT_EQ(svPlay.m_nRankingList, 2);
  EXPECT_EQ(h.m_vSounds.size(), sounds);
}

TEST_F(SceneChallengeTest, TheChallengeFileName) {
  EXPECT_EQ(ChallengeFileName(1), "data\\stg4\\c01-1.stg4");
  EXPECT_EQ(ChallengeFileName(12), "data\\stg4\\c12-1.stg4");
  EXPECT_EQ(ChallengeFileName(100), "data\\stg4\\c100-1.stg4");
}

}  // namespace
