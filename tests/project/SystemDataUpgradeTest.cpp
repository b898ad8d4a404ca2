/*
 * Feeds cSystemData images laid out as older format versions wrote them, through
 * SerializeAtVersion and ReadImage, and checks what the read makes of them. Table cases pin, for
 * each raw field, the version that starts storing it and the value older files get. Other tests
 * cover switches set only for a range of versions, and list steps such as inserted texts, sounds,
 * menus, key rows and scene music. The rest cover lists stored only from some version on, a full
 * upgrade from the oldest format, and a truncated old file failing before any step runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SystemDataFixture.h"
#include "foundation/FatalError.h"
#include "project/SystemData.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace system_data_fixture;

namespace {

class SystemDataUpgradeTest : public ::testing::Test {
 protected:
  // The globals are reset because SerializeAtVersion and the reader depend on nVersion and these
  // flags. No host is set, so no TearDown is needed.
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
    SetSystemDataHost(nullptr);
  }
};

// A failed read is recorded with EXPECT rather than stopping the test, and the partly read record
// is still returned. SerializeAtVersion restores nVersion afterwards.
cSystemData Load(cSystemData& source, std::int32_t version) {
  cSystemData loaded;
  EXPECT_TRUE(ReadImage(loaded, SerializeAtVersion(source, version))) << version;
  return loaded;
}

// Each literal goes through Sjis so that it compares equal to the record's strings.
cVector<cString> Strings(std::initializer_list<std::u8string_view> texts) {
  cVector<cString> strings;
  for (std::u8string_view text : texts) strings.push_back(Sjis(text));
  return strings;
}

// Every entry is built enabled (1) with its caption.
cVector<cCmd> CaptionMenu(std::initializer_list<std::u8string_view> captions) {
  cVector<cCmd> menu;
  for (std::u8string_view caption : captions) menu.emplace_back(1, Sjis(caption));
  return menu;
}

// One raw field: the version that added it, a value a file of that version holds, and the value
// a file of the version before gets.
struct FIELDCASE {
  const char* name;
  // Pointer to the int32 member under test, so one loop can set and read any field.
  std::int32_t cSystemData::*member;
  // First version whose file holds the field.
  std::int32_t nFrom;
  // Differs from nOlder, so the read at nFrom proves the value came from the file.
  std::int32_t nStored;
  // Value the read gives a file of version nFrom - 1, which does not hold the field.
  std::int32_t nOlder;
};

// #member turns the member name into the text printed on failure.
#define FIELD(member, from, stored, older) FIELDCASE{#member, &cSystemData::member, from, stored, older}

// Example: m_nDDDepth reads back 1 from a 670 file, while a 669 file gets 2. Most m_bCompat
// entries store 0, so any 1 read from the version just before comes from an upgrade.
const FIELDCASE kFieldCases[] = {
    FIELD(m_bExtraLife, 185, 0, 1),         FIELD(m_bSpacePause, 838, 0, 1),
    FIELD(m_nFontFace, 205, 7, 60),         FIELD(m_nFontDecoration, 966, 2, 0),
    FIELD(m_bCenterGlyphs, 170, 1, 0),      FIELD(m_nMinDamageAdd, 989, 3, 0),
    FIELD(m_nMinImpactPercent, 991, 4, 0),  FIELD(m_bKeepTestPlayFlows, 113, 1, 0),
    FIELD(m_nDrawMode, 855, 0, 1),          FIELD(m_bReplayOn, 184, 0, 1),
    FIELD(m_bReplayKeys, 943, 0, 1),        FIELD(m_nReplayNaming, 933, 1, 0),
    FIELD(m_bFileDialogs, 943, 0, 1),       FIELD(m_bTitleImages, 157, 1, 0),
    FIELD(m_bNewGameSlot, 821, 1, 0),       FIELD(m_bOptionHelp, 932, 1, 0),
    FIELD(m_bStoryGameOverMenu, 191, 1, 0), FIELD(m_bMapShowLives, 191, 1, 0),
    FIELD(m_bClearCmdOption9, 915, 1, 0),   FIELD(m_bMapShowScore, 167, 0, 1),
    FIELD(m_bMapMenuShowTotal, 167, 0, 1),  FIELD(m_bRestoreStory, 188, 0, 1),
    FIELD(m_bStoryRetry, 224, 1, 0),        FIELD(m_bChallengeShowHigh, 167, 0, 1),
    FIELD(m_bChallengeShowTotal, 167, 0, 1), FIELD(m_bRestoreChallenge, 188, 0, 1),
    FIELD(m_bChallengeRetry, 224, 1, 0),    FIELD(m_bRestoreFree, 188, 0, 1),
    FIELD(m_bRestoreTest, 192, 0, 1),       FIELD(m_bTrueColor, 187, 1, 0),
    FIELD(m_bCompat214, 214, 0, 1),         FIELD(m_bCompat261, 261, 0, 1),
    FIELD(m_bDeathPath, 272, 1, 0),         FIELD(m_bD3DPaletteColors, 287, 1, 0),
    FIELD(m_nPaletteAnimStep, 515, 5, 16),  FIELD(m_bPaletteAnim, 289, 0, 1),
    FIELD(m_bStoryBackToMap, 757, 1, 0),    FIELD(m_bCompat525, 525, 0, 1),
    FIELD(m_bCompat555, 555, 0, 1),         FIELD(m_bCompat637, 637, 1, 0),
    FIELD(m_bCompat669, 669, 0, 1),         FIELD(m_bCompat677, 677, 0, 1),
    FIELD(m_bCompat695, 695, 0, 1),         FIELD(m_bCompat696, 696, 0, 1),
    FIELD(m_bCompat697, 697, 0, 1),         FIELD(m_bCompat721, 721, 0, 1),
    FIELD(m_bCompat728, 728, 0, 1),         FIELD(m_bCompat733, 733, 0, 1),
    FIELD(m_bCompat744, 744, 0, 1),         FIELD(m_bCompat749, 749, 0, 1),
    FIELD(m_bCompat752, 752, 0, 1),         FIELD(m_bCompat763a, 763, 0, 1),
    FIELD(m_bCompat763b, 763, 0, 1),        FIELD(m_bCompat768, 768, 0, 1),
    FIELD(m_bCompat773, 773, 0, 1),         FIELD(m_bCompat781, 781, 0, 1),
    FIELD(m_bCompat782, 782, 0, 1),         FIELD(m_bCompat783, 783, 0, 1),
    FIELD(m_bCompat793, 793, 0, 1),         FIELD(m_bCompat805, 805, 0, 1),
    FIELD(m_bCompat808, 808, 0, 1),         FIELD(m_bCompat818a, 818, 0, 1),
    FIELD(m_bCompat818b, 818, 0, 1),        FIELD(m_bCompat819, 819, 0, 1),
    FIELD(m_bCompat822, 822, 0, 1),         FIELD(m_bCompat827, 827, 0, 1),
    FIELD(m_bCompat831, 831, 0, 1),         FIELD(m_bCompat833, 833, 0, 1),
    FIELD(m_bCompat837, 837, 0, 1),         FIELD(m_bCompat839, 839, 0, 1),
    FIELD(m_bCompat841, 841, 0, 1),         FIELD(m_bCompat845a, 845, 0, 1),
    FIELD(m_bCompat845b, 845, 0, 1),        FIELD(m_bCompat845c, 845, 0, 1),
    FIELD(m_bCompat845d, 845, 0, 1),        FIELD(m_bCompat861, 861, 0, 1),
    FIELD(m_bCompat875, 875, 0, 1),         FIELD(m_bCompat894, 894, 0, 1),
    FIELD(m_bCompat895, 895, 0, 1),         FIELD(m_bCompat896, 896, 0, 1),
    FIELD(m_bCompat897, 897, 0, 1),         FIELD(m_bCompat904, 904, 0, 1),
    FIELD(m_bCompat912, 912, 0, 1),         FIELD(m_bCompat913, 913, 0, 1),
    FIELD(m_bCompat981, 981, 0, 1),         FIELD(m_bCompat986, 986, 0, 1),
    FIELD(m_nD3DDepth, 670, 1, 0),          FIELD(m_nDDDepth, 670, 1, 2),
    FIELD(m_bFreeStageAsTest, 880, 1, 0),
};

#undef FIELD

// Each field is checked on both sides of its boundary version, with the source holding nStored.
TEST_F(SystemDataUpgradeTest, EachFieldIsReadFromItsVersionAndUpgradedBefore) {
  for (const FIELDCASE& c : kFieldCases) {
    cSystemData source;
    source.*c.member = c.nStored;
    EXPECT_EQ(Load(source, c.nFrom).*c.member, c.nStored) << c.name << " at " << c.nFrom;
    EXPECT_EQ(Load(source, c.nFrom - 1).*c.member, c.nOlder) << c.name << " at " << c.nFrom - 1;
  }
}

// Switches that only a range of older versions gets.
struct RANGECASE {
  const char* name;
  std::int32_t cSystemData::*member;
  std::int32_t nVersion;
  std::int32_t nExpected;
};

// The source holds 0, so a 1 can only come from an upgrade step. m_bCompat981 is set for 980
// alone, m_bCompat833 for 817 to 832, m_bCompat894 for 822 to 893 and m_bCompat896 for 890 to 895.
// m_bCompat637 is set up to 616 and m_bCompat845d from 656.
TEST_F(SystemDataUpgradeTest, RangeSwitchesFollowTheFileVersion) {
  const RANGECASE cases[] = {
      {"m_bCompat981", &cSystemData::m_bCompat981, 979, 0},
      {"m_bCompat981", &cSystemData::m_bCompat981, 980, 1},
      {"m_bCompat981", &cSystemData::m_bCompat981, 981, 0},
      {"m_bCompat637", &cSystemData::m_bCompat637, 616, 1},
      {"m_bCompat637", &cSystemData::m_bCompat637, 617, 0},
      {"m_bCompat833", &cSystemData::m_bCompat833, 816, 0},
      {"m_bCompat833", &cSystemData::m_bCompat833, 817, 1},
      {"m_bCompat833", &cSystemData::m_bCompat833, 832, 1},
      {"m_bCompat894", &cSystemData::m_bCompat894, 816, 0},
      {"m_bCompat894", &cSystemData::m_bCompat894, 821, 0},
      {"m_bCompat894", &cSystemData::m_bCompat894, 822, 1},
      {"m_bCompat894", &cSystemData::m_bCompat894, 832, 1},
      {"m_bCompat894", &cSystemData::m_bCompat894, 893, 1},
      {"m_bCompat896", &cSystemData::m_bCompat896, 889, 0},
      {"m_bCompat896", &cSystemData::m_bCompat896, 890, 1},
      {"m_bCompat896", &cSystemData::m_bCompat896, 895, 1},
      {"m_bCompat845d", &cSystemData::m_bCompat845d, 655, 0},
      {"m_bCompat845d", &cSystemData::m_bCompat845d, 656, 1},
  };
  for (const RANGECASE& c : cases) {
    cSystemData source;
    source.*c.member = 0;
    EXPECT_EQ(Load(source, c.nVersion).*c.member, c.nExpected) << c.name << " at " << c.nVersion;
  }
}

// Before version 289 the switch is the inverse of m_bTrueColor. Before 187, which has no colour
// mode, it is 1.
TEST_F(SystemDataUpgradeTest, PaletteAnimationOfOldFilesFollowsTheColourMode) {
  cSystemData source;
  source.m_bTrueColor = 1;
  EXPECT_EQ(Load(source, 288).m_bPaletteAnim, 0);
  source.m_bTrueColor = 0;
  EXPECT_EQ(Load(source, 288).m_bPaletteAnim, 1);
  EXPECT_EQ(Load(source, 186).m_bPaletteAnim, 1);  // before colour modes: 256 colours
}

// The insertion of the eighth system sound is the only step of version 989; version 990 has none.
TEST_F(SystemDataUpgradeTest, Version989OnlyInsertsTheEighthSound) {
  // 17 sounds, as files before 989 stored them. The font decoration (966) and minimum damage (989)
  // are stored at both 989 and 990.
  cSystemData source;
  source.m_strTitle = "t";
  source.m_nFontDecoration = 2;
  source.m_nMinDamageAdd = 8;
  source.m_vSystemSound.clear();
  for (int i = 0; i < 17; ++i) source.m_vSystemSound.push_back("s" + std::to_string(i));
  source.m_vSceneBgm = {1, 2, 3, 4, 5, 6};

  cSystemData expected = source;
  expected.DefineFields(nVersion);
  expected.StripCR();
  cSystemData at990 = Load(source, 990);
  // At 990 the read changes nothing: the record equals the source with its help text stripped.
  EXPECT_EQ(Serialize(at990), Serialize(expected));

  cSystemData at989 = Load(source, 989);
  // At 989 entry 7 is duplicated into index 8, so the old 17 shift up by one from there, giving 18
  // entries with s16 last.
  ASSERT_EQ(at989.m_vSystemSound.size(), 18u);
  EXPECT_EQ(at989.m_vSystemSound[7], "s7");
  EXPECT_EQ(at989.m_vSystemSound[8], "s7");
  EXPECT_EQ(at989.m_vSystemSound[17], "s16");
  // Apart from that one insertion, the 989 read matches the 990 one.
  expected.m_vSystemSound.insert(expected.m_vSystemSound.begin() + 8, "s7");
  EXPECT_EQ(Serialize(at989), Serialize(expected));
}

TEST_F(SystemDataUpgradeTest, VSyncAboveTwoOfOldKeyTablesBecomesTwo) {
  // Each source is a table of five key rows, as old files stored it. Read at 285 it grows to
  // eleven rows, with VSync moved to index 3 and FreeStage to index 8, which keeps its string. A
  // VSync of 3 is lowered to 2, while 1 is kept.
  for (std::int32_t vsync : {3, 1}) {
    cSystemData source;
    source.m_vIniKey.resize(5);
    const char* names[] = {"WindowMode", "Bpp", "VSync", "ShowFps"};
    for (int i = 0; i < 4; ++i) source.m_vIniKey[i].SetInt(names[i], i == 2 ? vsync : 1);
    source.m_vIniKey[4].SetString("FreeStage", "stg4\\a.stg4_001");
    const cSystemData loaded = Load(source, 285);
    EXPECT_EQ(loaded.m_vIniKey[3].m_strName, "VSync");
    EXPECT_EQ(loaded.m_vIniKey[3].m_nValue, vsync == 3 ? 2 : 1);
    EXPECT_EQ(loaded.m_vIniKey[8].m_strValue, "stg4\\a.stg4_001");
  }
}

// At 941 the four scene entries grow to six by repeating entry 3 and its loop flag. From 942 all
// six stored entries are read as they are.
TEST_F(SystemDataUpgradeTest, NewerScenesTakeTheFreeListMusic) {
  cSystemData source;
  source.m_vSceneBgm = {1, 2, 3, 4};
  source.m_vSceneBgmLoop = {1, 0, 1, 0};
  const cSystemData loaded = Load(source, 941);
  EXPECT_EQ(loaded.m_vSceneBgm, (cVector<std::int32_t>{1, 2, 3, 4, 4, 4}));
  EXPECT_EQ(loaded.m_vSceneBgmLoop, (cVector<std::uint8_t>{1, 0, 1, 0, 0, 0}));

  source.m_vSceneBgm = {1, 2, 3, 4, 1, 2};
  source.m_vSceneBgmLoop = {1, 0, 1, 0, 1, 0};
  EXPECT_EQ(Load(source, 942).m_vSceneBgm, source.m_vSceneBgm);
}

// The lists that a kit stored only from some version on: an older file is read without them
// and keeps (or is given) the values of old projects.
TEST_F(SystemDataUpgradeTest, GatedListsAreReadOnlyFromTheirVersions) {
  cSystemData source;
  source.m_vCarryReset.assign(25, 1);
  source.m_vInfiniteLives = {2, 2, 2, 2};
  source.m_vPlayMode[0].m_bEnabled = 0;
  source.m_vSceneBgmLoop = {0, 1, 0, 1, 0, 1};
  source.m_vRankingModeLabel = Strings({u8"a", u8"b"});
  source.m_vReplaySaveLabel = Strings({u8"c"});
  source.m_vReplayOrderLabel = Strings({u8"d", u8"e"});
  const cSystemData fresh;

  // Absent lists are not left at the new-project values. The reset list becomes 25 zeros and
  // infinite lives {0, 0, 0, 1}, where a new project has two set resets and four ones.
  EXPECT_EQ(Load(source, 500).m_vCarryReset, cVector<std::uint8_t>(25, 0));
  EXPECT_EQ(Load(source, 501).m_vCarryReset, source.m_vCarryReset);
  EXPECT_EQ(Load(source, 190).m_vInfiniteLives, (cVector<std::int32_t>{0, 0, 0, 1}));
  EXPECT_EQ(Load(source, 191).m_vInfiniteLives, source.m_vInfiniteLives);
  // A 185 file stores no play modes, so mode 0 stays enabled.
  EXPECT_EQ(Load(source, 185).m_vPlayMode[0].m_bEnabled, 1);
  EXPECT_EQ(Load(source, 186).m_vPlayMode[0].m_bEnabled, 0);
  EXPECT_EQ(Load(source, 201).m_vSceneBgmLoop, cVector<std::uint8_t>(6, 1));
  // The 202 file holds all six loop flags, yet the last two come back as 1, the value of entry 3,
  // matching the repeat seen at 941.
  EXPECT_EQ(Load(source, 202).m_vSceneBgmLoop, (cVector<std::uint8_t>{0, 1, 0, 1, 1, 1}));
  // Before 674 the ranking labels keep the new-project texts, and before 961 both replay label
  // lists do.
  EXPECT_EQ(Load(source, 673).m_vRankingModeLabel, fresh.m_vRankingModeLabel);
  EXPECT_EQ(Load(source, 674).m_vRankingModeLabel, source.m_vRankingModeLabel);
  const cSystemData at960 = Load(source, 960);
  EXPECT_EQ(at960.m_vReplaySaveLabel, fresh.m_vReplaySaveLabel);
  EXPECT_EQ(at960.m_vReplayOrderLabel, fresh.m_vReplayOrderLabel);
  const cSystemData at961 = Load(source, 961);
  EXPECT_EQ(at961.m_vReplaySaveLabel, source.m_vReplaySaveLabel);
  EXPECT_EQ(at961.m_vReplayOrderLabel, source.m_vReplayOrderLabel);
}

// The text list as a kit before version 169 stored it.
cVector<cString> TextsBefore169() {
  // 21 texts; reading a file before 169 turns them into the current 39.
  return Strings({u8"ワールド", u8"ステージ", u8"スコア", u8"ハイスコア", u8"トータルスコア", u8"スコア", u8"残り時間",
                  u8"クリア時間", u8"ステージに挑む", u8"やっぱりやめる", u8"セーブする", u8"やっぱりやめる",
                  u8"タイトルへ戻る", u8"やっぱりやめる", u8"しゅうりょう", u8"つづける", u8"リトライ",
                  u8"Vキーでジャンルの切り替え", u8"スペースキーでタイトルへ戻る", u8"スペースキーで終了",
                  u8"F3キーでランキングへ登録"});
}

// The 168 read ends with the same 39 texts and 4 map entries as a new project. It includes the new
// texts at 14 to 16, and every map entry is enabled.
TEST_F(SystemDataUpgradeTest, Version168TextsEndInTheCurrentOrder) {
  cSystemData source;
  source.m_vText = TextsBefore169();
  source.m_vMapMenu = CaptionMenu({u8"セーブ", u8"もどる", u8"タイトルへ"});
  const cSystemData loaded = Load(source, 168);
  const cSystemData fresh;
  ASSERT_EQ(loaded.m_vText.size(), 39u);
  EXPECT_EQ(loaded.m_vText[14], Sjis(u8"オートセーブＯＮ"));
  EXPECT_EQ(loaded.m_vText[15], Sjis(u8"オートセーブＯＦＦ"));
  EXPECT_EQ(loaded.m_vText[16], Sjis(u8"保存先が不明です！一度は「セーブ」して下さい！"));
  for (int i = 0; i < 39; ++i) EXPECT_EQ(loaded.m_vText[i], fresh.m_vText[i]) << "text " << i;
  ASSERT_EQ(loaded.m_vMapMenu.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded.m_vMapMenu[i].m_strCaption, fresh.m_vMapMenu[i].m_strCaption) << i;
    EXPECT_EQ(loaded.m_vMapMenu[i].m_bEnabled, 1) << i;
  }
}

// A project of the oldest format: every step runs.
TEST_F(SystemDataUpgradeTest, OldestProjectIsBroughtUpToDate) {
  // Version 112 registers six fields, and these six values are the ones set first here. Everything
  // else in the loaded record must come from upgrade steps.
  cSystemData source;
  source.m_nExtraLifeScore = 250;
  source.m_bPauseHidesStage = 0;
  source.m_bSymbolLetters = 1;
  source.m_bStoryKeepLives = 0;
  source.m_nChallengeStages = 12;
  source.m_bChallengeAllOpen = 0;
  source.m_vCarry.clear();
  for (std::uint8_t i = 10; i < 32; ++i) source.m_vCarry.push_back(i);
  source.m_vStatusItem.resize(3);
  source.m_vStartLives = {3, 3, 3, 3};
  source.m_vText = TextsBefore169();
  source.m_vSystemSound.clear();
  for (int i = 0; i < 17; ++i) source.m_vSystemSound.push_back("s" + std::to_string(i));
  source.m_vSceneBgm = {1, 2, 3, 4};
  source.m_vMapMenu = CaptionMenu({u8"セーブ", u8"もどる", u8"タイトルへ"});
  source.m_vOptionMenu = CaptionMenu({u8"カラー", u8"BGM", u8"SE", u8"ランキング登録", u8"ランキング登録名", u8"もどる"});
  source.m_vIniKey.resize(5);
  const char* names[] = {"WindowMode", "Bpp", "VSync", "ShowFps"};
  for (int i = 0; i < 4; ++i) source.m_vIniKey[i].SetInt(names[i], 1);
  source.m_vIniKey[4] = cSystemIniKey();
  source.m_vIniKey[4].SetString("FreeStage", "");

  const Bytes image = SerializeAtVersion(source, 112);
  // The image opens with the version 112 and the field count 6.
  EXPECT_EQ(ToHex(Bytes(image.begin(), image.begin() + 8)), "70 00 00 00 06 00 00 00");
  cSystemData loaded;
  ASSERT_TRUE(ReadImage(loaded, image));
  const cSystemData fresh;

  // Values the file held.
  EXPECT_EQ(loaded.m_nExtraLifeScore, 250);
  EXPECT_EQ(loaded.m_bPauseHidesStage, 0);
  EXPECT_EQ(loaded.m_bSymbolLetters, 1);
  EXPECT_EQ(loaded.m_bStoryKeepLives, 0);
  EXPECT_EQ(loaded.m_nChallengeStages, 12);
  EXPECT_EQ(loaded.m_bChallengeAllOpen, 0);
  EXPECT_EQ(loaded.m_vStartLives, source.m_vStartLives);
  EXPECT_EQ(loaded.m_vSceneBgm, (cVector<std::int32_t>{1, 2, 3, 4, 4, 4}));

  // Values of old projects.
  EXPECT_EQ(loaded.m_bOptionHelp, 0);
  EXPECT_EQ(loaded.m_strOptionHelp, kDefaultOptionHelp);
  EXPECT_EQ(loaded.m_bReplayKeys, 1);
  EXPECT_EQ(loaded.m_bFileDialogs, 1);
  EXPECT_EQ(loaded.m_nFontFace, 60);
  // The transparent colour and compat switches get the values old projects had. For example,
  // m_bCompat637 is 1 because 112 is below 617.
  EXPECT_EQ(loaded.m_byTransColor[0], 0);
  EXPECT_EQ(loaded.m_byTransColor[1], 177);
  EXPECT_EQ(loaded.m_byTransColor[2], 0);
  EXPECT_EQ(loaded.m_bCompat637, 1);
  EXPECT_EQ(loaded.m_bCompat833, 0);
  EXPECT_EQ(loaded.m_bCompat845d, 0);
  EXPECT_EQ(loaded.m_bCompat894, 0);
  EXPECT_EQ(loaded.m_bCompat896, 0);
  EXPECT_EQ(loaded.m_bCompat981, 0);
  EXPECT_EQ(loaded.m_bCompat986, 1);

  // The lists, grown to their current shape.
  EXPECT_EQ(loaded.m_vCarry, (cVector<std::uint8_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19, 20, 21,
                                                    22, 23, 0, 24, 25, 1, 26, 27, 28, 29, 30, 31}));
  // The carry list above grew from 22 to 25 entries. Values 10 to 18 keep indices 0 to 8, a 0 is
  // inserted at 9, and 19 to 23 fill 10 to 14. Then a 0 goes to 15, 24 and 25 to 16 and 17, a 1 to
  // 18, and 26 to 31 to 19 to 24.
  EXPECT_EQ(loaded.m_vCarryReset, cVector<std::uint8_t>(25, 0));
  EXPECT_EQ(loaded.m_vInfiniteLives, (cVector<std::int32_t>{0, 0, 0, 1}));
  EXPECT_EQ(loaded.m_vSceneBgmLoop, cVector<std::uint8_t>(6, 1));
  // Three status items grow to five. Items 2 and 3 get a warning at 33 percent, and only the three
  // items from the file show the number on the gauge.
  ASSERT_EQ(loaded.m_vStatusItem.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const bool gauge = i == 2 || i == 3;
    EXPECT_EQ(loaded.m_vStatusItem[i].m_nWarnThreshold, gauge ? 33 : 0) << i;
    EXPECT_EQ(loaded.m_vStatusItem[i].m_bThresholdPercent, gauge ? 1 : 0) << i;
    EXPECT_EQ(loaded.m_vStatusItem[i].m_bNumberOnGauge, i < 3 ? 1 : 0) << i;  // the file's items
  }
  // Modes 0 to 2 get genres {1, 1, 1, 0, 0}, and mode 3 gets five zeros.
  for (int mode = 0; mode < 4; ++mode)
    EXPECT_EQ(loaded.m_vPlayMode[mode].m_vGenre,
              mode < 3 ? (cVector<std::uint8_t>{1, 1, 1, 0, 0}) : cVector<std::uint8_t>(5, 0))
        << mode;
  EXPECT_EQ(loaded.m_vText, fresh.m_vText);
  // Sound 7 is duplicated at 8, shifting the rest, so s8 now sits at 9.
  ASSERT_EQ(loaded.m_vSystemSound.size(), 18u);
  EXPECT_EQ(loaded.m_vSystemSound[7], "s7");
  EXPECT_EQ(loaded.m_vSystemSound[8], "s7");
  EXPECT_EQ(loaded.m_vSystemSound[9], "s8");

  // Six option entries become the ten of a new project, with entries 6 to 8 disabled.
  ASSERT_EQ(loaded.m_vOptionMenu.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(loaded.m_vOptionMenu[i].m_strCaption, fresh.m_vOptionMenu[i].m_strCaption) << i;
    EXPECT_EQ(loaded.m_vOptionMenu[i].m_bEnabled, i >= 6 && i <= 8 ? 0 : 1) << i;  // replay options hidden
  }
  ASSERT_EQ(loaded.m_vMapMenu.size(), 4u);
  EXPECT_EQ(loaded.m_vMapMenu[1].m_strCaption, Sjis(u8"オートセーブ"));

  // Five key rows become eleven. The four int rows keep their value 1, the added rows take the
  // values listed, and FreeStage is the one string row, at index 8.
  ASSERT_EQ(loaded.m_vIniKey.size(), 11u);
  const std::pair<const char*, std::int32_t> rows[] = {
      {"Direct3D", 1}, {"WindowMode", 1}, {"Bpp", 1},      {"VSync", 1},   {"D3D_FontCache", 0},
      {"DD_FontCache", 1}, {"DD_VideoStretch", 0}, {"ShowFps", 1}, {"FreeStage", 0}, {"English", 0},
      {"Midi_DirectMusic", 1}};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(loaded.m_vIniKey[i].m_strName, rows[i].first) << i;
    EXPECT_EQ(loaded.m_vIniKey[i].m_nValue, rows[i].second) << i;
    EXPECT_EQ(loaded.m_vIniKey[i].m_nKind, i == 8 ? cSystemIniKey::KIND_STRING : cSystemIniKey::KIND_INT) << i;
  }

  // Written at the current version, it reads back unchanged.
  cSystemData again;
  // Saved at the current version and read again, the upgraded record must give the same bytes once
  // the help text's carriage returns are put back.
  const Bytes current = Serialize(loaded);
  ASSERT_TRUE(ReadImage(again, current));
  again.m_strOptionHelp = kDefaultOptionHelp;  // reading dropped its carriage returns
  EXPECT_EQ(Serialize(again), current);
}

// Every cut of a version 150 file fails and the text list stays {"mine"}. A failed read runs no
// upgrade step, which would otherwise rewrite the list to 39 texts.
TEST_F(SystemDataUpgradeTest, TruncatedOldFilesFailWithoutUpgrading) {
  cSystemData source;
  source.m_vText = TextsBefore169();
  const Bytes full = SerializeAtVersion(source, 150);
  cSystemData record;
  record.m_vText = Strings({u8"mine"});
  for (std::size_t cut = 4; cut < full.size(); cut += 5) {
    ASSERT_FALSE(ReadImage(record, Bytes(full.begin(), full.begin() + cut))) << cut;
    ASSERT_EQ(record.m_vText, Strings({u8"mine"})) << cut;
  }
}

}  // namespace
