/*
 * Reads and writes an effect as its fields followed by a list of (cell, duration) pairs. Value F
 * is stored from version 151 but reset to 0 for files below 153.
 */
#include "project/DbEffect.h"

cDbEffect::cDbEffect() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cDbEffect::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  if (VersionAtLeast(version, 151)) AddField32(&m_nValueF);
  AddString(&m_strFile);
  AddField32(&m_nCellWidth);
  AddField32(&m_nCellHeight);
  AddField32(&m_bScalable);
}

void cDbEffect::SetDefaults() {
  Clear();
  m_nCellWidth = 32;
  m_nCellHeight = 32;
  // A new effect has one frame: cell 0, shown for one tenth of a second.
  m_vFrame.assign(1, cDbEffectFrame(0, 1));
}

void cDbEffect::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadIntPairList(m_vFrame, file);
  if (!VersionAtLeast(nFileVersion, 153)) m_nValueF = 0;
}

void cDbEffect::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteIntPairList(m_vFrame, file);
}
