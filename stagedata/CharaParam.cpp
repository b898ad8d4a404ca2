/*
 * Lays out, defaults, reads, upgrades, writes and checks a chara record, and places its extra
 * copies. Read takes the registered fields and a trailing body, drops test-play flows, brings
 * older records up to the current format, then copies inherited groups from the palette chara and
 * validates, so the checks run on final values. The group table ties each inherit flag to the
 * fields copied together, and Upgrade keeps older flag vectors aligned with it.
 */
#include "stagedata/CharaParam.h"

#include "stagedata/ByteValue.h"
#include "stagedata/StageDataHost.h"

namespace {

using CHARACOPIER = void (*)(cCharaParam&, const cCharaParam&);

// Indexed by inherit group; the order differs from the field order on disk, and the positions
// Upgrade inserts flags at refer to this table as it stood when each group was added.
const CHARACOPIER kCopyCharaGroup[kCharaGroupCount] = {
    [](auto& to, const auto& from) { to.m_strName = from.m_strName; },
    [](auto& to, const auto& from) {
      to.m_byControl = from.m_byControl;
      to.m_byPlayer = from.m_byPlayer;
    },
    [](auto& to, const auto& from) { to.m_byGroup = from.m_byGroup; },
    [](auto& to, const auto& from) { to.m_byCharaID = from.m_byCharaID; },
    [](auto& to, const auto& from) {
      to.m_vCondition = from.m_vCondition;
      to.m_byCondMode = from.m_byCondMode;
      to.m_byCondOnce = from.m_byCondOnce;
    },
    [](auto& to, const auto& from) { to.m_byFacing = from.m_byFacing; },
    [](auto& to, const auto& from) { to.m_byExtraCopies = from.m_byExtraCopies; },
    [](auto& to, const auto& from) {
      to.m_nCopyXBase = from.m_nCopyXBase;
      to.m_nCopyXStep = from.m_nCopyXStep;
      to.m_byMirrorX = from.m_byMirrorX;
    },
    [](auto& to, const auto& from) {
      to.m_nCopyYBase = from.m_nCopyYBase;
      to.m_nCopyYStep = from.m_nCopyYStep;
      to.m_byMirrorY = from.m_byMirrorY;
    },
    [](auto& to, const auto& from) {
      to.m_byGraphicKind = from.m_byGraphicKind;
      to.m_nGraphic = from.m_nGraphic;
      to.m_nBaseFrame = from.m_nBaseFrame;
    },
    [](auto& to, const auto& from) { to.m_nAnimeSet = from.m_nAnimeSet; },
    [](auto& to, const auto& from) { to.m_byZ = from.m_byZ; },
    [](auto& to, const auto& from) { to.m_byTransparent = from.m_byTransparent; },
    [](auto& to, const auto& from) {
      to.m_nAppearEffect = from.m_nAppearEffect;
      to.m_byAppearReverse = from.m_byAppearReverse;
      to.m_byAppearValue = from.m_byAppearValue;
    },
    [](auto& to, const auto& from) {
      to.m_nDefeatEffect = from.m_nDefeatEffect;
      to.m_byDefeatReverse = from.m_byDefeatReverse;
    },
    [](auto& to, const auto& from) {
      to.m_byMarkDisplay = from.m_byMarkDisplay;
      to.m_nMark = from.m_nMark;
    },
    [](auto& to, const auto& from) { to.m_byFixedFacing = from.m_byFixedFacing; },
    [](auto& to, const auto& from) { to.m_byFly = from.m_byFly; },
    [](auto& to, const auto& from) {
      to.m_byInvincible = from.m_byInvincible;
      to.m_byInvincibleLook = from.m_byInvincibleLook;
    },
    [](auto& to, const auto& from) { to.m_byBlockChara = from.m_byBlockChara; },
    [](auto& to, const auto& from) { to.m_byScale = from.m_byScale; },
    [](auto& to, const auto& from) { to.m_byAutoScroll = from.m_byAutoScroll; },
    [](auto& to, const auto& from) {
      to.m_bySightShape = from.m_bySightShape;
      to.m_bySightRange = from.m_bySightRange;
    },
    [](auto& to, const auto& from) { to.m_nMaxHP = from.m_nMaxHP; },
    [](auto& to, const auto& from) { to.m_nMaxSP = from.m_nMaxSP; },
    [](auto& to, const auto& from) { to.m_byBodyBox = from.m_byBodyBox; },
    [](auto& to, const auto& from) { to.m_nBodyPower = from.m_nBodyPower; },
    [](auto& to, const auto& from) { to.m_byBodyImpact = from.m_byBodyImpact; },
    [](auto& to, const auto& from) { to.m_nEffect = from.m_nEffect; },
    [](auto& to, const auto& from) { to.m_nDefence = from.m_nDefence; },
    [](auto& to, const auto& from) { to.m_byImpactResist = from.m_byImpactResist; },
    [](auto& to, const auto& from) { to.m_nEaseOfStopping = from.m_nEaseOfStopping; },
    [](auto& to, const auto& from) {
      to.m_byActivationRange = from.m_byActivationRange;
      to.m_byActivationMode = from.m_byActivationMode;
    },
    [](auto& to, const auto& from) {
      to.m_byActivationGroupOn = from.m_byActivationGroupOn;
      to.m_nActivationGroup = from.m_nActivationGroup;
    },
    [](auto& to, const auto& from) { to.m_nScore = from.m_nScore; },
    [](auto& to, const auto& from) { to.m_byParam49 = from.m_byParam49; },
    [](auto& to, const auto& from) { to.m_vFlow = from.m_vFlow; },
};

}  // namespace

cCharaParam::cCharaParam() {
  Reset();
  m_vInherit.assign(kCharaGroupCount, 0);
}

// Version-gated fields are absent from older files; Upgrade gives them values after Read.
void cCharaParam::DefineFields(std::int32_t version) {
  ClearFields();
  DefineHead();
  AddField8(&m_byFacing);
  AddField8(&m_byExtraCopies);
  AddField16(&m_nCopyXBase);
  AddField16(&m_nCopyXStep);
  AddField16(&m_nCopyYBase);
  AddField16(&m_nCopyYStep);
  AddField8(&m_byMirrorX);
  AddField8(&m_byMirrorY);
  AddField16(&m_nGraphic);
  AddField8(&m_byGraphicKind);
  AddField16(&m_nBaseFrame);
  AddField16(&m_nAnimeSet);
  AddField8(&m_byZ);
  AddField8(&m_byTransparent);
  AddField16(&m_nAppearEffect);
  if (VersionAtLeast(version, 196)) {
    AddField8(&m_byAppearReverse);
    AddField8(&m_byAppearValue);
  }
  AddField16(&m_nDefeatEffect);
  if (VersionAtLeast(version, 196)) {
    AddField8(&m_byDefeatReverse);
    AddField8(&m_byMarkDisplay);
  }
  AddField16(&m_nMark);
  AddField8(&m_byControl);
  AddField8(&m_byPlayer);
  AddField8(&m_byGroup);
  AddField8(&m_byCharaID);
  AddField8(&m_byFly);
  AddField8(&m_byFixedFacing);
  AddField8(&m_byInvincible);
  if (VersionAtLeast(version, 285)) AddField8(&m_byInvincibleLook);
  AddField8(&m_byBlockChara);
  AddField8(&m_byScale);
  if (VersionAtLeast(version, 210)) AddField8(&m_byAutoScroll);
  AddField8(&m_bySightShape);
  AddField8(&m_bySightRange);
  AddField32(&m_nMaxHP);
  AddField32(&m_nMaxSP);
  AddField16(&m_nEaseOfStopping);
  if (VersionAtLeast(version, 201)) AddField8(&m_byBodyBox);
  AddField32(&m_nBodyPower);
  AddField8(&m_byBodyImpact);
  AddField16(&m_nEffect);
  if (VersionAtLeast(version, 168)) AddField32(&m_nDefence);
  AddField8(&m_byImpactResist);
  AddField32(&m_nScore);
  AddField8(&m_byParam49);
  AddField8(&m_byActivationGroupOn);
  AddField16(&m_nActivationGroup);
  AddField8(&m_byActivationRange);
  AddField8(&m_byActivationMode);
  AddString(&m_strName);
}

void cCharaParam::Reset() {
  Clear();
  m_byGraphicKind = 1;
  m_byZ = 3;
  m_byAppearValue = 1;
  m_byControl = CONTROL_COMPUTER;
  m_byGroup = 1;
  m_byFixedFacing = 1;
  m_byScale = 1;
  m_nMaxHP = 10;
  m_nEaseOfStopping = 10;
  m_byParam49 = 1;
}

void cCharaParam::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadPosition(file);
  // The held item is a bare int32 right after x and y, outside the registered fields, so Write
  // must emit it in the same place.
  m_nHeldItem = file.ReadInt32();
  ReadInheritFlags(file);
  ReadRecordVector(m_vCondition, file);
  ReadRecordVector(m_vFlow, file);
  RemoveTestPlayFlows(m_vFlow);
  // Only files older than the current format are upgraded; this runs before Inherit, so the
  // inherit flags already have the current group layout when they are used.
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) Upgrade(nFileVersion);
  Inherit();
  Validate();
}

// The inherit flags gain the groups added since, in the order they came, so that an old record
// ends with the groups of the current table and inherits the new ones.
void cCharaParam::Upgrade(std::int32_t version) {
  // Each block fills in fields the older file lacked and inserts the flag of the group it
  // introduced at that group's index at the time: defence went in at 27 while the table still
  // lacked the auto-scroll and body-box groups, then body box at 24 and auto scroll at 21, which
  // leaves defence at 29 and body box at 25 as in today's table, so the blocks must run in this
  // order.
  if (version < 168) {
    m_nDefence = 0;
    InsertInheritFlag(27, kCharaGroupCount);
  }
  if (version < 196) m_byAppearReverse = m_byDefeatReverse = 0;
  if (version < 201) {
    m_byBodyBox = 0;
    InsertInheritFlag(24, kCharaGroupCount);
  }
  // Stored values from 2 up move one place, so 2 becomes 3; through SignedByte, bytes 128 to 255
  // count as negative and stay, which keeps 255 from wrapping to 0.
  if (version < 206 && SignedByte(m_byBodyBox) >= 2) ++m_byBodyBox;
  if (version < 210) {
    m_byAutoScroll = 0;
    InsertInheritFlag(21, kCharaGroupCount);
  }
  if (version < 219) UpgradeShotGraphic(m_nGraphic, m_byGraphicKind);
  if (version < 285) m_byInvincibleLook = 1;
}

void cCharaParam::Write(cRecordFile& file) {
  // Validating first keeps the stored record consistent with what Read would produce; the body
  // then follows Read's order.
  Validate();
  cRecord::Write(file);
  WritePosition(file);
  file.WriteInt32(m_nHeldItem);
  WriteValueVector(m_vInherit, file);
  WriteRecordVector(m_vCondition, file);
  WriteRecordVector(m_vFlow, file);
}

void cCharaParam::Validate() {
  constexpr std::uint8_t kSheetGraphic = 4;
  ValidatePaletteRef(PALETTE_CHARAS);
  // A dedicated chara bitmap that no longer exists falls back to entry 1, not 0.
  if (m_byGraphicKind == kSheetGraphic && !DatabaseIndexValid(DB_BMP_CHARA_EXC, m_nGraphic)) m_nGraphic = 1;
  // Scale is taken as signed here, so 0 and bytes 128 to 255 all become 1.
  if (SignedByte(m_byScale) <= 0) m_byScale = 1;
  if (!DatabaseIndexValid(DB_ANIME_SET, m_nAnimeSet)) m_nAnimeSet = 0;
  if (!DatabaseIndexValid(DB_CHARA_EFFECT, m_nAppearEffect)) m_nAppearEffect = 0;
  if (!DatabaseIndexValid(DB_CHARA_EFFECT, m_nDefeatEffect)) m_nDefeatEffect = 0;
  if (!DatabaseIndexValid(DB_EFFECT, m_nEffect)) m_nEffect = 0;
  // A player-controlled chara is never placed with extra copies or as a block chara.
  if (m_byControl == CONTROL_PLAYER) m_byBlockChara = m_byExtraCopies = 0;
  for (cFlow& flow : m_vFlow) flow.Validate();
  // The emptiness test runs after each flow's Validate, so it judges the validated flows.
  std::erase_if(m_vFlow, [](const cFlow& flow) { return flow.IsEmpty(); });
}

void cCharaParam::CheckRefs() {
  // Only the flows' references are checked here; the palette and database references are handled
  // in Validate.
  for (cFlow& flow : m_vFlow) flow.ValidateRefs();
}

void cCharaParam::Inherit() {
  if (const cCharaParam* source = InheritSource(&PaletteChara)) CopyGroups(*this, *source, kCopyCharaGroup);
}

double cCharaParam::CloneOffsetX(int i, int facing) const {
  // Worked in double so that i times step cannot overflow: i 2, step 16 and base 8 give 40, or -40
  // when facing left with the mirror flag set.
  const double offset = static_cast<double>(i) * m_nCopyXStep + m_nCopyXBase;
  return facing == 1 && m_byMirrorX ? -offset : offset;
}

double cCharaParam::CloneOffsetY(int i, int facing) const {
  const double offset = static_cast<double>(i) * m_nCopyYStep + m_nCopyYBase;
  return facing == 1 && m_byMirrorY ? -offset : offset;
}
