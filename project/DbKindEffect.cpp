/*
 * Gives chara and screen effects read from files before version 511 the default roughness
 * parameter for the kinds that have one, taken from each list's own descriptor table.
 */
#include "project/DbKindEffect.h"

#include <initializer_list>

#include "stagedata/ParamDescTables.h"

namespace {

// Version 511 added a roughness parameter to some kinds; older entries get its default.
constexpr std::uint32_t kRoughnessVersion = 511;

struct ROUGHNESS {
  std::int32_t nKind;
  int nParam;
};

// Only an entry whose kind is listed is changed, and only that one parameter. For example, a chara
// effect of kind 10 gets descriptors[10 * kParamsPerEffect + 3].nDefault in parameter 3.
void UpgradeRoughness(cDbKindEffect& effect, const PARAMDESC* descriptors, std::initializer_list<ROUGHNESS> kinds) {
  if (VersionAtLeast(nFileVersion, kRoughnessVersion)) return;
  for (const ROUGHNESS& kind : kinds)
    if (effect.m_nKind == kind.nKind)
      effect.m_anParam[kind.nParam] = descriptors[kind.nKind * kParamsPerEffect + kind.nParam].nDefault;
}

}  // namespace

cDbKindEffect::cDbKindEffect() {
  DefineFields(kFormatVersion);
  Clear();
  // New entries start as kind 1 rather than 0, which is no effect.
  m_nKind = 1;
}

void cDbKindEffect::DefineFields(std::int32_t) {
  ClearFields();
  AddString(&m_strName);
  AddField32(&m_nKind);
  AddField32(m_anParam, kEffectParams);
}

void cDbCharaEffect::Read(cRecordFile& file) {
  cRecord::Read(file);
  UpgradeRoughness(*this, tblCharaEffectParam, {{4, 4}, {5, 4}, {10, 3}});
}

void cDbScrEffect::Read(cRecordFile& file) {
  cRecord::Read(file);
  UpgradeRoughness(*this, tblScrEffectParam, {{6, 4}, {7, 4}, {10, 3}});
}
