#include <gtest/gtest.h>

#include <filesystem>

#include "UserFileFixture.h"
#include "project/Replay.h"
#include "foundation/ErrorBox.h"
#include "foundation/Report.h"
#include "project/SaveData.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace project_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kReplayPath = "user_data\\rpl4\\a.rpl4_991";

// A stage with a hero, a palette and header parts of its own.
cStage SampleStage() {
  cStage stage;
  stage.m_strName = "sample";
  stage.m_nWidth = 30;
  stage.m_nTimeLimit = 77;
  stage.m_vRankingKind = {0, 1, 0, 1, 0};
  stage.m_vVarName[3].m_strName = "three";
  stage.m_pltStage.m_vChara.resize(3);
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 55;
  stage.m_vChara = {hero};
  stage.m_vItem.resize(1);
  stage.Normalize();  // as a stage is after it has been read
  return stage;
}

cReplay SampleReplay() {
  cReplay replay;
  const std::int16_t frames[][2] = {{0, 0}, {1, 0}, {1, 16}, {2, 16}};
  for (const auto& frame : frames) replay.RecordFrame(frame);
  replay.PushMessageResult(2);
  replay.m_nSeed = 123456;
  replay.m_bCleared = 1;
  return replay;
}

cSaveData SampleSave() {
  cSaveData save;
  save.m_nScore = 1234;
  save.m_nLives = 3;
  save.m_strStage = "data\\stg4\\a.stg4_991";
  save.m_vCommonVar[5] = 7;
  save.m_stTime.wYear = 2024;
  return save;
}

cStage HeaderOf(const cStage& stage) {
  cStage header;
  header.CopyHeader(stage);
  return header;
}

// What a replay save takes: the stage, its header copy, the replay and the save snapshot.
struct cSamplePlay {
  cStage stage = SampleStage();
  cStage header = HeaderOf(stage);
  cReplay replay = SampleReplay();
  cSaveData snapshot = SampleSave();
  int Save(const char* path) { return replay.SaveFile(path, stage, header, snapshot); }
};

// The replay part of a file of the version: record part, then the streams it holds.
Bytes ReplayPartAt(const cReplay& replay, std::int32_t version) {
  Bytes bytes = version > 930 ? Int32s({2, replay.m_nSeed, replay.m_bCleared, 0}) : Int32s({1, replay.m_nSeed, 0});
  const auto words = [&bytes](const cVector<std::int16_t>& values) {
    bytes = bytes + Int32s({values.Count()});
    for (std::int16_t value : values) bytes.insert(bytes.end(), {std::uint8_t(value), std::uint8_t(value >> 8)});
  };
  const auto ints = [&bytes](const cVector<std::int32_t>& values) {
    bytes = bytes + Int32s({values.Count()});
    for (std::int32_t value : values) bytes = bytes + Int32s({value});
  };
  words(replay.m_vDir);
  words(replay.m_vButton);
  if (version >= 974) ints(replay.m_vChoice);
  ints(replay.m_vDirRun);
  ints(replay.m_vButtonRun);
  return bytes;
}

class ReplayFileTest : public cUserFileTest {};

// Version, the stage with the header parts of the header copy, the replay, the snapshot; the
// file is read-only and reads back into every part.
TEST_F(ReplayFileTest, WrittenFileHoldsStageReplayAndSnapshotAndReadsBackWhole) {
  cSamplePlay play;
  play.header.m_nTimeLimit = 99;  // the stage's own value at the start of the play
  ASSERT_EQ(play.Save(kReplayPath), 1);

  const fs::path disk = m_dir / "user_data" / "rpl4" / "a.rpl4_991";
  EXPECT_EQ(fs::status(disk).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Bytes stagePart =
      WrittenAt(kFormatVersion, [&play](cRecordFile& file) { play.stage.SaveForReplay(file, play.header); });
  const Bytes written = ReadBytes(disk);
  EXPECT_EQ(written, Int32s({kFormatVersion}) + stagePart + Body(play.replay) + Body(play.snapshot));

  cStage loadedStage, loadedHeader;
  cSaveData loadedSave;
  cReplay loaded;
  loaded.m_nDirPos = loaded.m_nChoicePos = 3;
  ASSERT_EQ(loaded.LoadFile(kReplayPath, loadedStage, loadedHeader, loadedSave), 1);
  EXPECT_EQ(Body(loaded), Body(play.replay));
  EXPECT_EQ(loaded.m_nFileVersion, kFormatVersion);
  EXPECT_EQ(loaded.m_nDirPos, 0);
  EXPECT_EQ(loaded.NextMessageResult(), 2);
  EXPECT_EQ(loadedStage.m_nTimeLimit, 99);
  EXPECT_EQ(loadedStage.m_vChara.size(), 1u);
  EXPECT_EQ(loadedStage.m_pltStage.m_vChara.size(), 3u);
  EXPECT_EQ(loadedHeader.m_nTimeLimit, 99);
  EXPECT_EQ(loadedHeader.m_vVarName[3].m_strName, "three");
  EXPECT_TRUE(loadedHeader.m_vChara.empty());
  EXPECT_EQ(Body(loadedSave), Body(play.snapshot));

  // Written again from what was read, the file is the same byte for byte; the read-only file
  // is replaced.
  ASSERT_EQ(loaded.SaveFile(kReplayPath, loadedStage, loadedHeader, loadedSave), 1);
  EXPECT_EQ(ReadBytes(disk), written);
  loaded.m_nSeed = 5;
  ASSERT_EQ(loaded.SaveFile(kReplayPath, loadedStage, loadedHeader, loadedSave), 1);
  EXPECT_NE(ReadBytes(disk), written);
  EXPECT_EQ(fs::status(disk).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(ReplayFileTest, FailedWriteReportsAndKeepsTheOldFile) {
  cSamplePlay play;
  ASSERT_EQ(play.Save(kReplayPath), 1);
  const Bytes old = ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991");

  play.replay.m_nSeed = 1;
  bFatalError = 1;
  EXPECT_EQ(play.Save(kReplayPath), 0);
  bFatalError = 0;
  EXPECT_EQ(ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991"), old);
  EXPECT_EQ(play.Save("user_data\\none\\b.rpl4_991"), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "user_data" / "rpl4"), fs::directory_iterator()), 1);
}

// Files of older versions: 973 has no choice stream (every message choice plays as 0), 930 no
// cleared flag, 172 no snapshot (the save record stays as it was), 173 a snapshot of 1000 common
// variables.
TEST_F(ReplayFileTest, OlderFilesReadWithTheirOwnLayout) {
  for (const std::int32_t version : {973, 931, 930, 173, 172}) {
    SCOPED_TRACE(version);
    cStage stage = SampleStage();
    const cReplay replay = SampleReplay();
    cSaveData snapshot = SampleSave();
    Bytes bytes = Int32s({version}) + StageBodyAt(stage, version) + ReplayPartAt(replay, version);
    if (version > 172) bytes = bytes + SaveBodyAt(snapshot, version);
    WriteBytes(m_dir / "user_data" / "rpl4" / "old.rpl4_973", bytes);

    cStage loadedStage, loadedHeader;
    cSaveData loadedSave;
    loadedSave.m_nScore = -5;
    cReplay loaded = SampleReplay();
    ASSERT_EQ(loaded.LoadFile("user_data\\rpl4\\old.rpl4_973", loadedStage, loadedHeader, loadedSave), 1);
    EXPECT_EQ(loaded.m_nFileVersion, version);
    EXPECT_EQ(loaded.m_vDir, replay.m_vDir);
    EXPECT_EQ(loaded.m_vButtonRun, replay.m_vButtonRun);
    EXPECT_EQ(loaded.m_nSeed, 123456);
    EXPECT_EQ(loaded.m_bCleared, version > 930 ? 1 : 0);
    EXPECT_TRUE(loaded.m_vChoice.empty());
    EXPECT_EQ(loaded.NextMessageResult(), 0);
    EXPECT_EQ(loadedStage.m_vChara.size(), 1u);
    EXPECT_EQ(loadedSave.m_nScore, version > 172 ? 1234 : -5);
    if (version <= 172) continue;
    // Played, the snapshot's common variables are a new game's 1001; read as a file, a snapshot
    // of before 754 holds exactly its 1000.
    EXPECT_EQ(loadedSave.m_vCommonVar.size(), 1001u);
    cStage fileStage, fileHeader;
    cSaveData fileSave;
    REPLAYFILEPARTS parts;
    ASSERT_EQ(cReplay().ReadFile("user_data\\rpl4\\old.rpl4_973", fileStage, fileHeader, fileSave, parts), 1);
    EXPECT_EQ(fileSave.m_vCommonVar.size(), version < 754 ? 1000u : 1001u);
  }
}

// A snapshot whose stored flags, cleared flags and common variables hold no entries is played
// with a new game's lists (cleared flag 0 set); read as a file, it keeps them empty, and one of
// this version is written back byte for byte. A snapshot of before 804 too reads without fault.
TEST_F(ReplayFileTest, ASnapshotWithEmptyListsPlaysWithANewGamesLists) {
  cSamplePlay play;
  play.snapshot.m_vCarryStored.clear();
  play.snapshot.m_vCleared.clear();
  play.snapshot.m_vCommonVar.clear();
  ASSERT_EQ(play.Save(kReplayPath), 1);
  const Bytes written = ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991");
  cStage olderStage = SampleStage();
  WriteBytes(m_dir / "user_data" / "rpl4" / "old.rpl4_700",
             Int32s({700}) + StageBodyAt(olderStage, 700) + ReplayPartAt(SampleReplay(), 700) +
                 SaveBodyAt(play.snapshot, 700));
  const cSaveData newGame;
  for (const char* path : {kReplayPath, "user_data\\rpl4\\old.rpl4_700"}) {
    SCOPED_TRACE(path);
    cStage stage, header;
    cSaveData save;
    ASSERT_EQ(cReplay().LoadFile(path, stage, header, save), 1);
    EXPECT_EQ(save.m_nScore, 1234);
    EXPECT_EQ(save.m_vCarryStored, newGame.m_vCarryStored);
    EXPECT_EQ(save.m_vCleared, newGame.m_vCleared);
    EXPECT_EQ(save.m_vCommonVar, newGame.m_vCommonVar);

    cSaveData fileSave;
    REPLAYFILEPARTS parts;
    ASSERT_EQ(cReplay().ReadFile(path, stage, header, fileSave, parts), 1);
    EXPECT_TRUE(fileSave.m_vCleared.empty());
    EXPECT_EQ(bFatalError, 0);
  }
  cStage stage, header;
  cSaveData fileSave;
  REPLAYFILEPARTS parts;
  cReplay read;
  ASSERT_EQ(read.ReadFile(kReplayPath, stage, header, fileSave, parts), 1);
  EXPECT_TRUE(fileSave.m_vCarryStored.empty());
  EXPECT_TRUE(fileSave.m_vCommonVar.empty());
  ASSERT_EQ(read.SaveFile("user_data\\rpl4\\again.rpl4_991", stage, header, fileSave), 1);
  EXPECT_EQ(ReadBytes(m_dir / "user_data" / "rpl4" / "again.rpl4_991"), written);
}

// A replay is read while another stage may be in play: its stage's placed objects inherit from
// the replay's own palette, as the reading of that stage for its play did, and written again
// from what was read the file is the same.
TEST_F(ReplayFileTest, TheStageInheritsFromItsOwnPaletteWhicheverStageIsInPlay) {
  constexpr int kMaxHpGroup = 23;
  cSamplePlay play;
  play.stage.m_pltStage.m_vChara[2].m_nMaxHP = 70;
  cCharaParam& hero = play.stage.m_vChara[0];
  hero.m_byPaletteKind = PALETTE_KIND_STAGE;
  hero.m_nPaletteIndex = 2;
  hero.m_vInherit[kMaxHpGroup] = 1;
  hero.m_nMaxHP = 70;
  ASSERT_EQ(play.Save(kReplayPath), 1);
  const Bytes written = ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991");

  cStage fewer;  // a stage whose palette has one chara
  cStage other = SampleStage();  // one whose third chara differs
  other.m_pltStage.m_vChara[2].m_nMaxHP = 999;
  for (const cStage* inPlay : {&fewer, &other}) {
    stgPlay = *inPlay;
    cReplay loaded;
    ASSERT_EQ(loaded.LoadFile(kReplayPath, stgPlay, stgInitial, svPlay), 1);
    const cCharaParam& read = stgPlay.m_vChara[0];
    EXPECT_EQ(read.m_byPaletteKind, PALETTE_KIND_STAGE);
    EXPECT_EQ(read.m_nPaletteIndex, 2);
    EXPECT_EQ(read.m_nMaxHP, 70);
    ASSERT_EQ(loaded.SaveFile("user_data\\rpl4\\again.rpl4_991", stgPlay, stgInitial, svPlay), 1);
    EXPECT_EQ(ReadBytes(m_dir / "user_data" / "rpl4" / "again.rpl4_991"), written);
    fs::permissions(m_dir / "user_data" / "rpl4" / "again.rpl4_991", fs::perms::owner_write, fs::perm_options::add);
    fs::remove(m_dir / "user_data" / "rpl4" / "again.rpl4_991");
  }
}

// Read in a project other than the one that recorded it (here without the common palette's third
// chara, and with more challenge stages), the stage and the snapshot are adapted as any stage and
// save are; the parts kept as written give the file back byte for byte. An older file keeps no
// parts: it is written at the current version from what was read.
TEST_F(ReplayFileTest, ThePartsAsWrittenComeBackWhereAnotherProjectAdaptsThem) {
  struct cCommonPaletteBack {
    ~cCommonPaletteBack() { pltCommon = cPalette(); }
  } back;
  pltCommon.m_vChara.resize(3);
  sysProject.m_nChallengeStages = 2;
  cSamplePlay play;
  play.stage.m_vChara[0].m_byPaletteKind = PALETTE_KIND_COMMON;
  play.stage.m_vChara[0].m_nPaletteIndex = 2;
  ASSERT_EQ(play.Save(kReplayPath), 1);
  const Bytes written = ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991");
  const Bytes stagePart =
      WrittenAt(kFormatVersion, [&play](cRecordFile& file) { play.stage.SaveForReplay(file, play.header); });
  const Bytes snapshotPart = Body(play.snapshot);

  pltCommon = cPalette();
  sysProject.m_nChallengeStages = 5;
  cStage stage, header;
  cSaveData save;
  cReplay loaded;
  REPLAYFILEPARTS kept;
  kept.vStage = {9};
  ASSERT_EQ(loaded.ReadFile(kReplayPath, stage, header, save, kept), 1);
  EXPECT_EQ(stage.m_vChara[0].m_byPaletteKind, PALETTE_KIND_NONE);
  EXPECT_EQ(save.m_vChallenge.size(), 5u);
  EXPECT_EQ(Bytes(kept.vStage.begin(), kept.vStage.end()), stagePart);
  EXPECT_EQ(Bytes(kept.vSnapshot.begin(), kept.vSnapshot.end()), snapshotPart);
  ASSERT_EQ(loaded.SaveFile("user_data\\rpl4\\adapted.rpl4_991", stage, header, save), 1);
  EXPECT_NE(ReadBytes(m_dir / "user_data" / "rpl4" / "adapted.rpl4_991"), written);
  ASSERT_EQ(loaded.SaveFileAsWritten("user_data\\rpl4\\kept.rpl4_991", kept), 1);
  EXPECT_EQ(ReadBytes(m_dir / "user_data" / "rpl4" / "kept.rpl4_991"), written);
  EXPECT_EQ(fs::status(m_dir / "user_data" / "rpl4" / "kept.rpl4_991").permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  cStage olderStage = SampleStage();
  WriteBytes(m_dir / "user_data" / "rpl4" / "old.rpl4_990",
             Int32s({990}) + StageBodyAt(olderStage, 990) + ReplayPartAt(SampleReplay(), 990) +
                 SaveBodyAt(play.snapshot, 990));
  ASSERT_EQ(loaded.ReadFile("user_data\\rpl4\\old.rpl4_990", stage, header, save, kept), 1);
  EXPECT_TRUE(kept.vStage.empty());
  EXPECT_TRUE(kept.vSnapshot.empty());
}

// A file that is missing, too new, cut short, holding an impossible count, a stage that play
// cannot take or a snapshot carrying what play cannot take into a hero is not loaded for play and
// changes nothing. Read as a file only, the last two are read whole: play refuses them, the
// format does not.
TEST_F(ReplayFileTest, UnreadableFileChangesNothing) {
  cSamplePlay play;
  ASSERT_EQ(play.Save(kReplayPath), 1);
  const Bytes whole = ReadBytes(m_dir / "user_data" / "rpl4" / "a.rpl4_991");
  const std::size_t replayAt =
      4 + WrittenAt(kFormatVersion, [&play](cRecordFile& file) { play.stage.SaveForReplay(file, play.header); }).size();

  struct BADCASE {
    std::string strName;
    Bytes bytes;
    bool bReadAsAFile = false;
  };
  std::vector<BADCASE> cases;
  Bytes tooNew = whole;
  tooNew[0] = 0xE0;  // 992
  cases.push_back({"too new", tooNew});
  for (std::size_t cut : {std::size_t{2}, std::size_t{40}, replayAt + 6, replayAt + 30, whole.size() - 1})
    cases.push_back({"cut at " + std::to_string(cut), Bytes(whole.begin(), whole.begin() + cut)});
  Bytes negative = whole;
  const Bytes minusOne = Int32s({-1});
  std::copy(minusOne.begin(), minusOne.end(), negative.begin() + replayAt + 16);  // the direction count
  cases.push_back({"negative count", negative});
  Bytes wide = whole;
  const Bytes widest = Int32s({2147483647});
  std::copy(widest.begin(), widest.end(), wide.begin() + 8);  // the stage width: its first field, after the field count
  cases.push_back({"a width play cannot lay out", wide, true});
  cSamplePlay grouped;
  grouped.stage.m_vChara[0].m_byGroup = 8;
  ASSERT_EQ(grouped.Save("user_data\\rpl4\\grouped.rpl4_991"), 1);
  cases.push_back({"a hero in a group play has no list for",
                   ReadBytes(m_dir / "user_data" / "rpl4" / "grouped.rpl4_991"), true});
  // The snapshot's carried hero becomes the hero of the replay's stage: a flow of it that runs a
  // command of the item set, and one whose condition reads a chara variable past the nine.
  for (const cFlow& flow : {stagedata_test::ItemStatusOperationFlow(),
                            stagedata_test::EveryFrameFlow({stagedata_test::ReadCommand(CMD_WAIT)},
                                                           {stagedata_test::VariableCondition(COND_CHARA_VAR, 9)})}) {
    cSamplePlay carried;
    carried.snapshot.m_bCarried = 1;
    carried.snapshot.m_vSaveChara[0].m_prmChara.m_vFlow = {flow};
    const std::string name = "carried" + std::to_string(cases.size()) + ".rpl4_991";
    ASSERT_EQ(carried.Save(("user_data\\rpl4\\" + name).c_str()), 1);
    cases.push_back({"a carried hero's flow " + std::to_string(cases.size()),
                     ReadBytes(m_dir / "user_data" / "rpl4" / name), true});
  }

  cStage targetStage = SampleStage();
  targetStage.m_nWidth = 40;
  cStage targetHeader = HeaderOf(targetStage);
  cSaveData targetSave;
  targetSave.m_nScore = 42;
  cReplay target;
  target.m_nSeed = 9;
  target.m_nDirPos = 1;
  const Bytes stageBefore = Body(targetStage), headerBefore = Body(targetHeader), saveBefore = Body(targetSave),
              replayBefore = Body(target);
  for (const auto& [name, bytes, bReadAsAFile] : cases) {
    WriteBytes(m_dir / "user_data" / "rpl4" / "bad.rpl4_991", bytes);
    EXPECT_EQ(target.LoadFile("user_data\\rpl4\\bad.rpl4_991", targetStage, targetHeader, targetSave), 0) << name;
    EXPECT_EQ(Body(targetStage), stageBefore) << name;
    EXPECT_EQ(Body(targetHeader), headerBefore) << name;
    EXPECT_EQ(Body(targetSave), saveBefore) << name;
    EXPECT_EQ(Body(target), replayBefore) << name;
    EXPECT_EQ(target.m_nDirPos, 1) << name;

    cStage stage, header;
    cSaveData save;
    cReplay read;
    REPLAYFILEPARTS parts;
    EXPECT_EQ(read.ReadFile("user_data\\rpl4\\bad.rpl4_991", stage, header, save, parts), bReadAsAFile ? 1 : 0) << name;
    if (bReadAsAFile) {
      const Bytes kept = Int32s({kFormatVersion}) + Bytes(parts.vStage.begin(), parts.vStage.end()) + Body(read) +
                         Bytes(parts.vSnapshot.begin(), parts.vSnapshot.end());
      EXPECT_EQ(kept, bytes) << name;
    }
  }
  EXPECT_EQ(target.LoadFile("user_data\\rpl4\\none.rpl4_991", targetStage, targetHeader, targetSave), 0);
}

// A save that fails (no name, no folder) is reported in the error box and the report, and the
// program goes on without the fatal-error path.
TEST_F(ReplayFileTest, FailedSaveIsReportedAndPlayGoesOn) {
  ASSERT_EQ(ReportInit("Report_Game.txt"), 1);
  cBoxRecorder boxes;
  cSamplePlay play;
  const std::pair<const char*, int> saves[] = {{kReplayPath, 1}, {"", 0}, {"user_data\\none\\b.rpl4_991", 0}};
  for (const auto& [path, result] : saves)
    EXPECT_EQ(SaveReplayOrReport(play.replay, path, play.stage, play.header, play.snapshot), result) << path;
  EXPECT_TRUE(fs::exists(m_dir / "user_data" / "rpl4" / "a.rpl4_991"));
  const std::string message = Sjis(u8"リプレイファイルの保存に失敗しました...");
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>(2, message));
  const std::string report = ReadText(m_dir / "Report_Game.txt");
  EXPECT_EQ(report, Utf8(u8"リプレイファイルの保存に失敗しました...\r\nリプレイファイルの保存に失敗しました...\r\n"));
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
