/*
 * Boot.dat holds two 32-bit fields in this order: the library choice, then the skip flag.
 */
#include "project/BootData.h"

void cBootData::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bUseD3D);
  AddField32(&m_bDontAsk);
}
