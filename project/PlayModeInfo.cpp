/*
 * Stores one play mode's ranking switch in the record body and its per-genre flags as a byte list
 * after it.
 */
#include "project/PlayModeInfo.h"

#include "project/ListIO.h"

cPlayModeInfo::cPlayModeInfo() : m_vGenre(kGenreCount, 0) {
  DefineFields(kFormatVersion);
  Clear();
}

void cPlayModeInfo::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bEnabled);
}

void cPlayModeInfo::Read(cRecordFile& file) {
  cRecord::Read(file);
  // A stored count of 0 keeps the five constructed genre flags.
  ReadValueListKeep(m_vGenre, file);
}

void cPlayModeInfo::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteValueVector(m_vGenre, file);
}
