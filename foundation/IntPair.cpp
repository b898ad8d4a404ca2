/*
 * Registers the pair's two int32 members as record fields in every constructor, and reads or
 * writes pair vectors through the generic record-vector routines.
 */
#include "foundation/IntPair.h"

cIntPair::cIntPair() { DefineFields(nVersion); }

cIntPair::cIntPair(std::int32_t first, std::int32_t second) : m_nFirst(first), m_nSecond(second) {
  DefineFields(nVersion);
}

void cIntPair::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nFirst);
  AddField32(&m_nSecond);
}

void ReadIntPairList(cVector<cIntPair>& pairs, cRecordFile& file) { ReadRecordVector(pairs, file, cIntPair(0, 1)); }

void WriteIntPairList(cVector<cIntPair>& pairs, cRecordFile& file) { WriteRecordVector(pairs, file); }
