/*
 * Tests how SetStageKey turns a stage path and challenge settings into a stage key, a chain flag
 * and stored copies of its inputs, and where AppendChallengeSuffix puts the challenge suffix in a
 * name.
 */
#include "stagedata/StageKey.h"

#include <gtest/gtest.h>

namespace {

struct KEYCASE {
  const char* pPath;
  std::int32_t nFlag, nNumber, nValue;
  const char* pKey;
  std::int32_t bChain;
};

class StageKeyTest : public ::testing::TestWithParam<KEYCASE> {};

TEST_P(StageKeyTest, PathGivesItsKey) {
  const KEYCASE& c = GetParam();
  cStageKey save;
  // Preset to 7 so each case shows that SetStageKey overwrites the chain flag rather than leaving
  // it as it was.
  save.m_bChain = 7;
  save.SetStageKey(c.pPath, c.nFlag, c.nNumber, c.nValue);
  EXPECT_EQ(save.m_strStageKey, c.pKey);
  EXPECT_EQ(save.m_bChain, c.bChain);
  EXPECT_EQ(save.m_strStage, c.pPath);
  EXPECT_EQ(save.m_bVariation, c.nFlag);
  EXPECT_EQ(save.m_nVariationNo, c.nNumber);
  EXPECT_EQ(save.m_nVariationValue, c.nValue);
}

// Per the cases, a "-1" cuts the path there, adds a dot and sets the chain flag; without one, the
// text after the last dot is dropped; a nonzero variation flag appends "_c", the number padded to
// three digits, "_" and the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageKeyTest,
    ::testing::Values(KEYCASE{"a\\stage-1.stg4_991", 0, 0, 0, "a\\stage.", 1},
                      KEYCASE{"a\\stage-1", 0, 0, 0, "a\\stage.", 1},
                      KEYCASE{"a\\st-2.stg4_991", 0, 0, 0, "a\\st-2.", 0},
                      KEYCASE{"a\\stage.stg4_991", 0, 0, 0, "a\\stage.", 0},
                      KEYCASE{"a\\stage-1.stg4_991", 1, 7, 30, "a\\stage_c007_30.", 1},
                      KEYCASE{"a\\stage.stg4_991", 1, 1234, -5, "a\\stage_c1234_-5.", 0},
                      // The last "-1" of the path cuts it, a folder's included.
                      KEYCASE{"a-1\\b-1x-1.stg4", 0, 0, 0, "a-1\\b-1x.", 1},
                      KEYCASE{"x-1\\stage.stg4", 0, 0, 0, "x.", 1},
                      KEYCASE{"stage", 0, 0, 0, "stage", 0},
                      KEYCASE{"stage", 2, 5, 2, "stage_c005_2", 0},
                      KEYCASE{"", 0, 0, 0, "", 0},
                      KEYCASE{"-1", 0, 0, 0, ".", 1}));

TEST(AppendChallengeSuffixTest, SuffixGoesBeforeAFinalDot) {
  cString name = "stage.";
  AppendChallengeSuffix(name, 1, 5, 2);
  EXPECT_EQ(name, "stage_c005_2.");
  name = "stage.";
  AppendChallengeSuffix(name, 0, 5, 2);
  EXPECT_EQ(name, "stage.");
  name = "a.b";
  AppendChallengeSuffix(name, 1, 0, 0);
  EXPECT_EQ(name, "a.b_c000_0");
  // A nine-byte string with a null after "cut": the expected result shows that only the text
  // before the null is kept, so the final dot goes too.
  name = std::string("cut\0tail.", 9);
  AppendChallengeSuffix(name, 1, 12, 3);
  EXPECT_EQ(name, "cut_c012_3");
}

TEST(SetStageKeyTest, NullPathGivesAnEmptyKey) {
  cStageKey save;
  save.SetStageKey(nullptr, 0, 0, 0);
  EXPECT_EQ(save.m_strStageKey, "");
  EXPECT_EQ(save.m_bChain, 0);
}

}  // namespace
