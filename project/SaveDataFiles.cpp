// The story slot files and the challenge save.
#include <utility>

#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SystemData.h"

namespace {

// Indexes into the per-mode lists of sysProject used by FixLives.
constexpr std::int32_t kStoryPlayMode = 0;
constexpr std::int32_t kChallengeMode = 1;

}  // namespace

int cSaveData::SaveSlot(std::int32_t nSlot) {
  // The best total is recomputed against the world map as it stands now, before the file is
  // written.
  RecomputeBestTotal();
  GetLocalTime(&m_stTime);
  cString path;
  SaveSlotPath(path, nSlot);
  // vSaveSlot changes only after the file is written.
  if (!SaveFile(path.c_str())) return 0;
  cSaveSlot& slot = vSaveSlot[nSlot];
  slot.m_bUsed = 1;
  slot.m_bUnreadable = 0;
  slot.m_stTime = m_stTime;
  return 1;
}

int cSaveData::LoadSlot(std::int32_t nSlot) {
  cString path;
  SaveSlotPath(path, nSlot);
  // The load goes into a copy, so *this is untouched on any failure. The copy also carries the
  // current backup, which a zero-count backup in the file keeps.
  cSaveData loaded = *this;
  if (!LoadWholeFile(loaded, path.c_str()) || !loaded.FitsPlay() || !loaded.NamesItsResumedPart()) return 0;
  loaded.FillUpForPlay();
  *this = std::move(loaded);
  FixLives(kStoryPlayMode);
  return 1;
}

int cSaveData::LoadChallenge() {
  cSaveData loaded = *this;
  if (!LoadWholeFile(loaded, strPath[PATH_CHALLENGE_SAVE].c_str()) || !loaded.FitsPlay()) return 0;
  loaded.FillUpForPlay();
  *this = std::move(loaded);
  FixLives(kChallengeMode);
  return 1;
}

void cSaveData::FixLives(std::int32_t nPlayMode) {
  // Infinite lives overwrite both counts. Otherwise an unlimited count left over from such a mode
  // drops to the mode's start lives.
  if (sysProject.m_vInfiniteLives[nPlayMode]) {
    m_nStartLives = m_nLives = kUnlimitedLives;
  } else if (m_nLives == kUnlimitedLives) {
    m_nLives = sysProject.m_vStartLives[nPlayMode];
  }
}
