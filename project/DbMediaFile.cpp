/*
 * Lays out a media file entry as a name, a value from version 151, then the file; cDbBgm appends a
 * volume from version 814.
 */
#include "project/DbMediaFile.h"

cDbMediaFile::cDbMediaFile() {
  DefineFields(kFormatVersion);
  Clear();
}

void cDbMediaFile::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  if (VersionAtLeast(version, 151)) AddField32(&m_nValue);
  AddString(&m_strFile);
}

void cDbMediaFile::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (!VersionAtLeast(nFileVersion, 153)) m_nValue = 0;
}

cDbBgm::cDbBgm() {
  // Runs again here because the base constructor's call reaches only cDbMediaFile::DefineFields,
  // which has no volume field.
  DefineFields(kFormatVersion);
  m_nVolume = 100;
}

void cDbBgm::DefineFields(std::int32_t version) {
  cDbMediaFile::DefineFields(version);
  if (VersionAtLeast(version, 814)) AddField32(&m_nVolume);
}
