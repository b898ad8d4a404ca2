// The sub-loops that run the frames while the game thread waits: the start delay of a message,
// the closing press, preselected and replayed answers, auto-progress in playback, game waits,
// the close while a loop runs and the ranking display's list switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "PlayFixture.h"
#include "foundation/AppGlobals.h"
#include "media/Input.h"
#include "media/Sound.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/FrameObserver.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "play/SubLoops.h"
#include "project/OptionData.h"
#include "project/RankingFile.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

constexpr int kButton1 = 'Z';
constexpr int kButton4 = 'V';

// Holds the keys scripted for each poll (1-based) and counts the frames presented; an action
// may run before a poll.
class cScript : public cFrameObserver {
 public:
  void BeforePoll() override {
    ++m_nPolls;
    ReleaseAllKeys();
    auto it = m_mapKeys.find(m_nPolls);
    if (it != m_mapKeys.end())
      for (int key : it->second) SetKeyHeld(key, true);
    auto action = m_mapActions.find(m_nPolls);
    if (action != m_mapActions.end()) action->second();
  }
  void AfterPresent() override { ++m_nPresents; }

  std::map<int, std::vector<int>> m_mapKeys;
  std::map<int, std::function<void()>> m_mapActions;
  int m_nPolls = 0;
  int m_nPresents = 0;
};

class SubLoopTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    smMain.m_bUnpaced = 1;
    smMain.m_pObserver = &m_Script;
    smMain.m_nEntryItem = ENTRY_FREE;
    smMain.m_nPlayMode = PLAYMODE_FREE;
    smMain.m_nFps = 60;
    vInput[0].Reset();
    ReleaseAllKeys();
    cCharaParam hero;
    hero.m_byControl = CONTROL_PLAYER;
    hero.m_nGraphic = 1;
    MakeHero(hero, 400, 400);
    // The cursor sound of a moved answer: a sound that is not loaded plays nothing.
    vSoundSet.assign(1, SOUNDSET());
  }
  void TearDown() override {
    vSoundSet.clear();
    ReleaseAllKeys();
    smMain.m_pObserver = nullptr;
    smMain.m_bUnpaced = 0;
    rpNow.Reset();
    cPlayTest::TearDown();
  }
  // A new script; the input record as new, so that no press held at the end of the last loop
  // is still filtered.
  void Restart() {
    m_Script = cScript();
    vInput[0].Reset();
  }
  int Count(int nSound) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), nSound)); }
  // Three plain answers.
  static cVector<MSGBRANCH> Answers(int n = 3) {
    cVector<MSGBRANCH> answers;
    for (int i = 0; i < n; ++i) answers.push_back(MSGBRANCH{0, i * 16, 10 + i, BRANCH_PLAIN, 0});
    return answers;
  }

  cScript m_Script;
};

TEST_F(SubLoopTest, AMessageIgnoresKeysForTwentyFramesAndItsClosingPressIsMasked) {
  m_Script.m_mapKeys = {{5, {kButton1}}, {20, {kButton1}}, {22, {kButton1}}};
  Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 0, nullptr);
  Scene().m_bButtonMask = 0;
  Scene().RunPauseLoop(1);
  EXPECT_EQ(m_Script.m_nPolls, 22);
  EXPECT_EQ(m_Script.m_nPresents, 21);
  EXPECT_EQ(Scene().m_bButtonMask, 1);
  EXPECT_EQ(Count(13), 1);
  // Without the delay (a message following a message) the first press closes it, with sound 1
  // for a message with answers. (The first frame knows no earlier one, so a press there is
  // taken as held.)
  Restart();
  m_Script.m_mapKeys = {{2, {kButton1}}};
  const cVector<MSGBRANCH> answers = Answers();
  Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 1, &answers);
  Scene().RunPauseLoop(1);
  EXPECT_EQ(m_Script.m_nPresents, 1);
  EXPECT_EQ(Count(1), 1);
}

TEST_F(SubLoopTest, TheCursorStaysStillDuringTheDelayAndMovesAfter) {
  m_Script.m_mapKeys = {{3, {VK_DOWN}}, {21, {VK_DOWN}}, {23, {kButton1}}};
  const cVector<MSGBRANCH> answers = Answers();
  Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 0, &answers);
  Scene().RunPauseLoop(1);
  EXPECT_EQ(Scene().m_PauseReq.m_nChoice, 1);
}

TEST_F(SubLoopTest, AnswersOpenOnTheLastPreselectedOrTheFirstWhoseVariableHolds) {
  cVector<MSGBRANCH> answers = Answers();
  answers[1].nKind = BRANCH_PRESELECTED;
  answers[2].nKind = BRANCH_COMMON_VAR;
  answers[2].nIndex = 5;
  answers[2].nValue = 7;
  EXPECT_EQ(PreselectedBranch(Scene(), answers), 1);
  svPlay.m_vCommonVar[5] = 7;
  EXPECT_EQ(PreselectedBranch(Scene(), answers), 2);
  // A stage variable, and a flow variable number other than 1 and 2 reading 0.
  answers[2] = MSGBRANCH{0, 32, 12, BRANCH_STAGE_VAR, 4};
  Scene().m_vStageVar.assign(1000, 0);
  Scene().m_vStageVar[4] = 12;
  EXPECT_EQ(PreselectedBranch(Scene(), answers), 2);
  answers[2] = MSGBRANCH{0, 32, 0, BRANCH_FLOW_VAR, 3};
  EXPECT_EQ(PreselectedBranch(Scene(), answers), 2);
  EXPECT_EQ(PreselectedBranch(Scene(), Answers()), 0);
}

TEST_F(SubLoopTest, ARecordedAnswerOutsideTheAnswersTakesTheNearestOne) {
  smMain.m_nEntryItem = ENTRY_REPLAY;
  optUser.m_nReplayMsgProgress = kMsgProgressOff;
  for (const auto& [recorded, expected] : {std::pair{-3, 0}, std::pair{9, 2}, std::pair{1, 1}}) {
    rpNow.Reset();
    rpNow.PushMessageResult(recorded);
    Restart();
    m_Script.m_mapKeys = {{2, {kButton1}}};
    const cVector<MSGBRANCH> answers = Answers();
    Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 1, &answers);
    Scene().RunPauseLoop(1);
    EXPECT_EQ(Scene().m_PauseReq.m_nChoice, expected) << recorded;
  }
}

TEST_F(SubLoopTest, AutoProgressClosesPlaybackMessagesAfterItsTime) {
  EXPECT_EQ(AutoProgressFrames(1, 60), 0.0);
  EXPECT_EQ(AutoProgressFrames(0, 60), 6.0);
  EXPECT_EQ(AutoProgressFrames(4, 60), 120.0);
  EXPECT_EQ(AutoProgressFrames(21, 60), -1.0);
  smMain.m_nEntryItem = ENTRY_REPLAY;
  struct CASE {
    int nOption, nPresents;
  };
  // Option 1 closes on the first frame after the delay; 0 once the counter reaches 6.
  for (const CASE& c : {CASE{1, 20}, CASE{0, 26}}) {
    optUser.m_nReplayMsgProgress = c.nOption;
    Restart();
    Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 0, nullptr);
    Scene().RunPauseLoop(1);
    EXPECT_EQ(m_Script.m_nPresents, c.nPresents) << c.nOption;
  }
  // Option 21: only the key closes it.
  optUser.m_nReplayMsgProgress = 21;
  Restart();
  m_Script.m_mapKeys = {{300, {kButton1}}};
  Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 0, nullptr);
  Scene().RunPauseLoop(1);
  EXPECT_EQ(m_Script.m_nPresents, 299);
}

TEST_F(SubLoopTest, AGameWaitDrawsItsFramesAndKeepsWhatWasPolled) {
  vInput[0].m_wDir = 4;
  Scene().m_PauseReq.Set(PAUSE_WAIT, 0, 30, 0, nullptr);
  Scene().RunPauseLoop(0);
  EXPECT_EQ(m_Script.m_nPolls, 31);
  EXPECT_EQ(m_Script.m_nPresents, 30);
  EXPECT_TRUE(m_vSounds.empty());
  EXPECT_EQ(vInput[0].m_wDir, 0);
}

TEST_F(SubLoopTest, ACloseEndsTheLoopAtItsNextPump) {
  m_Script.m_mapActions[3] = [this] {
    Scene().m_bAbort = 1;
    PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
  };
  Scene().m_PauseReq.Set(PAUSE_MESSAGE, 1, 0, 0, nullptr);
  Scene().RunPauseLoop(1);
  EXPECT_EQ(m_Script.m_nPolls, 3);
  EXPECT_TRUE(m_vSounds.empty());
  // A loop started after the close does not run.
  Restart();
  Scene().RunPauseLoop(1);
  EXPECT_EQ(m_Script.m_nPolls, 0);
}

TEST_F(SubLoopTest, TheRankingDisplaySwitchesListsOnlyWithMoreThanOne) {
  cPlayModeInfo& mode = sysProject.m_vPlayMode[PLAYMODE_FREE];
  mode.m_bEnabled = 1;
  mode.m_vGenre.assign(cPlayModeInfo::kGenreCount, 0);
  mode.m_vGenre[0] = 1;
  Scene().m_vRankPos.assign(kRankingLists, -1);
  m_Script.m_mapKeys = {{2, {kButton4}}, {4, {kButton1}}};
  Scene().RunRankingLoop();
  EXPECT_EQ(Count(6), 0);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(m_Script.m_nPresents, 3);
  EXPECT_EQ(svPlay.m_nRankingList, 0);
  mode.m_vGenre[3] = 1;
  Restart();
  m_Script.m_mapKeys = {{2, {kButton4}}, {4, {kButton1}}};
  Scene().RunRankingLoop();
  EXPECT_EQ(Count(6), 1);
  EXPECT_EQ(svPlay.m_nRankingList, 3);
}

}  // namespace
