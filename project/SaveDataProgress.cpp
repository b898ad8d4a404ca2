// Best scores, the stage-start backup, world-map rounds and the ranking list shown.
#include <algorithm>

#include "foundation/Int32.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

namespace {

constexpr std::int32_t kGenreLists = cPlayModeInfo::kGenreCount;

// The first entry filed under key, or -1.
int FindScore(const cVector<cStageScore>& scores, const char* key) {
  for (int i = 0; i < scores.Count(); ++i)
    if (scores[i].m_strKey == key) return i;
  return -1;
}

}  // namespace

void cSaveData::RecordBestScore(const char* path, const char* key, std::int32_t flag, std::int32_t number,
                                std::int32_t value, std::int32_t nScore) {
  if (const int found = FindScore(m_vStageScore, key); found >= 0) {
    cStageScore& score = m_vStageScore[found];
    if (score.m_nScore >= nScore) return;
    m_nBestTotal = AddWrap(m_nBestTotal, SubWrap(nScore, score.m_nScore));
    score.m_nScore = nScore;
    return;
  }
  cStageScore& score = m_vStageScore.emplace_back();
  score.m_strPath = path;
  score.m_strKey = key;
  score.m_bVariation = flag;
  score.m_nVariationNo = number;
  score.m_nVariationValue = value;
  score.m_nScore = nScore;
  m_nBestTotal = AddWrap(m_nBestTotal, nScore);
}

std::int32_t cSaveData::GetBestScore(const char* key) const {
  const int found = FindScore(m_vStageScore, key);
  return found >= 0 ? m_vStageScore[found].m_nScore : 0;
}

void cSaveData::RecomputeBestTotal() {
  m_nBestTotal = 0;
  for (const cStageScore& score : m_vStageScore)
    if (wmProject.HasStage(score.m_strPath, score.m_bVariation, score.m_nVariationNo, score.m_nVariationValue))
      m_nBestTotal = AddWrap(m_nBestTotal, score.m_nScore);
}

void cSaveData::BackupStageStart() {
  m_vCommonVarBackup = m_vCommonVar;
  m_nLivesBackup = m_nLives;
  m_nTotalScoreBackup = m_nTotalScore;
}

void cSaveData::RestoreStageStart(std::int32_t bAll, ePlayContext context) {
  bool restoreVariables = bAll != 0;
  if (!bAll) {
    switch (context) {
      case PLAYCONTEXT_TEST: restoreVariables = sysProject.m_bRestoreTest != 0; break;
      case PLAYCONTEXT_STORY: restoreVariables = sysProject.m_bRestoreStory != 0; break;
      case PLAYCONTEXT_CHALLENGE: restoreVariables = sysProject.m_bRestoreChallenge != 0; break;
      case PLAYCONTEXT_FREE: restoreVariables = sysProject.m_bRestoreFree != 0; break;
      case PLAYCONTEXT_REPLAY: restoreVariables = true; break;
    }
  }
  if (restoreVariables) {
    // A backup that a file brought holds what the file held; play indexes every variable.
    m_vCommonVar = m_vCommonVarBackup;
    FillUp(m_vCommonVar, kCommonVariables);
  }
  if (bAll) m_nLives = m_nLivesBackup;
  m_nTotalScore = m_nTotalScoreBackup;
}

void cSaveData::StartNextRound() {
  m_nRound = AddWrap(m_nRound, 1);
  std::fill(m_vCleared.begin(), m_vCleared.end(), 0);
  m_vCleared[0] = 1;
  m_nMapX = wmProject.m_nStartX;
  m_nMapY = wmProject.m_nStartY;
}

void cSaveData::StepRankingList(std::int32_t nPlayMode, std::int32_t nSteps) {
  const cVector<std::uint8_t>& flags = sysProject.m_vPlayMode[nPlayMode].m_vGenre;
  // A list outside 0-4 (a damaged file) counts as not enabled, so the walk wraps onto one.
  const auto enabled = [&flags](std::int32_t list) {
    return list >= 0 && list < kGenreLists && list < flags.Count() && flags[list] != 0;
  };
  bool any = false;
  for (std::int32_t list = 0; list < kGenreLists; ++list) any = any || enabled(list);
  if (!any) return;
  // A list far outside 0-4 walks one number a step until it wraps or arrives: it starts just
  // below or above the lists instead, which ends on the same list without the long walk.
  m_nRankingList = std::clamp(m_nRankingList, -1, kGenreLists);
  const auto forward = [this] { m_nRankingList = m_nRankingList + 1 > kGenreLists - 1 ? 0 : m_nRankingList + 1; };
  const auto backward = [this] { m_nRankingList = m_nRankingList - 1 < 0 ? kGenreLists - 1 : m_nRankingList - 1; };
  if (nSteps == 0) {
    while (!enabled(m_nRankingList)) forward();
    return;
  }
  const std::int64_t steps = nSteps > 0 ? nSteps : -static_cast<std::int64_t>(nSteps);
  for (std::int64_t step = 0; step < steps; ++step) {
    do {
      nSteps > 0 ? forward() : backward();
    } while (!enabled(m_nRankingList));
  }
}
