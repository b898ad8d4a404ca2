/*
 * Lays out an image sheet's fields by file version: value D from version 152, and the custom cell
 * size flag and size from 172.
 */
#include "project/DbBmpCharaExc.h"

cDbBmpCharaExc::cDbBmpCharaExc() {
  DefineFields(kFormatVersion);
  Clear();
  m_nCellSize = 2;
}

void cDbBmpCharaExc::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  if (VersionAtLeast(version, 152)) AddField32(&m_nValueD);
  AddString(&m_strFile);
  if (VersionAtLeast(version, 172)) {
    AddField32(&m_bCustomCellSize);
    AddField32(&m_nCellSize);
  }
}

void cDbBmpCharaExc::Read(cRecordFile& file) {
  cRecord::Read(file);
  // A version-152 file does carry value D, but it is set to 0 all the same.
  if (!VersionAtLeast(nFileVersion, 153)) m_nValueD = 0;
}
