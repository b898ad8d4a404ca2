/*
 * Registers a world map chip's fields in stored order, from the spare value to the memo.
 */
#include "project/MapChip.h"

cMapChip::cMapChip() {
  DefineFields(kFormatVersion);
  Clear();
}

void cMapChip::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nSpare);
  AddField32(&m_bImpassable);
  AddField32(&m_nImage);
  AddString(&m_strName);
  AddString(&m_strMemo);
}
