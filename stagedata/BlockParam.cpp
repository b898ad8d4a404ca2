/*
 * Lays out, defaults, reads, writes, checks and fills a block record from its palette entry. Read
 * takes the registered fields and a trailing body, upgrades graphics of files before 219, then
 * copies the inherited groups from the palette block before Validate, so the checks see the final
 * values. Write validates first, so what is stored already obeys the same rules.
 */
#include "stagedata/BlockParam.h"

namespace {

using BLOCKCOPIER = void (*)(cBlockParam&, const cBlockParam&);

// One copier per inherit group, indexed by group number; its length matches the inherit flags
// built in the constructor, and each copier moves the fields of its group together, such as the
// conditions with their mode and once flag.
const BLOCKCOPIER kCopyBlockGroup[kBlockGroupCount] = {
    [](auto& to, const auto& from) { to.m_strName = from.m_strName; },
    [](auto& to, const auto& from) {
      to.m_vCondition = from.m_vCondition;
      to.m_byCondMode = from.m_byCondMode;
      to.m_byCondOnce = from.m_byCondOnce;
    },
    [](auto& to, const auto& from) {
      to.m_byGraphicKind = from.m_byGraphicKind;
      to.m_nGraphic = from.m_nGraphic;
      to.m_nGraphicFrame = from.m_nGraphicFrame;
    },
    [](auto& to, const auto& from) { to.m_byLayer = from.m_byLayer; },
    [](auto& to, const auto& from) { to.m_byHidden = from.m_byHidden; },
    [](auto& to, const auto& from) {
      to.m_byOverlay = from.m_byOverlay;
      to.m_nOverlay = from.m_nOverlay;
    },
    [](auto& to, const auto& from) { to.m_byHitType = from.m_byHitType; },
    [](auto& to, const auto& from) { to.m_byPassGroup = from.m_byPassGroup; },
    [](auto& to, const auto& from) {
      to.m_byEffect = from.m_byEffect;
      to.m_nEffectValue = from.m_nEffectValue;
    },
    [](auto& to, const auto& from) {
      to.m_byItemKind = from.m_byItemKind;
      to.m_nItem = from.m_nItem;
    },
    [](auto& to, const auto& from) { to.m_byFlag18 = from.m_byFlag18; },
};

}  // namespace

cBlockParam::cBlockParam() {
  Reset();
  m_vInherit.assign(kBlockGroupCount, 0);
}

void cBlockParam::DefineFields(std::int32_t) {
  ClearFields();
  DefineHead();
  AddField16(&m_nGraphic);
  AddField8(&m_byGraphicKind);
  AddField16(&m_nGraphicFrame);
  AddField8(&m_byLayer);
  AddField8(&m_byHidden);
  AddField8(&m_byOverlay);
  AddField16(&m_nOverlay);
  AddField8(&m_byHitType);
  AddField8(&m_byPassGroup);
  AddField8(&m_byEffect);
  AddField32(&m_nEffectValue);
  AddField8(&m_byItemKind);
  AddField16(&m_nItem);
  AddField8(&m_byFlag18);
  AddString(&m_strName);
}

void cBlockParam::Reset() {
  Clear();
  m_byHitType = 1;
  m_byPassGroup = 255;
}

void cBlockParam::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadPosition(file);
  ReadInheritFlags(file);
  ReadRecordVector(m_vCondition, file);
  if (!VersionAtLeast(nFileVersion, 219)) UpgradeShotGraphic(m_nGraphic, m_byGraphicKind);
  Inherit();
  Validate();
}

void cBlockParam::Write(cRecordFile& file) {
  Validate();
  cRecord::Write(file);
  WritePosition(file);
  WriteValueVector(m_vInherit, file);
  WriteRecordVector(m_vCondition, file);
}

void cBlockParam::Validate() {
  ValidatePaletteRef(PALETTE_BLOCKS);
  // A cell without a graphic holds no block, so it is neither hit nor flagged.
  if (m_nGraphic == 0) m_byHitType = m_byFlag18 = 0;
}

void cBlockParam::CheckRefs() {
  // Only item references into the common or stage palette are checked; one whose index no longer
  // exists there is dropped to no item.
  const bool common = m_byItemKind == PALETTE_KIND_COMMON;
  if ((common || m_byItemKind == PALETTE_KIND_STAGE) &&
      !PaletteIndexValid(common ? PALETTE_COMMON : PALETTE_STAGE, PALETTE_ITEMS, m_nItem)) {
    m_byItemKind = PALETTE_KIND_NONE;
    m_nItem = 0;
  }
}

void cBlockParam::Inherit() {
  if (const cBlockParam* source = InheritSource(&PaletteBlock)) CopyGroups(*this, *source, kCopyBlockGroup);
}
