/*
 * Tests cReplay, which records input as two run-length channels (a direction word and a button
 * word, each a value stream with a parallel run-length stream) plus a stream of message results,
 * and plays them back through position and count fields. Replays are built with RecordFrame and
 * PushMessageResult or by setting the streams directly, then checked for byte layout, playback
 * order, end results, copy rules and refusal of damaged input. The global nFileVersion decides
 * what is read.
 */
#include "project/Replay.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  // Set in both SetUp and TearDown, so a test that lowers nFileVersion, as the version-930 read
  // does, cannot leak it into the next test.
  void SetUp() override { nFileVersion = kFormatVersion; }
  void TearDown() override { nFileVersion = kFormatVersion; }
};

Bytes ReplayBody(cReplay& replay) {
  cRecordFile file = cRecordFile::Writer();
  replay.Write(file);
  return file.Bytes();
}

// The qualified call skips the replay's override, so only the registered fields are written and
// none of the five streams.
Bytes RecordPart(cReplay& replay) {
  cRecordFile file = cRecordFile::Writer();
  replay.cRecord::Write(file);
  return file.Bytes();
}

// Every stream, position and counter gets a nonzero value, so ExpectEmpty and the copy test can
// tell what a call cleared or copied.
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
  // Read as int32s: 2, the seed 0x04D2 = 1234, the cleared flag 1 and a final 0.
  EXPECT_EQ(ToHex(RecordPart(replay)), ToHex(Hex("02 00 00 00 | D2 04 00 00 | 01 00 00 00 | 00 00 00 00")));

  nFileVersion = 930;
  cReplay old;
  old.m_bCleared = 1;
  // This version-930 input holds a single field, the seed 5; the cleared flag keeps the 1 set
  // above.
  cRecordFile file = cRecordFile::Reader(Hex("01 00 00 00 | 05 00 00 00 | 00 00 00 00"));
  old.cRecord::Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(old.m_nSeed, 5);
  EXPECT_EQ(old.m_bCleared, 1);
  EXPECT_EQ(old.RegisteredFieldCount(), 2);
}

// The body: the record part, then direction, button, choice, direction-run and button-run
// streams, each an int32 count and its elements.
TEST_F(ReplayTest, BodyIsTheRecordPartThenTheFiveStreams) {
  cReplay replay;
  Fill(replay);
  // Direction and button words take two bytes each, while choices and run lengths take four.
  EXPECT_EQ(ToHex(ReplayBody(replay)), ToHex(Hex("02 00 00 00 | D2 04 00 00 | 01 00 00 00 | 00 00 00 00"
                                           "| 02 00 00 00 01 00 02 00 | 01 00 00 00 04 00 | 01 00 00 00 01 00 00 00"
                                           "| 02 00 00 00 03 00 00 00 05 00 00 00 | 01 00 00 00 08 00 00 00")));
  cReplay read;
  cRecordFile file = cRecordFile::Reader(ReplayBody(replay));
  read.Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(file.Remaining(), 0u);
  // Reading consumes every byte, and writing the result again gives the same bytes.
  EXPECT_EQ(ReplayBody(read), ReplayBody(replay));
}

TEST_F(ReplayTest, OneUnchangingInputIsOneRunPerChannel) {
  cReplay replay;
  const std::int16_t words[2] = {8, 3};
  for (int i = 0; i < 300; ++i) replay.RecordFrame(words);
  EXPECT_EQ(replay.m_vDir, (cVector<std::int16_t>{8}));
  EXPECT_EQ(replay.m_vDirRun, (cVector<std::int32_t>{300}));
  EXPECT_EQ(replay.m_vButton, (cVector<std::int16_t>{3}));
  EXPECT_EQ(replay.m_vButtonRun, (cVector<std::int32_t>{300}));

  std::int16_t played[2] = {};
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(replay.PlayFrame(played), 0) << i;
    EXPECT_EQ(played[0], 8);
    EXPECT_EQ(played[1], 3);
  }
  EXPECT_EQ(replay.PlayFrame(played), 1);
}

// A frame may extend one channel's run and start a new run in the other; playback gives back
// every frame as recorded.
TEST_F(ReplayTest, ChannelsRunIndependentlyAndPlayBackFrameForFrame) {
  const std::int16_t frames[][2] = {{0, 0}, {1, 0}, {1, 0}, {1, 2}, {0, 2}, {0, 2}, {0, 0}};
  cReplay replay;
  for (const auto& frame : frames) replay.RecordFrame(frame);
  // Directions 0,1,1,1,0,0,0 become {0,1,0} with runs {1,3,3}; buttons 0,0,0,2,2,2,0 become
  // {0,2,0} with runs {3,3,1}.
  EXPECT_EQ(replay.m_vDir, (cVector<std::int16_t>{0, 1, 0}));
  EXPECT_EQ(replay.m_vDirRun, (cVector<std::int32_t>{1, 3, 3}));
  EXPECT_EQ(replay.m_vButton, (cVector<std::int16_t>{0, 2, 0}));
  EXPECT_EQ(replay.m_vButtonRun, (cVector<std::int32_t>{3, 3, 1}));
  for (const auto& frame : frames) {
    std::int16_t played[2] = {-1, -1};
    ASSERT_EQ(replay.PlayFrame(played), 0);
    EXPECT_EQ(played[0], frame[0]);
    EXPECT_EQ(played[1], frame[1]);
  }
  std::int16_t played[2] = {-1, -1};
  EXPECT_EQ(replay.PlayFrame(played), 1);
  EXPECT_EQ(played[0], -1);  // nothing written at the end
}

TEST_F(ReplayTest, PlaybackEndsWhenTheShorterChannelEnds) {
  cReplay replay;
  replay.m_vDir = {4};
  replay.m_vDirRun = {10};
  replay.m_vButton = {1, 2};
  replay.m_vButtonRun = {1, 2};
  std::int16_t played[2];
  // The button runs total 1 + 2 = 3 frames against the direction's 10, so three frames play and
  // the fourth call returns 1.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(replay.PlayFrame(played), 0) << i;
  EXPECT_EQ(played[1], 2);
  EXPECT_EQ(replay.PlayFrame(played), 1);
  // The failed call leaves the direction channel in its first run with three frames counted.
  EXPECT_EQ(replay.m_nDirPos, 0);
  EXPECT_EQ(replay.m_nDirCount, 3);
}

TEST_F(ReplayTest, MessageResultsComeBackInOrderThenZero) {
  cReplay replay;
  for (std::int32_t row : {2, 0, 5}) replay.PushMessageResult(row);
  // Past the third result each call returns 0 and the read position stays at 3.
  for (std::int32_t row : {2, 0, 5, 0, 0}) EXPECT_EQ(replay.NextMessageResult(), row);
  EXPECT_EQ(replay.m_nChoicePos, 3);
}

TEST_F(ReplayTest, AssignmentCopiesTheRecordingNotThePlaybackPositions) {
  cReplay source;
  Fill(source);
  source.m_nFileVersion = 973;
  cReplay target;
  target.m_nDirPos = 7;
  // Assignment takes the streams, seed, cleared flag and m_nFileVersion but keeps the target's own
  // positions and counters.
  target = source;
  EXPECT_EQ(ReplayBody(target), ReplayBody(source));
  EXPECT_EQ(target.m_nFileVersion, 973);
  EXPECT_EQ(target.m_nDirPos, 7);
  EXPECT_EQ(target.m_nButtonPos, 0);
  EXPECT_EQ(target.m_nDirCount, 0);
  const cReplay copy(source);
  EXPECT_EQ(copy.m_vChoice, source.m_vChoice);
  EXPECT_EQ(copy.m_nDirPos, 0);
}

// Counts below 0, streams cut short, and run streams that do not give every word a run of at
// least one frame are refused.
TEST_F(ReplayTest, DamagedStreamsAreRefused) {
  // Record part of count 2, seed 1, cleared 0 and a zero int32; each case appends the streams
  // after it.
  const std::string head = "02 00 00 00 | 01 00 00 00 | 00 00 00 00 | 00 00 00 00 |";
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"negative count", head + "FF FF FF FF"},
      {"count beyond the file", head + "09 00 00 00 | 01 00"},
      {"cut after the words", head + "01 00 00 00 01 00 | 01 00 00 00 02 00 | 00 00 00 00"},
      {"runs shorter than the words",
       head + "01 00 00 00 01 00 | 01 00 00 00 02 00 | 00 00 00 00 | 00 00 00 00 | 01 00 00 00 01 00 00 00"},
      {"run of no frames",
       head + "01 00 00 00 01 00 | 01 00 00 00 02 00 | 00 00 00 00 | 01 00 00 00 00 00 00 00 | 01 00 00 00 01 00 00 00"},
  };
  for (const auto& c : cases) {
    cReplay replay;
    cRecordFile file = cRecordFile::Reader(Hex(c.body));
    replay.Read(file);
    EXPECT_TRUE(file.Failed()) << c.name;
  }
  cReplay whole;
  // One word per channel with runs 4 and 1: as many runs as words and each at least one frame, so
  // the read succeeds.
  cRecordFile file = cRecordFile::Reader(Hex(
      head + "01 00 00 00 01 00 | 01 00 00 00 02 00 | 00 00 00 00 | 01 00 00 00 04 00 00 00 | 01 00 00 00 01 00 00 00"));
  whole.Read(file);
  EXPECT_FALSE(file.Failed());
}

}  // namespace
