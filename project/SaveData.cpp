/*
 * Describes which fields a save record stores for each file version, and reads, upgrades,
 * normalizes and writes those fields together with the lists that follow them. The lists are the
 * time, the carry flags, the chara records, the stage scores, the challenge pairs, the cleared
 * flags, the common variables and their backup. Read resets to a new game, reads the field body
 * through cRecord, then reads the lists only if that body read did not fail. It then fills
 * defaults for fields older versions lack and clamps the map position and the challenge list to
 * the loaded project. Write normalizes first so the stored record matches the project.
 * FillUpForPlay lengthens the integer lists to the sizes play indexes.
 */
#include "project/SaveData.h"

#include <algorithm>

#include "foundation/GlobalOrder.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

namespace {

// Versions that added fields or parts.
constexpr std::uint32_t kBgmParamVersion = 166;
constexpr std::uint32_t kAutoSaveVersion = 169;
constexpr std::uint32_t kHpSpSumVersion = 182;
constexpr std::uint32_t kMapReturnVersion = 190;
constexpr std::uint32_t kMapLastVersion = 191;
constexpr std::uint32_t kMapDirVersion = 194;
constexpr std::uint32_t kCarryStoredVersion = 501;
constexpr std::uint32_t kHeroStartVersion = 678;
constexpr std::uint32_t kHeroStartDirVersion = 679;
constexpr std::uint32_t kStageKeyVersion = 724;
// Signed, because Upgrade compares it directly with the signed file version. Files older than this
// have their common variables cut or padded to kOldCommonVariables.
constexpr std::int32_t kCommonVarResizeBefore = 754;
constexpr std::uint32_t kVariationVersion = 758;
constexpr std::uint32_t kKeyedScoreVersion = 759;
// Signed for the same direct comparison; files older than this get cleared flag 0 forced to 1 when
// their list is not empty.
constexpr std::int32_t kClearedEntryZeroBefore = 804;
constexpr std::uint32_t kStageProgressVersion = 915;
constexpr std::uint32_t kClearActionVersion = 916;
constexpr std::uint32_t kReplayClearedVersion = 944;
// The common-variable count that Upgrade gives files before kCommonVarResizeBefore, one less than
// kCommonVariables.
constexpr int kOldCommonVariables = 1000;

// The common-variable backup: a stored count of 0 keeps what the record holds; a negative or
// impossible one fails the file.
void ReadIntsUnlessEmpty(cVector<std::int32_t>& values, cRecordFile& file) {
  // On a count of 0 the vector keeps its earlier contents instead of being emptied. A positive
  // count replaces it wholesale: a count of 3 reads 12 bytes.
  const std::int32_t count = file.ReadCount(sizeof(std::int32_t));
  if (count <= 0) return;
  values.assign(static_cast<std::size_t>(count), 0);
  file.Read(values.data(), sizeof(std::int32_t) * values.size());
}

// A new game's cleared flags: the entry stage (flag 0) counts as cleared.
cVector<std::int32_t> NewGameClearedFlags() {
  // kClearedFlags zeros, with only element 0 set.
  cVector<std::int32_t> flags(kClearedFlags, 0);
  flags[0] = 1;
  return flags;
}

}  // namespace

cSaveData svPlay GLOBAL_ORDER(GLOBAL_SV_PLAY);
cSaveData svReplayNow GLOBAL_ORDER(GLOBAL_SV_REPLAY_NOW);
cSaveData svReplayPrev GLOBAL_ORDER(GLOBAL_SV_REPLAY_PREV);

cSaveData::cSaveData() {
  // The fields are registered for the current format before Reset(0), which leaves an empty
  // challenge list with challenge 1 open.
  DefineFields(kFormatVersion);
  Reset(0);
}

void cSaveData::DefineFields(std::int32_t version) {
  // The order of the AddField calls is the order in the file. Each from() test drops a field that
  // files older than its threshold do not hold, so the fields after it shift up.
  const auto from = [version](std::uint32_t threshold) { return VersionAtLeast(version, threshold); };
  ClearFields();
  AddField32(&m_bCarried);
  AddField32(&m_nMapX);
  AddField32(&m_nMapY);
  // Files before kClearActionVersion fill m_nClearActionOld, so m_nClearAction keeps the value
  // Reset gave it.
  AddField32(from(kClearActionVersion) ? &m_nClearAction : &m_nClearActionOld);
  AddField32(&m_nRound);
  if (from(kStageProgressVersion)) AddField32(&m_bResume);
  if (from(kVariationVersion)) {
    AddField32(&m_bVariation);
    AddField32(&m_nVariationNo);
    AddField32(&m_nVariationValue);
  }
  AddField32(&m_nStageNo);
  AddField32(&m_nPart);
  AddField32(&m_nStartLives);
  AddField32(&m_nLives);
  AddField32(&m_nScore);
  AddField32(&m_nTotalScore);
  AddField32(&m_nBestTotal);
  AddField32(&m_nTimeLeftSum);
  AddField32(&m_nPlayTimeSum);
  if (from(kHpSpSumVersion)) {
    AddField32(&m_nHpSum);
    AddField32(&m_nSpSum);
  }
  AddField32(&m_bChain);
  if (from(kStageProgressVersion)) AddField32(&m_nNextPart);
  AddField32(&m_nStageBgm);
  if (from(kBgmParamVersion)) AddField32(&m_nStageBgmParam);
  if (from(kMapDirVersion)) AddField32(&m_nMapDir);
  if (from(kMapReturnVersion)) AddField32(&m_bMapReturn);
  if (from(kMapLastVersion)) {
    AddField32(&m_nMapLastX);
    AddField32(&m_nMapLastY);
  }
  AddField32(&m_nChallengeOpen);
  if (from(kStageProgressVersion)) {
    AddField32(&m_nLivesBackup);
    AddField32(&m_nTotalScoreBackup);
  }
  AddField32(&m_nSlot);
  if (from(kAutoSaveVersion)) AddField32(&m_bAutoSave);
  AddField32(&m_bRankingShown);
  AddField32(&m_nRankingList);
  if (from(kHeroStartVersion)) {
    AddField32(&m_bHeroStart);
    AddField32(&m_nHeroStartX);
    AddField32(&m_nHeroStartY);
  }
  if (from(kHeroStartDirVersion)) AddField32(&m_nHeroStartDir);
  if (from(kReplayClearedVersion)) AddField32(&m_bReplayCleared);

  // Strings are registered after every integer field, so they follow all of them in the file.
  AddString(&m_strStage);
  if (from(kStageKeyVersion)) AddString(&m_strStageKey);
  if (from(kStageProgressVersion)) AddString(&m_strNextStage);
  AddString(&m_strRankingName);
}

void cSaveData::Reset(std::int32_t nChallenge) {
  Clear();
  m_vCarryStored.assign(kCarryGroups, 0);
  m_vSaveChara.assign(1, cSaveChara());
  m_vCleared = NewGameClearedFlags();
  m_vCommonVar.assign(kCommonVariables, 0);
  m_vStageScore.clear();
  // A negative nChallenge gives an empty list rather than a huge size_t size.
  m_vChallenge.assign(static_cast<std::size_t>(std::max(nChallenge, 0)), cIntPair(0, 0));
  m_nChallengeOpen = 1;
  // No slot yet: vSaveSlot indexes start at 0.
  m_nSlot = -1;
  m_strRankingName = "aaa";
}

void cSaveData::Read(cRecordFile& file) {
  // Reset first, so any list that a short or failed file leaves unread holds new-game values.
  Reset(0);
  cRecord::Read(file);
  // The lists follow the fields in the file, so they are read only after a successful body.
  if (!file.Failed()) ReadLists(file);
  // Runs even after a failed read. Example: a version-150 file gets BGM param 1 and every later
  // default in Upgrade.
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) Upgrade(nFileVersion);
  Normalize();
}

void cSaveData::ReadLists(cRecordFile& file) {
  file.Read(&m_stTime, sizeof m_stTime);
  // Older files hold no stored flags; the list keeps Reset's zeros here, and Upgrade then sets
  // them all to 1.
  if (VersionAtLeast(nFileVersion, kCarryStoredVersion)) ReadValueVector(m_vCarryStored, file);
  ReadRecordVector(m_vSaveChara, file);
  ReadRecordVector(m_vStageScore, file);
  // Unkeyed scores get their path as key and no variation, so FindScore by key still finds them.
  if (!VersionAtLeast(nFileVersion, kKeyedScoreVersion)) {
    for (cStageScore& score : m_vStageScore) {
      score.m_strKey = score.m_strPath;
      score.m_bVariation = 0;
    }
  }
  ReadRecordVector(m_vChallenge, file, cIntPair(0, 0));
  ReadValueVector(m_vCleared, file);
  ReadValueVector(m_vCommonVar, file);
  // The backup exists in files from kStageProgressVersion; older files leave the record's backup
  // untouched.
  if (VersionAtLeast(nFileVersion, kStageProgressVersion)) ReadIntsUnlessEmpty(m_vCommonVarBackup, file);
}

void cSaveData::Upgrade(std::int32_t version) {
  if (version < static_cast<std::int32_t>(kBgmParamVersion)) m_nStageBgmParam = 1;
  if (version < static_cast<std::int32_t>(kAutoSaveVersion)) m_bAutoSave = 0;
  if (version < static_cast<std::int32_t>(kHpSpSumVersion)) m_nHpSum = m_nSpSum = 0;
  if (version < static_cast<std::int32_t>(kMapReturnVersion)) m_bMapReturn = 0;
  if (version < static_cast<std::int32_t>(kMapLastVersion)) m_nMapLastX = m_nMapLastY = 0;
  if (version < static_cast<std::int32_t>(kMapDirVersion)) m_nMapDir = 0;
  // Files before the stored flags carried every group.
  if (version < static_cast<std::int32_t>(kCarryStoredVersion)) m_vCarryStored.assign(kCarryGroups, 1);
  // Example: a version-700 file with 1001 variables is cut to 1000, and its backup becomes 1000
  // zeros; FillUpForPlay later pads play's copy back to 1001.
  if (version < kCommonVarResizeBefore) {
    m_vCommonVar.resize(kOldCommonVariables, 0);
    m_vCommonVarBackup.assign(kOldCommonVariables, 0);
  }
  // An empty list stays empty: play takes it as a new game's, where flag 0 is set.
  if (version < kClearedEntryZeroBefore && !m_vCleared.empty()) m_vCleared[0] = 1;
}

void cSaveData::Write(cRecordFile& file) {
  // Normalize first so the written record fits the currently loaded project.
  Normalize();
  cRecord::Write(file);
  WriteLists(file);
}

void cSaveData::WriteLists(cRecordFile& file) {
  file.Write(&m_stTime, sizeof m_stTime);
  WriteValueVector(m_vCarryStored, file);
  WriteRecordVector(m_vSaveChara, file);
  WriteRecordVector(m_vStageScore, file);
  WriteRecordVector(m_vChallenge, file);
  WriteValueVector(m_vCleared, file);
  WriteValueVector(m_vCommonVar, file);
  WriteValueVector(m_vCommonVarBackup, file);
}

void cSaveData::Normalize() {
  // A negative cell is as far outside the map as one beyond its edge.
  if (static_cast<std::uint32_t>(m_nMapX) >= static_cast<std::uint32_t>(wmProject.m_nWidth))
    m_nMapX = wmProject.m_nStartX;
  if (static_cast<std::uint32_t>(m_nMapY) >= static_cast<std::uint32_t>(wmProject.m_nHeight))
    m_nMapY = wmProject.m_nStartY;
  // A negative project count counts as 0. The resize pads with (0,0) pairs or drops trailing
  // entries.
  const std::int32_t stages = std::max(sysProject.m_nChallengeStages, 0);
  m_vChallenge.resize(static_cast<std::size_t>(stages), cIntPair(0, 0));
  // Example: 3 challenge stages and m_nChallengeOpen 5 give 3.
  m_nChallengeOpen = std::min(m_nChallengeOpen, stages);
}

void cSaveData::FillUpForPlay() {
  // Every stage start and clear reaches the hero's record and all the stored flags, the world map
  // and the flows any cleared flag and common variable: the 1001st variable is as legal in play
  // as any other, also for a save of before 754. An empty list is a new game's: the cleared
  // flags with flag 0 set, the others all zeros as filled up below.
  if (m_vSaveChara.empty()) m_vSaveChara.assign(1, cSaveChara());
  if (m_vCleared.empty()) m_vCleared = NewGameClearedFlags();
  // Done after the empty checks, so an empty list becomes a new game's rather than all zeros.
  FillUp(m_vCarryStored, kCarryGroups);
  FillUp(m_vCleared, kClearedFlags);
  FillUp(m_vCommonVar, kCommonVariables);
}

void cSaveData::FillUp(cVector<std::int32_t>& values, int nCount) {
  // Only lengthens: a 1200-entry list stays at 1200.
  if (values.Count() < nCount) values.resize(static_cast<std::size_t>(nCount), 0);
}
