#include "project/Replay.h"

#include "foundation/GlobalOrder.h"

namespace {

constexpr std::uint32_t kClearedFlagVersion = 931;

}  // namespace

cReplay rpNow GLOBAL_ORDER(GLOBAL_RP_NOW);
cReplay rpPrev GLOBAL_ORDER(GLOBAL_RP_PREV);

cReplay::cReplay() {
  DefineFields(kFormatVersion);
  Reset();
}

void cReplay::DefineFields(std::int32_t version) {
  ClearFields();
  AddField32(&m_nSeed);
  if (VersionAtLeast(version, kClearedFlagVersion)) AddField32(&m_bCleared);
}

void cReplay::Reset() {
  Clear();
  m_vDir.clear();
  m_vButton.clear();
  m_vDirRun.clear();
  m_vButtonRun.clear();
  m_vChoice.clear();
  m_nDirPos = m_nButtonPos = m_nChoicePos = 0;
  m_nDirCount = m_nButtonCount = 0;
}
