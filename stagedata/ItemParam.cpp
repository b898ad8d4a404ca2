/*
 * Reads, writes, repairs and inherits an item record. Read takes the registered fields, the cell,
 * the inherit flags, the conditions and the commands. It then converts an old shot graphic and
 * copies the flagged groups from the named palette entry. Only after that does it validate, so
 * inherited values are repaired too. The copier table ties each inherit flag index to one group of
 * fields, and CopyGroups runs the copier of every set flag.
 */
#include "stagedata/ItemParam.h"

#include "stagedata/ByteValue.h"
#include "stagedata/StageDataHost.h"

namespace {

using ITEMCOPIER = void (*)(cItemParam&, const cItemParam&);

// Entry i is the group that inherit flag i selects, so moving an entry changes what stored flags
// mean; flag 1, for example, copies the conditions together with their mode and once flag.
const ITEMCOPIER kCopyItemGroup[kItemGroupCount] = {
    [](auto& to, const auto& from) { to.m_strName = from.m_strName; },
    [](auto& to, const auto& from) {
      to.m_vCondition = from.m_vCondition;
      to.m_byCondMode = from.m_byCondMode;
      to.m_byCondOnce = from.m_byCondOnce;
    },
    [](auto& to, const auto& from) { to.m_nOffsetX = from.m_nOffsetX; },
    [](auto& to, const auto& from) { to.m_nOffsetY = from.m_nOffsetY; },
    [](auto& to, const auto& from) {
      to.m_byGraphicKind = from.m_byGraphicKind;
      to.m_nGraphic = from.m_nGraphic;
      to.m_nGraphicParam = from.m_nGraphicParam;
    },
    [](auto& to, const auto& from) { to.m_byParam10 = from.m_byParam10; },
    [](auto& to, const auto& from) { to.m_byHidden = from.m_byHidden; },
    [](auto& to, const auto& from) {
      to.m_byOverlay = from.m_byOverlay;
      to.m_nOverlay = from.m_nOverlay;
    },
    [](auto& to, const auto& from) { to.m_byScale = from.m_byScale; },
    [](auto& to, const auto& from) { to.m_byPickUpMode = from.m_byPickUpMode; },
    [](auto& to, const auto& from) { to.m_byPickUpDisplay = from.m_byPickUpDisplay; },
    [](auto& to, const auto& from) { to.m_nPickUpSound = from.m_nPickUpSound; },
    [](auto& to, const auto& from) { to.m_vCommand = from.m_vCommand; },
};

}  // namespace

cItemParam::cItemParam() {
  Reset();
  // Every flag starts clear, so a new item inherits nothing until flags are read.
  m_vInherit.assign(kItemGroupCount, 0);
}

void cItemParam::DefineFields(std::int32_t) {
  ClearFields();
  DefineHead();
  AddField16(&m_nOffsetX);
  AddField16(&m_nOffsetY);
  AddField16(&m_nGraphic);
  AddField8(&m_byGraphicKind);
  AddField16(&m_nGraphicParam);
  AddField8(&m_byParam10);
  AddField8(&m_byHidden);
  AddField8(&m_byOverlay);
  AddField16(&m_nOverlay);
  AddField8(&m_byPickUpDisplay);
  AddField8(&m_byPickUpMode);
  AddField8(&m_byScale);
  AddField16(&m_nPickUpSound);
  AddString(&m_strName);
}

void cItemParam::Reset() {
  // Clear comes first so that these few non-zero defaults are the only values that differ from
  // zero.
  Clear();
  m_byGraphicKind = 2;
  m_byParam10 = 6;
  m_byPickUpDisplay = 1;
  m_byScale = 1;
}

void cItemParam::Read(cRecordFile& file) {
  cRecord::Read(file);
  ReadPosition(file);
  ReadInheritFlags(file);
  ReadRecordVector(m_vCondition, file);
  ReadRecordVector(m_vCommand, file);
  // Runs before Inherit, so a graphic copied from a palette entry, which was converted when that
  // palette was read, is not shifted a second time.
  if (!VersionAtLeast(nFileVersion, 219)) UpgradeShotGraphic(m_nGraphic, m_byGraphicKind);
  Inherit();
  Validate();
}

void cItemParam::Write(cRecordFile& file) {
  Validate();
  cRecord::Write(file);
  WritePosition(file);
  WriteValueVector(m_vInherit, file);
  WriteRecordVector(m_vCondition, file);
  WriteRecordVector(m_vCommand, file);
}

void cItemParam::Validate() {
  ValidatePaletteRef(PALETTE_ITEMS);
  // A scale that reads as zero or negative through SignedByte becomes 1.
  if (SignedByte(m_byScale) <= 0) m_byScale = 1;
  if (!DatabaseIndexValid(DB_SOUND, m_nPickUpSound)) m_nPickUpSound = 0;
  for (cFlowCommand& command : m_vCommand) command.Validate();
}

void cItemParam::CheckRefs() {
  for (cFlowCommand& command : m_vCommand) command.ValidateRefs();
}

void cItemParam::Inherit() {
  // InheritSource gives null when there is no reference, and it turns off a reference whose index
  // lies outside its list.
  if (const cItemParam* source = InheritSource(&PaletteItem)) CopyGroups(*this, *source, kCopyItemGroup);
}
