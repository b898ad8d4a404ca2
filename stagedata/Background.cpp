/*
 * Registers a background layer's fields in file order for a given version: visibility, factors,
 * auto-scroll flags, auto speeds and offsets join only from the versions that added them, and
 * older files read two placeholder words in their slots.
 */
#include "stagedata/Background.h"

cBackground::cBackground() { DefineFields(nVersion); }

void cBackground::DefineFields(std::int32_t version) {
  ClearFields();
  if (VersionAtLeast(version, 62)) AddField32(&m_bVisible);
  AddField32(&m_bFill);
  AddField32(&m_nFillColor);
  AddField32(&m_nLayer);
  if (VersionAtLeast(version, 61)) {
    AddField64(&m_dFactorX);
    AddField64(&m_dFactorY);
    AddField32(&m_bAutoScrollX);
    AddField32(&m_bAutoScrollY);
  } else {
    AddField32(&m_anOldWords[0]);
    AddField32(&m_anOldWords[1]);
  }
  if (VersionAtLeast(version, 876)) {
    AddField64(&m_dAutoSpeedX);
    AddField64(&m_dAutoSpeedY);
  }
  if (VersionAtLeast(version, 62)) {
    AddField64(&m_dOffsetX);
    AddField64(&m_dOffsetY);
  } else if (VersionAtLeast(version, 61)) {
    AddField32(&m_anOldWords[0]);
    AddField32(&m_anOldWords[1]);
  }
  AddString(&m_strImage);
}
