#include "stagedata/EdMove.h"

cEdMove::cEdMove() { DefineFields(nVersion); }

void cEdMove::DefineFields(std::int32_t version) {
  ClearFields();
  AddField8(&m_byDestMode);
  AddField8(&m_byDirection);
  AddField16(&m_nAngle);
  AddField16(&m_nAnglePerClone);
  if (VersionAtLeast(version, 158)) AddField8(&m_bySetting5);
  AddField8(&m_bySetting6);
  AddField8(&m_bySetting7);
  AddField16(&m_nTargetX);
  AddField16(&m_nTargetY);
  AddField16(&m_nTargetDotX);
  AddField16(&m_nTargetDotY);
  AddField8(&m_bySetting12);
  if (VersionAtLeast(version, 891)) AddField8(&m_bySetting13);
  if (VersionAtLeast(version, 892)) AddField8(&m_bySetting14);
  AddField8(&m_bySetting15);
  AddField8(&m_bySetting16);
  AddField8(&m_bySetting17);
  AddField8(&m_bySetting18);
  AddField8(&m_bySetting19);
  AddField8(&m_bySetting20);
  AddField8(&m_bySetting21);
  if (VersionAtLeast(version, 162)) AddField8(&m_bySetting22);
  AddField8(&m_byValuesGiven);
  AddField16(&m_nSpeed);
  AddField16(&m_nSpeedPerClone);
  AddField16(&m_nDistance);
  AddField16(&m_nDistancePerClone);
  if (VersionAtLeast(version, 159)) AddField8(&m_byDistanceUnit);
  AddField16(&m_nHoming);
  AddField16(&m_nHomingPerClone);
  AddField8(&m_bySecondSpeed);
  AddField16(&m_nSecondSpeed);
  AddField64(&m_dSetting33);
  if (VersionAtLeast(version, 162)) AddField8(&m_byMoveAnime);
  if (VersionAtLeast(version, 767)) AddField8(&m_bySetting35);
}

void cEdMove::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (VersionAtLeast(nFileVersion, kFormatVersion)) return;
  if (!VersionAtLeast(nFileVersion, 158)) m_bySetting5 = 0;
  if (!VersionAtLeast(nFileVersion, 159)) m_byDistanceUnit = 0;
  if (!VersionAtLeast(nFileVersion, 162)) m_bySetting22 = m_byMoveAnime = 0;
  // Before 830 the value 1 meant what 2 means now.
  if (!VersionAtLeast(nFileVersion, 830) && m_byMoveAnime == 1) m_byMoveAnime = 2;
}

void MakeEdMove(std::shared_ptr<cEdMove>& holder) { holder = std::make_shared<cEdMove>(); }
