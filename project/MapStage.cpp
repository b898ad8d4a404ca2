/*
 * Registers a map stage entry's fields by file version, fills in the minimum total that old files
 * lack, and reads lists of entries.
 */
#include "project/MapStage.h"

const cString tblMapStageKind[4] = {"ワールド", "道", "壁", ""};
const cString tblMapAfterClear[4] = {"しない", "2周目へ突入", "タイトルへ戻る（※非推奨）", ""};

cMapStage::cMapStage() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cMapStage::DefineFields(std::int32_t v) {
  ClearFields();
  AddField32(&m_nKind);
  AddField32(&m_nIconRow);
  AddField32(&m_nClearFlag);
  AddField32(&m_bPassThrough);
  AddField32(&m_bReplayable);
  AddField32(&m_nAfterClear);
  AddField32(&m_nRequiredFlag);
  AddField32(&m_nVariable);
  AddField32(&m_nCompareValue);
  AddField32(&m_nCompareType);
  // The minimum total is stored from version 209, and the three variation fields from version 758.
  if (VersionAtLeast(v, 209)) AddField32(&m_nMinTotal);
  if (VersionAtLeast(v, 758)) {
    AddField32(&m_bVariation);
    AddField32(&m_nVariationNumber);
    AddField32(&m_nVariationValue);
  }
  AddString(&m_strCaption);
  AddString(&m_strStageFile);
}

void cMapStage::Read(cRecordFile& file) {
  cRecord::Read(file);
  // Files before version 209 store no minimum total, so after a successful read it is set to 0.
  if (!file.Failed() && !VersionAtLeast(nFileVersion, 209)) m_nMinTotal = 0;
}

void cMapStage::SetDefaults() {
  Clear();
  m_nVariationNumber = 1;
}

// Each entry the list reader adds starts from a fresh cMapStage, whose variation number is 1.
void ReadMapStageList(cVector<cMapStage>& stages, cRecordFile& file) { ReadRecordVector(stages, file, cMapStage()); }
