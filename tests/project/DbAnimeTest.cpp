/*
 * Checks how animation, anime-set and extra chara sheet entries lay out their bytes, and how files
 * of older format versions read into them. Helpers build entry bodies in the layout each version
 * wrote, DbFile wraps them with a version and a count, and the fixture's Load reads them into m_db
 * through LoadList. The tests show several rules: entries already in a list are read over rather
 * than reset, and fields missing from old files keep their prior value. Anime sets are filled or
 * cut to four actions according to the version, and a refused file leaves the list as it stood
 * before the call.
 */
#include "project/DbAnime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DbFixture.h"
#include "project/DbAnimeSet.h"
#include "project/DbBmpCharaExc.h"

using namespace db_fixture;
using namespace testing_support;

namespace {

// One animation frame: a field count of 3, then cell, duration and action point, then a zero word
// where bodies with text give their string count.
cBody Frame(std::int32_t cell, std::int32_t duration, std::int32_t action = 0) {
  return cBody().I32(3).I32(cell).I32(duration).I32(action).I32(0);
}

// An animation body; files before version 55 hold no values A, B and C.
cBody Anime(std::int32_t version, std::string_view name, std::initializer_list<cBody> frames, std::int16_t a = 0,
            std::uint8_t b = 1, std::int16_t c = 0) {
  cBody body;
  // From version 55 the body opens with a count of 3, then A as an int16, B as one byte and C as
  // an int16; older bodies give a count of 0 and no values.
  if (version >= 55) body.I32(3).I16(a).I8(b).I16(c);
  else body.I32(0);
  // One string, the name, follows, then the frame count and the frame bodies, so an empty list
  // writes a count of 0.
  body.I32(1).Str(name).I32(static_cast<std::int32_t>(frames.size()));
  for (const cBody& frame : frames) body.Add(frame);
  return body;
}

// An anime-set body; files before version 119 hold no flying offset.
cBody AnimeSet(std::int32_t version, std::string_view name, std::int32_t invincible, std::int32_t second,
               std::int32_t flying, std::initializer_list<cBody> actions) {
  cBody body;
  // The field count tells how many offsets follow: 3 from version 119, which includes the flying
  // offset, otherwise 2.
  body.I32(version >= 119 ? 3 : 2).I32(invincible).I32(second);
  if (version >= 119) body.I32(flying);
  body.I32(1).Str(name).I32(static_cast<std::int32_t>(actions.size()));
  for (const cBody& action : actions) body.Add(action);
  return body;
}

using AnimeTest = cDbTest;

// The golden is count 3, A 0, B 1, C 0, one string "A" of length 2 with its NUL, then one frame of
// cell 3 and duration 2; the written bytes and the read values must both match it.
TEST_F(AnimeTest, EntryHasTheDocumentedBytes) {
  cDbAnime anime;
  anime.m_strName = "A";
  anime.m_vFrame[0].m_nCell = 3;
  anime.m_vFrame[0].m_nDuration = 2;
  const char* golden =
      "03 00 00 00 | 00 00 | 01 | 00 00 | 01 00 00 00 | 02 00 00 00 41 00 | 01 00 00 00 | 03 00 00 00 | 03 00 00 00 "
      "| 02 00 00 00 | 00 00 00 00 | 00 00 00 00";
  EXPECT_EQ(ToHex(Body(anime)), ToHex(Hex(golden)));

  // DF 03 is version 991 in little-endian order and is followed by an entry count of 1, so the
  // golden entry alone makes a whole file.
  Bytes file = Hex("DF 03 00 00 | 01 00 00 00");
  const Bytes entry = Hex(golden);
  file.insert(file.end(), entry.begin(), entry.end());
  ASSERT_TRUE(Load(DB_ANIME, file));
  ASSERT_EQ(m_db.m_vAnime.size(), 1u);
  const cDbAnime& read = m_db.m_vAnime[0];
  EXPECT_EQ(read.m_strName, "A");
  EXPECT_EQ(read.m_byValueB, 1);
  ASSERT_EQ(read.m_vFrame.size(), 1u);
  EXPECT_EQ(read.m_vFrame[0].m_nCell, 3);
  EXPECT_EQ(read.m_vFrame[0].m_nDuration, 2);
  EXPECT_EQ(read.m_vFrame[0].m_nActionPoint, 0);
}

TEST_F(AnimeTest, DefaultsAreOneFrameOfOneTenthAndValuesZeroOneZero) {
  cDbAnime anime;
  EXPECT_EQ(anime.m_strName, "");
  EXPECT_EQ(anime.m_nValueA, 0);
  EXPECT_EQ(anime.m_byValueB, 1);
  EXPECT_EQ(anime.m_nValueC, 0);
  ASSERT_EQ(anime.m_vFrame.size(), 1u);
  EXPECT_EQ(anime.m_vFrame[0].m_nCell, 0);
  EXPECT_EQ(anime.m_vFrame[0].m_nDuration, 1);
  EXPECT_EQ(anime.m_vFrame[0].m_nActionPoint, 0);

  cDbAnimeSet set;
  // The default offsets are 4 for invincible, 8 for second and 0 for flying; the hand-built sets
  // in the version-128 test write the same values.
  EXPECT_EQ(set.m_nInvincibleOffset, 4);
  EXPECT_EQ(set.m_nSecondOffset, 8);
  EXPECT_EQ(set.m_nFlyingOffset, 0);
  ASSERT_EQ(set.m_vAction.size(), 4u);
  // The last two names are the ones older sets get in action slots 2 and 3 when they are filled or
  // cut to four.
  const char* names[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(set.m_vAction[i].m_strName, names[i]);
    EXPECT_EQ(set.m_vAction[i].m_vFrame.size(), 1u);
  }

  cDbBmpCharaExc sheet;
  EXPECT_EQ(sheet.m_nValueD, 0);
  EXPECT_EQ(sheet.m_bCustomCellSize, 0);
  EXPECT_EQ(sheet.m_nCellSize, 2);
}

TEST_F(AnimeTest, CopiesAreIndependentAndWriteTheSameBytes) {
  cDbAnimeSet set;
  set.m_strName = "set";
  // Action 1 gets a second frame, so the byte comparison covers a nested list of more than one
  // element.
  set.m_vAction[1].m_vFrame.push_back(cDbAnimeFrame());
  cDbAnimeSet copy;
  copy = set;
  EXPECT_EQ(Body(copy), Body(set));
  // Changing the copy's nested frame and action name must leave the source untouched, which holds
  // only when assignment copies the action and frame lists element by element.
  copy.m_vAction[1].m_vFrame[0].m_nCell = 9;
  copy.m_vAction[0].m_strName = "changed";
  EXPECT_EQ(set.m_vAction[1].m_vFrame[0].m_nCell, 0);
  EXPECT_EQ(set.m_vAction[0].m_strName, "立ち");
  const cDbAnimeSet constructed(set);
  // Body takes a non-const record because Write is non-const, hence the cast on the
  // copy-constructed const set.
  EXPECT_EQ(Body(const_cast<cDbAnimeSet&>(constructed)), Body(set));
}

TEST_F(AnimeTest, BeforeVersion55AnimationsHoldNoValuesAndEntriesAreReadOverNotReset) {
  // Entry 0 of the list exists before the read and keeps its value A; entry 2 is appended.
  m_db.m_vAnime[0].m_nValueA = 7;
  // Version 54 bodies carry no A, B or C, so entry 0 keeps its 7, while the new entries 1 and 2
  // keep the defaults 0, 1 and 0.
  ASSERT_TRUE(Load(DB_ANIME, DbFile(54, {Anime(54, "x", {Frame(1, 2)}), Anime(54, "y", {}), Anime(54, "z", {Frame(4, 5, 1)})})));
  ASSERT_EQ(m_db.m_vAnime.size(), 3u);
  EXPECT_EQ(m_db.m_vAnime[0].m_strName, "x");
  EXPECT_EQ(m_db.m_vAnime[0].m_nValueA, 7);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(m_db.m_vAnime[i].m_nValueA, 0);
    EXPECT_EQ(m_db.m_vAnime[i].m_byValueB, 1);
    EXPECT_EQ(m_db.m_vAnime[i].m_nValueC, 0);
  }
  EXPECT_TRUE(m_db.m_vAnime[1].m_vFrame.empty());  // a count of 0 removes the default frame
  ASSERT_EQ(m_db.m_vAnime[2].m_vFrame.size(), 1u);
  // Frame(4, 5, 1) shows that the third frame field is read as the action point.
  EXPECT_EQ(m_db.m_vAnime[2].m_vFrame[0].m_nActionPoint, 1);

  // From version 55 the values are read, and the list shrinks to the file's single entry; C, an
  // int16, holds 300 and A holds -2.
  ASSERT_TRUE(Load(DB_ANIME, DbFile(55, {Anime(55, "n", {}, -2, 9, 300)})));
  ASSERT_EQ(m_db.m_vAnime.size(), 1u);
  EXPECT_EQ(m_db.m_vAnime[0].m_nValueA, -2);
  EXPECT_EQ(m_db.m_vAnime[0].m_byValueB, 9);
  EXPECT_EQ(m_db.m_vAnime[0].m_nValueC, 300);
}

TEST_F(AnimeTest, AnimeSetsBeforeVersion128GetExactlyFourActionsWithTheFlyingNames) {
  const cBody walk = Anime(118, "walk", {Frame(0, 1)});
  const cBody run = Anime(118, "run", {Frame(1, 1)});
  // Entry 0 exists before the read and keeps its flying offset; entry 1 is appended.
  m_db.m_vAnimeSet[0].m_nFlyingOffset = 12;
  // Version 118 is before 119, so neither body holds a flying offset: entry 0 keeps its 12 and the
  // appended entry 1 has 0. Set "a" has two actions and "b" has none, and both end with four.
  ASSERT_TRUE(Load(DB_ANIME_SET, DbFile(118, {AnimeSet(118, "a", 5, 6, 0, {walk, run}), AnimeSet(118, "b", 1, 2, 0, {})})));
  ASSERT_EQ(m_db.m_vAnimeSet.size(), 2u);
  const cDbAnimeSet& a = m_db.m_vAnimeSet[0];
  EXPECT_EQ(a.m_nInvincibleOffset, 5);
  EXPECT_EQ(a.m_nSecondOffset, 6);
  EXPECT_EQ(a.m_nFlyingOffset, 12);
  EXPECT_EQ(m_db.m_vAnimeSet[1].m_nFlyingOffset, 0);
  ASSERT_EQ(a.m_vAction.size(), 4u);
  EXPECT_EQ(a.m_vAction[0].m_strName, "walk");
  EXPECT_EQ(a.m_vAction[1].m_strName, "run");
  EXPECT_EQ(a.m_vAction[2].m_strName, "飛行");
  EXPECT_EQ(a.m_vAction[3].m_strName, "飛行移動");
  EXPECT_EQ(a.m_vAction[3].m_vFrame.size(), 1u);  // appended default animations
  EXPECT_EQ(m_db.m_vAnimeSet[1].m_vAction.size(), 4u);

  auto six = [](std::int32_t version) {
    return AnimeSet(version, "six", 4, 8, 3,
                    {Anime(version, "0", {}), Anime(version, "1", {}), Anime(version, "2", {}), Anime(version, "3", {}),
                     Anime(version, "4", {}), Anime(version, "5", {})});
  };
  // Version 127 holds the flying offset, so 3 is read, but the six actions are cut to four, and
  // slots 2 and 3 carry the flying names instead of "2" and "3".
  ASSERT_TRUE(Load(DB_ANIME_SET, DbFile(127, {six(127)})));
  const cDbAnimeSet& cut = m_db.m_vAnimeSet[0];
  EXPECT_EQ(cut.m_nFlyingOffset, 3);
  ASSERT_EQ(cut.m_vAction.size(), 4u);
  EXPECT_EQ(cut.m_vAction[1].m_strName, "1");
  EXPECT_EQ(cut.m_vAction[2].m_strName, "飛行");
  EXPECT_EQ(cut.m_vAction[3].m_strName, "飛行移動");

  // From version 128 no action count is forced, and all six actions stay in file order.
  ASSERT_TRUE(Load(DB_ANIME_SET, DbFile(128, {six(128)})));
  const cDbAnimeSet& kept = m_db.m_vAnimeSet[0];
  ASSERT_EQ(kept.m_vAction.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(kept.m_vAction[i].m_strName, std::to_string(i));
}

// Play switches a chara between the four actions of its set. Sets before version 128 are filled
// up to them; a later set without all four is damaged, and the file with it.
TEST_F(AnimeTest, AnimeSetsFromVersion128WithoutTheirFourActionsFailTheFile) {
  // One case: the file version, how many actions the set holds, and whether the file should load.
  struct ACTIONCASE {
    std::int32_t version;
    int actions;
    bool loads;
  };
  // From version 128 any count under four is refused and counts of four or more load; at 127 even
  // zero or three actions load, because the set is filled to four.
  const ACTIONCASE cases[] = {{991, 4, true}, {991, 3, false}, {991, 5, true}, {991, 1, false}, {991, 0, false},
                              {128, 4, true}, {128, 3, false}, {127, 0, true}, {127, 3, true}};
  for (const ACTIONCASE& c : cases) {
    cBody set;
    // Three offsets (invincible 4, second 8, flying 0) fit every version in the table, since all
    // are from 119 on.
    set.I32(3).I32(4).I32(8).I32(0).I32(1).Str("set").I32(c.actions);
    for (int i = 0; i < c.actions; ++i) set.Add(Anime(c.version, std::to_string(i), {Frame(i, 1)}));
    // Each case starts from defaults, so a refused file cannot be mistaken for the set left by the
    // previous case.
    m_db.SetDefaults();
    EXPECT_EQ(Load(DB_ANIME_SET, DbFile(c.version, {set})), c.loads)
        << c.actions << " actions at version " << c.version;
    ASSERT_EQ(m_db.m_vAnimeSet.Count(), 1);
    // A refused file leaves the default set.
    EXPECT_EQ(m_db.m_vAnimeSet[0].m_strName, c.loads ? "set" : "") << c.actions << " actions at version " << c.version;
    // For example, 5 actions at 991 give 5 and 0 actions at 127 give 4, while a refused case keeps
    // the default's 4.
    EXPECT_EQ(m_db.m_vAnimeSet[0].m_vAction.Count(),
              c.loads ? std::max(c.actions, kAnimeSetActions) : kAnimeSetActions);
  }
}

TEST_F(AnimeTest, ExtraSheetValueDIsDroppedBefore153AndTheCellSizeArrivedWith172) {
  struct CASE {
    std::int32_t version;
    std::int32_t expectedD;
  };
  for (const CASE c : {CASE{151, 0}, CASE{152, 0}, CASE{153, 44}, CASE{171, 44}}) {
    cBody body;
    // From version 152 the body holds one number, D = 44, and older bodies hold none; at 152 the
    // value is present but still read as 0, and from 153 it is kept.
    if (c.version >= 152) body.I32(1).I32(44);
    else body.I32(0);
    body.I32(2).Str("sheet").Str("bmp\\chara_sp\\x.bmp");
    ASSERT_TRUE(Load(DB_BMP_CHARA_EXC, DbFile(c.version, {body}))) << c.version;
    const cDbBmpCharaExc& sheet = m_db.m_vBmpCharaExc[0];
    EXPECT_EQ(sheet.m_nValueD, c.expectedD) << c.version;
    EXPECT_EQ(sheet.m_strFile, "bmp\\chara_sp\\x.bmp");
    // Before version 172 no cell size is read, so the default 2 stays.
    EXPECT_EQ(sheet.m_nCellSize, 2) << c.version;
  }
  // At version 172 three numbers follow: D 5, the custom cell size flag 1 and the cell size 3,
  // then two strings.
  ASSERT_TRUE(Load(DB_BMP_CHARA_EXC, DbFile(172, {cBody().I32(3).I32(5).I32(1).I32(3).I32(2).Str("s").Str("f.bmp")})));
  EXPECT_EQ(m_db.m_vBmpCharaExc[0].m_nValueD, 5);
  EXPECT_EQ(m_db.m_vBmpCharaExc[0].m_bCustomCellSize, 1);
  EXPECT_EQ(m_db.m_vBmpCharaExc[0].m_nCellSize, 3);
}

TEST_F(AnimeTest, NegativeOrImpossibleNestedCountsFailTheFile) {
  // The default second animation's bytes, kept to show that a refused file does not touch it.
  const Bytes before = Body(m_db.m_vAnime[1]);
  for (std::int32_t count : {-1, 1000}) {
    // The same prefix as a version-991 animation, then a frame count of -1, or of 1000 with no
    // frame bytes behind it.
    const cBody bad = cBody().I32(3).I16(0).I8(1).I16(0).I32(1).Str("bad").I32(count);
    // "good" is read first and still does not survive: after the refusal, entry 0 holds the
    // default name again.
    EXPECT_FALSE(Load(DB_ANIME, DbFile(991, {Anime(991, "good", {}), bad}))) << count;
    ASSERT_EQ(m_db.m_vAnime.size(), 2u);
    EXPECT_EQ(m_db.m_vAnime[0].m_strName, "なし");
    EXPECT_EQ(Body(m_db.m_vAnime[1]), before);

    // A set header with offsets 4, 8 and 0, followed by the same bad action count.
    const cBody badSet = cBody().I32(3).I32(4).I32(8).I32(0).I32(1).Str("bad").I32(count);
    EXPECT_FALSE(Load(DB_ANIME_SET, DbFile(991, {badSet}))) << count;
    // The set list keeps its default, whose name is empty.
    EXPECT_EQ(m_db.m_vAnimeSet[0].m_strName, "");
  }
}

}  // namespace
