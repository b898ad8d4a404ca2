#include "project/DbAnimeSet.h"

namespace {

const char* const kActionNames[kAnimeSetActions] = {"立ち", "立ち移動", "飛行", "飛行移動"};

}  // namespace

cDbAnimeSet::cDbAnimeSet() {
  DefineFields(kFormatVersion);
  SetDefaults();
}

void cDbAnimeSet::DefineFields(std::int32_t version) {
  ClearFields();
  AddString(&m_strName);
  AddField32(&m_nInvincibleOffset);
  AddField32(&m_nSecondOffset);
  if (VersionAtLeast(version, 119)) AddField32(&m_nFlyingOffset);
}

void cDbAnimeSet::SetDefaults() {
  Clear();
  m_nInvincibleOffset = 4;
  m_nSecondOffset = 8;
  m_vAction.clear();
  for (const char* name : kActionNames) m_vAction.emplace_back(name);
}

void cDbAnimeSet::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadRecordVector(m_vAction, file, cDbAnime());
  // Sets of older versions hold any number of actions; the flying actions got their fixed
  // places and names then (this also covers the sets from before flying, below version 119).
  if (!VersionAtLeast(nFileVersion, 128)) {
    m_vAction.resize(kAnimeSetActions, cDbAnime());
    m_vAction[2].m_strName = kActionNames[2];
    m_vAction[3].m_strName = kActionNames[3];
  } else if (m_vAction.Count() < kAnimeSetActions) {
    // Since then every set holds its four actions, which play switches a chara between: a set
    // without them is damaged.
    file.Fail();
  }
}

void cDbAnimeSet::Write(cRecordFile& file) {
  cRecord::Write(file);
  WriteRecordVector(m_vAction, file);
}
