// Story mode on the sample from the title: a new game in a free slot, the walk to the first
// stage, which opens its entry menu at once, the stage walked to its goal, and the map again,
// with the stage cleared and the slot saved by the automatic save; every user file the play
// wrote reads and writes again byte for byte. A story saved between the parts of a stage series,
// continued after the program was started again, both for the free series put on the map and for
// the story's own series, the tower; the tower's floors one after the other, with an extra life
// by score; the whole story walked and played as a person plays it, from a new game to the
// castle's clear; the lives running out to GAME OVER; and saves whose part cannot be named or
// found.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "FrontEndHarness.h"
#include "app/HeadlessRun.h"
#include "app/SceneMap.h"
#include "app/SceneTitle.h"
#include "foundation/FatalError.h"
#include "platform/KeyState.h"
#include "platform/TextCodec.h"
#include "play/FrameObserver.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace app_test;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

cSceneGame* StoryGame() { return dynamic_cast<cSceneGame*>(smMain.Scene(SCENE_GAME)); }

bool InPlay() { return StoryGame() && StoryGame()->Phase() == PHASE_PLAY; }

class StoryEndToEndTest : public cFrontEndTest {
 protected:
  // The program ended and started again on the same project: nothing of the first run is left
  // in memory, as in a new process.
  cFrontEndHarness& Restart() {
    m_pHarness.reset();
    stgPlay = cStage();
    stgInitial = cStage();
    prmHero = cCharaParam();
    svPlay = cSaveData();
    rpNow.Reset();
    rpPrev.Reset();
    rkStage.Reset();
    return Start();
  }
  // From the title: "つづきから" and the slot in list row nRow.
  static void ContinueSlot(cFrontEndHarness& h, int nRow) {
    ASSERT_TRUE(h.Reach(SCENE_TITLE));
    h.Press(DIR_DOWN);
    h.Decide();
    for (int i = 0; i < nRow; ++i) h.Press(DIR_DOWN);
    h.Decide();
  }
  // From the title: a new game, which takes slot 2 (the sample's slot 1 is used), up to the map.
  static void NewGame(cFrontEndHarness& h) {
    ASSERT_TRUE(h.Reach(SCENE_TITLE));
    h.Decide();
    h.Press(DIR_DOWN);
    h.Decide();
    ASSERT_TRUE(h.Reach(SCENE_MAP));
  }
  // From the map's start cell (9, 11) along the moves to a stage point, whose entry menu opens on
  // its second row; its first row plays the stage, up to the first frame of play.
  static void PlayFromTheMap(cFrontEndHarness& h, const std::vector<std::uint16_t>& vMoves) {
    for (const std::uint16_t move : vMoves) h.Press(move);
    ASSERT_EQ(h.Last().nState, 2);
    h.Press(DIR_UP);
    h.Decide();
    ASSERT_TRUE(h.RunUntil(InPlay, 600));
  }
  // The meadow at (12, 11); the tower one step east, then south at (10, 13).
  static void PlayTheMeadow(cFrontEndHarness& h) { PlayFromTheMap(h, {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT}); }
  static void PlayTheTower(cFrontEndHarness& h) { PlayFromTheMap(h, {DIR_RIGHT, DIR_DOWN, DIR_DOWN}); }
  // Every file under user_data with its bytes.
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

// Answers the messages that hold the game as a person does who lets go of every other key to read
// them: the first button on every other poll of the sub-loop. Notes the text of each window shown
// meanwhile (in UTF-8), once.
class cMessageAnswers : public cFrameObserver {
 public:
  cMessageAnswers() { smMain.m_pObserver = this; }
  ~cMessageAnswers() override { smMain.m_pObserver = nullptr; }
  cMessageAnswers(const cMessageAnswers&) = delete;
  cMessageAnswers& operator=(const cMessageAnswers&) = delete;
  void BeforePoll() override {
    if (smMain.m_nLoop != FRAMELOOP_PAUSE) return;
    for (const cMsgWnd& window : StoryGame()->m_lstMsgWnd) {
      const std::string text = SjisToUtf8(window.m_strText.c_str());
      if (window.m_nKind == MSGKIND_TEXT && std::find(m_vTexts.begin(), m_vTexts.end(), text) == m_vTexts.end())
        m_vTexts.push_back(text);
    }
    ReleaseAllKeys();
    SetKeyHeld(ButtonKey(0), ++m_nPolls % 2 == 0);
  }
  void AfterPresent() override {}

  std::vector<std::string> m_vTexts;

 private:
  int m_nPolls = 0;
};

// The hero's shot button: button 2, X on the keyboard.
constexpr std::uint16_t kShotButton = 2;
// The system sound of an extra life.
constexpr int kExtraLifeSound = 16;

TEST_F(StoryEndToEndTest, NewGameWalksToTheFirstStageAndComesBackClearedAndSaved) {
  const std::map<fs::path, Bytes> before = UserFiles();
  cFrontEndHarness& h = Start();
  ASSERT_NO_FATAL_FAILURE(NewGame(h));
  ASSERT_EQ(svPlay.m_nSlot, 1);
  ASSERT_EQ(svPlay.m_bAutoSave, 1);
  EXPECT_FALSE(fs::exists(UserFile("story") / "Story02.dat"));
  ASSERT_NO_FATAL_FAILURE(PlayTheMeadow(h));
  EXPECT_EQ(svPlay.m_nStageNo, 1);
  // The meadow ends at a goal item: walking right past the two walkers reaches it.
  const std::vector<FRAMEINPUT> right(10, FRAMEINPUT{DIR_RIGHT, 0});
  for (int i = 0; i < 90 && StoryGame()->Phase() == PHASE_PLAY; ++i) h.Run(right);
  ASSERT_EQ(StoryGame()->Phase(), PHASE_CLEAR);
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
  EXPECT_EQ(ExpectWrittenFilesRoundTrip(before), std::vector<std::string>{"Story02.dat"});
  // The cleared meadow no longer holds the walker: it walks on towards the cave.
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(mcMenu.Top().nColumn, 13);
}

// The sample's free series of two parts as the meadow of the story, each part's clear saving the
// slot: the first part is played and saved, the program ends and starts again, and "つづきから"
// goes on with the second part, with the lives and totals of the save.
TEST_F(StoryEndToEndTest, AStorySavedBetweenTwoPartsOfASeriesGoesOnWithTheSecondPartAfterARestart) {
  cFrontEndHarness& first = Start();
  ASSERT_TRUE(first.Reach(SCENE_TITLE));
  cString& meadow = wmProject.m_vPoint[0].m_vStage[0].m_strStageFile;
  ASSERT_EQ(meadow, "data\\stg4\\Story01.stg4_001");
  meadow = "data\\stg4\\Series-1.stg4_001";
  sysProject.m_bClearCmdOption9 = 1;
  ASSERT_NO_FATAL_FAILURE(NewGame(first));
  ASSERT_NO_FATAL_FAILURE(PlayTheMeadow(first));
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Series-1.stg4_001");
  const std::int32_t lives = svPlay.m_nLives;
  const fs::path slot = UserFile("story") / "Story02.dat";
  {
    cMessageAnswers answers;
    ASSERT_TRUE(first.RunUntil([] { return StoryGame()->Phase() == PHASE_CLEAR; }, 1200));
    for (int i = 0; i < 30 && !fs::exists(slot); ++i) {
      first.Press(0, BUTTON_DECIDE);
      first.Idle(20);
    }
  }
  ASSERT_TRUE(fs::exists(slot));
  cSaveData saved;
  ASSERT_EQ(saved.LoadFile("user_data\\story\\Story02.dat"), 1);
  EXPECT_EQ(saved.m_bResume, 1);
  EXPECT_EQ(saved.m_nPart, 2);
  EXPECT_EQ(saved.m_nLives, lives);
  EXPECT_EQ(saved.m_nTotalScore, 100);
  EXPECT_EQ(bFatalError, 0);

  // The series' rankings, kept under its first part, are read for the play that goes on.
  cRankingFile ranks;
  ranks.m_vList[0].Insert("abc", 900);
  ASSERT_EQ(ranks.SaveForStage(PLAYMODE_STORY, "data\\stg4\\Series-1.stg4_001", 0, 0, 0), 1);

  cFrontEndHarness& h = Restart();
  ContinueSlot(h, 1);
  ASSERT_TRUE(h.RunUntil(InPlay, 600));
  EXPECT_EQ(rkStage.m_vList[0].m_vEntry[0].m_strName, "abc");
  EXPECT_EQ(rkStage.m_vList[0].m_vEntry[0].m_nValue, 900);
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(smMain.m_nEntryItem, ENTRY_CONTINUE_STORY);
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Series-2.stg4_001");
  EXPECT_EQ(stgInitial.m_strName, stgPlay.m_strName);
  EXPECT_EQ(svPlay.m_nPart, 2);
  EXPECT_EQ(svPlay.m_nLives, lives);
  EXPECT_EQ(svPlay.m_nTotalScore, 100);
  // The second part is the last: its 200 points join the saved total, whose 300 points give an
  // extra life, and the map follows with the meadow cleared.
  {
    cMessageAnswers answers;
    ASSERT_TRUE(h.RunUntil([] { return StoryGame()->Phase() == PHASE_CLEAR; }, 1200));
    for (int i = 0; i < 30 && smMain.m_nCurrentType != SCENE_MAP; ++i) {
      h.Press(0, BUTTON_DECIDE);
      h.Idle(20);
    }
  }
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(svPlay.m_nTotalScore, 300);
  EXPECT_EQ(svPlay.m_nLives, lives + 1);
  EXPECT_EQ(svPlay.m_vCleared[1], 1);
  EXPECT_EQ(svPlay.m_bResume, 0);
  EXPECT_EQ(bFatalError, 0);
}

// The tower, the story's series of three floors, from its point on the map: the first floor
// played to its goal with scripted keys (right held, the shot button pressed now and then) saves
// the slot before the second floor, and the save names the series and its second floor; after
// the program ends and starts again, "つづきから" goes on with the second floor.
TEST_F(StoryEndToEndTest, TheTowerSavesBetweenItsFloorsAndAContinueGoesOnWithTheSavedFloor) {
  cFrontEndHarness& first = Start();
  ASSERT_NO_FATAL_FAILURE(NewGame(first));
  ASSERT_EQ(svPlay.m_nSlot, 1);
  ASSERT_NO_FATAL_FAILURE(PlayTheTower(first));
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Tower-1.stg4_001");
  EXPECT_EQ(svPlay.m_nPart, 1);
  const std::int32_t lives = svPlay.m_nLives;
  const fs::path slot = UserFile("story") / "Story02.dat";
  std::vector<FRAMEINPUT> walk(20, FRAMEINPUT{DIR_RIGHT, 0});
  walk[0].wButton = kShotButton;
  for (int i = 0; i < 60 && StoryGame()->Phase() == PHASE_PLAY; ++i) first.Run(walk);
  ASSERT_EQ(StoryGame()->Phase(), PHASE_CLEAR);
  // Both walkers of the first floor fell to the shots on the way.
  EXPECT_EQ(svPlay.m_nScore, 200);
  EXPECT_FALSE(fs::exists(slot));
  for (int i = 0; i < 30 && !fs::exists(slot); ++i) {
    first.Press(0, BUTTON_DECIDE);
    first.Idle(20);
  }
  ASSERT_TRUE(fs::exists(slot));
  EXPECT_EQ(bFatalError, 0);
  cSaveData saved;
  ASSERT_EQ(saved.LoadFile("user_data\\story\\Story02.dat"), 1);
  EXPECT_EQ(saved.m_bResume, 1);
  EXPECT_EQ(saved.m_bChain, 1);
  EXPECT_EQ(saved.m_strStageKey, "data\\stg4\\Tower.");
  EXPECT_EQ(saved.m_nPart, 2);
  EXPECT_EQ(saved.m_nNextPart, 2);
  EXPECT_EQ(saved.m_nLives, lives);
  EXPECT_EQ(saved.m_nTotalScore, 200);

  cFrontEndHarness& h = Restart();
  ContinueSlot(h, 1);
  ASSERT_TRUE(h.RunUntil(InPlay, 600));
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(smMain.m_nEntryItem, ENTRY_CONTINUE_STORY);
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Tower-2.stg4_001");
  EXPECT_EQ(svPlay.m_nPart, 2);
  EXPECT_EQ(svPlay.m_nLives, lives);
  EXPECT_EQ(svPlay.m_nTotalScore, 200);
}

// The tower's upper floors each start with the hero facing right after the clear of the floor
// below, as their stages place it (the clear gives no start cell). The walkers of the first two
// floors, shot on the way, are worth an extra life at the second floor's clear.
TEST_F(StoryEndToEndTest, TheTowersUpperFloorsStartFacingRightAndItsWalkersEarnALife) {
  cFrontEndHarness& h = Start();
  ASSERT_NO_FATAL_FAILURE(NewGame(h));
  ASSERT_NO_FATAL_FAILURE(PlayTheTower(h));
  ASSERT_EQ(stgPlay.m_strPath, "data\\stg4\\Tower-1.stg4_001");
  const std::int32_t lives = svPlay.m_nLives;
  EXPECT_NE(lives, kUnlimitedLives);
  std::vector<FRAMEINPUT> walk(20, FRAMEINPUT{DIR_RIGHT, 0});
  walk[0].wButton = kShotButton;
  for (int i = 0; i < 60 && StoryGame()->Phase() == PHASE_PLAY; ++i) h.Run(walk);
  ASSERT_EQ(StoryGame()->Phase(), PHASE_CLEAR);
  ASSERT_EQ(svPlay.m_nScore, 200);

  // Past the clear of the floor below, the next floor begins with the hero facing right.
  const auto nextFloor = [&h](const char* path) {
    for (int i = 0; i < 30 && !InPlay(); ++i) {
      h.Press(0, BUTTON_DECIDE);
      h.RunUntil(InPlay, 20);
    }
    ASSERT_TRUE(InPlay()) << path;
    ASSERT_EQ(stgPlay.m_strPath, path);
    EXPECT_NE(StoryGame()->PlayerHero()->m_nFacing, 0) << path << " starts with the hero facing left";
  };
  ASSERT_NO_FATAL_FAILURE(nextFloor("data\\stg4\\Tower-2.stg4_001"));
  // Past the spikes, which take a jump timed to the dot; the walker ahead falls to the shots on
  // the way to the goal.
  StoryGame()->PlayerHero()->SetBlockPos(16, 13, 1);
  const std::size_t sounds = h.m_vSounds.size();
  for (int i = 0; i < 60 && StoryGame()->Phase() == PHASE_PLAY; ++i) h.Run(walk);
  ASSERT_EQ(StoryGame()->Phase(), PHASE_CLEAR);
  EXPECT_EQ(svPlay.m_nTotalScore, 300);
  EXPECT_EQ(svPlay.m_nLives, lives + 1);
  const auto since = h.m_vSounds.begin() + static_cast<std::ptrdiff_t>(sounds);
  EXPECT_TRUE(std::find(since, h.m_vSounds.end(), kExtraLifeSound) != h.m_vSounds.end()) << "no extra-life sound";
  ASSERT_NO_FATAL_FAILURE(nextFloor("data\\stg4\\Tower-3.stg4_001"));
  EXPECT_EQ(bFatalError, 0);
}

// Keys as a person presses them: each held for 8 frames, then let go for 8.
void Tap(cFrontEndHarness& h, std::uint16_t wDir, std::uint16_t wButton = 0) {
  h.Run(std::vector<FRAMEINPUT>(8, FRAMEINPUT{wDir, wButton}));
  h.Idle(8);
}

// The walker's map cell; where an entry menu is open, the cell it was opened on.
std::pair<int, int> WalkerCell() {
  if (smMain.Scene(SCENE_MAP)->State() == 2) return {svPlay.m_nMapX, svPlay.m_nMapY};
  return {mcMenu.Top().nColumn, mcMenu.Top().nRow};
}

// The story stage that the map starts, played as a person plays it, up to the map again: right
// held all along, the shot button held for 8 frames every 20 frames, and the jump button held for
// 24 frames once the hero's body reaches dTakeOffX (no jump when it is 0), no shot starting in
// the 40 dots before it or during the jump; then the decide button through the clear screen.
// afterFrame, when given, looks at each frame of play and the first frame of the clear.
void PlayToTheClear(cFrontEndHarness& h, double dTakeOffX = 0, const std::function<void()>& afterFrame = nullptr) {
  ASSERT_TRUE(h.RunUntil(InPlay, 600));
  constexpr int kShotEvery = 20, kShotHold = 8, kJumpHold = 24;
  // The first shot 10 frames after right went down.
  int shotFrom = 10 - kShotEvery, jumpFrom = -1;
  for (int n = 0; n < 3000 && StoryGame()->Phase() == PHASE_PLAY; ++n) {
    const double x = StoryGame()->PlayerHero()->m_rcBody.dLeft;
    if (dTakeOffX > 0 && jumpFrom < 0 && x >= dTakeOffX) jumpFrom = n;
    const bool jumping = jumpFrom >= 0 && n < jumpFrom + kJumpHold;
    const bool nearJump = dTakeOffX > 0 && (jumping || (jumpFrom < 0 && x >= dTakeOffX - 40));
    if (n >= shotFrom + kShotEvery && !nearJump) shotFrom = n;
    std::uint16_t buttons = n < shotFrom + kShotHold ? kShotButton : 0;
    if (jumping) buttons |= BUTTON_DECIDE;  // button 1, the jump
    h.Run({{DIR_RIGHT, buttons}});
    if (afterFrame) afterFrame();
  }
  ASSERT_EQ(StoryGame()->Phase(), PHASE_CLEAR) << "the hero at x " << StoryGame()->PlayerHero()->m_rcBody.dLeft;
  for (int i = 0; i < 30 && smMain.m_nCurrentType != SCENE_MAP; ++i) {
    Tap(h, 0, BUTTON_DECIDE);
    h.Idle(12);
  }
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  EXPECT_EQ(bFatalError, 0);
}

// The whole story from the title as a person plays it, every key held for 8 frames or more and
// going down alone: a new game, the meadow, the cave, whose spike takes a jump timed within its
// 17-frame window, past the side stage (its entry opens on a decide and may be declined) and the
// forest road that the cave's clear opens, to the castle, whose clear starts the next round: the
// stages open again and the walker starts again at the start of the map, and the slot is saved so.
TEST_F(StoryEndToEndTest, ANewGameWalksThroughEveryStoryStageToTheCastlesClear) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  Tap(h, 0, BUTTON_DECIDE);  // "はじめから"
  Tap(h, DIR_DOWN);          // the first free slot
  Tap(h, 0, BUTTON_DECIDE);
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  ASSERT_EQ(svPlay.m_nSlot, 1);
  const std::int32_t round = svPlay.m_nRound;
  ASSERT_EQ(WalkerCell(), std::make_pair(9, 11));
  // Each story stage opens its entry menu as the walker steps on it, on its second row; the first
  // row plays the stage.
  const auto enter = [&h] {
    ASSERT_EQ(h.Last().nState, 2);
    Tap(h, DIR_UP);
    Tap(h, 0, BUTTON_DECIDE);
  };

  for (int i = 0; i < 3; ++i) Tap(h, DIR_RIGHT);
  ASSERT_EQ(WalkerCell(), std::make_pair(12, 11));
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NO_FATAL_FAILURE(PlayToTheClear(h));
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Story01.stg4_001");
  EXPECT_EQ(svPlay.m_vCleared[1], 1);

  for (int i = 0; i < 4; ++i) Tap(h, DIR_RIGHT);
  ASSERT_EQ(WalkerCell(), std::make_pair(16, 11));
  ASSERT_NO_FATAL_FAILURE(enter());
  // The jump takes off with the hero's body 45 dots before the spike, inside the window.
  ASSERT_NO_FATAL_FAILURE(PlayToTheClear(h, 1075));
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Story02.stg4_001");
  EXPECT_EQ(svPlay.m_vCleared[2], 1);

  // The side stage may be passed by; a decide opens its entry menu, which is declined.
  Tap(h, DIR_RIGHT);
  Tap(h, DIR_RIGHT);
  ASSERT_EQ(WalkerCell(), std::make_pair(18, 11));
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free01.stg4_001");
  Tap(h, 0, BUTTON_DECIDE);
  EXPECT_EQ(h.Last().nState, 2);
  Tap(h, 0, BUTTON_DECIDE);  // the second row: not now
  EXPECT_EQ(h.Last().nState, 1);
  // Over the bridge and through the forest, on the road that the cave's clear opened, to the castle.
  for (int i = 0; i < 6; ++i) {
    Tap(h, DIR_RIGHT);
    ASSERT_EQ(WalkerCell(), std::make_pair(19 + i, 11)) << "step " << i;
  }
  ASSERT_NO_FATAL_FAILURE(enter());
  {
    // The guard's fall ends the story in words that say so and name the next round.
    cMessageAnswers answers;
    ASSERT_NO_FATAL_FAILURE(PlayToTheClear(h));
    ASSERT_EQ(answers.m_vTexts.size(), 1u);
    EXPECT_NE(answers.m_vTexts[0].find(Utf8(u8"おしまい")), std::string::npos) << answers.m_vTexts[0];
    EXPECT_NE(answers.m_vTexts[0].find(Utf8(u8"2周目")), std::string::npos) << answers.m_vTexts[0];
  }
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Story03.stg4_001");

  EXPECT_EQ(svPlay.m_nRound, round + 1);
  EXPECT_EQ(WalkerCell(), std::make_pair(9, 11));
  for (int flag : {1, 2, 3}) EXPECT_EQ(svPlay.m_vCleared[flag], 0) << "flag " << flag;
  cSaveData saved;
  ASSERT_EQ(saved.LoadFile("user_data\\story\\Story02.dat"), 1);
  EXPECT_EQ(saved.m_nRound, round + 1);
  EXPECT_EQ(saved.m_nMapX, 9);
  EXPECT_EQ(saved.m_nMapY, 11);
  EXPECT_EQ(bFatalError, 0);
}

// The meadow's three coins lie on the shelf that a jump reaches: each counts ten points in the
// score, the number beside the star of the status bar, as each walker beaten counts a hundred.
TEST_F(StoryEndToEndTest, EachCoinOfTheMeadowCountsTenPointsInTheScore) {
  cFrontEndHarness& h = Start();
  ASSERT_NO_FATAL_FAILURE(NewGame(h));
  ASSERT_NO_FATAL_FAILURE(PlayTheMeadow(h));
  const std::size_t items = StoryGame()->m_World.m_lstItem.size();
  const std::size_t walkers = StoryGame()->m_World.m_lstChara.size();
  std::size_t coinsTaken = 0, walkersBeaten = 0;
  std::int32_t score = -1;
  const auto atTheClear = [&] {
    if (score >= 0 || StoryGame()->Phase() != PHASE_CLEAR) return;
    score = svPlay.m_nScore;
    // The goal item that cleared the stage is gone too.
    coinsTaken = items - StoryGame()->m_World.m_lstItem.size() - 1;
    walkersBeaten = walkers - StoryGame()->m_World.m_lstChara.size();
  };
  // The take-off that lands the hero on the shelf.
  ASSERT_NO_FATAL_FAILURE(PlayToTheClear(h, 820, atTheClear));
  EXPECT_EQ(coinsTaken, 3u);
  EXPECT_EQ(score, static_cast<std::int32_t>(100 * walkersBeaten + 10 * coinsTaken));
}

// Three lives: each miss in the story opens the game-over menu, whose "リトライ" plays the stage
// again with a life less; the miss with no life left shows GAME OVER, and a button leads to the
// title.
TEST_F(StoryEndToEndTest, TheStoryEndsInGameOverWhenTheLivesRunOut) {
  cFrontEndHarness& h = Start();
  ASSERT_NO_FATAL_FAILURE(NewGame(h));
  ASSERT_NO_FATAL_FAILURE(PlayTheMeadow(h));
  // Three lives, one of them in play.
  ASSERT_EQ(svPlay.m_nLives, 2);
  const auto missed = [] {
    return StoryGame()->Phase() == PHASE_GAME_OVER_MENU || StoryGame()->Phase() == PHASE_GAME_OVER;
  };
  for (std::int32_t left = 2; left > 0; --left) {
    StoryGame()->PlayerHero()->m_nHp = 0;
    ASSERT_TRUE(h.RunUntil(missed, 600));
    ASSERT_EQ(StoryGame()->Phase(), PHASE_GAME_OVER_MENU);
    EXPECT_EQ(svPlay.m_nLives, left - 1);
    // The menu's first frame lets go of the button that chose "リトライ" before.
    h.Idle(1);
    h.Decide();  // "リトライ"
    ASSERT_TRUE(h.RunUntil(InPlay, 600));
    EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Story01.stg4_001");
  }
  StoryGame()->PlayerHero()->m_nHp = 0;
  ASSERT_TRUE(h.RunUntil(missed, 600));
  EXPECT_EQ(StoryGame()->Phase(), PHASE_GAME_OVER);
  EXPECT_EQ(svPlay.m_nLives, 0);
  // The banner stands until the first button.
  h.Idle(2);
  const std::uint64_t shown = h.Last().qwHash;
  h.Idle(2);
  EXPECT_EQ(h.Last().qwHash, shown);
  EXPECT_EQ(StoryGame()->Phase(), PHASE_GAME_OVER);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_TITLE, 600));
  EXPECT_EQ(bFatalError, 0);
}

// A save inside a stage whose part cannot be found: the message names the part's stage file, the
// fatal path follows, and no user file changed. One whose part cannot be named (outside a series,
// or without a next part) is refused when it is loaded, by the slot file's name: the program goes
// on, and no user file changed either.
TEST_F(StoryEndToEndTest, AResumedSaveWhosePartIsMissingEndsWithTheMessageAndNoFileChanged) {
  struct CASE {
    const char* pszName;
    const char* pszStage;  // the part-1 path the save's series key comes from
    std::int32_t nNextPart;
    bool bFatal;
    const char8_t* pszMessage;
  };
  const CASE cases[] = {
      {"a missing part", "data\\stg4\\Gone-1.stg4_001", 2, true,
       u8"ステージファイル data\\stg4\\Gone-2.stg4 が読み込めません！"},
      {"not a series", "data\\stg4\\Story01.stg4_001", 2, false,
       u8"user_data\\story\\Story02.dat の読み込みに失敗しました！"},
      {"no next part", "data\\stg4\\Series-1.stg4_001", 0, false,
       u8"user_data\\story\\Story02.dat の読み込みに失敗しました！"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    cFrontEndHarness& h = Restart();
    cSaveData save;
    save.Reset(sysProject.m_nChallengeStages);
    save.SetStageKey(c.pszStage, 0, 0, 0);
    save.m_nPart = 2;
    save.m_nNextPart = c.nNextPart;
    save.m_bResume = 1;
    save.m_nSlot = 1;
    save.m_bAutoSave = 1;
    ASSERT_EQ(save.SaveSlot(1), 1);
    const std::map<fs::path, Bytes> before = UserFiles();
    const Bytes slot = ReadBytes(UserFile("story") / "Story02.dat");
    cBoxRecorder boxes;
    ContinueSlot(h, 1);
    if (c.bFatal) {
      // The fatal path raises its flag before it posts the close: wait for the close.
      h.RunUntil([&h] { return h.m_nCloses >= 1; }, 300);
      EXPECT_EQ(bFatalError, 1);
      EXPECT_GE(h.m_nCloses, 1);
    } else {
      h.Idle(30);
      EXPECT_EQ(bFatalError, 0);
      EXPECT_EQ(h.m_nCloses, 0);
      EXPECT_EQ(h.Last().nScene, SCENE_TITLE);
      EXPECT_EQ(h.Last().nState, 3);
    }
    EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{Sjis(c.pszMessage)});
    EXPECT_EQ(UserFiles(), before);
    // A program that goes on writes its settings at its end, as any run does; after the fatal
    // path nothing is written.
    h.Shutdown();
    if (c.bFatal) {
      EXPECT_EQ(UserFiles(), before);
    }
    EXPECT_EQ(ReadBytes(UserFile("story") / "Story02.dat"), slot);
  }
}

// The program's close stops the game thread while a resumed save's part loads: nothing is wrong
// with the file, so no message is shown and the fatal path is not taken.
TEST_F(StoryEndToEndTest, AResumedSavesLoadThatTheProgramsCloseCutsShortIsNoFailure) {
  cFrontEndHarness& h = Start();
  cSaveData save;
  save.Reset(sysProject.m_nChallengeStages);
  save.SetStageKey("data\\stg4\\Series-1.stg4_001", 0, 0, 0);
  save.m_nPart = 2;
  save.m_nNextPart = 2;
  save.m_bResume = 1;
  save.m_nSlot = 1;
  ASSERT_EQ(save.SaveSlot(1), 1);
  cBoxRecorder boxes;
  ContinueSlot(h, 1);
  h.Run(std::vector<FRAMEINPUT>(120, FRAMEINPUT{0, 0, true}));
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{});
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.m_nCloses, 0);
}

}  // namespace
