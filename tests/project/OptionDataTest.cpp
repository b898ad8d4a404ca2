/*
 * Checks how cOptionData stores the player's options: the exact bytes of the defaults, how files
 * from older versions are upgraded on load, that out-of-range values survive a save and are only
 * clamped by the getters that use them, and that bad files and saves under the fatal-error flag
 * are refused without touching fields or file. Each test works in its own temporary folder and
 * starts with nVersion, bStripCR and bFatalError reset, since tests change them and SaveFile both
 * stamps nVersion and refuses while bFatalError is set.
 */
#include "project/OptionData.h"

#include <gtest/gtest.h>

#include "foundation/FatalError.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class OptionDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
  }
  void TearDown() override { bFatalError = 0; }

  // Loads bytes written as a file.
  int Load(cOptionData& options, const Bytes& bytes) {
    WriteBytes(m_dir / "Option.dat", bytes);
    // Written through the filesystem path, read back through the path form m_dir.Game gives, which
    // LoadFile takes as a C string.
    return options.LoadFile(m_dir.Game("Option.dat").c_str());
  }

  cTempDir m_dir;
};

// Fields 8 int32: game pad 1, colour 0, BGM 7, SE 7, ranking mode 0, auto-save 0, order 0,
// message progress 21; then the one string "aaa".
const char* const kDefaultFile =
    "DF 03 00 00 | 08 00 00 00 | 01 00 00 00 | 00 00 00 00 | 07 00 00 00 | 07 00 00 00 | 00 00 00 00"
    "| 00 00 00 00 | 00 00 00 00 | 15 00 00 00 | 01 00 00 00 | 04 00 00 00 61 61 61 00";

TEST_F(OptionDataTest, DefaultsAreWrittenByteForByte) {
  cOptionData options;
  ASSERT_EQ(options.SaveFile(m_dir.Game("Option.dat").c_str()), 1);
  EXPECT_EQ(ToHex(ReadBytes(m_dir / "Option.dat")), ToHex(Hex(kDefaultFile)));

  cOptionData read;
  // A colour set before the load must be replaced by the file's 0, and the re-save must then match
  // the defaults exactly.
  read.m_nColor = 5;
  ASSERT_EQ(Load(read, Hex(kDefaultFile)), 1);
  ASSERT_EQ(read.SaveFile(m_dir.Game("Again.dat").c_str()), 1);
  EXPECT_EQ(ReadBytes(m_dir / "Again.dat"), Hex(kDefaultFile));
}

TEST_F(OptionDataTest, Version931GetsEveryUpgrade) {
  // Colour 1, BGM 5, SE 9, ranking mode 2, name "xyz"; no game pad and no replay options yet.
  cOptionData options;
  options.m_nReplayAutoSave = 1;
  options.m_nReplayOrder = 1;
  options.m_nReplayMsgProgress = 4;
  // 0x3A3 is version 931: four numbers, then one string.
  ASSERT_EQ(Load(options, Hex("A3 03 00 00 | 04 00 00 00 | 01 00 00 00 | 05 00 00 00 | 09 00 00 00 | 02 00 00 00"
                              "| 01 00 00 00 | 04 00 00 00 78 79 7A 00")),
            1);
  // The missing game pad switch becomes 1, colour 1 becomes 7 and SE 9 becomes 10 by the pre-986
  // rules traced below, and the replay fields take 0, 2 and 21, neither a new object's order 0 nor
  // the values set above.
  EXPECT_EQ(options.m_bGamePad, 1);
  EXPECT_EQ(options.m_nColor, 7);
  EXPECT_EQ(options.m_nBgmVolume, 5);
  EXPECT_EQ(options.m_nSeVolume, 10);
  EXPECT_EQ(options.m_nRankingMode, 2);
  EXPECT_EQ(options.m_strRankingName, "xyz");
  EXPECT_EQ(options.m_nReplayAutoSave, 0);
  EXPECT_EQ(options.m_nReplayOrder, 2);
  EXPECT_EQ(options.m_nReplayMsgProgress, 21);
}

TEST_F(OptionDataTest, Version951HasNoGamePadSwitch) {
  cOptionData options;
  // 0x3B7 is version 951 with seven numbers: colour, BGM, SE, ranking mode, auto-save, order and
  // progress.
  ASSERT_EQ(Load(options, Hex("B7 03 00 00 | 07 00 00 00 | 00 00 00 00 | 03 00 00 00 | 02 00 00 00 | 01 00 00 00"
                              "| 01 00 00 00 | 02 00 00 00 | 06 00 00 00 | 01 00 00 00 | 04 00 00 00 41 42 43 00")),
            1);
  // Only the game pad switch is supplied; colour 0 and SE 2 pass the pre-986 rules unchanged.
  EXPECT_EQ(options.m_bGamePad, 1);
  EXPECT_EQ(options.m_nColor, 0);
  EXPECT_EQ(options.m_nBgmVolume, 3);
  EXPECT_EQ(options.m_nSeVolume, 2);
  EXPECT_EQ(options.m_nRankingMode, 1);
  EXPECT_EQ(options.m_nReplayAutoSave, 1);
  EXPECT_EQ(options.m_nReplayOrder, 2);
  EXPECT_EQ(options.m_nReplayMsgProgress, 6);
  EXPECT_EQ(options.m_strRankingName, "ABC");
}

TEST_F(OptionDataTest, TheSoundScaleGainedAStepAbove3Before986) {
  struct {
    std::int32_t nVersion, nSe, nColor, nSeAfter, nColorAfter;
  } const cases[] = {
      {985, 3, 0, 3, 0},   {985, 4, 2, 5, 7},   {985, 9, 23, 10, 7}, {985, 10, 1, 10, 7},
      {985, -1, -1, -1, 7}, {986, 4, 1, 4, 1},   {986, 9, 23, 9, 23}, {991, 10, 1, 10, 1},
  };
  // Before 986, SE 4 to 9 gains one (4 becomes 5, 9 becomes 10) while 3, 10 and -1 stay, and a
  // non-zero colour becomes 7 while 0 stays; from 986 on nothing changes.
  for (const auto& c : cases) {
    cOptionData written;
    written.m_nSeVolume = c.nSe;
    written.m_nColor = c.nColor;
    // nVersion decides the version SaveFile stamps, so the file claims c.nVersion; it goes back to
    // current before the load, which does the upgrading.
    nVersion = c.nVersion;
    ASSERT_EQ(written.SaveFile(m_dir.Game("Option.dat").c_str()), 1);
    nVersion = kFormatVersion;
    cOptionData options;
    ASSERT_EQ(options.LoadFile(m_dir.Game("Option.dat").c_str()), 1);
    EXPECT_EQ(options.m_nSeVolume, c.nSeAfter) << c.nVersion << " " << c.nSe;
    EXPECT_EQ(options.m_nColor, c.nColorAfter) << c.nVersion << " " << c.nColor;
  }
}

TEST_F(OptionDataTest, ValuesOutOfRangeStayStoredAndAreClampedWhereUsed) {
  cOptionData written;
  written.m_nBgmVolume = 9;
  written.m_nSeVolume = -2;
  // Values the getters would clamp are kept as stored, so the re-save gives the same bytes.
  written.m_nReplayMsgProgress = 25;
  ASSERT_EQ(written.SaveFile(m_dir.Game("Option.dat").c_str()), 1);
  const Bytes file = ReadBytes(m_dir / "Option.dat");

  cOptionData options;
  ASSERT_EQ(options.LoadFile(m_dir.Game("Option.dat").c_str()), 1);
  EXPECT_EQ(options.m_nBgmVolume, 9);
  EXPECT_EQ(options.m_nSeVolume, -2);
  EXPECT_EQ(options.m_nReplayMsgProgress, 25);
  EXPECT_EQ(options.MsgProgressLabel(), "OFF");
  ASSERT_EQ(options.SaveFile(m_dir.Game("Again.dat").c_str()), 1);
  EXPECT_EQ(ReadBytes(m_dir / "Again.dat"), file);

  struct {
    std::int32_t nLevel, nBgmPercent, nSeVolume;
  } const levels[] = {
      {INT32_MIN, 0, -10000}, {-1, 0, -10000}, {0, 0, -10000}, {3, 74, -1300},    {7, 100, -400},
      {8, 100, -200},        {10, 100, 0},    {11, 100, 0},   {INT32_MAX, 100, 0},
  };
  // One level drives both: BGM reaches 100% at 7 (3 gives 74), while SE keeps rising, -400 at 7,
  // -200 at 8, 0 from 10; 0 and below give 0% and -10000.
  for (const auto& level : levels) {
    options.m_nBgmVolume = level.nLevel;
    options.m_nSeVolume = level.nLevel;
    EXPECT_EQ(options.BgmVolumePercent(), level.nBgmPercent) << level.nLevel;
    EXPECT_EQ(options.SeVolume(), level.nSeVolume) << level.nLevel;
  }

  struct {
    std::int32_t nValue;
    const char* pLabel;
  } const labels[] = {{INT32_MIN, "0.0"}, {-1, "0.0"}, {0, "0.0"}, {1, "0.5"}, {13, "6.5"},
                      {20, "10.0"},       {21, "OFF"}, {22, "OFF"}, {INT32_MAX, "OFF"}};
  // The label is half the value with one decimal, 13 giving 6.5, floored at 0.0, and anything
  // above 20 reads OFF.
  for (const auto& label : labels) {
    options.m_nReplayMsgProgress = label.nValue;
    EXPECT_EQ(options.MsgProgressLabel(), label.pLabel) << label.nValue;
  }
  EXPECT_EQ(strMsgProgressLabel[22], "");
}

TEST_F(OptionDataTest, SaveIsRefusedWhileTheFatalErrorFlagIsSet) {
  cOptionData options;
  // A first save with the flag clear lays down the default file that the refused save must leave
  // untouched.
  ASSERT_EQ(options.SaveFile(m_dir.Game("Option.dat").c_str()), 1);
  options.m_nBgmVolume = 1;
  bFatalError = 1;
  EXPECT_EQ(options.SaveFile(m_dir.Game("Option.dat").c_str()), 0);
  EXPECT_EQ(ReadBytes(m_dir / "Option.dat"), Hex(kDefaultFile));
}

TEST_F(OptionDataTest, ABadFileKeepsTheOptions) {
  const Bytes whole = Hex(kDefaultFile);
  cOptionData options;
  options.m_nBgmVolume = 3;
  options.m_strRankingName = "me";
  // Every prefix of a good file fails with 0 and keeps both fields.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_EQ(Load(options, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))), 0) << size;
    EXPECT_EQ(options.m_nBgmVolume, 3) << size;
    EXPECT_EQ(options.m_strRankingName, "me") << size;
  }
  Bytes tooNew = whole;
  tooNew[0] = 0xE0;  // 992
  EXPECT_EQ(Load(options, tooNew), 0);
  Bytes tooManyFields = whole;
  // Byte 4 is the field count; 9 is one more than the eight this version writes, and is refused.
  tooManyFields[4] = 9;
  EXPECT_EQ(Load(options, tooManyFields), 0);
  EXPECT_EQ(options.m_nBgmVolume, 3);
  EXPECT_EQ(options.LoadFile(m_dir.Game("Missing.dat").c_str()), 0);
  EXPECT_EQ(options.m_nBgmVolume, 3);
}

}  // namespace
