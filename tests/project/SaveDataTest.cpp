#include "project/SaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "UserFileFixture.h"
#include "project/SaveSlot.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace project_test;

namespace {

// Reads a body as a file of the version holds it; false when the read failed.
bool ReadAt(cSaveData& save, const Bytes& body, std::int32_t version) {
  nFileVersion = version;
  cRecordFile file = cRecordFile::Reader(body);
  save.Read(file);
  nFileVersion = kFormatVersion;
  return !file.Failed() && file.Remaining() == 0;
}

Bytes Str(const std::string& text) {
  Bytes bytes = Int32s({static_cast<std::int32_t>(text.size() + 1)});
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

Bytes Time(const SYSTEMTIME& time) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&time);
  return Bytes(p, p + sizeof time);
}

class SaveDataTest : public cUserFileTest {};

TEST_F(SaveDataTest, NewRecordIsANewGame) {
  const cSaveData save;
  EXPECT_EQ(save.m_vCarryStored, cVector<std::int32_t>(25, 0));
  EXPECT_EQ(save.m_vSaveChara.size(), 1u);
  ASSERT_EQ(save.m_vCleared.size(), 1000u);
  EXPECT_EQ(save.m_vCleared[0], 1);
  EXPECT_EQ(save.m_vCleared[1], 0);
  EXPECT_EQ(save.m_vCommonVar, cVector<std::int32_t>(1001, 0));
  EXPECT_TRUE(save.m_vStageScore.empty());
  EXPECT_TRUE(save.m_vChallenge.empty());
  EXPECT_TRUE(save.m_vCommonVarBackup.empty());
  EXPECT_EQ(save.m_strRankingName, "aaa");
  EXPECT_EQ(save.m_nSlot, -1);
  EXPECT_EQ(save.m_nChallengeOpen, 1);
  EXPECT_EQ(save.RegisteredFieldCount(), 40);
  EXPECT_EQ(save.RegisteredStringCount(), 4);

  cSaveData reset;
  reset.m_vCommonVarBackup = {4};
  reset.m_nLives = 3;
  reset.Reset(2);
  EXPECT_EQ(reset.m_nLives, 0);
  EXPECT_EQ(reset.m_vChallenge, (cVector<cIntPair>{cIntPair(0, 0), cIntPair(0, 0)}));
  EXPECT_EQ(reset.m_vCommonVarBackup, cVector<std::int32_t>{4});
}

// The forty raw fields in file order, the four strings, the time, then the lists.
TEST_F(SaveDataTest, BodyHoldsTheFieldsInFileOrderThenTheLists) {
  sysProject.m_nChallengeStages = 2;
  cSaveData save;
  std::int32_t* const fields[] = {
      &save.m_bCarried, &save.m_nMapX, &save.m_nMapY, &save.m_nClearAction, &save.m_nRound, &save.m_bResume,
      &save.m_bVariation, &save.m_nVariationNo, &save.m_nVariationValue, &save.m_nStageNo, &save.m_nPart,
      &save.m_nStartLives, &save.m_nLives, &save.m_nScore, &save.m_nTotalScore, &save.m_nBestTotal,
      &save.m_nTimeLeftSum, &save.m_nPlayTimeSum, &save.m_nHpSum, &save.m_nSpSum, &save.m_bChain,
      &save.m_nNextPart, &save.m_nStageBgm, &save.m_nStageBgmParam, &save.m_nMapDir, &save.m_bMapReturn,
      &save.m_nMapLastX, &save.m_nMapLastY, &save.m_nChallengeOpen, &save.m_nLivesBackup,
      &save.m_nTotalScoreBackup, &save.m_nSlot, &save.m_bAutoSave, &save.m_bRankingShown, &save.m_nRankingList,
      &save.m_bHeroStart, &save.m_nHeroStartX, &save.m_nHeroStartY, &save.m_nHeroStartDir, &save.m_bReplayCleared};
  static_assert(std::size(fields) == 40);
  Bytes expected = Int32s({40});
  for (std::int32_t i = 0; i < 40; ++i) {
    *fields[i] = i == 28 ? 2 : i + 1;  // the challenge count stays within the project's
    expected = expected + Int32s({*fields[i]});
  }
  save.m_strStage = "st";
  save.m_strStageKey = "key";
  save.m_strNextStage = "next";
  save.m_strRankingName = "rank";
  save.m_stTime = SYSTEMTIME{2024, 12, 1, 31, 23, 59, 58, 999};
  save.m_vCarryStored[4] = 1;
  save.m_vSaveChara[0].m_nHp = 9;
  save.RecordBestScore("p.", "k.", 1, 2, 3, 40);
  save.m_nBestTotal = 16;
  save.m_vCleared.assign(2, 1);
  save.m_vCommonVar = {7, 8, 9};
  save.m_vCommonVarBackup = {5};

  expected = expected + Int32s({4}) + Str("st") + Str("key") + Str("next") + Str("rank") + Time(save.m_stTime) +
             Int32s({25, 0, 0, 0, 0, 1});
  for (int i = 5; i < 25; ++i) expected = expected + Int32s({0});
  expected = expected + Int32s({1}) + Body(save.m_vSaveChara[0]);
  expected = expected + Int32s({1, 4, 1, 2, 3, 40, 2}) + Str("p.") + Str("k.");
  expected = expected + Int32s({2, 2, 0, 0, 0, 2, 0, 0, 0});
  expected = expected + Int32s({2, 1, 1, 3, 7, 8, 9, 1, 5});
  EXPECT_EQ(ToHex(Body(save)), ToHex(expected));
}

// Written to a slot, read back and written again, the file is the same byte for byte.
TEST_F(SaveDataTest, FileReadBackIsWrittenByteForByte) {
  cSaveData save;
  save.m_nLives = 3;
  save.m_nScore = 1234;
  save.m_bVariation = 1;
  save.m_strStage = "data\\stg4\\a-1.stg4_991";
  save.m_strNextStage = "data\\stg4\\a-2.stg4_991";
  save.m_vCommonVar[1000] = -5;
  save.BackupStageStart();
  save.m_vSaveChara.resize(2);
  save.m_vSaveChara[1].m_prmChara.m_nMaxHP = 77;
  save.RecordBestScore("data\\stg4\\a.", "data\\stg4\\a.", 0, 0, 0, 500);
  save.m_vCarryStored[24] = 1;
  ASSERT_EQ(save.SaveSlot(4), 1);
  const Bytes first = ReadBytes(m_dir / "user_data" / "story" / "Story05.dat");
  cSaveData read;
  ASSERT_EQ(LoadWholeFile(read, "user_data\\story\\Story05.dat"), 1);
  EXPECT_EQ(read.m_vSaveChara[1].m_prmChara.m_nMaxHP, 77);
  EXPECT_EQ(read.m_vCommonVarBackup[1000], -5);
  EXPECT_EQ(read.m_stTime.wYear, save.m_stTime.wYear);
  ASSERT_EQ(read.SaveFile("user_data\\story\\Story06.dat"), 1);
  EXPECT_EQ(ReadBytes(m_dir / "user_data" / "story" / "Story06.dat"), first);
}

// A save of version 500: the clear action in its old field, every carry group stored, exactly the
// 1000 common variables of its time, 1000 backups, cleared flag 0 set, the cleared flags as the
// file holds them, scores keyed by their path. Loaded for play, the lists are a new game's long.
TEST_F(SaveDataTest, Version500IsBroughtUpToDate) {
  sysProject.m_nChallengeStages = 3;
  cSaveChara chara;
  chara.m_nHp = 12;
  const Bytes body =
      Int32s({28, 1, 2, 3, 1, 4, 5, 1, 3, 2, 100, 200, 300, 40, 5000, 6, 7, 0, 8, 2, 3, 1, 1, 2, 1, 4, 1, 1, 2}) +
      Int32s({2}) + Str("data\\stg4\\a.stg4_500") + Str("abc") + Time(SYSTEMTIME{2001, 2, 3, 4, 5, 6, 7, 8}) +
      Int32s({1}) + WrittenAt(500, [&chara](cRecordFile& file) { chara.Write(file); }) +
      Int32s({1, 1, 50, 1}) + Str("data\\stg4\\a.") + Int32s({2, 2, 1, 10, 0, 2, 0, 0, 0}) + Int32s({3, 0, 1, 1}) +
      Int32s({5, 1, 2, 3, 4, 5});
  cSaveData save;
  save.m_vCommonVarBackup = {9};
  ASSERT_TRUE(ReadAt(save, body, 500));
  EXPECT_EQ(save.m_nClearActionOld, 1);
  EXPECT_EQ(save.m_nClearAction, 0);
  EXPECT_EQ(save.m_nRound, 4);
  EXPECT_EQ(save.m_nStageNo, 5);
  EXPECT_EQ(save.m_nPlayTimeSum, 5000);
  EXPECT_EQ(save.m_nSpSum, 7);
  EXPECT_EQ(save.m_nStageBgmParam, 2);
  EXPECT_EQ(save.m_nMapLastY, 2);
  EXPECT_EQ(save.m_nSlot, 4);
  EXPECT_EQ(save.m_nRankingList, 2);
  EXPECT_EQ(save.m_strRankingName, "abc");
  EXPECT_EQ(save.m_strStageKey, "");
  EXPECT_EQ(save.m_stTime.wDay, 4);
  EXPECT_EQ(save.m_vCarryStored, cVector<std::int32_t>(25, 1));
  EXPECT_EQ(save.m_vSaveChara[0].m_nHp, 12);
  ASSERT_EQ(save.m_vStageScore.size(), 1u);
  EXPECT_EQ(save.m_vStageScore[0].m_strKey, "data\\stg4\\a.");
  EXPECT_EQ(save.m_vStageScore[0].m_nScore, 50);
  EXPECT_EQ(save.m_vChallenge, (cVector<cIntPair>{cIntPair(1, 10), cIntPair(0, 0), cIntPair(0, 0)}));
  EXPECT_EQ(save.m_vCleared, (cVector<std::int32_t>{1, 1, 1}));
  ASSERT_EQ(save.m_vCommonVar.size(), 1000u);
  EXPECT_EQ(save.m_vCommonVar[4], 5);
  EXPECT_EQ(save.m_vCommonVar[999], 0);
  EXPECT_EQ(save.m_vCommonVarBackup, cVector<std::int32_t>(1000, 0));

  WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", Int32s({500}) + body);
  ASSERT_EQ(svPlay.LoadSlot(0), 1);
  ASSERT_EQ(svPlay.m_vCleared.size(), 1000u);
  EXPECT_EQ(svPlay.m_vCleared[2], 1);
  EXPECT_EQ(svPlay.m_vCleared[3], 0);
  ASSERT_EQ(svPlay.m_vCommonVar.size(), 1001u);
  EXPECT_EQ(svPlay.m_vCommonVar[4], 5);
  EXPECT_EQ(svPlay.m_vCommonVar[1000], 0);
}

// Version 700: hero start fields, stored flags as read, exactly the 1000 common variables of its
// time (the file's 1001st is dropped).
TEST_F(SaveDataTest, Version700KeepsItsFlagsAndCutsTheVariables) {
  cSaveData source;
  source.m_bHeroStart = 1;
  source.m_nHeroStartX = 6;
  source.m_nHeroStartDir = 1;
  source.m_bReplayCleared = 1;
  source.m_vCarryStored.assign(25, 0);
  source.m_vCarryStored[3] = 1;
  source.m_vCommonVar[1000] = 8;
  source.m_vCommonVar[999] = 7;
  cSaveData save;
  ASSERT_TRUE(ReadAt(save, SaveBodyAt(source, 700), 700));
  EXPECT_EQ(save.m_bHeroStart, 1);
  EXPECT_EQ(save.m_nHeroStartX, 6);
  EXPECT_EQ(save.m_nHeroStartDir, 1);
  EXPECT_EQ(save.m_bReplayCleared, 0);
  EXPECT_EQ(save.m_vCarryStored[3], 1);
  EXPECT_EQ(save.m_vCarryStored[4], 0);
  ASSERT_EQ(save.m_vCommonVar.size(), 1000u);
  EXPECT_EQ(save.m_vCommonVar[999], 7);
}

// Fields that a version did not hold take the values of the upgrades.
TEST_F(SaveDataTest, UpgradesFillWhatOlderVersionsLacked) {
  const struct {
    std::int32_t nVersion;
    std::int32_t nBgmParam, bAutoSave, nHpSum, bMapReturn, nMapLastX, nMapDir;
  } cases[] = {
      {160, 1, 0, 0, 0, 0, 0}, {168, 9, 0, 0, 0, 0, 0}, {181, 9, 9, 0, 0, 0, 0}, {189, 9, 9, 9, 0, 0, 0},
      {190, 9, 9, 9, 9, 0, 0}, {193, 9, 9, 9, 9, 9, 0}, {194, 9, 9, 9, 9, 9, 9},
  };
  for (const auto& c : cases) {
    cSaveData source;
    source.m_nStageBgmParam = source.m_bAutoSave = source.m_nHpSum = source.m_bMapReturn = source.m_nMapLastX =
        source.m_nMapDir = 9;
    source.m_vCleared[0] = 0;
    cSaveData save;
    ASSERT_TRUE(ReadAt(save, SaveBodyAt(source, c.nVersion), c.nVersion)) << c.nVersion;
    EXPECT_EQ((std::vector<int>{save.m_nStageBgmParam, save.m_bAutoSave, save.m_nHpSum, save.m_bMapReturn,
                                save.m_nMapLastX, save.m_nMapDir}),
              (std::vector<int>{c.nBgmParam, c.bAutoSave, c.nHpSum, c.bMapReturn, c.nMapLastX, c.nMapDir}))
        << c.nVersion;
    EXPECT_EQ(save.m_vCleared[0], 1) << c.nVersion;
  }
  cSaveData source;
  source.m_vCleared[0] = 0;
  source.m_nClearActionOld = 2;
  source.m_nClearAction = 3;
  source.m_strNextStage = "n";
  cSaveData save;
  ASSERT_TRUE(ReadAt(save, SaveBodyAt(source, 915), 915));
  EXPECT_EQ(save.m_vCleared[0], 0);
  EXPECT_EQ(save.m_nClearAction, 0);
  EXPECT_EQ(save.m_nClearActionOld, 2);
  EXPECT_EQ(save.m_strNextStage, "n");
  ASSERT_TRUE(ReadAt(save, SaveBodyAt(source, 916), 916));
  EXPECT_EQ(save.m_nClearAction, 3);
}

// A stored count of 0 leaves the stored flags, the cleared flags and the common variables empty,
// as the file holds them, and keeps the backup the record holds; a negative count or a file cut
// short fails the read, and a failed load leaves the record as it was.
TEST_F(SaveDataTest, CountsOfZeroAndDamagedFiles) {
  cSaveData source;
  source.m_vCarryStored.clear();
  source.m_vCleared.clear();
  source.m_vCommonVar.clear();
  source.m_vCommonVarBackup.clear();
  const Bytes body = Body(source);
  cSaveData save;
  save.m_vCommonVarBackup = {3, 4};
  ASSERT_TRUE(ReadAt(save, body, kFormatVersion));
  EXPECT_TRUE(save.m_vCarryStored.empty());
  EXPECT_TRUE(save.m_vCleared.empty());
  EXPECT_TRUE(save.m_vCommonVar.empty());
  EXPECT_EQ(save.m_vCommonVarBackup, (cVector<std::int32_t>{3, 4}));
  save.m_vCommonVarBackup.clear();
  EXPECT_EQ(Body(save), body);

  cSaveData written;
  written.m_nScore = 5;
  ASSERT_EQ(written.SaveFile("user_data\\story\\Story01.dat"), 1);
  const Bytes whole = ReadBytes(m_dir / "user_data" / "story" / "Story01.dat");
  // The version, the fields, three empty strings and "aaa", the time.
  const std::size_t listsAt = 4 + 4 + 40 * 4 + 4 + 3 * 4 + 8 + 16;
  std::vector<Bytes> damaged = {Bytes(whole.begin(), whole.begin() + 50), Bytes(whole.begin(), whole.end() - 1)};
  Bytes negative = whole;
  negative[listsAt + 3] = 0x80;  // the stored-flag count becomes negative
  damaged.push_back(negative);
  Bytes huge = whole;
  huge[listsAt + 3] = 0x10;  // more flags than the file holds
  damaged.push_back(huge);

  svPlay.m_nScore = 77;
  svPlay.m_vCommonVar[3] = 3;
  const Bytes before = Body(svPlay);
  for (const Bytes& bytes : damaged) {
    WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", bytes);
    EXPECT_EQ(svPlay.LoadSlot(0), 0);
    EXPECT_EQ(Body(svPlay), before);
  }
  WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", whole);
  EXPECT_EQ(svPlay.LoadSlot(0), 1);
  EXPECT_EQ(svPlay.m_nScore, 5);
}

// The program never writes an empty hero list or fewer than 25 stored flags. A file that holds
// them (none at all, too) is read as it holds them and written back byte for byte; loaded for
// play, the lists are filled up with nothing stored in the places added, so that a stage start
// and clear with carried status reach every group.
TEST_F(SaveDataTest, ShortCarryListsAreKeptAsReadAndFilledUpForPlay) {
  sysProject.m_vCarry.assign(25, 1);
  sysProject.m_vCarryReset.assign(25, 1);
  const struct {
    int heroes;
    cVector<std::int32_t> stored;
  } cases[] = {{0, cVector<std::int32_t>(25, 1)}, {1, {1, 0, 1}}, {0, {1}}, {1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heroes * 100 + c.stored.Count());
    cSaveData source;
    source.m_bCarried = 1;
    source.m_vSaveChara[0].m_nHp = 9;
    source.m_vSaveChara.resize(static_cast<std::size_t>(c.heroes));
    source.m_vCarryStored = c.stored;
    source.Normalize();  // the challenge list as long as the project's
    const Bytes body = SaveBodyAt(source, kFormatVersion);
    cSaveData read;
    ASSERT_TRUE(ReadAt(read, body, kFormatVersion));
    EXPECT_EQ(read.m_vSaveChara.size(), static_cast<std::size_t>(c.heroes));
    EXPECT_EQ(read.m_vCarryStored, c.stored);
    EXPECT_EQ(Body(read), body);

    WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", Int32s({kFormatVersion}) + body);
    cSaveData save;
    ASSERT_EQ(save.LoadSlot(0), 1);
    ASSERT_EQ(save.m_vSaveChara.size(), 1u);
    EXPECT_EQ(save.m_vSaveChara[0].m_nHp, c.heroes ? 9 : 0);
    cVector<std::int32_t> stored = c.stored;
    stored.resize(25, 0);
    EXPECT_EQ(save.m_vCarryStored, stored);

    cCharaParam hero;
    cStage stage;
    std::int32_t hp = -1, sp = -1;
    save.ApplyCarriedStatus(0, hero, stage);
    save.GetCarriedValues(0, &hp, &sp);
    EXPECT_EQ(hp, stored[11] ? save.m_vSaveChara[0].m_nHp : -1);
    save.StoreCarriedStatus(0, hero, CARRIEDSTATUS{5, 6, 0, 0, 0, 7, 8, 0});
    EXPECT_EQ(save.m_vCarryStored, cVector<std::int32_t>(25, 1));
    save.ClearCarriedFlags();
    EXPECT_EQ(save.m_vCarryStored, cVector<std::int32_t>(25, 0));
    EXPECT_EQ(bFatalError, 0);
  }
}

// Lists that the world map and play index are read as the file holds them, also empty, and a
// file of this version is written back byte for byte. Where play takes the record (a story slot,
// the challenge save) they are as long as a new game's: an empty list is a new game's (cleared
// flag 0 set), a shorter one keeps what it holds, and the places added hold nothing cleared or
// set. A shorter backup of the common variables is restored as a whole list.
TEST_F(SaveDataTest, ShorterListsAreKeptAsReadAndFilledUpWherePlayTakesThem) {
  struct LISTCASE {
    const char* pszList;
    cVector<std::int32_t> cSaveData::*list;
    std::size_t nFull;
  };
  const LISTCASE lists[] = {
      {"cleared flags", &cSaveData::m_vCleared, 1000},
      {"common variables", &cSaveData::m_vCommonVar, 1001},
      {"common-variable backup", &cSaveData::m_vCommonVarBackup, 1001},
  };
  const auto loadSlot = [](cSaveData& save) { return save.LoadSlot(0); };
  const auto loadChallenge = [](cSaveData& save) { return save.LoadChallenge(); };
  for (const LISTCASE& c : lists) {
    const bool backup = c.list == &cSaveData::m_vCommonVarBackup;
    for (const std::size_t stored : {std::size_t{0}, std::size_t{1}, c.nFull - 1}) {
      if (backup && stored == 0) continue;  // keeps the record's backup, as written
      SCOPED_TRACE(std::string(c.pszList) + ", " + std::to_string(stored));
      cSaveData source;
      source.BackupStageStart();
      cVector<std::int32_t>& written = source.*c.list;
      written.assign(stored, 0);
      if (stored > 0) written.front() = 1;
      if (stored > 1) written.back() = 7;
      source.Normalize();  // the challenge list as long as the project's
      const Bytes body = SaveBodyAt(source, kFormatVersion);
      cSaveData read;
      ASSERT_TRUE(ReadAt(read, body, kFormatVersion));
      EXPECT_EQ(read.*c.list, written);
      EXPECT_EQ(Body(read), body);

      WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", Int32s({kFormatVersion}) + body);
      WriteBytes(m_dir / "user_data" / "challenge" / "Challenge.dat", Int32s({kFormatVersion}) + body);
      for (const auto& load : {std::function<int(cSaveData&)>(loadSlot), std::function<int(cSaveData&)>(loadChallenge)}) {
        cSaveData save;
        ASSERT_EQ(load(save), 1);
        if (backup) {
          EXPECT_EQ(save.m_vCommonVarBackup, written);
          save.RestoreStageStart(1, PLAYCONTEXT_REPLAY);
        }
        const cVector<std::int32_t>& played = backup ? save.m_vCommonVar : save.*c.list;
        if (stored == 0) {
          EXPECT_EQ(played, cSaveData().*c.list);
          continue;
        }
        ASSERT_EQ(played.size(), c.nFull);
        EXPECT_EQ(played.front(), 1);
        if (stored > 1) {
          EXPECT_EQ(played[stored - 1], 7);
        }
        EXPECT_EQ(played.back(), 0);
      }
    }
  }
  // A file of this version with full lists is written again byte for byte.
  cSaveData full;
  full.BackupStageStart();
  full.m_vCommonVar[1000] = 3;
  full.m_vCleared[999] = 1;
  const Bytes body = Body(full);
  cSaveData read;
  ASSERT_TRUE(ReadAt(read, body, kFormatVersion));
  EXPECT_EQ(Body(read), body);
}

// An older file with empty lists reads without fault: before 804 cleared flag 0 is set only in a
// list that has entries, before 754 the common variables are the 1000 of their time, before 501
// every group is stored. Loaded for play, the lists are a new game's. An older file cut short in
// its lists is refused and changes nothing.
TEST_F(SaveDataTest, OlderFilesWithEmptyListsReadWithoutFault) {
  const struct {
    std::int32_t nVersion;
    std::size_t nVariables;  // read
    std::int32_t nStored;    // each carry group, for play
  } cases[] = {{500, 1000, 1}, {700, 1000, 0}, {803, 0, 0}, {804, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nVersion);
    cSaveData source;
    source.m_vCarryStored.clear();
    source.m_vCleared.clear();
    source.m_vCommonVar.clear();
    const Bytes body = SaveBodyAt(source, c.nVersion);
    cSaveData read;
    ASSERT_TRUE(ReadAt(read, body, c.nVersion));
    EXPECT_EQ(read.m_vCarryStored.size(), c.nVersion < 501 ? 25u : 0u);
    EXPECT_TRUE(read.m_vCleared.empty());
    EXPECT_EQ(read.m_vCommonVar, cVector<std::int32_t>(c.nVariables, 0));
    EXPECT_EQ(bFatalError, 0);

    WriteBytes(m_dir / "user_data" / "story" / "Story01.dat", Int32s({c.nVersion}) + body);
    cSaveData save;
    ASSERT_EQ(save.LoadSlot(0), 1);
    EXPECT_EQ(save.m_vCarryStored, cVector<std::int32_t>(25, c.nStored));
    EXPECT_EQ(save.m_vCleared, cSaveData().m_vCleared);
    EXPECT_EQ(save.m_vCommonVar, cSaveData().m_vCommonVar);

    // Cut inside the cleared flags (no backup follows before 915): the list is not read, and
    // the file is refused.
    cSaveData full;
    const Bytes whole = SaveBodyAt(full, c.nVersion);
    const std::size_t tail = 4 + 4 * full.m_vCommonVar.size() + 2;
    WriteBytes(m_dir / "user_data" / "story" / "Story01.dat",
               Int32s({c.nVersion}) + Bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(tail)));
    const Bytes before = Body(save);
    EXPECT_EQ(save.LoadSlot(0), 0);
    EXPECT_EQ(Body(save), before);
    EXPECT_EQ(bFatalError, 0);
  }
}

// Carried music takes the stage's music number as a stage's own number is read: one outside the
// music database (of 3 entries here) is none.
TEST_F(SaveDataTest, CarriedMusicOutsideTheDatabaseIsNone) {
  sysProject.m_vCarry.assign(25, 1);
  for (const auto& [carried, applied] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {0, 0}, {2, 2}, {3, 0}, {-1, 0}, {32767, 0}, {INT32_MIN, 0}}) {
    cSaveData save;
    save.m_bCarried = 1;
    save.m_vCarryStored.assign(25, 1);
    save.m_vSaveChara[0].m_nStageBgm = carried;
    cCharaParam hero;
    cStage stage;
    stage.m_nMusic = 1;
    save.ApplyCarriedStatus(0, hero, stage);
    EXPECT_EQ(stage.m_nMusic, applied) << carried;
  }
}

// A carried record that hands the hero numbers play would index a table past with (the program
// never stores one) makes a story or challenge save damaged: the load is refused, the game in
// progress and the file stay as they were, and the slot list shows the slot as used but
// unreadable. What no carry group hands over (the record's group, input and own conditions) is
// no ground to refuse: such a save loads, as does the same save with a number inside the table.
TEST_F(SaveDataTest, ASaveCarryingWhatPlayCannotTakeIsRefused) {
  using stagedata_test::EveryFrameFlow;
  using stagedata_test::ReadCommand;
  const auto flowCondition = [](int kind, int number) {
    return EveryFrameFlow({ReadCommand(CMD_WAIT)}, {stagedata_test::VariableCondition(kind, number)});
  };
  const auto statusOperation = [](int set) {
    return EveryFrameFlow({ReadCommand(set == CMDSET_CHARA ? CMD_STATUS : CMD_STATUS - kItemCmdOffset, set)});
  };
  struct CARRIEDCASE {
    const char* pszField;
    int nValue;
    bool bLoads;
    std::function<void(cCharaParam&, int)> set;
  };
  const auto flowCommonVariable = [&](cCharaParam& hero, int v) {
    hero.m_vFlow = {flowCondition(COND_COMMON_VAR, v)};
  };
  const auto flowStageVariable = [&](cCharaParam& hero, int v) { hero.m_vFlow = {flowCondition(COND_STAGE_VAR, v)}; };
  const auto flowCharaVariable = [&](cCharaParam& hero, int v) { hero.m_vFlow = {flowCondition(COND_CHARA_VAR, v)}; };
  const auto flowStatusOperation = [&](cCharaParam& hero, int v) { hero.m_vFlow = {statusOperation(v)}; };
  const auto group = [](cCharaParam& hero, int v) { hero.m_byGroup = static_cast<std::uint8_t>(v); };
  const auto player = [](cCharaParam& hero, int v) { hero.m_byPlayer = static_cast<std::uint8_t>(v); };
  const auto ownCondition = [](cCharaParam& hero, int v) {
    hero.m_vCondition = {stagedata_test::VariableCondition(COND_COMMON_VAR, v)};
  };
  const CARRIEDCASE cases[] = {
      {"flow condition's common variable", 1000, true, flowCommonVariable},
      {"flow condition's common variable", 1001, false, flowCommonVariable},
      {"flow condition's stage variable", 999, true, flowStageVariable},
      {"flow condition's stage variable", 1000, false, flowStageVariable},
      {"flow condition's chara variable", 8, true, flowCharaVariable},
      {"flow condition's chara variable", 9, false, flowCharaVariable},
      {"flow condition's chara variable", -1, false, flowCharaVariable},
      {"set of a status operation in a flow", CMDSET_CHARA, true, flowStatusOperation},
      {"set of a status operation in a flow", CMDSET_ITEM, false, flowStatusOperation},
      {"group", 7, true, group},
      {"group", 8, true, group},
      {"player", 1, true, player},
      {"own condition's common variable", 1001, true, ownCondition},
  };
  sysProject.m_vCarry.assign(25, 1);
  vSaveSlot.assign(kSaveSlots, cSaveSlot());
  for (const CARRIEDCASE& c : cases) {
    SCOPED_TRACE(std::string(c.pszField) + " = " + std::to_string(c.nValue));
    const bool good = c.bLoads;
    cSaveData save;
    save.m_nScore = 5;
    cCharaParam hero;
    hero.m_byControl = CONTROL_PLAYER;
    c.set(hero, c.nValue);
    save.StoreCarriedStatus(0, hero, CARRIEDSTATUS{});
    cCharaParam& carried = save.m_vSaveChara[0].m_prmChara;
    carried.m_byGroup = hero.m_byGroup;
    carried.m_byPlayer = hero.m_byPlayer;
    carried.m_vCondition = hero.m_vCondition;
    EXPECT_EQ(save.FitsPlay(), good);
    ASSERT_EQ(save.SaveSlot(2), 1);
    ASSERT_EQ(save.SaveFile("user_data\\challenge\\Challenge.dat"), 1);
    const Bytes slot = ReadBytes(m_dir / "user_data" / "story" / "Story03.dat");
    const Bytes challenge = ReadBytes(m_dir / "user_data" / "challenge" / "Challenge.dat");

    svPlay = cSaveData();
    svPlay.m_nScore = 77;
    const Bytes before = Body(svPlay);
    EXPECT_EQ(svPlay.LoadSlot(2), good ? 1 : 0);
    EXPECT_EQ(svPlay.m_nScore, good ? 5 : 77);
    if (!good) {
      EXPECT_EQ(Body(svPlay), before);
    }
    svPlay = cSaveData();
    svPlay.m_nScore = 77;
    EXPECT_EQ(svPlay.LoadChallenge(), good ? 1 : 0);
    EXPECT_EQ(svPlay.m_nScore, good ? 5 : 77);
    ScanSaveSlots(vSaveSlot);
    EXPECT_EQ(vSaveSlot[2].m_bUsed, 1);
    EXPECT_EQ(vSaveSlot[2].m_bUnreadable, good ? 0 : 1);
    EXPECT_EQ(ReadBytes(m_dir / "user_data" / "story" / "Story03.dat"), slot);
    EXPECT_EQ(ReadBytes(m_dir / "user_data" / "challenge" / "Challenge.dat"), challenge);
  }
}

// A story saved inside a stage goes on with the part of a series it names; one that names none
// (outside a series, or without a next part) has no stage to resume and is refused when loaded.
TEST_F(SaveDataTest, AResumedStorySaveMustNameItsPart) {
  const struct {
    const char* pszName;
    std::int32_t bResume, bChain, nNextPart;
    int nLoaded;
  } cases[] = {
      {"between two parts", 1, 1, 2, 1},
      {"not a series", 1, 0, 2, 0},
      {"no next part", 1, 1, 0, 0},
      {"saved outside a stage", 0, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    cSaveData save;
    save.m_bResume = c.bResume;
    save.m_bChain = c.bChain;
    save.m_nNextPart = c.nNextPart;
    save.m_nScore = 5;
    ASSERT_EQ(save.SaveSlot(0), 1);
    EXPECT_EQ(save.NamesItsResumedPart(), c.nLoaded == 1);
    svPlay = cSaveData();
    EXPECT_EQ(svPlay.LoadSlot(0), c.nLoaded);
    EXPECT_EQ(svPlay.m_nScore, c.nLoaded ? 5 : 0);
  }
}

// The walker stays inside the world map; the challenge list follows the project's count.
TEST_F(SaveDataTest, NormalizeKeepsTheRecordInsideTheProject) {
  wmProject.SetSize(10, 8);
  wmProject.m_nStartX = 3;
  wmProject.m_nStartY = 4;
  sysProject.m_nChallengeStages = 2;
  cSaveData save;
  const struct {
    std::int32_t x, y, nx, ny;
  } cases[] = {{9, 7, 9, 7}, {10, 7, 3, 7}, {9, 8, 9, 4}, {-1, 20, 3, 4}};
  for (const auto& c : cases) {
    save.m_nMapX = c.x;
    save.m_nMapY = c.y;
    save.Normalize();
    EXPECT_EQ(save.m_nMapX, c.nx) << c.x << "," << c.y;
    EXPECT_EQ(save.m_nMapY, c.ny) << c.x << "," << c.y;
  }
  save.m_vChallenge = {cIntPair(1, 5), cIntPair(1, 6), cIntPair(1, 7)};
  save.m_nChallengeOpen = 3;
  save.Normalize();
  EXPECT_EQ(save.m_vChallenge, (cVector<cIntPair>{cIntPair(1, 5), cIntPair(1, 6)}));
  EXPECT_EQ(save.m_nChallengeOpen, 2);
  sysProject.m_nChallengeStages = 4;
  save.Normalize();
  EXPECT_EQ(save.m_vChallenge.back(), cIntPair(0, 0));
  EXPECT_EQ(save.m_nChallengeOpen, 2);
}

TEST_F(SaveDataTest, BestScoresKeepTheBestAndTheirTotal) {
  cSaveData save;
  save.RecordBestScore("a.", "a.", 0, 0, 0, 100);
  save.RecordBestScore("a.", "a.", 0, 0, 0, 80);
  EXPECT_EQ(save.GetBestScore("a."), 100);
  EXPECT_EQ(save.m_nBestTotal, 100);
  save.RecordBestScore("a.", "a.", 0, 0, 0, 120);
  EXPECT_EQ(save.m_nBestTotal, 120);
  save.RecordBestScore("b.", "b._c001_2.", 1, 1, 2, 30);
  EXPECT_EQ(save.m_nBestTotal, 150);
  EXPECT_EQ(save.GetBestScore("b._c001_2."), 30);
  EXPECT_EQ(save.GetBestScore("b."), 0);
  EXPECT_EQ(save.m_vStageScore.size(), 2u);
  EXPECT_EQ(save.m_vStageScore[1].m_nVariationValue, 2);

  // Only the stages the world map still holds count in the recomputed total.
  cMapStage entry;
  entry.m_strStageFile = "a-1.stg4_991";
  cMapPoint point;
  point.m_vStage = {entry};
  wmProject.m_vPoint = {point};
  save.RecomputeBestTotal();
  EXPECT_EQ(save.m_nBestTotal, 120);
  wmProject.m_vPoint.clear();
  save.RecomputeBestTotal();
  EXPECT_EQ(save.m_nBestTotal, 0);
}

// With bAll everything comes back; without it the total score always, the lives never, and
// the common variables by the context's setting (always in a replay).
TEST_F(SaveDataTest, RestoreStageStartFollowsTheContext) {
  const struct {
    ePlayContext context;
    std::int32_t cSystemData::*setting;
  } contexts[] = {
      {PLAYCONTEXT_TEST, &cSystemData::m_bRestoreTest},
      {PLAYCONTEXT_STORY, &cSystemData::m_bRestoreStory},
      {PLAYCONTEXT_CHALLENGE, &cSystemData::m_bRestoreChallenge},
      {PLAYCONTEXT_FREE, &cSystemData::m_bRestoreFree},
      {PLAYCONTEXT_REPLAY, nullptr},
  };
  for (const auto& c : contexts) {
    for (const std::int32_t setting : {0, 1}) {
      for (const std::int32_t all : {0, 1}) {
        sysProject = cSystemData();
        if (c.setting) sysProject.*c.setting = setting;
        cSaveData save;
        save.m_vCommonVar[2] = 5;
        save.m_nLives = 3;
        save.m_nTotalScore = 100;
        save.BackupStageStart();
        save.m_vCommonVar[2] = 6;
        save.m_nLives = 2;
        save.m_nTotalScore = 150;
        save.RestoreStageStart(all, c.context);
        const bool variables = all || !c.setting || setting;
        EXPECT_EQ(save.m_vCommonVar[2], variables ? 5 : 6) << c.context << setting << all;
        EXPECT_EQ(save.m_nLives, all ? 3 : 2) << c.context << setting << all;
        EXPECT_EQ(save.m_nTotalScore, 100) << c.context << setting << all;
      }
    }
  }
}

TEST_F(SaveDataTest, NextRoundClearsTheMapProgress) {
  wmProject.m_nStartX = 2;
  wmProject.m_nStartY = 5;
  cSaveData save;
  save.m_nRound = 1;
  save.m_vCleared[0] = 0;
  save.m_vCleared[7] = 1;
  save.m_nMapX = 9;
  save.StartNextRound();
  EXPECT_EQ(save.m_nRound, 2);
  EXPECT_EQ(save.m_vCleared[0], 1);
  EXPECT_EQ(save.m_vCleared[7], 0);
  EXPECT_EQ(save.m_nMapX, 2);
  EXPECT_EQ(save.m_nMapY, 5);
}

TEST_F(SaveDataTest, RankingListStepsOverTheEnabledLists) {
  const struct {
    std::vector<std::uint8_t> enabled;
    std::int32_t from, steps, to;
  } cases[] = {
      {{0, 0, 0, 1, 0}, 3, 1, 3},  {{0, 1, 0, 0, 1}, 1, -1, 4}, {{0, 1, 0, 0, 1}, 4, 1, 1},
      {{1, 1, 1, 1, 1}, 4, 2, 1},  {{1, 1, 1, 1, 1}, 0, -2, 3}, {{0, 0, 1, 0, 0}, 4, 0, 2},
      {{0, 1, 1, 0, 0}, 2, 0, 2},  {{0, 0, 0, 0, 0}, 3, 1, 3},  {{0, 0, 0, 1, 0}, 9, 0, 3},
      {{1, 0, 0, 0, 0}, -7, -1, 0},
      // A list far outside 0-4 ends where a walk through every number between would end, at
      // once: from below as from -1, from above as from 5.
      {{0, 1, 0, 1, 0}, INT32_MIN, 0, 1}, {{0, 1, 0, 1, 0}, -2000000000, 1, 1}, {{0, 1, 0, 1, 0}, INT32_MIN, -1, 3},
      {{0, 1, 0, 1, 0}, INT32_MAX, 0, 1},  {{0, 1, 0, 1, 0}, INT32_MAX, 1, 1},    {{0, 1, 0, 1, 0}, 2000000000, -1, 3},
      {{0, 0, 0, 0, 1}, 2000000000, -2, 4},
  };
  for (const auto& c : cases) {
    sysProject.m_vPlayMode[1].m_vGenre.assign(c.enabled.begin(), c.enabled.end());
    cSaveData save;
    save.m_nRankingList = c.from;
    save.StepRankingList(1, c.steps);
    EXPECT_EQ(save.m_nRankingList, c.to) << c.from << " " << c.steps;
  }
}

// Each carry group alone: stored with its flag, applied back into the parameter record or the
// stage; HP and SP only through GetCarriedValues; a graphic 0 comes back as 1.
TEST_F(SaveDataTest, EachCarryGroupIsStoredAndAppliedAlone) {
  using FIELDS = std::function<std::vector<long>(const cCharaParam&)>;
  const std::vector<std::pair<int, FIELDS>> groups = {
      {0, [](const cCharaParam& p) { return std::vector<long>{p.m_nGraphic, p.m_byGraphicKind, p.m_nBaseFrame}; }},
      {1, [](const cCharaParam& p) { return std::vector<long>{p.m_nAnimeSet}; }},
      {2, [](const cCharaParam& p) { return std::vector<long>{p.m_byZ}; }},
      {3, [](const cCharaParam& p) { return std::vector<long>{p.m_byTransparent}; }},
      {4, [](const cCharaParam& p) { return std::vector<long>{p.m_nAppearEffect, p.m_byAppearReverse, p.m_byAppearValue}; }},
      {5, [](const cCharaParam& p) { return std::vector<long>{p.m_byFixedFacing}; }},
      {6, [](const cCharaParam& p) { return std::vector<long>{p.m_byFly}; }},
      {7, [](const cCharaParam& p) { return std::vector<long>{p.m_byInvincible}; }},
      {8, [](const cCharaParam& p) { return std::vector<long>{p.m_byScale}; }},
      {9, [](const cCharaParam& p) { return std::vector<long>{p.m_byAutoScroll}; }},
      {10, [](const cCharaParam& p) { return std::vector<long>{p.m_bySightShape, p.m_bySightRange}; }},
      {13, [](const cCharaParam& p) { return std::vector<long>{p.m_nMaxHP}; }},
      {14, [](const cCharaParam& p) { return std::vector<long>{p.m_nMaxSP}; }},
      {15, [](const cCharaParam& p) { return std::vector<long>{p.m_byBodyBox}; }},
      {16, [](const cCharaParam& p) { return std::vector<long>{p.m_nBodyPower}; }},
      {17, [](const cCharaParam& p) { return std::vector<long>{p.m_byBodyImpact}; }},
      {18, [](const cCharaParam& p) { return std::vector<long>{p.m_nDefence}; }},
      {19, [](const cCharaParam& p) { return std::vector<long>{p.m_byImpactResist}; }},
      {20, [](const cCharaParam& p) { return std::vector<long>{p.m_nEaseOfStopping}; }},
      {21, [](const cCharaParam& p) { return std::vector<long>{static_cast<long>(p.m_vFlow.size())}; }},
  };
  cCharaParam hero;
  hero.m_nGraphic = 5;
  hero.m_byGraphicKind = 4;
  hero.m_nBaseFrame = 2;
  hero.m_nAnimeSet = 3;
  hero.m_byZ = 6;
  hero.m_byTransparent = 1;
  hero.m_nAppearEffect = 9;  // the running effect, not this, is carried
  hero.m_byFixedFacing = 0;
  hero.m_byFly = 2;
  hero.m_byInvincible = 1;
  hero.m_byScale = 3;
  hero.m_byAutoScroll = 1;
  hero.m_bySightShape = 2;
  hero.m_bySightRange = 8;
  hero.m_nMaxHP = 70;
  hero.m_nMaxSP = 30;
  hero.m_byBodyBox = 2;
  hero.m_nBodyPower = 11;
  hero.m_byBodyImpact = 4;
  hero.m_nDefence = 13;
  hero.m_byImpactResist = 5;
  hero.m_nEaseOfStopping = 25;
  hero.m_vFlow.resize(2);
  CARRIEDSTATUS status;
  status.nHp = 40;
  status.nSp = 20;
  status.nCharaEffect = 7;
  status.nCharaEffectType = 1;
  status.nCharaEffectValue = 0x1FF;
  status.nTimeLeft = 88;
  status.nLives = 4;
  status.nStageBgm = 2;  // the last entry of the fixture's music database
  const cCharaParam fresh;

  for (int group = 0; group < 25; ++group) {
    SCOPED_TRACE(group);
    sysProject.m_vCarry.assign(25, 0);
    sysProject.m_vCarry[group] = 1;
    cSaveData save;
    save.StoreCarriedStatus(0, hero, status);
    EXPECT_EQ(save.m_bCarried, 1);
    cVector<std::int32_t> stored(25, 0);
    stored[group] = 1;
    EXPECT_EQ(save.m_vCarryStored, stored);

    cCharaParam param;
    cStage stage;
    stage.m_nTimeLimit = 300;
    stage.m_nMusic = 1;
    save.m_nLives = 9;
    save.ApplyCarriedStatus(0, param, stage);
    for (const auto& [other, fields] : groups) {
      const std::vector<long> expected =
          other != group ? fields(fresh) : other == 4 ? std::vector<long>{7, 1, 0xFF} : fields(hero);
      EXPECT_EQ(fields(param), expected) << "group " << other;
    }
    EXPECT_EQ(stage.m_nTimeLimit, group == 22 ? 88 : 300);
    EXPECT_EQ(save.m_nLives, group == 23 ? 4 : 9);
    EXPECT_EQ(stage.m_nMusic, group == 24 ? 2 : 1);
    std::int32_t hp = -1, sp = -1;
    save.GetCarriedValues(0, &hp, &sp);
    EXPECT_EQ(hp, group == 11 ? 40 : -1);
    EXPECT_EQ(sp, group == 12 ? 20 : -1);
  }

  // A stored graphic 0 comes back as 1.
  sysProject.m_vCarry.assign(25, 1);
  cSaveData save;
  hero.m_nGraphic = 0;
  save.StoreCarriedStatus(0, hero, status);
  cCharaParam param;
  cStage stage;
  save.ApplyCarriedStatus(0, param, stage);
  EXPECT_EQ(param.m_nGraphic, 1);
}

// Nothing applies before a clear has stored status, or for a group the mask no longer keeps;
// the reset mask drops stored groups.
TEST_F(SaveDataTest, CarriedStatusNeedsTheClearTheMaskAndTheStoredFlag) {
  cSaveData save;
  save.m_vCarryStored.assign(25, 1);
  save.m_vSaveChara[0].m_nHp = 40;
  save.m_vSaveChara[0].m_prmChara.m_nMaxHP = 90;
  sysProject.m_vCarry.assign(25, 1);
  std::int32_t hp = -1, sp = -1;
  cCharaParam param;
  cStage stage;
  save.GetCarriedValues(0, &hp, &sp);
  save.ApplyCarriedStatus(0, param, stage);
  EXPECT_EQ(hp, -1);
  EXPECT_EQ(param.m_nMaxHP, cCharaParam().m_nMaxHP);

  save.m_bCarried = 1;
  sysProject.m_vCarryReset.assign(25, 0);
  sysProject.m_vCarryReset[11] = sysProject.m_vCarryReset[13] = 1;
  save.ClearCarriedFlags();
  EXPECT_EQ(save.m_vCarryStored[11], 0);
  EXPECT_EQ(save.m_vCarryStored[13], 0);
  EXPECT_EQ(save.m_vCarryStored[12], 1);
  save.GetCarriedValues(0, &hp, &sp);
  save.ApplyCarriedStatus(0, param, stage);
  EXPECT_EQ(hp, -1);
  EXPECT_EQ(param.m_nMaxHP, cCharaParam().m_nMaxHP);
  sysProject.m_vCarry[12] = 0;
  sp = -1;
  save.GetCarriedValues(0, &hp, &sp);
  EXPECT_EQ(sp, -1);
}

}  // namespace
