/*
 * Registers a status bar item's stored fields by version. It also gives files older than 204 the
 * number-on-gauge default after the read.
 */
#include "project/StatusItem.h"

cStatusItem::cStatusItem() {
  DefineFields(kFormatVersion);
  Clear();
}

cStatusItem::cStatusItem(std::int32_t shown, std::int32_t icon, const cString& caption, std::int32_t digits)
    : cStatusItem() {
  m_bShown = shown;
  m_bIcon = icon;
  m_strCaption = caption;
  m_nDigits = digits;
}

void cStatusItem::DefineFields(std::int32_t version) {
  ClearFields();
  AddField32(&m_bShown);
  AddField32(&m_bIcon);
  AddField32(&m_nDigits);
  if (VersionAtLeast(version, 204)) AddField32(&m_bNumberOnGauge);
  if (VersionAtLeast(version, 587)) {
    AddField32(&m_nWarnThreshold);
    AddField32(&m_bThresholdPercent);
  }
  AddString(&m_strCaption);
}

void cStatusItem::Read(cRecordFile& file) {
  cRecord::Read(file);
  // Such files hold no such field, so it is set after cRecord::Read.
  if (!VersionAtLeast(nFileVersion, 204)) m_bNumberOnGauge = 1;
}
