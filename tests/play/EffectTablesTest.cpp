// Start-up set-up of the databases: working copies, frame patterns, prepared effect tables.
#include "play/EffectTables.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "KindEffectRow.h"
#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "project/Database.h"
#include "project/DbPatterns.h"

namespace {

using Steps = std::vector<std::array<int, 3>>;

// Flattens a pattern into (frame, duration, lock) triples so a whole pattern compares in one
// expectation.
Steps StepsOf(const cPatternSteps& pattern) {
  Steps steps;
  for (const PATENTRY& step : pattern) steps.push_back({step.nFrame, step.nDuration, step.nLock});
  return steps;
}

cDbAnimeFrame AnimeFrame(int cell, int duration, int action) {
  cDbAnimeFrame frame;
  frame.m_nCell = cell;
  frame.m_nDuration = duration;
  frame.m_nActionPoint = action;
  return frame;
}

std::array<int, 5> Params(const cDbKindEffect& row) {
  return {row.m_anParam[0], row.m_anParam[1], row.m_anParam[2], row.m_anParam[3], row.m_anParam[4]};
}

// Each test starts from the current format version, a clear fatal flag and an empty database.
// TearDown empties the database again, so the shared globals do not carry over to later tests.
class DatabaseTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    bFatalError = 0;
    dbProject = cDatabase();
  }
  void TearDown() override { dbProject = cDatabase(); }
};

// Durations are multiplied by 6. Steps before the first action point are unlocked and steps from
// it on are locked, and a -4 step ends the pattern. Entry 0 differs: every duration is 0, every
// step is locked, and it ends with -2. An empty anime holds only the end step.
TEST_F(DatabaseTablesTest, AnimePatternsLockFromTheFirstActionPointAndEnd) {
  const std::vector<cDbAnimeFrame> frames = {AnimeFrame(10, 2, 0), AnimeFrame(11, 1, 1), AnimeFrame(12, 3, 0)};
  dbProject.m_vAnime.resize(4);
  dbProject.m_vAnime[0].m_vFrame.assign(frames.begin(), frames.end());
  dbProject.m_vAnime[3].m_vFrame.assign(frames.begin(), frames.end());
  dbProject.m_vAnime[1].m_vFrame.clear();
  dbProject.m_vAnime[2].m_vFrame = {AnimeFrame(4, 1, 1), AnimeFrame(5, 2, 0)};
  BuildAnimePatterns(vAnimePattern);
  ASSERT_EQ(vAnimePattern.Count(), 4);
  EXPECT_EQ(StepsOf(vAnimePattern[3]), (Steps{{10, 12, 0}, {11, 6, 1}, {12, 18, 1}, {-4, 0, 0}}));
  EXPECT_EQ(StepsOf(vAnimePattern[0]), (Steps{{10, 0, 1}, {11, 0, 1}, {12, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(StepsOf(vAnimePattern[1]), (Steps{{-4, 0, 0}}));
  EXPECT_EQ(StepsOf(vAnimePattern[2]), (Steps{{4, 6, 1}, {5, 12, 1}, {-4, 0, 0}}));
}

// Effect 0 is built like anime 0. Later effects keep durations x 6 but stay unlocked, and an empty
// effect is just the -4 end step.
TEST_F(DatabaseTablesTest, EffectPatternsAreNeverLockedAfterEffectZero) {
  dbProject.m_vEffect.resize(3);
  dbProject.m_vEffect[0].m_vFrame = {cIntPair(7, 2)};
  dbProject.m_vEffect[1].m_vFrame.clear();
  dbProject.m_vEffect[2].m_vFrame = {cIntPair(1, 1), cIntPair(2, 4)};
  BuildEffectPatterns(vEffectPattern);
  ASSERT_EQ(vEffectPattern.Count(), 3);
  EXPECT_EQ(StepsOf(vEffectPattern[0]), (Steps{{7, 0, 1}, {-2, 0, 1}}));
  EXPECT_EQ(StepsOf(vEffectPattern[1]), (Steps{{-4, 0, 0}}));
  EXPECT_EQ(StepsOf(vEffectPattern[2]), (Steps{{1, 6, 0}, {2, 24, 0}, {-4, 0, 0}}));
}

// Only the working copy changes, and it is cut back from 9 rows to the 5 in the database. For kind
// 1 the second and third parameters are exchanged, while kinds 6 and 14 are copied unchanged.
// Forward entries point at the database rows and reverse entries at the working rows, so the
// reverse of 0 to 32 starts at 32 and counts down.
TEST_F(DatabaseTablesTest, ReverseCharaEffectsExchangeTheWorkingCopyOnly) {
  dbProject.m_vCharaEffect = {KindEffectRow<cDbCharaEffect>(0, {}), KindEffectRow<cDbCharaEffect>(1, {10, 0, 32, 0, 0}),
                              KindEffectRow<cDbCharaEffect>(6, {10, 2, 0, 0, 0}),
                              KindEffectRow<cDbCharaEffect>(14, {3, 9999, 5, 0, 0}),
                              KindEffectRow<cDbCharaEffect>(13, {4, 2, 2, 16, 0})};
  dbProject.m_vCharaEffectWork.resize(9);
  PrepareDatabaseTables();
  ASSERT_EQ(dbProject.m_vCharaEffectWork.Count(), 5);
  EXPECT_EQ(Params(dbProject.m_vCharaEffectWork[1]), (std::array<int, 5>{10, 32, 0, 0, 0}));
  EXPECT_EQ(Params(dbProject.m_vCharaEffect[1]), (std::array<int, 5>{10, 0, 32, 0, 0}));
  EXPECT_EQ(Params(dbProject.m_vCharaEffectWork[2]), (std::array<int, 5>{10, 2, 0, 0, 0}));
  EXPECT_EQ(Params(dbProject.m_vCharaEffectWork[3]), (std::array<int, 5>{3, 9999, 5, 0, 0}));

  ASSERT_EQ(vCharaEffect.Count(), 5);
  ASSERT_EQ(vCharaEffectRev.Count(), 5);
  const cCharaEffect& forward = vCharaEffect[1];
  EXPECT_EQ(forward.m_nNumber, 1);
  EXPECT_EQ(forward.m_pRow, &dbProject.m_vCharaEffect[1]);
  EXPECT_EQ(forward.m_nTime, 10);
  EXPECT_EQ(forward.m_nStart, 0);
  EXPECT_EQ(forward.m_nEnd, 32);
  EXPECT_EQ(forward.m_dValue, 0.0);
  EXPECT_EQ(forward.m_dStep, 32.0 / 60.0);
  const cCharaEffect& reverse = vCharaEffectRev[1];
  EXPECT_EQ(reverse.m_pRow, &dbProject.m_vCharaEffectWork[1]);
  EXPECT_EQ(reverse.m_nStart, 32);
  EXPECT_EQ(reverse.m_nEnd, 0);
  EXPECT_EQ(reverse.m_dValue, 32.0);
  EXPECT_EQ(reverse.m_dStep, 32.0 / 60.0);

  // Timed-only kinds count from 0 to the time.
  const cCharaEffect& blink = vCharaEffectRev[2];
  EXPECT_EQ(blink.m_nStart, 0);
  EXPECT_EQ(blink.m_nEnd, 10);
  EXPECT_EQ(blink.m_dStep, 1.0 / 6);
  // Equal start and end: a pure timer.
  const cCharaEffect& timer = vCharaEffect[4];
  EXPECT_EQ(timer.m_dStep, 1.0 / 6);
  EXPECT_EQ(timer.m_dElapsed, 0.0);
  EXPECT_EQ(timer.m_nTime, 4);
  // Row 0 has no effect: only its number and row.
  EXPECT_EQ(vCharaEffect[0].m_pRow, &dbProject.m_vCharaEffect[0]);
  EXPECT_EQ(vCharaEffect[0].m_nTime, 0);
  EXPECT_EQ(vCharaEffect[0].m_dStep, 0.0);
  EXPECT_EQ(bFatalError, 0);
}

// Screen rows of kind 1 exchange the pair (1, 2) with the pair (3, 4), and kind 4 exchanges its
// second and third parameters; kinds 2 and 8 stay as they are. The forward working values come
// from parameters 1 and 2, and the reverse ones from 3 and 4. Row 5 has equal start and end
// values, so it becomes a timer of its 5 ticks.
TEST_F(DatabaseTablesTest, ReverseScreenEffectsExchangeByKind) {
  dbProject.m_vScrEffect = {KindEffectRow<cDbScrEffect>(0, {}),
                            KindEffectRow<cDbScrEffect>(1, {7, 1, 2, 3, 4}),
                            KindEffectRow<cDbScrEffect>(2, {1, 4, 4, 0, 0}),
                            KindEffectRow<cDbScrEffect>(8, {10, 10, 0, 0, 0}),
                            KindEffectRow<cDbScrEffect>(4, {10, 0, 640, 15, 0}),
                            KindEffectRow<cDbScrEffect>(13, {5, 8, 8, 0, 0})};
  PrepareDatabaseTables();
  const cVector<cDbScrEffect>& work = dbProject.m_vScrEffectWork;
  EXPECT_EQ(Params(work[1]), (std::array<int, 5>{7, 3, 4, 1, 2}));
  EXPECT_EQ(Params(work[2]), (std::array<int, 5>{1, 4, 4, 0, 0}));
  EXPECT_EQ(Params(work[3]), (std::array<int, 5>{10, 10, 0, 0, 0}));
  EXPECT_EQ(Params(work[4]), (std::array<int, 5>{10, 640, 0, 15, 0}));
  EXPECT_EQ(Params(dbProject.m_vScrEffect[1]), (std::array<int, 5>{7, 1, 2, 3, 4}));

  EXPECT_EQ(vScrEffect[1].m_nWorkA, 1);
  EXPECT_EQ(vScrEffect[1].m_nWorkB, 2);
  EXPECT_EQ(vScrEffectRev[1].m_nWorkA, 3);
  EXPECT_EQ(vScrEffectRev[1].m_nWorkB, 4);
  EXPECT_EQ(vScrEffectRev[1].m_dStep, 1.0 / 6);
  EXPECT_EQ(vScrEffect[4].m_dValue, 0.0);
  EXPECT_EQ(vScrEffect[4].m_dStep, 640.0 / 60.0);
  EXPECT_EQ(vScrEffectRev[4].m_dValue, 640.0);
  EXPECT_EQ(vScrEffect[4].m_bTimer, 0);
  // Equal start and end values: a timer of the row's time.
  EXPECT_EQ(vScrEffect[5].m_bTimer, 1);
  EXPECT_EQ(vScrEffect[5].m_nTime, 5);
  EXPECT_EQ(vScrEffect[5].m_dStep, 1.0 / 6);
  EXPECT_EQ(vScrEffect[0].m_nNumber, 0);
  EXPECT_EQ(vScrEffect[5].m_nNumber, 5);
}

}  // namespace
