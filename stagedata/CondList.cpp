/*
 * Serializes a condition block: its two registered bytes, followed by its condition list.
 */
#include "stagedata/CondList.h"

cCondList::cCondList() { DefineFields(nVersion); }

void cCondList::DefineFields(std::int32_t) {
  ClearFields();
  AddField8(&m_byEnabled);
  AddField8(&m_byMode);
}

void cCondList::Read(cRecordFile& file) {
  cRecord::Read(file);
  // Files older than 766 end after the two bytes, so the list is left as it was.
  if (VersionAtLeast(nFileVersion, 766)) ReadRecordVector(m_vCondition, file);
}

void cCondList::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vCondition, file);
}

void MakeCondList(std::shared_ptr<cCondList>& holder) { holder = std::make_shared<cCondList>(); }
