/*
 * Lays out an animation entry as its name and, from version 55, the values A, B and C. Read and
 * Write then put the frame list after those fields.
 */
#include "project/DbAnime.h"

cDbAnimeFrame::cDbAnimeFrame() {
  DefineFields(kFormatVersion);
  Clear();
  // Set after Clear, so a new frame lasts one tenth of a second.
  m_nDuration = 1;
}

void cDbAnimeFrame::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nCell);
  AddField32(&m_nDuration);
  AddField32(&m_nActionPoint);
}

cDbAnime::cDbAnime() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

cDbAnime::cDbAnime(const cString& name) : cDbAnime() { m_strName = name; }

void cDbAnime::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  if (VersionAtLeast(version, 55)) {
    AddField16(&m_nValueA);
    AddField8(&m_byValueB);
    AddField16(&m_nValueC);
  }
}

void cDbAnime::SetDefaults() {
  Clear();
  m_byValueB = 1;
  // A new animation starts with one frame, not an empty list.
  m_vFrame.assign(1, cDbAnimeFrame());
}

void cDbAnime::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadRecordVector(m_vFrame, file, cDbAnimeFrame());
}

void cDbAnime::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vFrame, file);
}
