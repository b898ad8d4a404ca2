#include "project/Replay.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { nFileVersion = kFormatVersion; }
  void TearDown() override { nFileVersion = kFormatVersion; }
};

Bytes Body(cReplay& replay) {
  cRecordFile file = cRecordFile::Writer();
  replay.Write(file);
  return file.Bytes();
}

void Fill(cReplay& replay) {
  replay.m_vDir = {1, 2};
  replay.m_vButton = {4};
  replay.m_vDirRun = {3, 5};
  replay.m_vButtonRun = {8};
  replay.m_vChoice = {1};
  replay.m_nSeed = 1234;
  replay.m_bCleared = 1;
  replay.m_nDirPos = replay.m_nButtonPos = replay.m_nChoicePos = 1;
  replay.m_nDirCount = replay.m_nButtonCount = 2;
}

void ExpectEmpty(const cReplay& replay) {
  EXPECT_TRUE(replay.m_vDir.empty());
  EXPECT_TRUE(replay.m_vButton.empty());
  EXPECT_TRUE(replay.m_vDirRun.empty());
  EXPECT_TRUE(replay.m_vButtonRun.empty());
  EXPECT_TRUE(replay.m_vChoice.empty());
  EXPECT_EQ((std::vector<int>{replay.m_nSeed, replay.m_bCleared, replay.m_nDirPos, replay.m_nButtonPos,
                              replay.m_nChoicePos, replay.m_nDirCount, replay.m_nButtonCount}),
            std::vector<int>(7, 0));
}

TEST_F(ReplayTest, NewAndResetReplaysAreEmpty) {
  ExpectEmpty(cReplay());
  ExpectEmpty(rpNow);
  ExpectEmpty(rpPrev);
  cReplay replay;
  Fill(replay);
  replay.Reset();
  ExpectEmpty(replay);
}

// The record part is the seed and, from 931, the cleared flag; the streams are not registered.
TEST_F(ReplayTest, RecordPartIsTheSeedAndTheClearedFlag) {
  cReplay replay;
  Fill(replay);
  EXPECT_EQ(ToHex(Body(replay)), ToHex(Hex("02 00 00 00 | D2 04 00 00 | 01 00 00 00 | 00 00 00 00")));

  nFileVersion = 930;
  cReplay old;
  old.m_bCleared = 1;
  cRecordFile file = cRecordFile::Reader(Hex("01 00 00 00 | 05 00 00 00 | 00 00 00 00"));
  old.Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(old.m_nSeed, 5);
  EXPECT_EQ(old.m_bCleared, 1);
  EXPECT_EQ(old.RegisteredFieldCount(), 2);
}

}  // namespace
