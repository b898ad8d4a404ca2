/*
 * Lays out a shot block's fields for each version, repairs blocks read from older files, and keeps
 * the size and the effect index within range. Read and Write both call Validate, so every block
 * written out has a size of at least 1 and an effect index the database accepts. Scale, OffsetX
 * and OffsetY compute per-copy values from the fields without changing them.
 */
#include "stagedata/EdShot.h"

#include "foundation/Int32.h"
#include "stagedata/ByteValue.h"
#include "stagedata/StageDataHost.h"

cEdShot::cEdShot() { DefineFields(nVersion); }

void cEdShot::DefineFields(std::int32_t version) {
  ClearFields();
  AddField8(&m_byCount);
  AddField8(&m_byFormation);
  AddField16(m_anFormation, 3);
  if (VersionAtLeast(version, 671)) AddField8(&m_byAimOrigin);
  AddField8(&m_byDirection);
  AddField8(&m_byAimAtTarget);
  if (VersionAtLeast(version, 767)) AddField8(&m_byAimSlot);
  AddField16(&m_nAngle);
  AddField16(&m_nAnglePerClone);
  if (VersionAtLeast(version, 158)) AddField8(&m_byMirror);
  AddField16(&m_nSpread);
  AddField8(&m_byRotateStart);
  AddField8(&m_byClones);
  AddField16(&m_nOffsetX);
  AddField16(&m_nOffsetXPerClone);
  AddField16(&m_nOffsetY);
  AddField16(&m_nOffsetYPerClone);
  AddField8(&m_byMirrorOffsetX);
  AddField8(&m_byMirrorOffsetY);
  AddField16(&m_nGraphic);
  AddField8(&m_byZ);
  AddField8(&m_byHidden);
  AddField8(&m_byOwnerGroup);
  AddField8(&m_byForce);
  AddField8(&m_bySetting25);
  AddField8(&m_bySize);
  AddField8(&m_bySetting27);
  AddField8(&m_byMoveType);
  AddField16(m_anMoveType, 3);
  if (VersionAtLeast(version, 767)) AddField8(&m_byTargetSlot);
  if (VersionAtLeast(version, 211)) AddField8(&m_byScreenFixed);
  AddField16(&m_nSpeed);
  AddField16(&m_nSpeedPerClone);
  if (VersionAtLeast(version, 213)) {
    AddField8(&m_byAccelOn);
    AddField16(&m_nAccel);
    AddField16(&m_nAccelPerClone);
  }
  AddField16(&m_nRange);
  AddField8(&m_byRangeOn);
  AddField16(&m_nRangePerClone);
  AddField8(&m_byStopAtRange);
  AddField8(&m_byTimeOn);
  AddField16(&m_nLifetime);
  AddField16(&m_nLifetimePerClone);
  AddField8(&m_byPassBlocks);
  AddField8(&m_bySetting45);
  if (VersionAtLeast(version, 636)) AddField8(&m_bySetting46);
  AddField8(&m_bySetting47);
  AddField8(&m_byVanish);
  AddField32(&m_nPower);
  AddField16(&m_nSetting50);
  AddField8(&m_byImpact);
  AddField16(&m_nEffect);
  AddField8(&m_byItemPalette);
  AddField16(&m_nItem);
  AddField8(&m_bySummonMode);
  AddField8(&m_byHeroGuard);
  if (VersionAtLeast(version, 197)) AddField8(&m_byCharaGuard);
  AddField8(&m_bySummonPalette);
  AddField16(&m_nSummon);
  AddField8(&m_bySummonGroupMode);
  AddField8(&m_byClearField);
  AddField8(&m_bySummonFacing);
  if (VersionAtLeast(version, 762)) {
    AddField8(&m_byReportHits);
    AddField8(&m_byReportId);
  }
}

void cEdShot::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) {
    if (!VersionAtLeast(nFileVersion, 158)) m_byMirror = 0;
    // A file of this age has no chara guard, so it takes the hero guard's value.
    if (!VersionAtLeast(nFileVersion, 197)) m_byCharaGuard = m_byHeroGuard;
    // The homing movement types (4 to 7) imply the screen fixing that came in later.
    if (!VersionAtLeast(nFileVersion, 212)) m_byScreenFixed = (m_byMoveType >= 4 && m_byMoveType <= 7) ? 1 : 0;
    // Acceleration is switched off and zeroed rather than left with whatever values the object
    // held before the read.
    if (!VersionAtLeast(nFileVersion, 213)) {
      m_byAccelOn = 0;
      m_nAccel = m_nAccelPerClone = 0;
    }
    if (!VersionAtLeast(nFileVersion, 636)) m_bySetting46 = m_bySetting45;
    if (!VersionAtLeast(nFileVersion, 671)) m_byAimOrigin = 0;
  }
  // This runs for files of every version, so even a current file with size 0 is read back as size
  // 1.
  Validate();
}

void cEdShot::Write(cRecordFile& file) {
  Validate();
  cRecord::Write(file);
}

void cEdShot::Validate() {
  if (SignedByte(m_bySize) <= 0) m_bySize = 1;
  if (!DatabaseIndexValid(DB_EFFECT, m_nEffect)) m_nEffect = 0;
}

// Applies the same test as Validate without changing the field, so a block that has not been
// validated still yields at least 1.
int cEdShot::Scale() const { return SignedByte(m_bySize) <= 0 ? 1 : m_bySize; }

int cEdShot::OffsetX(int i, int nFacing) const {
  // A copy's offset is the base plus i steps. For example, base 4, step 3 and copy 2 give 10,
  // which becomes -10 when facing 1 and the axis mirrors.
  const int offset = AddWrap(MulWrap(i, m_nOffsetXPerClone), m_nOffsetX);
  // Only facing value 1 mirrors; any other facing keeps the sign.
  return nFacing == 1 && m_byMirrorOffsetX ? NegWrap(offset) : offset;
}

int cEdShot::OffsetY(int i, int nFacing) const {
  const int offset = AddWrap(MulWrap(i, m_nOffsetYPerClone), m_nOffsetY);
  return nFacing == 1 && m_byMirrorOffsetY ? NegWrap(offset) : offset;
}

// Only the holder is repointed; any other owner of the old block keeps it.
void MakeEdShot(std::shared_ptr<cEdShot>& holder) { holder = std::make_shared<cEdShot>(); }
