#include "project/DbKindEffect.h"

#include "stagedata/ParamDescTables.h"

namespace {

// Version 511 added a roughness parameter to some kinds; older entries get its default.
constexpr std::uint32_t kRoughnessVersion = 511;

void SetDefaultParam(cDbKindEffect& effect, const PARAMDESC* descriptors, int param) {
  effect.m_anParam[param] = descriptors[effect.m_nKind * kParamsPerEffect + param].nDefault;
}

}  // namespace

cDbKindEffect::cDbKindEffect() {
  DefineFields(kFormatVersion);
  Clear();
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
  if (VersionAtLeast(nFileVersion, kRoughnessVersion)) return;
  switch (m_nKind) {
    case 4:
    case 5: SetDefaultParam(*this, tblCharaEffectParam, 4); break;
    case 10: SetDefaultParam(*this, tblCharaEffectParam, 3); break;
    default: break;
  }
}

void cDbScrEffect::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (VersionAtLeast(nFileVersion, kRoughnessVersion)) return;
  switch (m_nKind) {
    case 6:
    case 7: SetDefaultParam(*this, tblScrEffectParam, 4); break;
    case 10: SetDefaultParam(*this, tblScrEffectParam, 3); break;
    default: break;
  }
}
