/*
 * Drives the frame-timing functions against a fake clock that each test moves by hand. The clock
 * is installed before every test and removed after it. The tests cover a per-second frame rate, a
 * measured frame time, a fixed 16 ms gate and a schedule that spaces frames at exact fractions of
 * a second, including the wrap of the 32-bit millisecond count.
 */
#include "foundation/FrameTimer.h"

#include <gtest/gtest.h>

namespace {

class cFakeClock : public cFrameClock {
 public:
  // Time moves only when a test adds to m_dwNow, which starts each test at 1000 ms.
  std::uint32_t Now() override { return m_dwNow; }
  std::uint32_t m_dwNow = 1000;
};

class FrameTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFrameClock(&m_Clock); }
  // The pointer is cleared before m_Clock is destroyed with the fixture.
  void TearDown() override { SetFrameClock(nullptr); }
  cFakeClock m_Clock;
};

TEST_F(FrameTimerTest, CountFramesAnswersOnEveryNthCall) {
  const int expected[] = {0, 0, 1, 0, 0, 1};
  for (int e : expected) EXPECT_EQ(CountFrames(1, 3), e);
  EXPECT_EQ(CountFrames(2, 3), 1);  // the count stands at 0 after the sixth call
  EXPECT_EQ(CountFrames(1, 3), 0);
  EXPECT_EQ(CountFrames(2, 3), 0);
  EXPECT_EQ(CountFrames(0, 3), 0);
  EXPECT_EQ(CountFrames(2, 3), 1);
}

TEST_F(FrameTimerTest, FpsIsZeroUntilTheFirstSecondCloses) {
  // An argument of 0 reads the rate without counting a frame, and it reads 0 before any second has
  // closed.
  EXPECT_EQ(GetFPS(0), 0);
  for (int i = 0; i < 30; ++i) {
    // Thirty frames of 16 ms bring the clock to 1480, only 480 ms into the window, so every report
    // is still 0.
    m_Clock.m_dwNow += 16;
    EXPECT_EQ(GetFPS(1), 0);
  }
  m_Clock.m_dwNow += 600;  // 1080 ms after the window opened
  EXPECT_EQ(GetFPS(1), 30);  // the closing frame is not counted
  EXPECT_EQ(GetFPS(0), 30);
}

TEST_F(FrameTimerTest, FrameTimeIsKeptUntilMeasuredAgain) {
  MarkFrameStart();
  m_Clock.m_dwNow += 7;
  EXPECT_EQ(GetFrameTime(0), 0);
  // An argument of 1 measures from MarkFrameStart (1000 to 1007) and keeps the result, which an
  // argument of 0 then returns even 5 ms later.
  EXPECT_EQ(GetFrameTime(1), 7);
  m_Clock.m_dwNow += 5;
  EXPECT_EQ(GetFrameTime(0), 7);
  // This is measured from the same mark: 7 + 5 = 12 ms.
  EXPECT_EQ(GetElapsedTime(1), 12);
  EXPECT_EQ(GetElapsedTime(0), 0);
}

TEST_F(FrameTimerTest, DirectDrawGateWaitsSixteenMilliseconds) {
  // The first call passes at once, a call 15 ms later is refused, and one at 16 ms passes; a rate
  // of 0 passes every call.
  EXPECT_TRUE(CheckFrameTime(60));
  m_Clock.m_dwNow += 15;
  EXPECT_FALSE(CheckFrameTime(60));
  m_Clock.m_dwNow += 1;
  EXPECT_TRUE(CheckFrameTime(60));
  EXPECT_TRUE(CheckFrameTime(0));
  EXPECT_TRUE(CheckFrameTime(0));
}

TEST_F(FrameTimerTest, DirectDrawGateSurvivesTheClockWrap) {
  m_Clock.m_dwNow = 0xFFFFFFF8u;
  EXPECT_TRUE(CheckFrameTime(60));  // the next frame falls after the wrap
  // 0xFFFFFFF8 + 16 wraps to 8, so a reading of 4 is only 12 ms after the last frame and a reading
  // of 8 is exactly 16 ms after it.
  m_Clock.m_dwNow = 4;
  EXPECT_FALSE(CheckFrameTime(60));
  m_Clock.m_dwNow = 8;
  EXPECT_TRUE(CheckFrameTime(60));
}

TEST_F(FrameTimerTest, Direct3DScheduleKeepsExactMultiplesAndReanchors) {
  EXPECT_TRUE(FrameScheduleDue(60));  // frame 0 at once
  m_Clock.m_dwNow += 16;
  // Frame k of a second is due k * 1000 / 60 ms after the second's start: 16 ms is early, and 17
  // ms is late enough.
  EXPECT_FALSE(FrameScheduleDue(60));  // frame 1 is due at 16.67 ms
  m_Clock.m_dwNow += 1;
  EXPECT_TRUE(FrameScheduleDue(60));
  for (int k = 2; k < 60; ++k) {
    m_Clock.m_dwNow = 1000 + k * 1000 / 60 + 1;  // k x 16.67 ms can round above the whole ms
    EXPECT_TRUE(FrameScheduleDue(60)) << k;
  }
  // After the 60th frame the count restarts and the second is anchored at that frame's time, 1000
  // + 59 * 1000 / 60 + 1 = 1984.
  EXPECT_EQ(GetFrameSchedule().nFrameInSecond, 0u);
  EXPECT_EQ(GetFrameSchedule().dwSecondStart, m_Clock.m_dwNow);  // the time of the 60th frame
  EXPECT_TRUE(FrameScheduleDue(60));
  // Frame 1 of the new second is not due at the same instant as frame 0.
  EXPECT_FALSE(FrameScheduleDue(60));
}

TEST_F(FrameTimerTest, Direct3DScheduleSurvivesTheClockWrap) {
  m_Clock.m_dwNow = 0xFFFFFFF0u;
  EXPECT_TRUE(FrameScheduleDue(60));
  m_Clock.m_dwNow = 1;  // 17 ms later
  EXPECT_TRUE(FrameScheduleDue(60));
}

TEST_F(FrameTimerTest, StatisticsAverageSixteenSamplesOnce) {
  MarkFrameStart();
  m_Clock.m_dwNow += 8;
  // Stores 8 ms as the measured frame time that each sample takes; a sample counts only while
  // pending, and SetFrameStatsPending re-arms it.
  GetFrameTime(1);
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(SampleFrameStats());
    EXPECT_FALSE(SampleFrameStats());
    SetFrameStatsPending();
  }
  EXPECT_EQ(GetFrameSchedule().nTimeAverage, 0u);
  EXPECT_TRUE(SampleFrameStats());
  EXPECT_EQ(GetFrameSchedule().nTimeAverage, 8u);
}

}  // namespace
