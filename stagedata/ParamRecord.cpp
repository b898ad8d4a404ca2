/*
 * Shared steps of the parameter records: the head fields, the cell, the inherit flags, palette
 * references and the old shot-graphic numbering.
 */
#include "stagedata/ParamRecord.h"

void cParamRecord::DefineHead() {
  AddField8(&m_byPaletteKind);
  AddField16(&m_nPaletteIndex);
  AddField8(&m_byCondMode);
  AddField8(&m_byCondOnce);
}

void cParamRecord::ReadPosition(cRecordFile& file) {
  m_nX = file.ReadValue<std::int16_t>();
  m_nY = file.ReadValue<std::int16_t>();
}

void cParamRecord::WritePosition(cRecordFile& file) {
  file.WriteValue(m_nX);
  file.WriteValue(m_nY);
}

void cParamRecord::ReadInheritFlags(cRecordFile& file) {
  const std::int32_t count = file.ReadCount(1);
  if (count <= 0) return;
  m_vInherit.resize(static_cast<std::size_t>(count), 0);
  file.Read(m_vInherit.data(), m_vInherit.size());
}

void cParamRecord::InsertInheritFlag(int index, int groupCount) {
  m_vInherit.resize(static_cast<std::size_t>(groupCount), 0);
  // For example, flags a,b,c with index 1 and count 4: resize gives a,b,c,0, the loop moves c and
  // b up, and the result is a,1,b,c. The index must be below groupCount.
  for (int i = groupCount - 1; i > index; --i) m_vInherit[i] = m_vInherit[i - 1];
  m_vInherit[index] = 1;
}

void cParamRecord::ValidatePaletteRef(ePaletteList list) {
  const bool common = m_byPaletteKind == PALETTE_KIND_COMMON;
  // Kind 0 and any unknown kind are left as they are.
  if ((common || m_byPaletteKind == PALETTE_KIND_STAGE) &&
      !PaletteIndexValid(common ? PALETTE_COMMON : PALETTE_STAGE, list, m_nPaletteIndex)) {
    m_byPaletteKind = PALETTE_KIND_NONE;
    m_nPaletteIndex = 0;
  }
}

void cParamRecord::UpgradeShotGraphic(std::int16_t& graphic, std::uint8_t kind) {
  constexpr std::uint8_t kShotGraphic = 3;
  // For example, graphic 5 becomes 6, and 119 stays 119.
  if (kind == kShotGraphic && ++graphic > 119) graphic = 119;
}
