#pragma once
// A block: a palette entry or a block placed in a stage cell.
#include <cstdint>

#include "stagedata/ParamRecord.h"

constexpr int kBlockGroupCount = 11;

class cBlockParam : public cParamRecord {
 public:
  cBlockParam();
  void DefineFields(std::int32_t version) override;
  // The registered part, x and y, the inherit flags and the conditions; the upgrades of older
  // versions, then Inherit and Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the body.
  void Write(cRecordFile& file) override;
  void Reset() override;
  void Validate() override;
  void CheckRefs() override;
  void Inherit() override;

  std::int16_t m_nGraphic = 0;      // 0: the cell holds no block
  std::uint8_t m_byGraphicKind = 0; // 0 block, 1 chara, 2 item, 3 shot, 4 dedicated bitmap
  std::int16_t m_nGraphicFrame = 0;
  std::uint8_t m_byLayer = 0;
  std::uint8_t m_byHidden = 0;
  std::uint8_t m_byOverlay = 0;     // 0 hidden, 1 shown, 2 shown only in the editor
  std::int16_t m_nOverlay = 0;
  std::uint8_t m_byHitType = 0;     // 0 no hit, 1 hit, 2 hit and the hero dies
  std::uint8_t m_byPassGroup = 0;   // 255 none, else the group that passes through
  std::uint8_t m_byEffect = 0;      // none, jump, no jumping, speed change, carry left, carry right
  std::int32_t m_nEffectValue = 0;
  std::uint8_t m_byItemKind = 0;    // 0 none, 1 common palette, 2 stage palette
  std::int16_t m_nItem = 0;
  std::uint8_t m_byFlag18 = 0;      // cleared with the hit type when there is no graphic
};
