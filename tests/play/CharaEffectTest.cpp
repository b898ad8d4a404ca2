// Running chara effects: how many drawn frames an effect lasts forward, backward, there and back,
// repeated and as a timer.
#include "play/CharaEffect.h"

#include <gtest/gtest.h>

#include <array>

#include "KindEffectRow.h"
#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "play/EffectTables.h"
#include "project/Database.h"

namespace {

cDbCharaEffect Row(int nKind, std::array<int, 5> values) { return KindEffectRow<cDbCharaEffect>(nKind, values); }

// The number of the step on which the effect reports its end, or 0 when it runs past nLimit.
int StepsToEnd(cCharaEffect& effect, int nLimit) {
  for (int i = 1; i <= nLimit; ++i)
    if (effect.Step()) return i;
  return 0;
}

class CharaEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    bFatalError = 0;
    dbProject = cDatabase();
    dbProject.m_vCharaEffect = {Row(0, {}),
                                Row(1, {5, 0, 32, 0, 0}),
                                Row(6, {10, 2, 0, 0, 0}),
                                Row(1, {100, 7, 7, 0, 0}),
                                Row(11, {1, 32, 64, 0, 0})};
    PrepareDatabaseTables();
  }
  void TearDown() override {
    dbProject = cDatabase();
    vCharaEffect.clear();
    vCharaEffectRev.clear();
  }
};

TEST_F(CharaEffectTest, ForwardEffectsEndWhenTheirValuePassesTheEnd) {
  struct CASE {
    std::int16_t nEffect;
    int nEndStep;
  };
  // 0 → 32 over 5 tenths at 32/30 per frame; the blink of 10 tenths climbs by 1/6; a row with
  // equal values runs as a timer of 100 tenths.
  const CASE cases[] = {{1, 31}, {2, 61}, {3, 600}};
  for (const CASE& c : cases) {
    cCharaEffect effect;
    effect.Start(c.nEffect, 0, 0);
    EXPECT_EQ(StepsToEnd(effect, 1000), c.nEndStep) << c.nEffect;
  }
}

TEST_F(CharaEffectTest, BackwardRunsFromTheEndToTheStart) {
  cCharaEffect effect;
  effect.Start(1, 1, 0);
  EXPECT_EQ(effect.m_bBackward, 1);
  EXPECT_EQ(effect.m_nStart, 32);
  EXPECT_EQ(effect.m_nEnd, 0);
  EXPECT_DOUBLE_EQ(effect.m_dValue, 32.0);
  effect.Step();
  EXPECT_DOUBLE_EQ(effect.m_dValue, 32 - 32.0 / 30);
  EXPECT_EQ(StepsToEnd(effect, 1000), 30);
}

TEST_F(CharaEffectTest, ThereAndBackTurnsOnceUnlessRepeated) {
  cCharaEffect effect;
  effect.Start(1, 2, 0);
  EXPECT_EQ(StepsToEnd(effect, 30), 0);
  // The 31st step passes 32 and turns round.
  EXPECT_EQ(effect.Step(), 0);
  EXPECT_EQ(effect.m_bBackward, 1);
  EXPECT_DOUBLE_EQ(effect.m_dValue, 32.0);
  EXPECT_EQ(StepsToEnd(effect, 1000), 31);

  cCharaEffect repeated;
  repeated.Start(1, 2, 1);
  EXPECT_EQ(StepsToEnd(repeated, 31), 0);
  EXPECT_EQ(repeated.m_bBackward, 1);
  EXPECT_EQ(StepsToEnd(repeated, 31), 0);
  EXPECT_EQ(repeated.m_bBackward, 0);
  EXPECT_EQ(StepsToEnd(repeated, 1000), 0);
}

TEST_F(CharaEffectTest, ARepeatedForwardEffectStartsAgainFromItsStart) {
  cCharaEffect effect;
  effect.Start(4, 0, 1);
  EXPECT_EQ(effect.m_nNumber, 4);
  // 32 → 64 over one tenth at 32/6 per frame: rounding takes the 6th step just past 64.
  EXPECT_EQ(StepsToEnd(effect, 5), 0);
  EXPECT_EQ(effect.Step(), 0);
  EXPECT_DOUBLE_EQ(effect.m_dValue, 32.0);
  EXPECT_EQ(effect.m_bRepeat, 1);
  EXPECT_EQ(effect.m_bBackward, 0);
  EXPECT_EQ(StepsToEnd(effect, 1000), 0);
}

}  // namespace
