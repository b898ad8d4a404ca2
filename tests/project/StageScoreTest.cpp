/*
 * Checks how cStageScore writes itself to a cRecordFile and reads itself back, how the global
 * nFileVersion decides which fields a body holds, and that copies own their members. ScoreBody
 * runs Write through a writer and returns its bytes, so most tests compare byte images. The
 * fixture fixes the version and CR setting before each test and resets the version after it,
 * because one test lowers it.
 */
#include "project/StageScore.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class StageScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts at the current format, so ScoreBody gives the full body unless a test
    // lowers the version itself.
    nFileVersion = kFormatVersion;
    bStripCR = 1;
  }
  // Resets the global version even when a test lowering it to 758 fails partway, so later tests
  // are not affected.
  void TearDown() override { nFileVersion = kFormatVersion; }
};

cStageScore SampleScore() {
  cStageScore score;
  score.m_strPath = "data\\stg4\\a.stg4_991";
  score.m_strKey = "data\\stg4\\a_c007_30.";
  score.m_bVariation = 1;
  score.m_nVariationNo = 7;
  score.m_nVariationValue = 30;
  score.m_nScore = 12345;
  return score;
}

// Takes a non-const reference because Write is called on it; the returned bytes are the serialized
// body with no surrounding file header.
Bytes ScoreBody(cStageScore& score) {
  cRecordFile file = cRecordFile::Writer();
  score.Write(file);
  return file.Bytes();
}

TEST_F(StageScoreTest, BodyHoldsTheFourNumbersThenPathAndKey) {
  cStageScore score;
  score.m_strPath = "p";
  score.m_strKey = "k.";
  score.m_bVariation = 1;
  score.m_nVariationNo = 2;
  score.m_nVariationValue = -3;
  score.m_nScore = 991;
  // The body is a count of 4, then the flag, the number, the value and the score as little-endian
  // ints (-3 is FD FF FF FF, 991 is 0x3DF, so DF 03), then a count of 2 and each string as a
  // length that includes its terminating zero ("p" gives 02 then 70 00).
  EXPECT_EQ(ToHex(ScoreBody(score)), ToHex(Hex("04 00 00 00 | 01 00 00 00 | 02 00 00 00 | FD FF FF FF | DF 03 00 00 |"
                                          "02 00 00 00 | 02 00 00 00 70 00 | 03 00 00 00 6B 2E 00")));
}

TEST_F(StageScoreTest, WrittenScoreReadsBackWhole) {
  cStageScore source = SampleScore();
  const Bytes body = ScoreBody(source);
  cStageScore read;
  cRecordFile file = cRecordFile::Reader(body);
  read.Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(file.Remaining(), 0u);
  EXPECT_EQ(read.m_strPath, source.m_strPath);
  EXPECT_EQ(read.m_strKey, source.m_strKey);
  EXPECT_EQ((std::vector<int>{read.m_bVariation, read.m_nVariationNo, read.m_nVariationValue, read.m_nScore}),
            (std::vector<int>{1, 7, 30, 12345}));
  // Writing the read copy again must give the same bytes, so nothing was lost or reordered.
  EXPECT_EQ(ScoreBody(read), body);
}

// Before 759 a score was its path and its number only.
TEST_F(StageScoreTest, Version758BodyIsTheScoreAndThePath) {
  nFileVersion = 758;
  // At 758 the body is one number (the score) and one string (the path), each with a count of 1.
  cRecordFile file = cRecordFile::Reader(Hex("01 00 00 00 | 07 00 00 00 | 01 00 00 00 | 02 00 00 00 61 00"));
  cStageScore read;
  read.Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(file.Remaining(), 0u);
  EXPECT_EQ(read.m_nScore, 7);
  EXPECT_EQ(read.m_strPath, "a");
  EXPECT_EQ(read.m_strKey, "");
  EXPECT_EQ(read.m_bVariation, 0);
  // Registered for the current version again afterwards.
  EXPECT_EQ(read.RegisteredFieldCount(), 4);
  EXPECT_EQ(read.RegisteredStringCount(), 2);

  // A 758 body with the fields of 759 is damaged.
  cRecordFile longer = cRecordFile::Reader(ScoreBody(*std::make_unique<cStageScore>(SampleScore())));
  cStageScore damaged;
  EXPECT_FALSE(damaged.ReadChecked(longer));
}

TEST_F(StageScoreTest, CopiesAndListAssignmentsOwnTheirMembers) {
  cVector<cStageScore> scores(5);
  const cVector<cStageScore> source = {SampleScore(), SampleScore(), SampleScore()};
  // Assigning three items into five leaves three, so the list takes the source's size.
  scores = source;
  ASSERT_EQ(scores.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    scores[i].m_nScore = i;
    scores[i].m_strKey = std::to_string(i);
    cStageScore expected = SampleScore();
    expected.m_nScore = i;
    expected.m_strKey = std::to_string(i);
    EXPECT_EQ(ScoreBody(scores[i]), ScoreBody(expected)) << i;
  }
  // Editing the targets must leave the source list unchanged.
  EXPECT_EQ(source[0].m_nScore, 12345);
  cStageScore copy(scores[2]);
  scores[2].m_strPath = "changed";
  EXPECT_EQ(copy.m_strPath, SampleScore().m_strPath);
  EXPECT_EQ(copy.m_strKey, "2");
}

}  // namespace
