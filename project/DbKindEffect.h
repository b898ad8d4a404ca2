#pragma once
// Chara effects ("CharaEffect.dat") and screen effects ("ScrEffect.dat"): a kind applied to a
// chara's image or to the whole screen for a time, with five parameters whose meaning the kind's
// descriptors give. Parameter 0 is always the time in tenths of a second.
#include <cstdint>

#include "foundation/Record.h"

constexpr int kEffectParams = 5;

// The registration the two lists share.
class cDbKindEffect : public cRecord {
 public:
  cDbKindEffect();
  void DefineFields(std::int32_t version) override;

  cString m_strName;
  std::int32_t m_nKind = 1;  // 0 is no effect
  std::int32_t m_anParam[kEffectParams] = {};
};

class cDbCharaEffect : public cDbKindEffect {
 public:
  void Read(cRecordFile& file) override;
};

class cDbScrEffect : public cDbKindEffect {
 public:
  void Read(cRecordFile& file) override;
};
