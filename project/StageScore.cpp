/*
 * Registers a stage score's fields for the file's version: the path always, the key and variation
 * only from kKeyedStageScoreVersion, and the score last.
 */
#include "project/StageScore.h"

namespace {

constexpr std::uint32_t kKeyedStageScoreVersion = 759;

}  // namespace

cStageScore::cStageScore() { DefineFields(nVersion); }

void cStageScore::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strPath);
  if (VersionAtLeast(version, kKeyedStageScoreVersion)) {
    AddString(&m_strKey);
    AddField32(&m_bVariation);
    AddField32(&m_nVariationNo);
    AddField32(&m_nVariationValue);
  }
  AddField32(&m_nScore);
}
