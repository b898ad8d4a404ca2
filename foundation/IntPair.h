#pragma once
// A record of two int32 values, shared by several record lists (effect frames, per-stage
// progress of a save, ...).
#include "foundation/Record.h"

class cIntPair : public cRecord {
 public:
  cIntPair();
  cIntPair(std::int32_t first, std::int32_t second);
  void DefineFields(std::int32_t version) override;
  bool operator==(const cIntPair& other) const { return m_nFirst == other.m_nFirst && m_nSecond == other.m_nSecond; }

  std::int32_t m_nFirst = 0;
  std::int32_t m_nSecond = 1;
};

// A vector of pairs as files hold it; new elements start as {0, 1}.
void ReadIntPairList(cVector<cIntPair>& pairs, cRecordFile& file);
void WriteIntPairList(cVector<cIntPair>& pairs, cRecordFile& file);
