#include "fuzz/FuzzSaveData.h"

#include <cstring>

#include "fuzz/FuzzRecords.h"
#include "project/Paths.h"
#include "project/ProjectStageDataHost.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

namespace {

constexpr std::int32_t kStoryMode = 0;
constexpr std::int32_t kChallengeMode = 1;

std::string SavePath(eFuzzSave kind) {
  if (kind == FUZZSAVE_CHALLENGE) return strPath[PATH_CHALLENGE_SAVE];
  cString path;
  SaveSlotPath(path, 0);
  return path;
}

// The default project, except that every carry group is kept and reset, and that story play
// counts lives while challenge play has them unlimited, so that every rule meets the file.
void SetUpProject() {
  InstallProjectStageDataHost();  // the carried hero is a chara record
  sysProject = cSystemData();
  sysProject.m_vCarry.assign(kCarryGroups, 1);
  sysProject.m_vCarryReset.assign(kCarryGroups, 1);
  sysProject.m_vInfiniteLives[kStoryMode] = 0;
  sysProject.m_vInfiniteLives[kChallengeMode] = 1;
  sysProject.m_bRestoreStory = 1;
  wmProject = cWorldMap();
  vSaveSlot.assign(1, cSaveSlot());
}

// A game some way in: a few stages cleared with their best scores, the hero's status carried.
cSaveData GameInProgress(std::int32_t variant) {
  cSaveData save;
  save.Reset(sysProject.m_nChallengeStages);
  save.m_stTime = SYSTEMTIME{2026, 12, 6, 12, 18, 30, 5, 0};
  if (variant == 0) return save;
  save.m_strStage = "data\\stg4\\Story02.stg4_001";
  save.m_strStageKey = save.m_strStage;
  save.m_nStageNo = 2;
  save.m_nMapX = 4;
  save.m_nMapY = 3;
  save.m_nLives = variant == 1 ? 3 : kUnlimitedLives;
  save.m_nScore = save.m_nTotalScore = 1200;
  save.m_vCleared[1] = save.m_vCleared[2] = 1;
  save.m_vCommonVar[7] = -5;
  save.RecordBestScore("data\\stg4\\Story01.stg4_001", "data\\stg4\\Story01.stg4_001", 0, 0, 0, 700);
  save.RecordBestScore("data\\stg4\\Story02.stg4_001", "data\\stg4\\Story02.stg4_001!1_2", 1, 1, 2, 500);
  save.m_vChallenge[0] = cIntPair(1, 900);
  cCharaParam hero;
  hero.m_nMaxHP = 30;
  save.StoreCarriedStatus(0, hero, CARRIEDSTATUS{12, 4, 0, 0, 0, 90, 3, 2});
  save.BackupStageStart();
  // Variant 2 was saved inside a stage, between two parts of a series.
  save.m_bResume = save.m_bChain = variant == 2 ? 1 : 0;
  save.m_nNextPart = variant == 2 ? 3 : 0;
  save.m_strNextStage = "data\\stg4\\Story03.stg4_001";
  save.m_strRankingName = "abc";
  return save;
}

FUZZINPUT BodyBytes(cSaveData& save) {
  cRecordFile file = cRecordFile::Writer();
  save.Write(file);
  return file.Bytes();
}

// What the game does with a loaded save: a stage start and clear with the carried status, a
// restart, best scores, the ranking list walk, a new round, a lost life.
void UseProgress(cSaveData& save, std::int32_t nPlayMode) {
  cStage stage;
  cCharaParam hero;
  std::int32_t hp = 1, sp = 1;
  save.ApplyCarriedStatus(0, hero, stage);
  save.GetCarriedValues(0, &hp, &sp);
  save.RecomputeBestTotal();
  save.GetBestScore(save.m_strStageKey.c_str());
  save.RecordBestScore(save.m_strStage.c_str(), save.m_strStageKey.c_str(), save.m_bVariation, save.m_nVariationNo,
                       save.m_nVariationValue, 100);
  save.BackupStageStart();
  save.RestoreStageStart(0, nPlayMode == kStoryMode ? PLAYCONTEXT_STORY : PLAYCONTEXT_CHALLENGE);
  save.RestoreStageStart(1, PLAYCONTEXT_REPLAY);
  for (const std::int32_t steps : {0, 1, -1, 7}) save.StepRankingList(nPlayMode, steps);
  save.StoreCarriedStatus(0, hero, CARRIEDSTATUS{hp, sp, 1, 1, 1, 10, save.m_nLives, 1});
  save.ClearCarriedFlags();
  save.StartNextRound();
}

}  // namespace

int FuzzSaveData(eFuzzSave kind, const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput(SavePath(kind), data, size);
  SetUpProject();
  svPlay = GameInProgress(1);
  const FUZZINPUT before = BodyBytes(svPlay);
  const int loaded = kind == FUZZSAVE_CHALLENGE ? svPlay.LoadChallenge() : svPlay.LoadSlot(0);
  if (kind == FUZZSAVE_STORY_SLOT) {
    // The slot list reads the same file: a readable one is used and shows its time, any other
    // file is kept as unreadable.
    ScanSaveSlots(vSaveSlot);
    const cSaveSlot& slot = vSaveSlot[0];
    if (!slot.m_bUsed || (slot.m_bUnreadable != 0) == (loaded != 0)) FuzzFail("the slot list and the loader disagree");
    if (loaded && std::memcmp(&slot.m_stTime, &svPlay.m_stTime, sizeof slot.m_stTime) != 0)
      FuzzFail("the slot list shows another time than the save holds");
  }
  if (!loaded) {
    if (BodyBytes(svPlay) != before) FuzzFail("a refused save changed the game in progress");
  } else {
    FuzzCheckRoundTrip([](const char* file) { return svPlay.SaveFile(file); },
                       [](const char* file) { return LoadWholeFile(svPlay, file); });
    UseProgress(svPlay, kind == FUZZSAVE_CHALLENGE ? kChallengeMode : kStoryMode);
  }
  FuzzCheckFatalError();
  return 0;
}

std::vector<FUZZINPUT> FuzzSaveSeeds(eFuzzSave kind) {
  SetUpProject();
  std::vector<FUZZINPUT> seeds;
  const std::string path = FuzzWriteInput(SavePath(kind), nullptr, 0);
  for (std::int32_t variant = 0; variant < 3; ++variant) {
    cSaveData save = GameInProgress(variant);
    if (!save.SaveFile(path.c_str())) FuzzFail("a save seed cannot be written");
    seeds.push_back(FuzzReadFile(path));
  }
  return seeds;
}
