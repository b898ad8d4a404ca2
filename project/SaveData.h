#pragma once
// The progress of a game: lives and scores, the current stage, the world-map position and
// progress, common variables, best scores, challenge progress, the hero's status carried from
// stage to stage, the ranking name and the save slot. svPlay is the game in progress in every
// mode; the same record fills the story slots, the challenge save and the snapshot in every
// replay file.
#include <cstdint>

#include "foundation/IntPair.h"
#include "foundation/Record.h"
#include "platform/LocalTime.h"
#include "project/SaveChara.h"
#include "project/StageScore.h"
#include "stagedata/Stage.h"
#include "stagedata/StageKey.h"

constexpr int kCarryGroups = 25;
constexpr int kClearedFlags = 1000;
constexpr int kCommonVariables = 1001;
constexpr std::int32_t kUnlimitedLives = 999999;

// Where a play runs; each has its own rule for the common variables at a restart.
enum ePlayContext { PLAYCONTEXT_TEST, PLAYCONTEXT_STORY, PLAYCONTEXT_CHALLENGE, PLAYCONTEXT_FREE, PLAYCONTEXT_REPLAY };

// The hero's status at a stage clear, besides its parameter record.
struct CARRIEDSTATUS {
  std::int32_t nHp = 0;
  std::int32_t nSp = 0;
  std::int32_t nCharaEffect = 0;  // the running chara effect: number, start type, repeat value
  std::int32_t nCharaEffectType = 0;
  std::int32_t nCharaEffectValue = 0;
  std::int32_t nTimeLeft = 0;  // seconds
  std::int32_t nLives = 0;
  std::int32_t nStageBgm = 0;
};

class cSaveData : public cRecord, public cStageKey {
 public:
  // A new game (Reset 0).
  cSaveData();
  // The forty raw fields and four strings that the version holds.
  void DefineFields(std::int32_t version) override;
  // Reset (the common-variable backup stays), the body, the upgrades of older files, then
  // Normalize; the lists stay as long as the file holds them, also empty (a backup of 0 entries
  // keeps the record's). Files are read with LoadWholeFile, so that a damaged one changes nothing.
  void Read(cRecordFile& file) override;
  // Normalize, then the body.
  void Write(cRecordFile& file) override;

  // A new game with nChallenge challenge entries; the common-variable backup stays.
  void Reset(std::int32_t nChallenge);
  // The walker inside the world map, the challenge list as long as the project's.
  void Normalize();
  // The lists that play indexes made at least as long as a new game's: the hero's record, the 25
  // stored flags, the 1000 cleared flags and the 1001 common variables. A file may hold shorter
  // ones (a save of before 754 has 1000 variables); the places added hold nothing stored,
  // cleared or set, and an empty list becomes a new game's (cleared flag 0 set). Called where
  // play takes a record from a file.
  void FillUpForPlay();
  // Play can take what every carried record hands to the hero of a stage (CarriedIndexesFitPlay):
  // the program never stores what it cannot, so a save that holds it is damaged.
  bool FitsPlay() const;
  // The game is inside a series that goes on with a next part.
  bool HasNextPart() const { return m_bChain && m_nNextPart != 0; }
  // A save made inside a stage names the part of a series it goes on with; one outside a series,
  // or without a next part, has no stage to resume and is damaged.
  bool NamesItsResumedPart() const { return !m_bResume || HasNextPart(); }

  // Writes the slot file and notes the slot in vSaveSlot; 0 (vSaveSlot unchanged) on failure.
  int SaveSlot(std::int32_t nSlot);
  // Reads the slot file for story play (FillUpForPlay, the lives fixed); 0 (nothing changed) when
  // the file is missing, too new or damaged, fails FitsPlay or names no part to resume.
  int LoadSlot(std::int32_t nSlot);
  // Reads the challenge save for challenge play (FillUpForPlay, the lives fixed); 0 (nothing
  // changed) when the file is missing, too new or damaged, or fails FitsPlay.
  int LoadChallenge();
  // The lives of a loaded game under the project's rule for the play mode.
  void FixLives(std::int32_t nPlayMode);

  // The best score under key; a new key also adds to the best total. path is the form the world
  // map compares (the key without the variation suffix).
  void RecordBestScore(const char* path, const char* key, std::int32_t flag, std::int32_t number,
                       std::int32_t value, std::int32_t nScore);
  std::int32_t GetBestScore(const char* key) const;
  // The best total over the stages the world map still holds.
  void RecomputeBestTotal();
  void BackupStageStart();
  // bAll restores the common variables, lives and total score; without it the total score, and
  // the common variables where the context's setting (or a replay) asks for it.
  void RestoreStageStart(std::int32_t bAll, ePlayContext context);
  // A new world-map round: nothing cleared but entry 0, the walker on the start cell.
  void StartNextRound();
  // Moves the ranking list shown by nSteps among the lists the play mode ranks.
  void StepRankingList(std::int32_t nPlayMode, std::int32_t nSteps);

  // Stage clear: the carry groups the project keeps, from the hero's record and status.
  void StoreCarriedStatus(std::int32_t nChara, const cCharaParam& param, const CARRIEDSTATUS& status);
  // Stage start: the stored groups back into the hero's record and the stage (not HP and SP).
  void ApplyCarriedStatus(std::int32_t nChara, cCharaParam& param, cStage& stage);
  // Stage start: the stored HP and SP; outputs without a stored value stay.
  void GetCarriedValues(std::int32_t nChara, std::int32_t* pHp, std::int32_t* pSp) const;
  // The stored groups that the project's reset mask names are dropped.
  void ClearCarriedFlags();

  std::int32_t m_bCarried = 0;
  cVector<std::int32_t> m_vCarryStored;
  cVector<cSaveChara> m_vSaveChara;
  std::int32_t m_nMapX = 0;
  std::int32_t m_nMapY = 0;
  std::int32_t m_nClearActionOld = 0;  // the fourth field of files before 916; not used
  std::int32_t m_nClearAction = 0;     // 0 none, 1 next round, 2 the game is finished
  cVector<std::int32_t> m_vCleared;
  std::int32_t m_nRound = 0;
  cVector<std::int32_t> m_vCommonVar;
  std::int32_t m_bResume = 0;  // saved inside a stage
  std::int32_t m_nStageNo = 0;
  std::int32_t m_nPart = 0;
  std::int32_t m_nStartLives = 0;
  std::int32_t m_nLives = 0;
  std::int32_t m_nScore = 0;
  std::int32_t m_nTotalScore = 0;
  std::int32_t m_nBestTotal = 0;
  std::int32_t m_nTimeLeftSum = 0;
  std::int32_t m_nPlayTimeSum = 0;  // hundredths of a second
  std::int32_t m_nHpSum = 0;
  std::int32_t m_nSpSum = 0;
  std::int32_t m_nNextPart = 0;
  cString m_strNextStage;
  std::int32_t m_nStageBgm = 0;
  std::int32_t m_nStageBgmParam = 0;
  std::int32_t m_nMapDir = 0;  // 0 down, 1 up, 2 left, 3 right
  std::int32_t m_bMapReturn = 0;
  std::int32_t m_nMapLastX = 0;
  std::int32_t m_nMapLastY = 0;
  cVector<cStageScore> m_vStageScore;
  std::int32_t m_nChallengeOpen = 0;
  cVector<cIntPair> m_vChallenge;  // cleared flag, best total
  cVector<std::int32_t> m_vCommonVarBackup;
  std::int32_t m_nLivesBackup = 0;
  std::int32_t m_nTotalScoreBackup = 0;
  std::int32_t m_nSlot = 0;
  std::int32_t m_bAutoSave = 0;
  SYSTEMTIME m_stTime{};
  cString m_strRankingName;
  std::int32_t m_bRankingShown = 0;
  std::int32_t m_nRankingList = 0;
  std::int32_t m_bHeroStart = 0;
  std::int32_t m_nHeroStartX = 0;  // blocks
  std::int32_t m_nHeroStartY = 0;
  std::int32_t m_nHeroStartDir = 0;
  std::int32_t m_bReplayCleared = 0;

 private:
  // A list shorter than nCount is filled up with zeros to nCount; a longer one stays.
  static void FillUp(cVector<std::int32_t>& values, int nCount);
  void ReadLists(cRecordFile& file);
  void WriteLists(cRecordFile& file);
  void Upgrade(std::int32_t version);
};

// The game in progress, and the snapshots taken at the start of the current and the previous play.
extern cSaveData svPlay;
extern cSaveData svReplayNow;
extern cSaveData svReplayPrev;
