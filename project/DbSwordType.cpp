/*
 * Registers the stored fields of sword types and of their swing frames, choosing fields by file
 * version, and reads or writes each type's body followed by its frame list.
 */
#include "project/DbSwordType.h"

cDbSwordTypeEntry::cDbSwordTypeEntry() {
  DefineFields(kFormatVersion);
  Clear();
  // Clear resets the registered fields, so the X reversal is set again after it; this is the state
  // in which the frame-list reader appends new frames.
  m_bReverseX = 1;
}

void cDbSwordTypeEntry::DefineFields(std::int32_t version) {
  ClearFields();
  AddField32(&m_nOffsetX);
  AddField32(&m_nOffsetY);
  // Only files of version 138 or later store the two reversal flags.
  if (VersionAtLeast(version, 138)) {
    AddField32(&m_bReverseX);
    AddField32(&m_bReverseY);
  }
  AddField32(&m_nPlacement);
  AddField32(&m_nSrcX);
  AddField32(&m_nSrcY);
  AddField32(&m_nWidth);
  AddField32(&m_nHeight);
  AddField32(&m_nDuration);
}

cDbSwordType::cDbSwordType() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cDbSwordType::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  if (VersionAtLeast(version, 151)) AddField32(&m_nValueE);
  AddString(&m_strFileRight);
  AddString(&m_strFileLeft);
}

void cDbSwordType::SetDefaults() {
  Clear();
  cDbSwordTypeEntry frame;
  frame.m_nDuration = 1;
  // A new sword type has exactly one frame, lasting one tenth of a second.
  m_vFrame.assign(1, frame);
}

void cDbSwordType::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadRecordVector(m_vFrame, file, cDbSwordTypeEntry());
  // Before version 153 the value is set to 0 after reading, even though it is registered from
  // version 151.
  if (!VersionAtLeast(nFileVersion, 153)) m_nValueE = 0;
}

void cDbSwordType::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vFrame, file);
}
