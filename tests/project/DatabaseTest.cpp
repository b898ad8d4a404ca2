/*
 * Tests cDatabase, which holds ten lists and loads or saves each one from its own file under
 * data\\database. A sample with three entries per list is written with SaveList, loaded back
 * through Load and compared list by list as bytes from WriteRecordVector. The load reads the files
 * in list order and stops at the first one that is missing, newer, truncated or whose count runs
 * past its bytes. It then writes one message to the report and leaves that list and the later ones
 * at their defaults. Counts of 0 or below keep the defaults, strings lose their carriage returns,
 * and saving is refused while bFatalError is set.
 */
#include "project/Database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DbFixture.h"
#include "foundation/Report.h"
#include "fuzz/HeapPeak.h"
#include "project/Paths.h"

using namespace db_fixture;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const char* const kFileNames[kDatabaseCount] = {"AnimeSet.dat", "Anime.dat",       "Bmp_CharaExc.dat", "SwordType.dat",
                                                "Effect.dat",   "CharaEffect.dat", "ScrEffect.dat",    "Picture.dat",
                                                "Sound.dat",    "Bgm.dat"};

// A database whose every list differs from the defaults, with three entries each.
cDatabase Sample() {
  cDatabase db;
  for (int database = 0; database < kDatabaseCount; ++database) {
    db.VisitList(database, [&](auto& list) {
      list.resize(3);
      // &entry - list.data() is the entry's index, so the names run from "Sound.dat#0" to
      // "Sound.dat#2".
      for (auto& entry : list) entry.m_strName = std::string(kFileNames[database]) + "#" + std::to_string(&entry - list.data());
    });
  }
  // One more field is changed in each of the ten lists.
  db.m_vAnimeSet[1].m_vAction[3].m_vFrame[0].m_nCell = 9;
  db.m_vAnime[2].m_vFrame.clear();
  db.m_vBmpCharaExc[1].m_strFile = "bmp\\chara_sp\\x.bmp";
  db.m_vSwordType[2].m_vFrame[0].m_nDuration = 7;
  db.m_vEffect[1].m_vFrame.assign(3, cDbEffectFrame(4, 5));
  // Kinds 4 and 13 on effect 0 stay in the files, but the load turns both into 0.
  db.m_vCharaEffect[0].m_nKind = 4;
  db.m_vScrEffect[0].m_nKind = 13;
  db.m_vScrEffect[2].m_anParam[4] = -1;
  db.m_vPicture[2].m_nValue = 12;
  db.m_vSound[1].m_strFile = "wave\\a.wav";
  db.m_vBgm[2].m_nVolume = 40;
  return db;
}

// Serializes one list in memory, so a list can be compared as bytes without touching the files.
Bytes ListBytes(cDatabase& db, int database) {
  return db.VisitList(database, [](auto& list) {
    cRecordFile file = cRecordFile::Writer();
    WriteRecordVector(list, file);
    return file.Bytes();
  });
}

class DatabaseTest : public cDbTest {
 protected:
  void SetUp() override {
    cDbTest::SetUp();
    // Each test starts a fresh report; Report() reads back what the load wrote to it.
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    fs::create_directories(m_dir / "data" / "database");
  }
  std::string Report() { return ReadText(m_dir / "Report_Game.txt"); }
  fs::path File(int database) { return m_dir / "data" / "database" / kFileNames[database]; }
  // Writes every list of db as the project's data files.
  void WriteProject(cDatabase& db) {
    // DatabasePath is relative, so the current folder is the temp folder while saving.
    cScopedCurrentDir here(m_dir.Path());
    for (int database = 0; database < kDatabaseCount; ++database)
      ASSERT_EQ(db.SaveList(database, DatabasePath(database)), 1) << database;
  }
  int LoadProject(cDatabase& db) {
    cScopedCurrentDir here(m_dir.Path());
    return db.Load();
  }
};

TEST_F(DatabaseTest, DefaultsGiveEveryListItsEntries) {
  cDatabase db;
  // The default entry count of each list, in list-index order.
  const int counts[kDatabaseCount] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
  for (int database = 0; database < kDatabaseCount; ++database) EXPECT_EQ(db.EntryCount(database), counts[database]);
  EXPECT_EQ(db.m_vAnime[0].m_strName, "なし");
  EXPECT_EQ(db.m_vAnime[1].m_strName, "アクションA");
  EXPECT_EQ(db.m_vAnimeSet[0].m_vAction[3].m_strName, "飛行移動");
  EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 1);
  EXPECT_EQ(db.m_vScrEffect[0].m_nKind, 1);
  EXPECT_EQ(db.m_vBgm[1].m_nVolume, 100);
  EXPECT_EQ(db.m_vBmpCharaExc[1].m_nCellSize, 2);
  EXPECT_TRUE(db.m_vCharaEffectWork.empty());
  EXPECT_TRUE(db.m_vScrEffectWork.empty());
  EXPECT_EQ(db.RegisteredFieldCount(), 0);
  EXPECT_EQ(db.RegisteredStringCount(), 0);
  // An index one past the last list throws.
  EXPECT_THROW(db.EntryCount(kDatabaseCount), std::out_of_range);

  // SetDefaults puts the lists back but leaves the working copies.
  db.m_vSound.resize(5);
  db.m_vCharaEffectWork.resize(3);
  db.SetDefaults();
  EXPECT_EQ(db.m_vSound.size(), 2u);
  EXPECT_EQ(db.m_vCharaEffectWork.size(), 3u);
}

TEST_F(DatabaseTest, ThePathsAreTheTensDataEntries) {
  for (int database = 0; database < kDatabaseCount; ++database)
    EXPECT_EQ(std::string(DatabasePath(database)), std::string("data\\database\\") + kFileNames[database]);
}

TEST_F(DatabaseTest, AllTenFilesLoadAndWriteBackByteForByte) {
  cDatabase source = Sample();
  WriteProject(source);
  cDatabase loaded;
  ASSERT_EQ(LoadProject(loaded), 1);
  EXPECT_EQ(Report(), "");
  for (int database = 0; database < kDatabaseCount; ++database) {
    EXPECT_EQ(loaded.EntryCount(database), 3) << database;
    // The files hold kinds 4 and 13 for effect 0; the load makes both no effect.
    if (database == DB_CHARA_EFFECT || database == DB_SCR_EFFECT) continue;
    EXPECT_EQ(ListBytes(loaded, database), ListBytes(source, database)) << database;
  }
  EXPECT_EQ(loaded.m_vCharaEffect[0].m_nKind, 0);
  EXPECT_EQ(loaded.m_vScrEffect[0].m_nKind, 0);
  EXPECT_EQ(loaded.m_vScrEffect[2].m_anParam[4], -1);

  // Written again, every file is the same as before.
  const Bytes sounds = ReadBytes(File(DB_SOUND));
  std::vector<Bytes> before;
  // The rewrite is checked against every file as it was first written, not against the loaded
  // lists.
  for (int database = 0; database < kDatabaseCount; ++database) before.push_back(ReadBytes(File(database)));
  // Puts back the kinds that the load cleared, so the rewritten files can equal the first ones.
  loaded.m_vCharaEffect[0].m_nKind = 4;
  loaded.m_vScrEffect[0].m_nKind = 13;
  WriteProject(loaded);
  for (int database = 0; database < kDatabaseCount; ++database)
    EXPECT_EQ(ReadBytes(File(database)), before[database]) << database;
  EXPECT_EQ(ToHex(Bytes(sounds.begin(), sounds.begin() + 8)), "DF 03 00 00 03 00 00 00");
}

TEST_F(DatabaseTest, TheLoadStopsAtTheFirstMissingFileWithItsMessage) {
  cDatabase source = Sample();
  for (int missing = 0; missing < kDatabaseCount; ++missing) {
    // Every file is written again before the next one is removed, so only one is ever missing.
    WriteProject(source);
    fs::remove(File(missing));
    // Restarting the report leaves only this load's message in it.
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    cDatabase db;
    EXPECT_EQ(LoadProject(db), 0);
    EXPECT_EQ(Report(), Utf8(u8"data\\database\\") + kFileNames[missing] + Utf8(u8" の読み込みに失敗しました！\r\n"));
    // The files before it were read, the failing one and those after it were not opened.
    for (int database = 0; database < kDatabaseCount; ++database)
      EXPECT_EQ(db.EntryCount(database), database < missing ? 3 : cDatabase().EntryCount(database)) << missing;
    // No finishing step after a failure: chara effect 0 has the file's kind or the default.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, missing > DB_CHARA_EFFECT ? 4 : 1);
  }
}

TEST_F(DatabaseTest, AFileNewerThanTheProgramGivesTheTwoLineMessage) {
  // Two version words above the program's, each copied over the first four bytes of Sound.dat.
  for (const char* version : {"E0 03 00 00", "FF FF FF FF"}) {
    cDatabase source = Sample();
    WriteProject(source);
    Bytes bytes = ReadBytes(File(DB_SOUND));
    const Bytes word = Hex(version);
    std::copy(word.begin(), word.end(), bytes.begin());
    WriteBytes(File(DB_SOUND), bytes);
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    cDatabase db;
    EXPECT_EQ(LoadProject(db), 0);
    EXPECT_EQ(Report(), Utf8(u8"data\\database\\Sound.dat の読み込みに失敗しました！\r\n"
                             u8"実行ファイル(.exe)より上位のバージョンのファイルは使用できません。\r\n"));
    // Picture, read before Sound, has its three entries; Sound keeps its two defaults.
    EXPECT_EQ(db.EntryCount(DB_PICTURE), 3);
    EXPECT_EQ(db.EntryCount(DB_SOUND), 2);
  }
}

TEST_F(DatabaseTest, EveryTruncationOfEveryFileFailsWithThatFilesMessageAndKeepsItsList) {
  cDatabase source = Sample();
  WriteProject(source);
  for (int database = 0; database < kDatabaseCount; ++database) {
    const Bytes full = ReadBytes(File(database));
    // Every prefix shorter than the whole file, down to the empty one, must fail.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      WriteBytes(File(database), Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
      cDatabase db;
      // A fresh database's bytes, so the check shows that the failed load left the list unchanged.
      const Bytes before = ListBytes(db, database);
      {
        cScopedCurrentDir here(m_dir.Path());
        EXPECT_EQ(db.LoadList(database, DatabasePath(database)), 0) << kFileNames[database] << " cut at " << cut;
      }
      EXPECT_EQ(ListBytes(db, database), before) << kFileNames[database] << " cut at " << cut;
    }
    WriteBytes(File(database), full);
  }
  // Through the whole load: the message names the damaged file and the load stops there.
  const Bytes full = ReadBytes(File(DB_EFFECT));
  // Dropping the last byte is enough to fail Effect.dat.
  WriteBytes(File(DB_EFFECT), Bytes(full.begin(), full.end() - 1));
  cDatabase db;
  EXPECT_EQ(LoadProject(db), 0);
  EXPECT_EQ(Report(), Utf8(u8"data\\database\\Effect.dat の読み込みに失敗しました！\r\n"));
  // Sword types come before effects and are loaded; effects keep their 2 defaults, and chara
  // effects, which come after them, are never read.
  EXPECT_EQ(db.EntryCount(DB_SWORD_TYPE), 3);
  EXPECT_EQ(db.EntryCount(DB_EFFECT), 2);
  EXPECT_EQ(db.EntryCount(DB_CHARA_EFFECT), 2);
}

TEST_F(DatabaseTest, ACountLargerThanTheBytesLeftFailsTheFile) {
  cDatabase source = Sample();
  WriteProject(source);
  // The file holds three entries, so even 4 claims more than its bytes. memcpy writes the count in
  // host byte order over the four bytes after the version word.
  for (std::int32_t count : {4, 1000, 0x7FFFFFFF}) {
    Bytes bytes = ReadBytes(File(DB_PICTURE));
    std::memcpy(bytes.data() + 4, &count, 4);
    WriteBytes(File(DB_PICTURE), bytes);
    cDatabase db;
    ASSERT_EQ(ReportInit(m_dir.Game("Report_Game.txt").c_str()), 1);
    EXPECT_EQ(LoadProject(db), 0) << count;
    EXPECT_EQ(Report(), Utf8(u8"data\\database\\Picture.dat の読み込みに失敗しました！\r\n"));
    // The list keeps its two defaults.
    EXPECT_EQ(db.EntryCount(DB_PICTURE), 2);
  }
}

TEST_F(DatabaseTest, ASixteenMegabyteFileIsRefusedWithoutMakingItsEntries) {
  // Anime sets: a body takes at least its field count, its string count and its action count.
  constexpr std::size_t kBytes = 16 << 20;
  struct CASE {
    const char* name;
    std::size_t nEntryBytes;  // the count is the bytes left over this
  };
  for (const CASE& c : {CASE{"CountForEightByteBodies", 8}, CASE{"CountForTwelveByteBodiesThenDamage", 12}}) {
    Bytes bytes;
    AppendInt32(bytes, kFormatVersion);
    // For 8-byte bodies the count is (16777216 - 8) / 8 = 2097151 entries; for 12-byte bodies it
    // is 1398100.
    AppendInt32(bytes, static_cast<std::int32_t>((kBytes - 8) / c.nEntryBytes));
    bytes.resize(kBytes, 0xFF);  // every field count -1: the first entry is damaged
    WriteBytes(File(DB_ANIME_SET), bytes);
    cDatabase db;
    // Peak heap use from this point is checked against 64 MiB below, so entries must not be
    // allocated for the whole claimed count.
    const cHeapPeak heap;
    {
      cScopedCurrentDir here(m_dir.Path());
      EXPECT_EQ(db.LoadList(DB_ANIME_SET, DatabasePath(DB_ANIME_SET)), 0) << c.name;
    }
    EXPECT_LT(heap.Bytes(), std::size_t{64} << 20) << c.name;  // the file itself and little more
    // The anime-set list keeps its single default entry.
    EXPECT_EQ(db.EntryCount(DB_ANIME_SET), 1) << c.name;
  }
}

TEST_F(DatabaseTest, ACountOfZeroOrBelowKeepsTheDefaultsAndACountOfOneReplacesThem) {
  cDatabase source;
  for (std::int32_t count : {0, -1}) {
    WriteProject(source);
    // Every file is replaced by a header that holds only this count and no bodies.
    for (int database = 0; database < kDatabaseCount; ++database) WriteBytes(File(database), DbFile(991, count, {}));
    cDatabase db;
    db.m_vSound[1].m_strName = "before";  // a count of 0 or below does not touch the list at all
    ASSERT_EQ(LoadProject(db), 1) << count;
    for (int database = 0; database < kDatabaseCount; ++database)
      EXPECT_EQ(db.EntryCount(database), cDatabase().EntryCount(database)) << database;
    EXPECT_EQ(db.m_vAnime[0].m_strName, "なし");
    EXPECT_EQ(db.m_vAnime[1].m_strName, "アクションA");
    EXPECT_EQ(db.m_vSound[1].m_strName, "before");
    // After a successful load, chara effect 0 has kind 0 even though its list kept the defaults,
    // whose kind for that entry is 1.
    EXPECT_EQ(db.m_vCharaEffect[0].m_nKind, 0);
    EXPECT_EQ(db.m_vCharaEffect[1].m_nKind, 1);
  }
  // A count of 1 with one body replaces both default anime entries with the single entry named
  // "one".
  WriteBytes(File(DB_ANIME), DbFile(991, {cBody().I32(3).I16(0).I8(1).I16(0).I32(1).Str("one").I32(0)}));
  cDatabase db;
  ASSERT_EQ(LoadProject(db), 1);
  ASSERT_EQ(db.EntryCount(DB_ANIME), 1);
  EXPECT_EQ(db.m_vAnime[0].m_strName, "one");
}

TEST_F(DatabaseTest, EveryStringReadLosesItsCarriageReturns) {
  cDatabase source = Sample();
  // Carriage returns are kept while writing so that they reach the files, then stripped on the
  // load.
  bStripCR = 0;
  source.m_vAnimeSet[0].m_strName = "a\r\nb";
  source.m_vAnimeSet[0].m_vAction[1].m_strName = "\r\rc\r\n";
  source.m_vSound[2].m_strFile = "wave\\\r1.wav";
  WriteProject(source);
  bStripCR = 1;
  cDatabase db;
  ASSERT_EQ(LoadProject(db), 1);
  EXPECT_EQ(db.m_vAnimeSet[0].m_strName, "a\nb");
  // Every \r is dropped, not only those before \n.
  EXPECT_EQ(db.m_vAnimeSet[0].m_vAction[1].m_strName, "c\n");
  EXPECT_EQ(db.m_vSound[2].m_strFile, "wave\\1.wav");
}

TEST_F(DatabaseTest, ListsAreNotWrittenWhileTheFatalFlagIsSet) {
  cDatabase db;
  WriteProject(db);
  const Bytes before = ReadBytes(File(DB_BGM));
  // With the fatal flag set, SaveList returns 0 and leaves the old file as it was.
  bFatalError = 1;
  db.m_vBgm.resize(5);
  {
    cScopedCurrentDir here(m_dir.Path());
    EXPECT_EQ(db.SaveList(DB_BGM, DatabasePath(DB_BGM)), 0);
  }
  EXPECT_EQ(ReadBytes(File(DB_BGM)), before);
}

}  // namespace
