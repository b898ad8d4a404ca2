/*
 * Checks the ranking records through the fixture's user folder. A cRankingList keeps twenty
 * ordered places, and a cRankingFile groups five lists. The file reads and writes them in a record
 * layout, brings older files up to five lists and draws them as a box. The file name for each play
 * mode, the time text and the play totals box are checked too. File tests write under the
 * fixture's folder with backslash paths relative to it and compare bytes. Drawing tests paint the
 * expected picture by hand with the same font and compare pixels.
 */
#include <gtest/gtest.h>

#include "FontSession.h"
#include "UserFileFixture.h"
#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "project/PlayTotals.h"
#include "project/RankingFile.h"
#include "project/SystemBitmaps.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "project/TimeText.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace project_test;

namespace {

// Flattens a list into its values, with -1 for each unused place, so a whole list compares in one
// expectation; a default list gives twenty -1s.
std::vector<std::int32_t> Values(const cRankingList& list) {
  std::vector<std::int32_t> values;
  for (const cRankingEntry& entry : list.m_vEntry) values.push_back(entry.m_bUsed ? entry.m_nValue : -1);
  return values;
}

class RankingTest : public cUserFileTest {};

TEST_F(RankingTest, DefaultListsRankTimesSmallestFirst) {
  const cRankingFile file;
  // A default file holds five lists of twenty unused places, and only list 2 ranks smaller values
  // first, which is why the checks below insert into both list 0 and list 2.
  ASSERT_EQ(file.m_vList.size(), 5u);
  std::vector<std::int32_t> order;
  for (const cRankingList& list : file.m_vList) {
    order.push_back(list.m_bHighFirst);
    EXPECT_EQ(Values(list), std::vector<std::int32_t>(20, -1));
  }
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 1, 0, 1, 1}));
  EXPECT_EQ(rkStage.m_vList[2].m_bHighFirst, 0);

  cRankingFile rankings;
  // Inserting 6000 then 5000 puts 5000 first in list 2 and pushes "a" to the second place, while
  // list 0 keeps 6000 first.
  rankings.m_vList[2].Insert("a", 6000);
  rankings.m_vList[2].Insert("b", 5000);
  rankings.m_vList[0].Insert("a", 6000);
  rankings.m_vList[0].Insert("b", 5000);
  EXPECT_EQ(Values(rankings.m_vList[2])[0], 5000);
  EXPECT_EQ(Values(rankings.m_vList[0])[0], 6000);
  EXPECT_EQ(rankings.m_vList[2].m_vEntry[1].m_strName, "a");
}

// An equal value ranks below the one already there, and the last place drops out; a value no
// better than a full list changes nothing.
TEST_F(RankingTest, InsertionKeepsTwentyPlaces) {
  cRankingList list;
  list.m_bHighFirst = 1;
  for (int i = 0; i < 20; ++i) list.Insert("x", 200 - i * 10);  // 200, 190, ... 10
  // 180 already sits at place 2 and an equal value goes after it, so the position is 3; inserting
  // there shifts the places below down by one and drops 10 from place 19.
  EXPECT_EQ(list.FindInsertPos(180), 3);
  list.Insert("new", 180);
  std::vector<std::int32_t> expected = {200, 190, 180, 180};
  for (int v = 170; v >= 20; v -= 10) expected.push_back(v);
  EXPECT_EQ(Values(list), expected);
  EXPECT_EQ(list.m_vEntry[3].m_strName, "new");

  // The bytes Body gives for the list serve as a snapshot, so any change at all shows up.
  const Bytes before = Body(list);
  // The last place holds 20 and an equal value would rank below it, past place 19, so -1 means no
  // place; -5 ranks lower still.
  EXPECT_EQ(list.FindInsertPos(20), -1);
  list.Insert("late", 20);
  list.Insert("low", -5);
  EXPECT_EQ(Body(list), before);

  // A fresh list ranks smaller first: a and b both get 300, then 100 goes in front, giving c, a,
  // b, and the list stays at twenty places.
  cRankingList times;
  times.Insert("a", 300);
  times.Insert("b", 300);
  times.Insert("c", 100);
  EXPECT_EQ(Values(times)[0], 100);
  EXPECT_EQ(times.m_vEntry[2].m_strName, "b");
  EXPECT_EQ(times.m_vEntry.size(), 20u);
}

TEST_F(RankingTest, ResetPadsOrCutsToTwentyEmptyPlaces) {
  cRankingList list;
  list.m_bHighFirst = 1;
  list.m_vEntry.resize(3);
  list.m_vEntry[0].m_bUsed = 1;
  // Reset sets the order flag back to 0 and pads the three places to twenty; the place already
  // there keeps its used flag, and only the added places are empty.
  list.Reset();
  EXPECT_EQ(list.m_bHighFirst, 0);
  EXPECT_EQ(list.m_vEntry.size(), 20u);
  EXPECT_EQ(list.m_vEntry[0].m_bUsed, 1);
  // Twenty-five places are cut back to twenty.
  list.m_vEntry.resize(25);
  list.Reset();
  EXPECT_EQ(list.m_vEntry.size(), 20u);
}

// Version, no fields, no strings, the lists with their order flags and places.
TEST_F(RankingTest, FileLayoutAndRoundTrip) {
  cRankingFile rankings;
  rankings.m_vList[0].Insert("ab", 7);
  ASSERT_EQ(rankings.SaveFile("user_data\\free\\r.rkg"), 1);
  // Header: version 991, no fields, no strings, five lists.
  Bytes expected = Int32s({991, 0, 0, 5});
  for (int list = 0; list < 5; ++list) {
    // Each list: one field holding its order flag (0 only for list 2), no strings, then its twenty
    // places.
    expected = expected + Int32s({1, list == 2 ? 0 : 1, 0, 20});
    // Each place holds two fields, the used flag and the value, then its name; only the used place
    // carries name bytes, a, b and a closing zero.
    for (int place = 0; place < 20; ++place)
      expected = expected + (list == 0 && place == 0 ? Int32s({2, 1, 7, 1, 3}) + Bytes{'a', 'b', 0}
                                                      : Int32s({2, 0, 0, 1, 1}));
  }
  // m_dir is the fixture's folder, under which the backslash path resolves.
  const Bytes written = ReadBytes(m_dir / "user_data" / "free" / "r.rkg");
  EXPECT_EQ(ToHex(written), ToHex(expected));
  // Reading the file and writing it again must reproduce every byte.
  cRankingFile read;
  ASSERT_EQ(read.LoadFile("user_data\\free\\r.rkg"), 1);
  ASSERT_EQ(read.SaveFile("user_data\\free\\s.rkg"), 1);
  EXPECT_EQ(ReadBytes(m_dir / "user_data" / "free" / "s.rkg"), written);
}

// Up to 180 the files held fewer lists: they come up to five, the HP and SP lists ranking
// larger values higher. A newer file with fewer lists keeps them as it holds them, and is
// written back byte for byte; where play takes the rankings they are padded with empty lists.
TEST_F(RankingTest, OldFilesComeUpToFiveLists) {
  // Builds a file of the given version and list count, each list with order flag 0 and one used
  // place holding 50.
  const auto file = [](std::int32_t version, std::int32_t lists) {
    Bytes bytes = Int32s({version, 0, 0, lists});
    for (int i = 0; i < lists; ++i) bytes = bytes + Int32s({1, 0, 0, 1, 2, 1, 50, 1, 1});
    return bytes;
  };
  // At version 180 the three lists are read as they are, list 2 keeping its single place, and two
  // lists are added that rank higher first with twenty places each.
  WriteBytes(m_dir / "user_data" / "free" / "old.rkg", file(180, 3));
  cRankingFile rankings;
  ASSERT_EQ(rankings.LoadFile("user_data\\free\\old.rkg"), 1);
  ASSERT_EQ(rankings.m_vList.size(), 5u);
  EXPECT_EQ(Values(rankings.m_vList[2]), std::vector<std::int32_t>{50});
  EXPECT_EQ(rankings.m_vList[3].m_bHighFirst, 1);
  EXPECT_EQ(rankings.m_vList[4].m_bHighFirst, 1);
  EXPECT_EQ(rankings.m_vList[0].m_bHighFirst, 0);
  EXPECT_EQ(rankings.m_vList[4].m_vEntry.size(), 20u);

  // Seven lists at version 180 are cut to five.
  WriteBytes(m_dir / "user_data" / "free" / "old.rkg", file(180, 7));
  ASSERT_EQ(rankings.LoadFile("user_data\\free\\old.rkg"), 1);
  EXPECT_EQ(rankings.m_vList.size(), 5u);

  // At the current version, zero or three lists stay exactly as read.
  for (const std::int32_t lists : {0, 3}) {
    SCOPED_TRACE(lists);
    const Bytes written = file(kFormatVersion, lists);
    WriteBytes(m_dir / "user_data" / "free" / "new.rkg", written);
    ASSERT_EQ(rankings.LoadFile("user_data\\free\\new.rkg"), 1);
    EXPECT_EQ(rankings.m_vList.size(), static_cast<std::size_t>(lists));
    ASSERT_EQ(rankings.SaveFile("user_data\\free\\again.rkg"), 1);
    EXPECT_EQ(ReadBytes(m_dir / "user_data" / "free" / "again.rkg"), written);

    // This is the free mode's file name for the stage. LoadForStage pads the lists read to five,
    // and a padded list ranks smaller first with twenty places, unlike list 3 of the default
    // lists.
    WriteBytes(m_dir / "user_data" / "free" / "a.stg4_991rkg", written);
    ASSERT_EQ(rkStage.LoadForStage(2, "data\\stg4\\a.stg4_991", 0, 0, 0), 1);
    ASSERT_EQ(rkStage.m_vList.size(), 5u);
    EXPECT_EQ(rkStage.m_vList[3].m_bHighFirst, 0);
    EXPECT_EQ(rkStage.m_vList[4].m_vEntry.size(), 20u);
  }
}

TEST_F(RankingTest, FileNamePerPlayMode) {
  cString path;
  // In mode 0, a fourth argument of 1 appends _c, the fifth argument padded to three digits, _ and
  // the sixth argument before rkg; with 0 only rkg is appended.
  ASSERT_EQ(RankingFilePath(path, 0, "data\\stg4\\w1.stg4_991", 1, 5, 2), 1);
  EXPECT_EQ(path, "user_data\\story\\w1.stg4_991_c005_2rkg");
  ASSERT_EQ(RankingFilePath(path, 0, "data\\stg4\\w1.stg4_991", 0, 5, 2), 1);
  EXPECT_EQ(path, "user_data\\story\\w1.stg4_991rkg");
  // Mode 1 goes to the challenge folder and ignores those three arguments.
  ASSERT_EQ(RankingFilePath(path, 1, "data\\stg4\\c\\c01.stg4_991", 1, 5, 2), 1);
  EXPECT_EQ(path, "user_data\\challenge\\c01.stg4_991rkg");
  // Mode 2 uses the free folder and keeps only the file name, dropping the folder part of the
  // stage path.
  ASSERT_EQ(RankingFilePath(path, 2, "..\\other\\free.stg4_123", 0, 0, 0), 1);
  EXPECT_EQ(path, "user_data\\free\\free.stg4_123rkg");
  // Modes 3 and -1 return 0 and leave the path untouched.
  path = "kept";
  EXPECT_EQ(RankingFilePath(path, 3, "a.stg4_991", 0, 0, 0), 0);
  EXPECT_EQ(RankingFilePath(path, -1, "a.stg4_991", 0, 0, 0), 0);
  EXPECT_EQ(path, "kept");
}

// Loading a missing, damaged or too new file, or for a mode without rankings, gives the
// default lists; a failed save reports 0.
TEST_F(RankingTest, StageRankingsLoadAndSave) {
  // Saving for mode 2 writes the free-folder file named after the stage; Reset comes before the
  // load so the 40 checked afterwards is the one read back.
  rkStage.m_vList[1].Insert("me", 40);
  ASSERT_EQ(rkStage.SaveForStage(2, "data\\stg4\\a.stg4_991", 0, 0, 0), 1);
  const Bytes saved = ReadBytes(m_dir / "user_data" / "free" / "a.stg4_991rkg");
  rkStage.Reset();
  ASSERT_EQ(rkStage.LoadForStage(2, "data\\stg4\\a.stg4_991", 0, 0, 0), 1);
  EXPECT_EQ(Values(rkStage.m_vList[1])[0], 40);

  const cRankingFile defaults;
  // The damaged files are one byte short, version 992, a list count of -1, and one list claiming
  // 2000000 places.
  const std::vector<Bytes> bad = {Bytes(saved.begin(), saved.end() - 1), Int32s({992, 0, 0, 0}),
                                  Int32s({991, 0, 0, -1}), Int32s({991, 0, 0, 1, 1, 0, 0, 2000000})};
  for (const Bytes& bytes : bad) {
    WriteBytes(m_dir / "user_data" / "free" / "a.stg4_991rkg", bytes);
    EXPECT_EQ(rkStage.LoadForStage(2, "data\\stg4\\a.stg4_991", 0, 0, 0), 0);
    // Body takes a non-const file, hence the cast on the defaults.
    EXPECT_EQ(Body(rkStage), Body(const_cast<cRankingFile&>(defaults)));
  }
  rkStage.m_vList[1].Insert("me", 40);
  // Mode 3 has no rankings: the load returns 0 and also drops the 40 inserted just before.
  EXPECT_EQ(rkStage.LoadForStage(3, "data\\stg4\\a.stg4_991", 0, 0, 0), 0);
  EXPECT_EQ(Values(rkStage.m_vList[1])[0], -1);
  EXPECT_EQ(rkStage.SaveForStage(3, "data\\stg4\\a.stg4_991", 0, 0, 0), 0);
  // With bFatalError set, the save returns 0 and no file appears.
  bFatalError = 1;
  EXPECT_EQ(rkStage.SaveForStage(2, "data\\stg4\\b.stg4_991", 0, 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "user_data" / "free" / "b.stg4_991rkg"));
}

TEST_F(RankingTest, TimeTextIsMinutesSecondsHundredths) {
  const struct {
    std::int32_t t;
    const char* text;
  } cases[] = {
      {123456, "20:34.56"}, {5, "00:00.05"},     {0, "00:00.00"},          {600000, "100:00.00"},
      {-5, "00:00.05"},     {-6100, "-01:-01.00"}, {-12345, "-02:-03.45"},
  };
  // Values are hundredths of a second: 123456 is 1234 s and 56, so 20 minutes 34 seconds. Minutes
  // and seconds each keep the sign truncating division gives them, and hundredths show none. So
  // -6100, which is -61 s, shows -01:-01.00, and -5 loses its sign. Minutes are not capped at two
  // digits.
  for (const auto& c : cases) {
    cString text;
    FormatTimeText(text, c.t);
    EXPECT_EQ(text, c.text) << c.t;
  }
}

class RankingBoxTest : public cUserFileTest {
 protected:
  // The language is set to Japanese before and after each test, so a test that switches to English
  // does not carry over.
  void SetUp() override {
    cUserFileTest::SetUp();
    iniSystem.English = 0;
  }
  void TearDown() override {
    iniSystem.English = 0;
    cUserFileTest::TearDown();
  }
};

// The box with its title in either language, the used places with number, name and value
// (aligned on the first place's last digit, or as times), the hint for switching lists when
// the mode ranks more than one, and the pointer.
TEST_F(RankingBoxTest, RankingBoxShowsTitlePlacesHintAndPointer) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  Font& font = ftSystem[kMediumFont];
  for (const int english : {0, 1}) {
    for (const int list : {0, 2}) {
      SCOPED_TRACE(english * 10 + list);
      iniSystem.English = english;
      sysProject.m_vPlayMode[2].m_vGenre.assign(5, 0);
      sysProject.m_vPlayMode[2].m_vGenre[list] = 1;
      if (list == 2) sysProject.m_vPlayMode[2].m_vGenre[0] = 1;  // two lists: the hint shows
      cRankingList ranking;
      ranking.m_vEntry.resize(3);
      ranking.m_bHighFirst = 1;
      ranking.Insert("ab", 1234);
      ranking.Insert("cd", 56);
      DDSURFACEDATA* target = session.Target(400, 400);
      // Draw takes the box corner 10, 5, the list index, the place to point at (1, or -1 for none)
      // and play mode 2.
      ranking.Draw(target, 10, 5, list, list == 2 ? 1 : -1, 2);

      DDSURFACEDATA* expected = session.Target(400, 400);
      // The frame sits one pixel right of and below the corner, 270 by 351.
      font.DrawBox(expected, 11, 6, 270, 351);
      // The caption is text 5 plus the list index; the Japanese title is drawn with the symbol
      // sheet on, the English one with it off.
      const cString& caption = sysProject.m_vText[list + 5];
      const std::string title = english ? "Ranking  " + caption : Sjis(u8"ランキング    ") + caption;
      font.m_bSymbol = !english;
      font.Draw(expected, 10, 5, title.c_str(), 0);
      font.m_bSymbol = 0;
      // Places start one 16-pixel row below the title, with names at x+64 and numbers at x+16,
      // each place 16 lower than the last.
      font.Draw(expected, 74, 21, "ab", 0);
      font.Draw(expected, 74, 37, "cd", 0);
      font.m_bSymbol = 1;
      font.Draw(expected, 26, 21, "1", 0);
      font.Draw(expected, 26, 37, "2", 0);
      if (list == 2) {
        // List 2 shows times at x+144, and the hint row follows the last place: y+16*(3+1) = y+64,
        // starting CountChars*8 left of x+136 so it centres there.
        font.Draw(expected, 154, 21, "00:12.34", 0);
        font.Draw(expected, 154, 37, "00:00.56", 0);
        const cString& hint = sysProject.m_vText[28];
        font.Draw(expected, 10 + 136 - CountChars(hint.c_str()) * 8, 5 + 64, hint.c_str(), 0);
        // The pointer for place 1 is the 16x16 accessory tile at (16, 48), drawn at the box's left
        // edge on that place's row.
        DDBlt(expected, 10, 5 + 32, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 16, 48, 1);
      } else {
        // Other values right-align on the first place's last digit: 1234 spans x+144 to x+208, so
        // the two-digit 56 starts at x+176.
        font.Draw(expected, 10 + 16 * 9, 21, "1234", 0);
        font.Draw(expected, 10 + 16 * 11, 37, "56", 0);
      }
      ExpectSamePixels(*target, *expected);
    }
  }
}

// Names and the English title show their own lower-case letters even where the font draws
// them from the symbol sheet.
TEST_F(RankingBoxTest, NamesKeepTheirLetters) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  Font& font = ftSystem[kMediumFont];
  // The font starts on the symbol sheet, and Draw must leave it there.
  ASSERT_EQ(font.m_bSymbol, 1);
  cRankingList ranking;
  ranking.Insert("abc", 1);
  DDSURFACEDATA* target = session.Target(400, 400);
  ranking.Draw(target, 0, 0, 2, -1, 2);
  EXPECT_EQ(font.m_bSymbol, 1);
  DDSURFACEDATA* expected = session.Target(400, 400);
  font.DrawBox(expected, 1, 1, 270, 351);
  font.Draw(expected, 0, 0, (Sjis(u8"ランキング    ") + sysProject.m_vText[7]).c_str(), 0);
  font.Draw(expected, 16, 16, "1", 0);
  font.m_bSymbol = 0;
  // The name is drawn with the symbol sheet off, so its lower-case letters keep their own shapes.
  font.Draw(expected, 64, 16, "abc", 0);
  font.m_bSymbol = 1;
  font.Draw(expected, 144, 16, "00:00.01", 0);
  // With twenty places the hint row is 16*(20+1) = 336.
  font.Draw(expected, 136 - CountChars(sysProject.m_vText[28].c_str()) * 8, 16 * 21, sysProject.m_vText[28].c_str(), 0);
  ExpectSamePixels(*target, *expected);
}

// A list read without places draws its title and nothing else.
TEST_F(RankingBoxTest, ListWithoutPlacesDraws) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  cRankingFile rankings;
  // Clearing list 0 leaves it with no places at all, while mode 1 ranks no genre.
  rankings.m_vList[0].m_vEntry.clear();
  sysProject.m_vPlayMode[1].m_vGenre.assign(5, 0);
  DDSURFACEDATA* target = session.Target(300, 380);
  rankings.Draw(target, 0, 0, 0, -1, 1);
  // PaintedRect reports nRight -1 when nothing differs from the background, so this checks that
  // something was drawn.
  EXPECT_NE(PaintedRect(*target, session.BackgroundPixel()).nRight, -1);
}

// The totals the stage and the mode rank (all the stage ranks in a test play), labels and
// values in two columns, then a pointer per ranking entered.
TEST_F(RankingBoxTest, PlayTotalsShowTheRankedTotals) {
  cFontSession session;
  ASSERT_TRUE(session.Opened());
  Font& font = ftSystem[kMediumFont];
  // The kinds the stage ranks (0, 2, 3, 4) meet the mode's genres (0, 1, 2, 4) in 0, 2 and 4:
  // score, time and SP, on three lines.
  stgPlay.m_vRankingKind = {1, 0, 1, 1, 1};
  sysProject.m_vPlayMode[1].m_vGenre = {1, 1, 1, 0, 1};
  sysProject.m_vText[5] = "S";
  sysProject.m_vText[7] = "Time";
  sysProject.m_vText[9] = "SP";
  svPlay.m_nTotalScore = 123456789;
  svPlay.m_nPlayTimeSum = 6100;
  svPlay.m_nSpSum = 7;
  DDSURFACEDATA* target = session.Target(500, 120);
  // Two entries of the last list are not -1, and two pointers are drawn, on the first two lines.
  DrawPlayTotals(target, 10, 20, {-1, 3, -1, 0, -1}, 1, 0);

  // Labels 4 wide, values 9 wide: (9 + 4 + 2) x 16 by three lines.
  DDSURFACEDATA* expected = session.Target(500, 120);
  font.DrawBox(expected, 10, 20, 240, 48);
  font.Draw(expected, 26, 20, "S", 0);
  font.Draw(expected, 106, 20, "123456789", 0);
  font.Draw(expected, 26, 36, "Time", 0);
  font.Draw(expected, 106, 36, "01:01.00", 0);
  font.Draw(expected, 26, 52, "SP", 0);
  font.Draw(expected, 106, 52, "7", 0);
  DDBlt(expected, 10, 20, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 16, 48, 1);
  DDBlt(expected, 10, 36, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 16, 48, 1);
  ExpectSamePixels(*target, *expected);

  // In a test play the mode's flags do not count; nothing ranked draws nothing.
  DDSURFACEDATA* test = session.Target(500, 120);
  // Counting all four kinds the stage ranks gives four lines, so painting ends at y + 4*16.
  DrawPlayTotals(test, 10, 20, {}, 1, 1);
  EXPECT_EQ(PaintedRect(*test, session.BackgroundPixel()).nBottom, 20 + 4 * 16);  // the frame lies outside
  // With no kind ranked, nothing at all is painted, not even the frame.
  stgPlay.m_vRankingKind = {0, 0, 0, 0, 0};
  DDSURFACEDATA* none = session.Target(500, 120);
  DrawPlayTotals(none, 10, 20, {0}, 1, 1);
  EXPECT_EQ(PaintedRect(*none, session.BackgroundPixel()).nRight, -1);
}

}  // namespace
