/*
 * Stores a carried chara as its five values followed by its parameter record, which is read only
 * when the values read cleanly.
 */
#include "project/SaveChara.h"

cSaveChara::cSaveChara() { DefineFields(nVersion); }

void cSaveChara::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nHp);
  AddField32(&m_nSp);
  AddField32(&m_nTimeLeft);
  AddField32(&m_nLives);
  AddField32(&m_nStageBgm);
}

void cSaveChara::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (!file.Failed()) m_prmChara.Read(file);
}

void cSaveChara::Write(cRecordFile& file) {
  cRecord::Write(file);
  m_prmChara.Write(file);
}
