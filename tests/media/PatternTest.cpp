/*
 * Exercises cPattern, a frame sequencer that Load fills from a null-terminated list of PATENTRY
 * arrays. Each entry holds a frame, a duration in ticks and a lock flag, and negative frame codes
 * stand for restart, hold, jump and end. Tick advances the count and returns the frame to show.
 * Set and Change switch patterns, and refuse an unforced switch while the current step is locked.
 * The tests read m_nPattern, m_nStep and m_nCount directly, and check the global bFatalError on
 * the error path.
 */
#include "media/Pattern.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/FatalError.h"

namespace {

std::vector<int> Ticks(cPattern& pattern, int count) {
  std::vector<int> frames;
  for (int i = 0; i < count; ++i) frames.push_back(pattern.Tick());
  return frames;
}

class PatternTest : public ::testing::Test {
 protected:
  // bFatalError is global, so clearing it here lets each test see only the error its own calls
  // raise.
  void SetUp() override { bFatalError = 0; }
};

TEST_F(PatternTest, TicksShowEachStepForItsDuration) {
  const PATENTRY steps[] = {{5, 2, 0}, {6, 3, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  // The first step after Load shows one tick fewer than on later passes. Tick 1 leaves the count
  // at 1 of 2, and tick 2 reaches 2 and moves on to frame 6. Frame 6 shows for three ticks, then
  // the restart returns to 5 for two full ticks.
  EXPECT_EQ(Ticks(pattern, 7), (std::vector<int>{5, 6, 6, 6, 5, 5, 6}));
}

TEST_F(PatternTest, HoldKeepsTheLastFrame) {
  const PATENTRY steps[] = {{5, 2, 0}, {kPatternHold, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  EXPECT_EQ(Ticks(pattern, 6), (std::vector<int>{5, 5, 5, 5, 5, 5}));
  // The step stays on the last real entry rather than moving onto the hold code.
  EXPECT_EQ(pattern.m_nStep, 0);
}

TEST_F(PatternTest, JumpSwitchesToTheNamedPatternForced) {
  const PATENTRY first[] = {{5, 1, 0}, {kPatternJump, 4, 0}};
  const PATENTRY other[] = {{0, 1, 0}, {kPatternHold, 0, 0}};
  const PATENTRY target[] = {{9, 3, 1}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {first, other, other, other, target, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  ASSERT_EQ(pattern.m_vPattern.Count(), 5);
  // The 1-tick step ends on the very first Tick. The jump then enters pattern 4 even though its
  // first step is locked, so a jump is a forced switch.
  EXPECT_EQ(pattern.Tick(), 9);
  EXPECT_EQ(pattern.m_nPattern, 4);
  EXPECT_EQ(pattern.m_nStep, 0);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(PatternTest, LoadCopiesEachArrayUpToItsFirstNegativeFrame) {
  const PATENTRY a[] = {{1, 2, 1}, {2, 3, 0}, {kPatternEnd, 0, 0}, {99, 9, 9}};
  const PATENTRY b[] = {{kPatternRestart, 0, 0}, {99, 9, 9}};
  const PATENTRY* const patterns[] = {a, b, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  ASSERT_EQ(pattern.m_vPattern.Count(), 2);
  // Each copy keeps its terminating code: two steps plus the end code make 3, and b holds only its
  // restart code. The trailing {99, 9, 9} entries are never copied.
  EXPECT_EQ(pattern.m_vPattern[0].Count(), 3);
  EXPECT_EQ(pattern.m_vPattern[1].Count(), 1);
  EXPECT_EQ(pattern.m_vPattern[0][0].nLock, 1);
  pattern.Load(nullptr);  // changes nothing
  EXPECT_EQ(pattern.m_vPattern.Count(), 2);
}

TEST_F(PatternTest, LockedStepsRefuseUnforcedSwitches) {
  const PATENTRY locked[] = {{1, 5, 1}, {kPatternRestart, 0, 0}};
  const PATENTRY open[] = {{2, 5, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {locked, open, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  pattern.Tick();
  EXPECT_EQ(pattern.Set(1, 0), 0);
  EXPECT_EQ(pattern.m_nPattern, 0);
  EXPECT_EQ(pattern.m_nCount, 1);
  EXPECT_EQ(pattern.Change(1, 0), 0);
  EXPECT_EQ(pattern.Set(1, 1), 1);
  EXPECT_EQ(pattern.m_nPattern, 1);
  EXPECT_EQ(pattern.GetFrame(), 2);
}

TEST_F(PatternTest, ChangeToTheCurrentPatternGoesOnAndSetRestartsIt) {
  const PATENTRY locked[] = {{1, 2, 1}, {3, 2, 1}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {locked, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  Ticks(pattern, 3);
  // Tick 2 ends the 2-tick step 0, and tick 3 counts 1 on step 1.
  ASSERT_EQ(pattern.m_nStep, 1);
  EXPECT_EQ(pattern.Change(0, 0), 1);  // neither restarts nor checks the lock
  EXPECT_EQ(pattern.m_nStep, 1);
  EXPECT_EQ(pattern.m_nCount, 1);
  EXPECT_EQ(pattern.Set(0, 1), 1);
  EXPECT_EQ(pattern.m_nStep, 0);
  EXPECT_EQ(pattern.m_nCount, 0);
}

TEST_F(PatternTest, AnEndCodeStaysCurrent) {
  const PATENTRY steps[] = {{7, 1, 0}, {kPatternEnd, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  // The 1-tick step ends on the first Tick, and from then on the end code itself is returned.
  EXPECT_EQ(Ticks(pattern, 4), (std::vector<int>{kPatternEnd, kPatternEnd, kPatternEnd, kPatternEnd}));
  EXPECT_EQ(pattern.m_nStep, 1);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(PatternTest, AnEmptySequencerAnswersZero) {
  cPattern pattern;
  EXPECT_EQ(pattern.Tick(), 0);
  EXPECT_EQ(pattern.GetFrame(), 0);
  EXPECT_EQ(pattern.Set(2, 0), 0);
  EXPECT_EQ(pattern.Set(2, 1), 0);
  EXPECT_EQ(pattern.Change(0, 1), 0);
  EXPECT_EQ(pattern.m_nPattern, 0);
  const PATENTRY steps[] = {{4, 1, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  pattern.Load(patterns);
  pattern.Tick();
  // Clear empties the sequencer and resets its step, so afterwards it answers like a fresh one.
  pattern.Clear();
  EXPECT_EQ(pattern.Tick(), 0);
  EXPECT_EQ(pattern.m_nStep, 0);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(PatternTest, CopiesAreDeep) {
  const PATENTRY steps[] = {{4, 1, 0}, {5, 1, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  pattern.Tick();
  // The copy is taken after one tick, with step 1 current, and owns its own entry arrays.
  cPattern copy = pattern;
  copy.m_vPattern[0][0].nFrame = 40;
  EXPECT_EQ(copy.m_nStep, 1);
  EXPECT_EQ(pattern.m_vPattern[0][0].nFrame, 4);
  EXPECT_EQ(pattern.Tick(), 4);
  EXPECT_EQ(copy.Tick(), 40);
}

TEST_F(PatternTest, ASwitchToAMissingPatternTakesTheIndexPath) {
  const PATENTRY steps[] = {{4, 1, 0}, {kPatternRestart, 0, 0}};
  const PATENTRY* const patterns[] = {steps, nullptr};
  cPattern pattern;
  pattern.Load(patterns);
  // Pattern 3 does not exist, yet Set reports success and raises the fatal-error flag.
  EXPECT_EQ(pattern.Set(3, 0), 1);
  EXPECT_EQ(pattern.GetFrame(), 4);  // element 0 stands in
  EXPECT_EQ(bFatalError, 1);
}

}  // namespace
