// The list positions of "Free.dat" and "Replay.dat", the boot choice of "Boot.dat", and the
// options snapshot that decides whether shutdown writes "Option.dat".
#include "project/ListPositions.h"

#include <gtest/gtest.h>

#include "UserFileFixture.h"
#include "project/BootData.h"
#include "project/OptionData.h"
#include "project/Paths.h"

using namespace testing_support;
using namespace project_test;

namespace {

class ListPositionsTest : public project_test::cUserFileTest {
 protected:
  // Saves through the record's own SaveFile, which must report 1, and hands back the file's bytes
  // so tests can compare whole layouts.
  Bytes Saved(cRecord& record) {
    EXPECT_EQ(record.SaveFile("user_data\\Out.dat"), 1);
    return ReadBytes(m_dir / "user_data" / "Out.dat");
  }
  // Puts the bytes in place as a file first, then returns LoadFile's result: 1 when taken, 0 when
  // refused.
  int Load(cRecord& record, const Bytes& bytes) {
    WriteBytes(m_dir / "user_data" / "In.dat", bytes);
    return record.LoadFile("user_data\\In.dat");
  }
};

TEST_F(ListPositionsTest, NewPositionsAreRowZeroWithoutAName) {
  // Version 0x3DF, a count of two numbers, row 0, second number 0, then a count of one string.
  const Bytes empty = Hex("DF 03 00 00 | 02 00 00 00 | 00 00 00 00 | 00 00 00 00 | 01 00 00 00 | 01 00 00 00");
  cFreeListPos free;
  cReplayListPos replay;
  EXPECT_EQ(ToHex(Saved(free)), ToHex(empty));
  EXPECT_EQ(ToHex(Saved(replay)), ToHex(empty));
  // The program-wide positions start the same: row 0, no name, replay sort REPLAYSORT_OLDEST.
  EXPECT_EQ(flFree.m_nIndex, 0);
  EXPECT_TRUE(rlReplay.m_strName.empty());
  EXPECT_EQ(rlReplay.m_nSortMode, REPLAYSORT_OLDEST);
}

// The row, the second number, then the name with its end.
TEST_F(ListPositionsTest, PositionsAreWrittenAndReadByteForByte) {
  // Row 0x17 is 23; the length 0x10 covers the name's 15 characters plus its end zero.
  const Bytes free = Hex("DF 03 00 00 | 02 00 00 00 | 17 00 00 00 | 00 00 00 00 | 01 00 00 00 | 10 00 00 00") +
                     Bytes{'F', 'r', 'e', 'e', '0', '2', '.', 's', 't', 'g', '4', '_', '0', '0', '1', 0};
  cFreeListPos readFree;
  ASSERT_EQ(Load(readFree, free), 1);
  EXPECT_EQ(readFree.m_nIndex, 23);
  EXPECT_EQ(readFree.m_strName, "Free02.stg4_001");
  EXPECT_EQ(Saved(readFree), free);

  // Row 4, sort mode 3, and a 7-byte name of six characters and the end; the percent sign comes
  // back unchanged.
  const Bytes replay =
      Hex("DF 03 00 00 | 02 00 00 00 | 04 00 00 00 | 03 00 00 00 | 01 00 00 00 | 07 00 00 00 61 25 64 2E 72 70 00");
  cReplayListPos readReplay;
  ASSERT_EQ(Load(readReplay, replay), 1);
  EXPECT_EQ(readReplay.m_nIndex, 4);
  EXPECT_EQ(readReplay.m_nSortMode, REPLAYSORT_NAME_DESC);
  EXPECT_EQ(readReplay.m_strName, "a%d.rp");
  EXPECT_EQ(Saved(readReplay), replay);
}

TEST_F(ListPositionsTest, AMissingDamagedOrNewerFileKeepsThePosition) {
  cReplayListPos pos;
  pos.m_nIndex = 5;
  pos.m_nSortMode = 1;
  pos.m_strName = "kept";
  const Bytes whole = Hex("DF 03 00 00 | 02 00 00 00 | 09 00 00 00 | 02 00 00 00 | 01 00 00 00 | 02 00 00 00 78 00");
  // Each shorter prefix, from no bytes to one short of whole, must return 0 and leave all three
  // fields as set, so a partial read never reaches the record.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_EQ(Load(pos, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), 0) << cut;
    EXPECT_EQ(pos.m_nIndex, 5);
    EXPECT_EQ(pos.m_nSortMode, 1);
    EXPECT_EQ(pos.m_strName, "kept");
  }
  Bytes newer = whole;
  // The first byte 0xE0 gives version 992, which is refused the same way.
  newer[0] = 0xE0;
  EXPECT_EQ(Load(pos, newer), 0);
  EXPECT_EQ(pos.m_nIndex, 5);
  EXPECT_EQ(pos.LoadFile("user_data\\Missing.dat"), 0);
  EXPECT_EQ(pos.m_strName, "kept");
}

TEST_F(ListPositionsTest, TheBootChoiceIsTwoNumbersWithoutStrings) {
  cBootData boot;
  EXPECT_EQ(boot.m_bUseD3D, 1);
  EXPECT_EQ(boot.m_bDontAsk, 0);
  // Two numbers, m_bUseD3D then m_bDontAsk, then a string count of 0 with nothing after.
  EXPECT_EQ(ToHex(Saved(boot)), ToHex(Hex("DF 03 00 00 | 02 00 00 00 | 01 00 00 00 | 00 00 00 00 | 00 00 00 00")));
  ASSERT_EQ(Load(boot, Hex("DF 03 00 00 | 02 00 00 00 | 00 00 00 00 | 01 00 00 00 | 00 00 00 00")), 1);
  EXPECT_EQ(boot.m_bUseD3D, 0);
  EXPECT_EQ(boot.m_bDontAsk, 1);
}

TEST_F(ListPositionsTest, OptionsCountAsUnsavedOnlyWhenTheyDifferFromTheLastMark) {
  EXPECT_EQ(UserOptionsUnsaved(), 0);  // nothing marked yet
  optUser = cOptionData();
  MarkUserOptionsSaved();
  EXPECT_EQ(UserOptionsUnsaved(), 0);
  // The check compares values, not changes: 3 differs from the marked 7, and setting 7 back counts
  // as saved again.
  optUser.m_nBgmVolume = 3;
  EXPECT_EQ(UserOptionsUnsaved(), 1);
  optUser.m_nBgmVolume = 7;
  EXPECT_EQ(UserOptionsUnsaved(), 0);

  optUser.m_nSeVolume = 2;
  // While bFatalError is set the save returns 0, writes no file and keeps the options unsaved;
  // once cleared it writes them and marks them.
  bFatalError = 1;
  EXPECT_EQ(SaveUserOptions(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "user_data" / "Option.dat"));
  EXPECT_EQ(UserOptionsUnsaved(), 1);
  bFatalError = 0;
  ASSERT_EQ(SaveUserOptions(), 1);
  EXPECT_EQ(UserOptionsUnsaved(), 0);
  cOptionData written;
  ASSERT_EQ(written.LoadFile("user_data\\Option.dat"), 1);
  EXPECT_EQ(written.m_nSeVolume, 2);
}

}  // namespace
