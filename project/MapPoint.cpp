/*
 * Stores a world map point as its cell and name, followed by its list of stage entries.
 */
#include "project/MapPoint.h"

cMapPoint::cMapPoint() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cMapPoint::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nX);
  AddField32(&m_nY);
  AddString(&m_strName);
}

void cMapPoint::Read(cRecordFile& file) {
  cRecord::Read(file);
  // The stage list is read only when the body was read without failure.
  if (!file.Failed()) ReadMapStageList(m_vStage, file);
}

void cMapPoint::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vStage, file);
}

void cMapPoint::SetDefaults() {
  Clear();
  m_vStage.assign(1, cMapStage());
}
