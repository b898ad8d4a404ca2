/*
 * Checks the varnoke data tool and the in-process database loader against the sample project's
 * database files and against small hand-built byte files. The first test loads every sample file
 * with cDatabase and checks its entries against the sample manifest and the sheet sizes. The other
 * tests start the tool as a child process with "roundtrip" or "info" and compare its output file,
 * standard output or standard error. SetUp resets the globals nVersion and bStripCR before each
 * test, and each test gets its own temporary folder in m_dir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/Record.h"
#include "platform/TextCodec.h"
#include "project/Database.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"
#include "tools/varnoke-sample/SampleSheets.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// "AnimeSet.dat", ...: the name of a database's file.
std::string FileName(int database) {
  // Keeps what follows the last backslash. With no backslash, find_last_of returns npos, which
  // plus 1 wraps to 0, so the whole path is kept.
  const std::string path = DatabasePath(database);
  return path.substr(path.find_last_of('\\') + 1);
}

class DatabaseToolTest : public ::testing::Test {
 protected:
  // Runs before every test, so no test depends on globals left behind by another.
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
  }
  // The sample's copy of a database, found by the same file name the program uses for it.
  fs::path SampleFile(int database) { return SampleProject() / "default" / "database" / FileName(database); }
  RUNRESULT Tool(const std::vector<std::string>& args) { return RunProgram(VARNOKE_DATA_TOOL, args); }
  cTempDir m_dir;
};

// Every file that data of the sample may name.
std::set<std::string> ManifestFiles() {
  std::set<std::string> files;
  auto add = [&](const auto& list) { files.insert(std::begin(list), std::end(list)); };
  add(sample::kCharaSheets);
  add(sample::kEffectStrips);
  add(sample::kSwordStrips);
  add(sample::kPictures);
  add(sample::kSounds);
  add(sample::kMusic);
  return files;
}

// Serialises one database's list with the record writer, so two cDatabase objects can be compared
// by content. The lambda is generic because VisitList hands it whichever list type that database
// holds.
Bytes ListBytes(cDatabase& db, int database) {
  return db.VisitList(database, [](auto& list) {
    cRecordFile file = cRecordFile::Writer();
    WriteRecordVector(list, file);
    return file.Bytes();
  });
}

TEST_F(DatabaseToolTest, TheSampleWritesAllTenDatabasesWithEntriesNamingItsOwnFiles) {
  cDatabase db;
  cDatabase defaults;
  for (int database = 0; database < kDatabaseCount; ++database) {
    // LoadList takes a Shift-JIS path and returns 1 on success. The load also sets nFileVersion,
    // which is checked next.
    ASSERT_EQ(db.LoadList(database, Utf8ToSjis(SampleFile(database).string()).c_str()), 1) << FileName(database);
    EXPECT_EQ(nFileVersion, kFormatVersion);
    EXPECT_GE(db.EntryCount(database), 2) << FileName(database);
    // A default-constructed cDatabase is the baseline: each sample list must differ from it, not
    // merely load.
    EXPECT_NE(ListBytes(db, database), ListBytes(defaults, database)) << FileName(database);
  }
  const std::set<std::string> shipped = ManifestFiles();
  // The quotes in the message make an empty file name visible when it fails.
  auto expectShipped = [&](const cString& file) { EXPECT_EQ(shipped.count(file), 1u) << "\"" << file << "\""; };
  for (const cDbBmpCharaExc& sheet : db.m_vBmpCharaExc) expectShipped(sheet.m_strFile);
  for (const cDbSwordType& sword : db.m_vSwordType) {
    expectShipped(sword.m_strFileRight);
    expectShipped(sword.m_strFileLeft);
    ASSERT_FALSE(sword.m_vFrame.empty());
    for (const cDbSwordTypeEntry& frame : sword.m_vFrame) {
      EXPECT_LE(frame.m_nSrcX + frame.m_nWidth, 128);  // the strips are 128x32
      EXPECT_LE(frame.m_nSrcY + frame.m_nHeight, 32);
      EXPECT_GT(frame.m_nDuration, 0);
    }
  }
  for (const cDbEffect& effect : db.m_vEffect) {
    expectShipped(effect.m_strFile);
    // The last cell of a frame must end within 128 pixels. With a cell width of 32, m_nFirst 3
    // gives 128 and passes, while 4 gives 160 and fails.
    for (const cDbEffectFrame& frame : effect.m_vFrame) EXPECT_LT((frame.m_nFirst + 1) * effect.m_nCellWidth, 129);
    EXPECT_EQ(effect.m_nCellHeight, 32);
  }
  for (const cDbPicture& picture : db.m_vPicture) expectShipped(picture.m_strFile);
  for (const cDbSound& sound : db.m_vSound) expectShipped(sound.m_strFile);
  for (const cDbBgm& bgm : db.m_vBgm) expectShipped(bgm.m_strFile);
  // The animes play on the chara sheets, rows of 20 frames.
  for (const cDbAnime& anime : db.m_vAnime)
    for (const cDbAnimeFrame& frame : anime.m_vFrame) EXPECT_LT(frame.m_nCell, sample::FRAME_COUNT);
  // The anime sets of the chara sheets stand and walk on their standing and walking frames and fly
  // on the flying ones; the bosses' stays inside the 4 x 4 cells of the chara bitmaps.
  ASSERT_EQ(db.m_vAnimeSet.size(), 3u);
  // The hero and enemy sets share one layout, so both get the same checks.
  for (int number : {sample::ANIMESET_HERO, sample::ANIMESET_ENEMY}) {
    const cDbAnimeSet& set = db.m_vAnimeSet[number];
    ASSERT_EQ(set.m_vAction.size(), 4u);
    // Lists an action's cells, each moved by the given offset, so the flying cells can be checked
    // with the same helper.
    const auto cells = [&](int action, int offset) {
      std::vector<std::int32_t> shown;
      for (const cDbAnimeFrame& frame : set.m_vAction[action].m_vFrame) shown.push_back(frame.m_nCell + offset);
      return shown;
    };
    using Cells = std::vector<std::int32_t>;
    // Action 0 shows the two standing frames and action 1 the four walking frames, in order.
    EXPECT_EQ(cells(0, 0), (Cells{sample::FRAME_STAND, sample::FRAME_STAND + 1}));
    EXPECT_EQ(cells(1, 0),
              (Cells{sample::FRAME_WALK, sample::FRAME_WALK + 1, sample::FRAME_WALK + 2, sample::FRAME_WALK + 3}));
    // A flying chara adds the flying offset to every cell when it stands, hovers and flies.
    for (int action : {0, 2, 3})
      for (std::int32_t cell : cells(action, set.m_nFlyingOffset))
        EXPECT_TRUE(cell == sample::FRAME_FLY || cell == sample::FRAME_FLY + 1) << "action " << action;
    // These sets use no invincible or second offset, so only the flying offset moves their cells.
    EXPECT_EQ(set.m_nInvincibleOffset, 0);
    EXPECT_EQ(set.m_nSecondOffset, 0);
  }
  // Adding the largest of the boss set's offsets bounds every shifted cell at once. For example,
  // offset 8 with cell 7 gives 15, which still fits in the 16 cells.
  const cDbAnimeSet& boss = db.m_vAnimeSet[sample::ANIMESET_BOSS];
  for (const cDbAnime& action : boss.m_vAction)
    for (const cDbAnimeFrame& frame : action.m_vFrame)
      EXPECT_LT(frame.m_nCell + std::max({boss.m_nInvincibleOffset, boss.m_nSecondOffset, boss.m_nFlyingOffset}), 16);
  // Every Sound entry from 1 on is a sound effect of its own.
  EXPECT_EQ(db.m_vSound.size(), std::size(sample::kSounds) + 1);
  // Like Sound, the Bgm list holds one entry more than the manifest list; entry 0 is the one the
  // manifest does not supply.
  EXPECT_EQ(db.m_vBgm.size(), std::size(sample::kMusic) + 1);
}

// The tool must write each sample file back unchanged, and "info" must name the database by its
// file name.
TEST_F(DatabaseToolTest, EveryDatabaseRoundTripsByteForByte) {
  for (int database = 0; database < kDatabaseCount; ++database) {
    // Every iteration overwrites the same output file.
    const fs::path out = m_dir / "out.dat";
    const RUNRESULT run = Tool({"roundtrip", SampleFile(database).string(), out.string()});
    ASSERT_EQ(run.nExitCode, 0) << FileName(database) << run.strStderr;
    EXPECT_EQ(ReadBytes(out), ReadBytes(SampleFile(database))) << FileName(database);

    const RUNRESULT info = Tool({"info", SampleFile(database).string()});
    ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
    // The trailing newline makes the match cover the whole line, not just a prefix.
    EXPECT_NE(info.strStdout.find(std::string("kind: database ") + FileName(database) + "\n"), std::string::npos);
    EXPECT_NE(info.strStdout.find("version: 991\n"), std::string::npos);
    EXPECT_NE(info.strStdout.find("entries: "), std::string::npos);
  }
}

// An upper-case file name is still recognised as the Sound database, and a header with no entries
// is written back as the same eight bytes.
TEST_F(DatabaseToolTest, NamesAreMatchedWhateverTheirCaseAndCountZeroFilesStayEmpty) {
  WriteBytes(m_dir / "SOUND.DAT", Hex("DF 03 00 00 00 00 00 00"));
  const RUNRESULT run = Tool({"roundtrip", (m_dir / "SOUND.DAT").string(), (m_dir / "out.dat").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ToHex(ReadBytes(m_dir / "out.dat")), "DF 03 00 00 00 00 00 00");
}

// The expected output differs from the input only in the first word and in the roughness word (07
// becomes 02); the counts and the other fields are unchanged.
TEST_F(DatabaseToolTest, OlderFilesAreWrittenBackUpgradedAtTheCurrentVersion) {
  // A chara effect of version 510, kind 4 "波（横）" with roughness 7: the upgrade gives 2.
  WriteBytes(m_dir / "CharaEffect.dat", Hex("FE 01 00 00 | 01 00 00 00 | 02 00 00 00 04 00 00 00 0A 00 00 00 00 00 00 00"
                                            "20 00 00 00 02 00 00 00 07 00 00 00 | 01 00 00 00 01 00 00 00"));
  const RUNRESULT run = Tool({"roundtrip", (m_dir / "CharaEffect.dat").string(), (m_dir / "out.dat").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  EXPECT_EQ(ToHex(ReadBytes(m_dir / "out.dat")),
            ToHex(Hex("DF 03 00 00 | 01 00 00 00 | 02 00 00 00 04 00 00 00 0A 00 00 00 00 00 00 00 20 00 00 00 02 00 00 00"
                      "02 00 00 00 | 01 00 00 00 01 00 00 00")));
}

// Dropping a single byte from a sample file is enough to make the load fail.
TEST_F(DatabaseToolTest, DamagedAndNewerFilesFailWithTheProgramsMessage) {
  Bytes bytes = ReadBytes(SampleFile(DB_EFFECT));
  bytes.pop_back();
  const fs::path damaged = m_dir / "Effect.dat";
  WriteBytes(damaged, bytes);
  RUNRESULT run = Tool({"roundtrip", damaged.string(), (m_dir / "out.dat").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_EQ(run.strStderr, damaged.string() + Utf8(u8" の読み込みに失敗しました！\n"));
  // A failed load must not leave a partial output file behind.
  EXPECT_FALSE(fs::exists(m_dir / "out.dat"));

  bytes = ReadBytes(SampleFile(DB_BGM));
  // A file newer than the program fails with a second message line, and it fails for "info" as
  // well as for "roundtrip".
  bytes[0] = 0xE0;  // version 992
  const fs::path newer = m_dir / "Bgm.dat";
  WriteBytes(newer, bytes);
  run = Tool({"info", newer.string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_EQ(run.strStderr, newer.string() + Utf8(u8" の読み込みに失敗しました！\n"
                                                  u8"実行ファイル(.exe)より上位のバージョンのファイルは使用できません。\n"));
}

}  // namespace
