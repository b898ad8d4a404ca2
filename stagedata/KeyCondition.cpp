/*
 * Reads and writes one key-sequence step: the registered fields, then the input run-list states as
 * a counted byte list.
 */
#include "stagedata/KeyCondition.h"

cKeyCondition::cKeyCondition() { DefineFields(nVersion); }

void cKeyCondition::DefineFields(std::int32_t) {
  ClearFields();
  AddField8(&m_byFacingRelative);
  AddField16(&m_nHoldMin);
  AddField16(&m_nHoldMax);
  AddField8(&m_byAnyHold);
  AddField8(&m_byKeyMode);
}

void cKeyCondition::Read(cRecordFile& file) {
  cRecord::Read(file);
  // An empty list on disk keeps the states the step has.
  const std::int32_t count = file.ReadCount(1);
  if (count <= 0) return;
  // The list takes the stored count, so five stored states leave five, fewer than kKeyStateCount.
  m_vState.resize(static_cast<std::size_t>(count), KEY_ANY);
  file.Read(m_vState.data(), m_vState.size());
}

void cKeyCondition::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteValueVector(m_vState, file);
}
