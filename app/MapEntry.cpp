/*
 * Decides which stage of a map point is offered, taking the first entry whose flag, variable and
 * best-total conditions all hold in the save, and whether an entry counts as cleared or can be
 * passed through.
 */
#include "app/MapEntry.h"

#include "foundation/Numbers.h"

namespace {

bool IsEntryActive(const cMapStage& entry, const cSaveData& save) {
  // A required flag of 0 or less means no flag is needed.
  if (entry.m_nRequiredFlag > 0 && save.m_vCleared[entry.m_nRequiredFlag] == 0) return false;
  if (entry.m_nVariable != 0 &&
      !CompareValue(save.m_vCommonVar[entry.m_nVariable], entry.m_nCompareValue, entry.m_nCompareType))
    return false;
  return save.m_nBestTotal >= entry.m_nMinTotal;
}

}  // namespace

const cMapStage* FindActiveEntry(const cMapPoint* point, const cSaveData& save) {
  if (!point) return nullptr;
  for (const cMapStage& entry : point->m_vStage)
    if (IsEntryActive(entry, save)) return &entry;
  return nullptr;
}

bool IsEntryCleared(const cMapStage& entry, const cSaveData& save) {
  return save.m_vCleared[entry.m_nClearFlag] != 0;
}

bool IsEntryPassive(const cMapStage& entry, const cSaveData& save) {
  return entry.m_bPassThrough != 0 || IsEntryCleared(entry, save);
}
