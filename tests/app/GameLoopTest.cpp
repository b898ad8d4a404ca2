// The program's game loop on the sample's front end, started while the program is inactive, as
// when another program took the focus during the start-up: the title fades in all the same, so
// that a window shown meanwhile shows it whole, and then the game stands still until the program
// is active again.
#include "app/GameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "FrontEndHarness.h"
#include "app/AppState.h"
#include "foundation/AppGlobals.h"
#include "foundation/WorkerThreads.h"
#include "platform/MessageQueue.h"
#include "play/FrameObserver.h"
#include "play/SceneMgr.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace app_test {

namespace {

// How long a game that stands still is watched for a frame that should not come.
constexpr int kStillMs = 500;

// Counts the game thread's frames and keeps the current scene's state after each: the count
// first, so that a state read on another thread comes with its frame counted.
class cFrameCounter : public cFrameObserver {
 public:
  void BeforePoll() override {}
  void AfterPresent() override {
    ++m_nFrames;
    const cScene* scene = smMain.Scene(smMain.m_nCurrentType);
    m_nState = scene ? scene->State() : -1;
  }

  std::atomic<int> m_nFrames{0};
  std::atomic<int> m_nState{-1};
};

class GameLoopTest : public cFrontEndTest {
 protected:
  void TearDown() override {
    thGame.Exit();
    smMain.m_pObserver = nullptr;
    bAppActive = 1;
    cFrontEndTest::TearDown();
  }
  // The game loop on the game thread, as the program starts it.
  void StartGameLoop() {
    smMain.m_pObserver = &m_Counter;
    ASSERT_TRUE(thGame.Start(GameLoop, nullptr));
    thGame.PostStartMessage(-1);
  }
  // This thread answers the game thread's messages, as the UI thread does, until the condition
  // holds or the time is up; the condition's last answer.
  static ::testing::AssertionResult AnswerUntil(std::string_view what, const std::function<bool()>& done,
                                                int nTimeoutMs) {
    return WaitUntil(
        what,
        [&] {
          MSG msg;
          while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
          return done();
        },
        nTimeoutMs);
  }

  cFrameCounter m_Counter;
};

TEST_F(GameLoopTest, TheTitleFadesInWhileInactiveThenTheGameStandsStill) {
  ASSERT_TRUE(Start().Started());
  bAppActive = 0;
  StartGameLoop();
  ASSERT_TRUE(AnswerUntil("the title to fade in while the program is inactive",
                          [&] { return m_Counter.m_nState >= 1; }, kProgramStartMs));
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_TITLE);
  const int faded = m_Counter.m_nFrames;
  (void)AnswerUntil("nothing: the game thread's messages answered for a while", [] { return false; }, kStillMs);
  EXPECT_EQ(m_Counter.m_nFrames, faded) << "the game runs on while the program is inactive";
  bAppActive = 1;
  EXPECT_TRUE(AnswerUntil("the game to go on once the program is active again",
                          [&] { return m_Counter.m_nFrames > faded; }, kProgramStartMs));
}

}  // namespace

}  // namespace app_test
