/*
 * Tests cSystemData as a whole project record: the defaults of a new project, the byte layout
 * Serialize produces, which fields DefineFields registers per format version, and round trips
 * through SaveFile, LoadFile and ReadImage. Failure cases (truncated data, impossible list counts,
 * a missing file, a newer version) must return failure and leave the record as it was. Status
 * warnings and mode flag counts are checked last. Before each test the fixture resets the globals
 * nVersion, bStripCR and bFatalError and clears the host, because reading and writing consult
 * them.
 */
#include "project/SystemData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/FatalError.h"
#include "support/TestSupport.h"
#include "SystemDataFixture.h"

using namespace testing_support;
using namespace system_data_fixture;

namespace {

// Four bytes of the value, in the order AppendInt32 writes them, for splicing into expected
// images.
Bytes Int32(std::int32_t value) {
  Bytes bytes;
  AppendInt32(bytes, value);
  return bytes;
}

// A string as the file stores it: a length that counts the terminating zero, then the bytes and
// the zero. An empty string is the length 1 alone, so "ab" gives 03 00 00 00 61 62 00 and "" gives
// 01 00 00 00.
Bytes StringImage(const std::string& text) {
  Bytes bytes = Int32(static_cast<std::int32_t>(text.size() + 1));
  if (!text.empty()) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

bool StartsWithAt(const Bytes& bytes, std::size_t offset, const Bytes& part) {
  // The size check comes first so that std::equal never reads past the end of a short image.
  return offset + part.size() <= bytes.size() && std::equal(part.begin(), part.end(), bytes.begin() + offset);
}

class SystemDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
    SetSystemDataHost(nullptr);
  }
  // The host is cleared after each test as well, because a test may install a host that lives on
  // its own stack.
  void TearDown() override { SetSystemDataHost(nullptr); }
  cTempDir m_dir;
};

TEST_F(SystemDataTest, NewProjectHasTheDocumentedDefaults) {
  cSystemData data;
  // 100 fields and 2 strings are the registration of version 991 in the table below.
  EXPECT_EQ(data.RegisteredFieldCount(), 100);
  EXPECT_EQ(data.RegisteredStringCount(), 2);
  EXPECT_EQ(data.m_strTitle, "");
  EXPECT_EQ(data.m_strOptionHelp.size(), 398u);
  EXPECT_EQ(std::count(data.m_strOptionHelp.begin(), data.m_strOptionHelp.end(), '\r'), 7);
  EXPECT_EQ(data.m_strOptionHelp.substr(data.m_strOptionHelp.size() - 4), Sjis(u8"す。"));
  EXPECT_EQ(data.m_nExtraLifeScore, 100);
  EXPECT_EQ(data.m_nFontFace, 60);
  EXPECT_EQ(data.m_nFontDecoration, 1);
  EXPECT_EQ(data.m_nChallengeStages, 40);
  EXPECT_EQ(data.m_nPaletteAnimStep, 16);
  EXPECT_EQ(data.m_nDDDepth, 2);
  EXPECT_EQ(data.m_bReplayOn, 1);
  EXPECT_EQ(data.m_bRestoreTest, 0);
  EXPECT_EQ(data.m_bCompat913, 0);

  EXPECT_EQ(data.m_vCarry, (cVector<std::uint8_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(std::count(data.m_vCarryReset.begin(), data.m_vCarryReset.end(), 1), 2);
  EXPECT_EQ(data.m_vCarryReset[11] + data.m_vCarryReset[12], 2);
  ASSERT_EQ(data.m_vStatusItem.size(), 5u);
  EXPECT_EQ(data.m_vStatusItem[4].m_strCaption, Sjis(u8"人"));
  EXPECT_EQ(data.m_vStatusItem[4].m_nDigits, 2);
  EXPECT_EQ(data.m_vStartLives, (cVector<std::int32_t>{5, 5, 5, 99}));
  EXPECT_EQ(data.m_vInfiniteLives, (cVector<std::int32_t>{1, 1, 1, 1}));
  ASSERT_EQ(data.m_vText.size(), 39u);
  EXPECT_EQ(data.m_vText[16], Sjis(u8"保存先が不明です！一度は「セーブ」して下さい！"));
  EXPECT_EQ(data.m_vText[38], Sjis(u8"ファイル名順↑"));
  EXPECT_EQ(data.m_vSystemSound, cVector<cString>(18));
  EXPECT_EQ(data.m_vSceneBgm, cVector<std::int32_t>(6, 0));
  EXPECT_EQ(data.m_vSceneBgmLoop, cVector<std::uint8_t>(6, 1));
  ASSERT_EQ(data.m_vTitleMenu.size(), 7u);
  ASSERT_EQ(data.m_vMapMenu.size(), 4u);
  ASSERT_EQ(data.m_vOptionMenu.size(), 10u);
  EXPECT_EQ(data.m_vOptionMenu[8].m_strCaption, Sjis(u8"リプレイのメッセージ自動進行秒数"));
  for (const auto* menu : {&data.m_vTitleMenu, &data.m_vMapMenu, &data.m_vOptionMenu})
    for (const cCmd& entry : *menu) EXPECT_EQ(entry.m_bEnabled, 1);
  EXPECT_EQ(data.m_vRankingModeLabel.size(), 4u);
  EXPECT_EQ(data.m_vReplayOrderLabel[1], Sjis(u8"ソート順＆ステージクリアのみ"));

  ASSERT_EQ(data.m_vIniKey.size(), 11u);
  EXPECT_EQ(data.m_vIniKey[8].m_strName, "FreeStage");
  EXPECT_EQ(data.m_vIniKey[8].m_nKind, cSystemIniKey::KIND_STRING);
  EXPECT_EQ(data.m_vIniKey[10].m_strName, "Midi_DirectMusic");
  EXPECT_EQ(data.m_vIniKey[10].m_nValue, 1);

  // Mode 3 holds five genres but is disabled, so it counts no flags.
  EXPECT_EQ(data.CountModeFlags(0), 5);
  EXPECT_EQ(data.CountModeFlags(3), 0);
  ASSERT_EQ(data.m_vPlayMode[3].m_vGenre.size(), 5u);  // disabled, with five zero genres
}

TEST_F(SystemDataTest, FileStartsAndEndsAsLaidOut) {
  cSystemData data;
  const Bytes bytes = Serialize(data);
  // Version, field count, then extra life, its score, Space pause, pause hides stage, symbol
  // letters, font face, decoration, centred glyphs.
  EXPECT_TRUE(StartsWithAt(bytes, 0,
                           Hex("DF 03 00 00 | 64 00 00 00 | 00 00 00 00 | 64 00 00 00 | 00 00 00 00 | 01 00 00 00 |"
                               "00 00 00 00 | 3C 00 00 00 | 01 00 00 00 | 00 00 00 00")));
  // 97 int32 fields and the three colour bytes, then the title and the help text.
  std::size_t at = 8 + 97 * 4 + 3;
  // Every record, the whole one included, is written as its field count, the fields, its string
  // count and the strings. Here that is two strings: the empty title as length 1 alone, then the
  // help text.
  Bytes strings = Hex("02 00 00 00 | 01 00 00 00");
  const Bytes help = StringImage(kDefaultOptionHelp);
  strings.insert(strings.end(), help.begin(), help.end());
  ASSERT_TRUE(StartsWithAt(bytes, at, strings));
  at += strings.size();
  // The carry groups, their resets, then the first status item: six fields and its caption.
  Bytes carry = Hex("19 00 00 00 | 01 01 00 00 00 00 00 00 00 00 00 00 00 01 01 00 01 01 00 01 01 01 00 00 00");
  EXPECT_TRUE(StartsWithAt(bytes, at, carry));
  // Skips the reset list, which is its count plus 25 bytes.
  at += carry.size() + 4 + 25;
  // The item count 5, then the first item's six fields, its string count 1 and its caption.
  Bytes status = Hex("05 00 00 00 | 06 00 00 00 | 01 00 00 00 | 01 00 00 00 | 04 00 00 00 | 00 00 00 00 |"
                     "00 00 00 00 | 00 00 00 00 | 01 00 00 00");
  const Bytes caption = StringImage(Sjis(u8"スコア"));
  status.insert(status.end(), caption.begin(), caption.end());
  EXPECT_TRUE(StartsWithAt(bytes, at, status));

  // The last key row: kind, value, name, text.
  Bytes last = Hex("02 00 00 00 | 00 00 00 00 | 01 00 00 00 | 02 00 00 00");
  const Bytes name = StringImage("Midi_DirectMusic");
  last.insert(last.end(), name.begin(), name.end());
  // The text is empty, so its image is the length 1 alone.
  AppendInt32(last, 1);
  EXPECT_TRUE(StartsWithAt(bytes, bytes.size() - last.size(), last));
}

// Registration grows with the version except at 260, which registers one field fewer than 259. The
// second string appears at 932.
TEST_F(SystemDataTest, RegistrationFollowsTheVersion) {
  const struct {
    std::int32_t nVersion;
    int nFields;
    int nStrings;
  } cases[] = {{112, 6, 1}, {113, 7, 1}, {221, 28, 1}, {259, 30, 1}, {260, 29, 1},
               {931, 89, 1}, {932, 90, 2}, {990, 98, 2}, {991, 100, 2}};
  for (const auto& c : cases) {
    cSystemData data;
    data.DefineFields(c.nVersion);
    EXPECT_EQ(data.RegisteredFieldCount(), c.nFields) << c.nVersion;
    EXPECT_EQ(data.RegisteredStringCount(), c.nStrings) << c.nVersion;
  }
}

TEST_F(SystemDataTest, NewProjectRoundTripIsStableAfterTheFirstRewrite) {
  cSystemData data;
  const std::string path = m_dir.Game("System.dat");
  ASSERT_EQ(data.SaveFile(path.c_str()), 1);
  const Bytes first = ReadBytes(m_dir / "System.dat");

  // The record is filled with other values first, to show that loading replaces them.
  cSystemData loaded;
  loaded.m_strTitle = "other";
  loaded.m_vText.clear();
  ASSERT_EQ(loaded.LoadFile(path.c_str()), 1);
  EXPECT_EQ(nFileVersion, 991);
  // Reading drops the carriage returns of the help text and nothing else.
  cString help = kDefaultOptionHelp;
  std::erase(help, '\r');
  EXPECT_EQ(loaded.m_strOptionHelp, help);
  cSystemData expected;
  expected.StripCR();
  EXPECT_EQ(Serialize(loaded), Serialize(expected));
  EXPECT_EQ(loaded.m_vText, data.m_vText);
  EXPECT_EQ(loaded.m_vIniKey[3].m_strName, "VSync");

  ASSERT_EQ(loaded.SaveFile(path.c_str()), 1);
  const Bytes second = ReadBytes(m_dir / "System.dat");
  // The rewrite is 7 bytes shorter, one byte for each carriage return the first load dropped from
  // the help text. After that the bytes stay the same.
  EXPECT_EQ(second.size() + 7, first.size());
  cSystemData again;
  ASSERT_EQ(again.LoadFile(path.c_str()), 1);
  ASSERT_EQ(again.SaveFile(path.c_str()), 1);
  EXPECT_EQ(ReadBytes(m_dir / "System.dat"), second);
}

TEST_F(SystemDataTest, EditedValuesRoundTripByteForByte) {
  cSystemData data;
  // Stripping the help text first lets the loaded record, whose help has no carriage returns,
  // serialize to the same bytes.
  data.StripCR();
  data.m_strTitle = Sjis(u8"ゲーム");
  data.m_nMinImpactPercent = 25;
  data.m_byTransColor[1] = 177;
  data.m_bCompat986 = 1;
  data.m_vText[0] = "line1\r\nline2";  // list strings keep their carriage returns
  data.m_vText[1] = std::string(6000, 'x');  // far past any fixed text buffer
  data.m_vSystemSound[17] = "wave\\x.wav";
  data.m_vPlayMode[1].m_vGenre = {1, 0, 1, 0, 1, 1, 1};
  data.m_vStatusItem.pop_back();
  data.m_vIniKey.emplace_back();
  const Bytes bytes = Serialize(data);

  cSystemData loaded;
  ASSERT_TRUE(ReadImage(loaded, bytes));
  EXPECT_EQ(loaded.m_vText[0], "line1\r\nline2");
  EXPECT_EQ(loaded.m_vText[1].size(), 6000u);
  EXPECT_EQ(loaded.m_vPlayMode[1].m_vGenre.size(), 7u);
  // The seven genres hold five non-zero entries.
  EXPECT_EQ(loaded.CountModeFlags(1), 5);
  EXPECT_EQ(loaded.m_vStatusItem.size(), 4u);
  EXPECT_EQ(loaded.m_vIniKey.size(), 12u);
  EXPECT_EQ(Serialize(loaded), bytes);
}

// The position of the carry list's count in a file of a new project.
std::size_t CarryCountOffset(const Bytes& bytes) {
  // Header 8 bytes, the 97 fields, 3 colour bytes, the string count, the empty title's length, the
  // help length, the help bytes and its zero.
  return 8 + 97 * 4 + 3 + 4 + 4 + 4 + std::strlen(kDefaultOptionHelp) + 1;
}

TEST_F(SystemDataTest, AnEmptyValueListKeepsWhatTheRecordHeld) {
  cSystemData data;
  Bytes bytes = Serialize(data);
  const std::size_t at = CarryCountOffset(bytes);
  ASSERT_TRUE(StartsWithAt(bytes, at, Hex("19 00 00 00")));
  // Replaces the count 25 and its 25 bytes with a count of 0. Reading an empty value list leaves
  // the record's own list, here {7, 7, 7}, untouched.
  bytes.erase(bytes.begin() + at, bytes.begin() + at + 4 + 25);
  bytes.insert(bytes.begin() + at, {0, 0, 0, 0});

  cSystemData loaded;
  loaded.m_vCarry = {7, 7, 7};
  ASSERT_TRUE(ReadImage(loaded, bytes));
  EXPECT_EQ(loaded.m_vCarry, (cVector<std::uint8_t>{7, 7, 7}));
}

TEST_F(SystemDataTest, SceneMusicOutsideTheDatabaseBecomesSilence) {
  cSystemData data;
  data.m_vSceneBgm = {1, 4, 5, -1, 0, 3};
  const Bytes unclamped = Serialize(data);  // no database known: nothing is clamped
  struct cFiveBgm : cSystemDataHost {
    std::int32_t BgmEntryCount() const override { return 5; }
  } fiveBgm;
  // With five database entries the valid indices are 0 to 4, so 5 and -1 become 0 on reading.
  SetSystemDataHost(&fiveBgm);
  cSystemData loaded;
  ASSERT_TRUE(ReadImage(loaded, unclamped));
  EXPECT_EQ(loaded.m_vSceneBgm, (cVector<std::int32_t>{1, 4, 0, 0, 0, 3}));

  // Writing with the host set clamps the record itself: 7 and 5 are out of range and are zeroed in
  // data.
  data.m_vSceneBgm = {7, 1, 2, 3, 4, 5};
  Serialize(data);
  EXPECT_EQ(data.m_vSceneBgm, (cVector<std::int32_t>{0, 1, 2, 3, 4, 0}));
}

TEST_F(SystemDataTest, TruncatedFilesFailAndKeepTheRecord) {
  cSystemData source;
  source.m_strTitle = "title";
  const Bytes full = Serialize(source);
  cSystemData record;
  record.m_strTitle = "kept\r\n";
  record.m_vText[3] = "mine";
  record.m_vCarry = {9};
  const Bytes before = Serialize(record);
  // A stride prime to 4 meets every position within a field; the end is cut byte by byte.
  for (std::size_t cut = 4; cut < full.size(); cut += cut + 64 < full.size() ? 7 : 1) {
    // Every cut must fail and leave the record exactly as serialized before. That includes the
    // title's carriage return, which a successful read would strip.
    ASSERT_FALSE(ReadImage(record, Bytes(full.begin(), full.begin() + cut))) << "cut at " << cut;
    ASSERT_EQ(Serialize(record), before) << "cut at " << cut;
  }
  EXPECT_EQ(record.m_strTitle, "kept\r\n");
}

TEST_F(SystemDataTest, ImpossibleListCountsFailTheLoad) {
  cSystemData source;
  const Bytes full = Serialize(source);
  const std::size_t at = CarryCountOffset(full);
  // A negative count, a count far past the data and the int32 maximum each fail the read.
  for (std::int32_t count : {-1, 100000, 0x7FFFFFFF}) {
    Bytes bytes = full;
    std::memcpy(bytes.data() + at, &count, 4);
    cSystemData record;
    EXPECT_FALSE(ReadImage(record, bytes)) << count;
  }
  // The last list: eleven key rows, the first ("Direct3D") of kind 0 and value 2.
  Bytes bytes = full;
  const Bytes rows = Hex("0B 00 00 00 | 02 00 00 00 | 00 00 00 00 | 02 00 00 00 | 02 00 00 00");
  const auto it = std::search(bytes.begin(), bytes.end(), rows.begin(), rows.end());
  ASSERT_NE(it, bytes.end());
  const std::int32_t huge = 0x7FFFFFFF;
  std::memcpy(&*it, &huge, 4);
  cSystemData record;
  record.m_vIniKey.resize(3);
  EXPECT_FALSE(ReadImage(record, bytes));
  // The failed key list is not resized: the record keeps its three rows.
  EXPECT_EQ(record.m_vIniKey.size(), 3u);
}

TEST_F(SystemDataTest, MissingAndNewerFilesFailTheLoad) {
  cSystemData data;
  data.m_strTitle = "kept";
  // No file exists yet, so the load returns 0.
  EXPECT_EQ(data.LoadFile(m_dir.Game("System.dat").c_str()), 0);
  Bytes newer = Serialize(data);
  newer[0] = 0xE0;  // 992
  WriteBytes(m_dir / "System.dat", newer);
  EXPECT_EQ(data.LoadFile(m_dir.Game("System.dat").c_str()), 0);
  // A version above the current one fails, sets bFileTooNew and leaves the title untouched.
  EXPECT_EQ(bFileTooNew, 1);
  EXPECT_EQ(data.m_strTitle, "kept");
}

// In percent mode a value is low when its share of the maximum is at most the threshold, compared
// exactly. 1 of 3 is 33.33 percent, above 33, so it is not low, while 1 of 4 is 25 percent. With a
// maximum of 0, only a negative value is low.
TEST_F(SystemDataTest, LowStatusFollowsTheThresholdRule) {
  cSystemData data;
  data.m_vStatusItem[2].m_nWarnThreshold = 33;
  data.m_vStatusItem[2].m_bThresholdPercent = 1;
  EXPECT_EQ(data.IsStatusLow(2, 33, 100), 1);
  EXPECT_EQ(data.IsStatusLow(2, 34, 100), 0);
  EXPECT_EQ(data.IsStatusLow(2, 1, 3), 0);  // 33.33... percent
  EXPECT_EQ(data.IsStatusLow(2, 1, 4), 1);
  EXPECT_EQ(data.IsStatusLow(2, 0, 0), 0);
  EXPECT_EQ(data.IsStatusLow(2, 5, 0), 0);
  EXPECT_EQ(data.IsStatusLow(2, -1, 0), 1);

  // Item 3 is not in percent mode, so the plain value is compared with 10 whatever the maximum is.
  data.m_vStatusItem[3].m_nWarnThreshold = 10;
  EXPECT_EQ(data.IsStatusLow(3, 10, 1000), 1);
  EXPECT_EQ(data.IsStatusLow(3, 11, 12), 0);
}

// Each non-zero genre counts once, so the 2 counts as one. A disabled mode counts nothing, and
// enabling mode 3 adds nothing because its genres are all zero.
TEST_F(SystemDataTest, ModeFlagsCountRankedGenresOfEnabledModes) {
  cSystemData data;
  data.m_vPlayMode[1].m_vGenre = {1, 0, 0, 2, 0};
  EXPECT_EQ(data.CountModeFlags(1), 2);
  data.m_vPlayMode[1].m_bEnabled = 0;
  EXPECT_EQ(data.CountModeFlags(1), 0);
  data.m_vPlayMode[3].m_bEnabled = 1;
  EXPECT_EQ(data.CountModeFlags(3), 0);
}

}  // namespace
