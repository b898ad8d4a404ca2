/*
 * Lays out a movement block's fields for each version and, for older files, zeroes the fields the
 * file lacked and remaps one anime value.
 */
#include "stagedata/EdMove.h"

cEdMove::cEdMove() { DefineFields(nVersion); }

// Registration order is the file order, and a field guarded by a version is read only from files
// of that version or later.
void cEdMove::DefineFields(std::int32_t version) {
  ClearFields();
  AddField8(&m_byDestMode);
  AddField8(&m_byDirection);
  AddField16(&m_nAngle);
  AddField16(&m_nAnglePerClone);
  if (VersionAtLeast(version, 158)) AddField8(&m_byMirrorAngle);
  AddField8(&m_byAimX);
  AddField8(&m_byAimY);
  AddField16(&m_nTargetX);
  AddField16(&m_nTargetY);
  AddField16(&m_nTargetDotX);
  AddField16(&m_nTargetDotY);
  AddField8(&m_byPointKind);
  if (VersionAtLeast(version, 891)) AddField8(&m_byOffsetUnit);
  if (VersionAtLeast(version, 892)) AddField8(&m_byRefPoint);
  AddField8(&m_byStopOnArrival);
  AddField8(&m_byLockX);
  AddField8(&m_byLockY);
  AddField8(&m_byMirrorX);
  AddField8(&m_byMirrorY);
  AddField8(&m_byReverseWithFacing);
  AddField8(&m_bySnapOnArrival);
  if (VersionAtLeast(version, 162)) AddField8(&m_byKeepFacing);
  AddField8(&m_byValuesGiven);
  AddField16(&m_nSpeed);
  AddField16(&m_nSpeedPerClone);
  AddField16(&m_nDistance);
  AddField16(&m_nDistancePerClone);
  if (VersionAtLeast(version, 159)) AddField8(&m_byDistanceUnit);
  AddField16(&m_nHoming);
  AddField16(&m_nHomingPerClone);
  AddField8(&m_byInertia);
  AddField16(&m_nMaxSpeed);
  AddField64(&m_dBraking);
  if (VersionAtLeast(version, 162)) AddField8(&m_byMoveAnime);
  if (VersionAtLeast(version, 767)) AddField8(&m_byTargetSlot);
}

void cEdMove::Read(cRecordFile& file) {
  cRecord::Read(file);
  // The steps below set missing fields to 0, not to the constructor defaults: for example,
  // m_byMirrorAngle defaults to 1 but is 0 for a file below 158.
  if (VersionAtLeast(nFileVersion, kFormatVersion)) return;
  if (!VersionAtLeast(nFileVersion, 158)) m_byMirrorAngle = 0;
  if (!VersionAtLeast(nFileVersion, 159)) m_byDistanceUnit = 0;
  if (!VersionAtLeast(nFileVersion, 162)) m_byKeepFacing = m_byMoveAnime = 0;
  // Before 830 the value 1 meant what 2 means now.
  if (!VersionAtLeast(nFileVersion, 830) && m_byMoveAnime == 1) m_byMoveAnime = 2;
}

// Only the holder is repointed; any other owner of the old block keeps it.
void MakeEdMove(std::shared_ptr<cEdMove>& holder) { holder = std::make_shared<cEdMove>(); }
