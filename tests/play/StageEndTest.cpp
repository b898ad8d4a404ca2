// The stage end: totals and extra lives with their notices, ranking positions, the files of a
// stage series and the scene that follows a clear by the title item.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "PlayFixture.h"
#include "foundation/AppGlobals.h"
#include "media/Input.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/FrameObserver.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "project/OptionData.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace play_fixture;
using testing_support::cScopedCurrentDir;
using testing_support::cTempDir;

namespace {

// Counts the frames the sub-loops poll and present; holds the first button ('Z') on poll
// m_nPressAt.
class cFrameCounter : public cFrameObserver {
 public:
  void BeforePoll() override { SetKeyHeld('Z', ++m_nPolls == m_nPressAt); }
  void AfterPresent() override { ++m_nPresents; }
  int m_nPolls = 0;
  int m_nPresents = 0;
  int m_nPressAt = -1;
};

class StageEndTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    bTestPlay = bEditorLaunch = 0;
    smMain.m_bUnpaced = 1;
    smMain.m_pObserver = &m_Counter;
    smMain.m_nEntryItem = ENTRY_FREE;
    smMain.m_nPlayMode = PLAYMODE_FREE;
    smMain.m_bRanking = 0;
    vInput[0].Reset();
    ReleaseAllKeys();
    cCharaParam hero;
    hero.m_byControl = CONTROL_PLAYER;
    hero.m_nGraphic = 1;
    MakeHero(hero, 400, 400);
    svPlay.m_nLives = 3;
  }
  void TearDown() override {
    smMain.m_pObserver = nullptr;
    smMain.m_bUnpaced = 0;
    smMain.m_bRanking = 0;
    rkStage.Reset();
    rpNow.Reset();
    cPlayTest::TearDown();
  }
  int Count(int nSound) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), nSound)); }

  cFrameCounter m_Counter;
};

TEST_F(StageEndTest, ExtraLivesComeForEveryStepPassedEachWithItsNotice) {
  struct CASE {
    std::int32_t nLives, nOldTotal, nScore, bExtraLife, nStep;
    std::int32_t nLivesAfter, nNotices;
  };
  const CASE cases[] = {
      {3, 1900, 250, 1, 1000, 4, 1},
      {3, 2150, 2200, 1, 1000, 5, 2},  // the next stage of the same play
      {3, 1900, 50, 1, 1000, 3, 0},
      {99, 1900, 250, 1, 1000, 99, 1},
      {150, 1900, 250, 1, 1000, 150, 1},  // a count a flow raised above the limit stays
      {kUnlimitedLives, 1900, 2200, 1, 1000, kUnlimitedLives, 0},
      {3, 1900, 2200, 0, 1000, 3, 0},
      {3, 1900, 2200, 1, 0, 3, 0},
  };
  for (const CASE& c : cases) {
    m_vSounds.clear();
    m_Counter.m_nPresents = 0;
    svPlay.m_nLives = c.nLives;
    svPlay.m_nTotalScore = c.nOldTotal;
    svPlay.m_nScore = c.nScore;
    sysProject.m_bExtraLife = c.bExtraLife;
    sysProject.m_nExtraLifeScore = c.nStep;
    Scene().AddStageTotals();
    EXPECT_EQ(svPlay.m_nTotalScore, c.nOldTotal + c.nScore);
    EXPECT_EQ(svPlay.m_nLives, c.nLivesAfter) << c.nLives << " " << c.nScore;
    EXPECT_EQ(Count(16), c.nNotices) << c.nLives << " " << c.nScore;
    // Each notice holds the game for 30 frames and leaves no window behind.
    EXPECT_EQ(m_Counter.m_nPresents, 30 * c.nNotices);
    EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
  }
}

TEST_F(StageEndTest, TotalsTakeTimeLeftOnlyWithATimeLimit) {
  cSceneGame& scene = Scene();
  scene.PlayerHero()->m_nHp = 7;
  scene.PlayerHero()->m_nSp = 2;
  scene.m_nTimeLeft = 45;
  scene.m_nPlayTime = 1234;
  svPlay.m_nTimeLeftSum = 10;
  scene.m_bNoTimeLimit = 1;
  scene.AddStageTotals();
  EXPECT_EQ(svPlay.m_nTimeLeftSum, 10);
  scene.m_bNoTimeLimit = 0;
  scene.AddStageTotals();
  EXPECT_EQ(svPlay.m_nTimeLeftSum, 55);
  EXPECT_EQ(svPlay.m_nPlayTimeSum, 2468);
  EXPECT_EQ(svPlay.m_nHpSum, 14);
  EXPECT_EQ(svPlay.m_nSpSum, 4);
}

TEST_F(StageEndTest, AnAbortDuringTheNoticeClosesAndGivesNoMoreLives) {
  svPlay.m_nTotalScore = 0;
  svPlay.m_nScore = 5000;
  sysProject.m_bExtraLife = 1;
  sysProject.m_nExtraLifeScore = 1000;
  Scene().m_bAbort = 1;
  Scene().AddStageTotals();
  EXPECT_EQ(svPlay.m_nLives, 4);
  EXPECT_EQ(m_Counter.m_nPresents, 0);
  MSG msg;
  bool closed = false;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) closed = closed || msg.message == WM_CLOSE;
  EXPECT_TRUE(closed);
}

TEST_F(StageEndTest, DeadCharasLeaveAtOnceOrAfterTheirDeathDisplay) {
  cSceneGame& scene = Scene();
  scene.PlayerHero()->m_nHp = 5;
  for (const int deathAnime : {0, 1}) {
    sysProject.m_bDeathPath = deathAnime;
    cList<cNpc>& charas = scene.m_World.m_lstChara;
    while (!charas.empty()) RemoveCharaNode(charas, charas.begin());
    m_vSounds.clear();
    AddChara(NpcParam(), 200, 200).m_nHp = 0;
    EXPECT_EQ(scene.CheckHp(), 0);
    EXPECT_EQ(scene.m_World.m_lstChara.size(), deathAnime ? 1u : 0u);
    EXPECT_EQ(Count(10), deathAnime);
  }
  sysProject.m_bDeathPath = 0;
  scene.PlayerHero()->m_nHp = 0;
  m_vSounds.clear();
  EXPECT_EQ(scene.CheckHp(), 1);
  EXPECT_EQ(Count(9), 1);
  EXPECT_EQ(scene.PlayerHero()->m_bDead, 1);
}

class SeriesTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    m_pDir = std::make_unique<cScopedCurrentDir>(m_Temp.Path());
    svPlay.SetStageKey("series-1.stg4_991", 0, 0, 0);
    svPlay.m_nPart = 1;
    svPlay.m_nNextPart = 2;
  }
  void TearDown() override {
    m_pDir.reset();
    StageEndTest::TearDown();
  }
  // A playable stage file: one ground row and the hero.
  void WriteStage(const std::string& name) {
    cStage stage;
    stage.m_nWidth = 20;
    stage.m_nHeight = 15;
    cCharaParam hero;
    hero.m_byControl = CONTROL_PLAYER;
    hero.m_nGraphic = 1;
    hero.m_nX = 2;
    hero.m_nY = 13;
    stage.m_vChara.push_back(hero);
    ASSERT_TRUE(stage.SaveFile(name.c_str()));
  }
  // A user file the stage end wrote reads into its record and writes again byte for byte.
  template <class RECORD>
  void ExpectReadsAndWritesAgain(const char* path) {
    RECORD record;
    ASSERT_EQ(LoadWholeFile(record, path), 1);
    ASSERT_EQ(record.SaveFile("again.dat"), 1);
    cString local = path;
    std::replace(local.begin(), local.end(), '\\', '/');
    using testing_support::ReadBytes;
    EXPECT_EQ(ReadBytes(m_Temp / "again.dat"), ReadBytes(m_Temp / local.c_str())) << path;
  }

  cTempDir m_Temp;
  std::unique_ptr<cScopedCurrentDir> m_pDir;
};

TEST_F(SeriesTest, TheNextPartIsItsNewestNumberedFile) {
  cString path;
  EXPECT_EQ(Scene().GetSeriesStageFile(path, 2, 0), 0);
  EXPECT_EQ(path, "");
  EXPECT_EQ(Scene().GetSeriesStageFile(path, 2, 1), 0);
  EXPECT_EQ(path, "series-2.stg4");
  EXPECT_EQ(Scene().IsLastSeriesStage(2), 1);
  WriteStage("series-2.stg4_000");
  WriteStage("series-2.stg4_007");
  EXPECT_EQ(Scene().GetSeriesStageFile(path, 2, 0), 1);
  EXPECT_EQ(path, "series-2.stg4_007");
  EXPECT_EQ(Scene().IsLastSeriesStage(2), 0);
  // A stage-clear command that named a file continues with that file.
  svPlay.m_strNextStage = "other.";
  EXPECT_EQ(Scene().GetSeriesStageFile(path, 2, 1), 0);
  EXPECT_EQ(path, "other.stg4");
  // Outside a series, or with nothing to continue with, there is no next part.
  svPlay.m_strNextStage.clear();
  svPlay.m_nNextPart = 0;
  EXPECT_EQ(Scene().GetSeriesStageFile(path, 2, 1), 0);
  EXPECT_EQ(path, "");
  svPlay.m_nNextPart = 2;
  svPlay.m_bChain = 0;
  EXPECT_EQ(Scene().IsLastSeriesStage(2), 1);
}

TEST_F(SeriesTest, OnlyTheLastPartOfASeriesTakesRankingPlaces) {
  smMain.m_bRanking = 1;
  sysProject.m_vPlayMode[PLAYMODE_FREE].m_bEnabled = 1;
  sysProject.m_vPlayMode[PLAYMODE_FREE].m_vGenre.assign(cPlayModeInfo::kGenreCount, 0);
  sysProject.m_vPlayMode[PLAYMODE_FREE].m_vGenre[0] = 1;
  sysProject.m_vPlayMode[PLAYMODE_FREE].m_vGenre[2] = 1;
  stgPlay.m_vRankingKind.assign(kRankingLists, 1);
  stgPlay.m_vRankingKind[2] = 0;
  svPlay.m_nScore = 300;
  WriteStage("series-2.stg4_000");
  Scene().BeginStageClear();
  EXPECT_EQ(Scene().m_bRankIn, 0);
  EXPECT_EQ(Scene().m_vRankPos, (cVector<std::int32_t>{-1, -1, -1, -1, -1}));
  svPlay.m_nNextPart = 3;
  Scene().BeginStageClear();
  EXPECT_EQ(Scene().m_bRankIn, 1);
  // Ranked where both the play mode and the stage rank the total.
  EXPECT_EQ(Scene().m_vRankPos, (cVector<std::int32_t>{0, -1, -1, -1, -1}));
  EXPECT_EQ(Scene().m_vResult[0], 600);
  EXPECT_EQ(Count(15), 2);
}

TEST_F(SeriesTest, AFreeSeriesGoesOnWithItsNextPartAndEndsAtTheTitle) {
  smMain.m_nEntryItem = ENTRY_FREE;
  WriteStage("series-2.stg4_000");
  rpNow.m_bCleared = 1;
  EXPECT_EQ(Scene().FinishStage(), SCENE_GAME);
  EXPECT_EQ(svPlay.m_nPart, 2);
  EXPECT_EQ(stgPlay.m_strPath, "series-2.stg4_000");
  EXPECT_EQ(rpNow.m_bCleared, 0);
  // The last part: part 3 does not exist, the part stays.
  svPlay.m_nNextPart = 3;
  EXPECT_EQ(Scene().FinishStage(), SCENE_TITLE);
  EXPECT_EQ(svPlay.m_nPart, 2);
}

TEST_F(SeriesTest, TheSceneAfterAClearFollowsTheTitleItem) {
  // A single free stage, a direct play: the same stage again, without the carried start cell.
  svPlay.m_bChain = 0;
  svPlay.m_bHeroStart = 1;
  smMain.m_nEntryItem = ENTRY_FREE;
  EXPECT_EQ(Scene().FinishStage(), SCENE_GAME);
  EXPECT_EQ(svPlay.m_bHeroStart, 0);
  svPlay.m_bChain = 1;
  bTestPlay = 1;
  EXPECT_EQ(Scene().FinishStage(), SCENE_GAME);
  bTestPlay = 0;
  smMain.m_nEntryItem = ENTRY_REPLAY;
  EXPECT_EQ(Scene().FinishStage(), SCENE_GAME);
  // Story without a next part: the map point is cleared, the best score kept, the progress mode
  // says where play goes.
  smMain.m_nEntryItem = ENTRY_NEW_STORY;
  svPlay.m_nStageNo = 5;
  svPlay.m_nTotalScore = 1200;
  svPlay.m_nClearAction = 0;
  EXPECT_EQ(Scene().FinishStage(), SCENE_MAP);
  EXPECT_EQ(svPlay.m_vCleared[5], 1);
  EXPECT_EQ(svPlay.GetBestScore(svPlay.m_strStageKey.c_str()), 1200);
  svPlay.m_nClearAction = 2;
  smMain.m_nEntryItem = ENTRY_CONTINUE_STORY;
  EXPECT_EQ(Scene().FinishStage(), SCENE_TITLE);
  EXPECT_EQ(mcMenu.Top().nRow, ENTRY_CONTINUE_STORY);
  svPlay.m_nClearAction = 1;
  svPlay.m_nRound = 0;
  EXPECT_EQ(Scene().FinishStage(), SCENE_MAP);
  EXPECT_EQ(svPlay.m_vCleared[5], 0);
  // Story with a next part goes on in the game scene.
  WriteStage("series-2.stg4_000");
  EXPECT_EQ(Scene().FinishStage(), SCENE_GAME);
  EXPECT_EQ(svPlay.m_nPart, 2);
}

// The carry table: the clear stores the hero's status by the stage's store flag (field 29), a
// stage start applies what is stored by its restore flag (field 28). Both parts of the series
// have the row's flags; the project carries HP and maximum HP.
TEST_F(SeriesTest, TheClearStoresByTheStoreFlagAndTheNextPartAppliesByTheRestoreFlag) {
  struct CASE {
    const char* pszName;
    std::int32_t bStore, bRestore;
    std::int32_t bStored;     // the story save holds HP 4 and maximum HP 9 after the clear
    std::int32_t nHp, nMaxHp;  // the hero of the next part
  };
  const CASE cases[] = {
      {"store only", 1, 0, 1, 5, 5},
      {"restore only", 0, 1, 0, 5, 5},
      {"both", 1, 1, 1, 4, 9},
      {"neither", 0, 0, 0, 5, 5},
  };
  smMain.m_nEntryItem = ENTRY_NEW_STORY;
  sysProject.m_vCarry[11] = 1;  // HP; maximum HP (13) is carried by default
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    cStage next = GroundStage(20, 15);
    next.m_bStoreCarried = c.bStore;
    next.m_bRestoreCarried = c.bRestore;
    ASSERT_TRUE(next.SaveFile("series-2.stg4_000"));
    svPlay.m_bCarried = 0;
    svPlay.m_vCarryStored.assign(kCarryGroups, 0);
    svPlay.m_vSaveChara.assign(1, cSaveChara());
    svPlay.m_nPart = 1;
    svPlay.m_nNextPart = 2;
    stgPlay.m_bStoreCarried = c.bStore;
    stgPlay.m_bRestoreCarried = c.bRestore;
    cHero& hero = *Scene().PlayerHero();
    hero.m_Param.m_nMaxHP = 9;
    hero.m_nHp = 4;
    ASSERT_EQ(Scene().FinishStage(), SCENE_GAME);
    EXPECT_EQ(svPlay.m_bCarried, c.bStored);
    EXPECT_EQ(svPlay.m_vCarryStored[11], c.bStored);
    EXPECT_EQ(svPlay.m_vCarryStored[13], c.bStored);
    if (c.bStored) {
      EXPECT_EQ(svPlay.m_vSaveChara[0].m_nHp, 4);
      EXPECT_EQ(svPlay.m_vSaveChara[0].m_prmChara.m_nMaxHP, 9);
    }
    // The next part starts as the reload after the clear starts it.
    Scene().SetupStage(1, 1);
    EXPECT_EQ(Scene().PlayerHero()->m_nHp, c.nHp);
    EXPECT_EQ(Scene().PlayerHero()->m_Param.m_nMaxHP, c.nMaxHp);
  }
}

TEST_F(SeriesTest, AChallengeClearKeepsItsBestTotalsAndOpensTheNextStage) {
  smMain.m_nEntryItem = ENTRY_CHALLENGE;
  sysProject.m_nChallengeStages = 3;
  svPlay.Reset(3);
  svPlay.SetStageKey("single.stg4_991", 0, 0, 0);
  svPlay.m_nStageNo = 3;
  svPlay.m_nTotalScore = 500;
  svPlay.m_vChallenge[2].m_nSecond = 200;
  svPlay.m_nBestTotal = 1000;
  std::filesystem::create_directories(m_Temp / "user_data" / "challenge");
  EXPECT_EQ(Scene().FinishStage(), SCENE_CHALLENGE);
  EXPECT_EQ(svPlay.m_vChallenge[2].m_nFirst, 1);
  EXPECT_EQ(svPlay.m_vChallenge[2].m_nSecond, 500);
  EXPECT_EQ(svPlay.m_nBestTotal, 1300);
  EXPECT_EQ(svPlay.m_nChallengeOpen, 3);
  EXPECT_TRUE(std::filesystem::exists(m_Temp / "user_data" / "challenge" / "Challenge.dat"));
  ExpectReadsAndWritesAgain<cSaveData>("user_data\\challenge\\Challenge.dat");
  // A lower total keeps the best; the save is written again.
  svPlay.m_nTotalScore = 100;
  EXPECT_EQ(Scene().FinishStage(), SCENE_CHALLENGE);
  EXPECT_EQ(svPlay.m_vChallenge[2].m_nSecond, 500);
  EXPECT_EQ(svPlay.m_nBestTotal, 1300);
}

TEST_F(SeriesTest, TheRankingNameModeOneTakesTheFixedNameWithoutTheDialog) {
  smMain.m_bRanking = 1;
  Scene().m_bRankIn = 1;
  Scene().m_bRankDone = 0;
  Scene().m_vRankPos = {0, -1, -1, -1, -1};
  Scene().m_vResult = {900, 0, 0, 0, 0};
  optUser.m_nRankingMode = 1;
  optUser.m_strRankingName = "fix";
  svPlay.m_strRankingName = "old";
  std::filesystem::create_directories(m_Temp / "user_data" / "free");
  // The ranking display ends on the first button.
  m_Counter.m_nPressAt = 3;
  Scene().EnterRanking();
  EXPECT_EQ(m_Counter.m_nPresents, 2);
  EXPECT_TRUE(std::filesystem::exists(m_Temp / "user_data" / "free" / "series-1.stg4_991rkg")) ;
  ExpectReadsAndWritesAgain<cRankingFile>("user_data\\free\\series-1.stg4_991rkg");
  EXPECT_EQ(Scene().m_bRankDone, 1);
  EXPECT_EQ(rkStage.m_vList[0].m_vEntry[0].m_strName, "fix");
  EXPECT_EQ(rkStage.m_vList[0].m_vEntry[0].m_nValue, 900);
  EXPECT_EQ(svPlay.m_strRankingName, "old");
  EXPECT_EQ(Count(17), 1);
  // Entered once.
  Scene().EnterRanking();
  EXPECT_EQ(Count(17), 1);
}

}  // namespace
