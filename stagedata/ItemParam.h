#pragma once
// An item: a palette entry or an item placed in a stage cell, with the commands it runs when
// it is taken.
#include <cstdint>

#include "stagedata/FlowCommand.h"
#include "stagedata/ParamRecord.h"

constexpr int kItemGroupCount = 13;

// What the hero's touch does to an item: it is taken and removed, it stays and acts once per
// touch, or it cannot be taken.
enum ePickUpMode { PICKUP_ONCE = 0, PICKUP_STAY = 1, PICKUP_NEVER = 2 };

class cItemParam : public cParamRecord {
 public:
  cItemParam();
  void DefineFields(std::int32_t version) override;
  // The registered part, x and y, the inherit flags, the conditions and the commands; the
  // upgrades of older versions, then Inherit and Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the body.
  void Write(cRecordFile& file) override;
  void Reset() override;
  void Validate() override;
  void CheckRefs() override;
  void Inherit() override;

  std::int16_t m_nOffsetX = 0;       // the item's body lies this many dots off its cell
  std::int16_t m_nOffsetY = 0;
  std::int16_t m_nGraphic = 0;
  std::uint8_t m_byGraphicKind = 0;   // as for blocks
  std::int16_t m_nGraphicParam = 0;
  std::uint8_t m_byParam10 = 0;
  std::uint8_t m_byHidden = 0;
  std::uint8_t m_byOverlay = 0;       // 0 hidden, 1 shown, 2 shown only in the editor
  std::int16_t m_nOverlay = 0;
  std::uint8_t m_byPickUpDisplay = 0; // the item's graphic shows for a moment when taken
  std::uint8_t m_byPickUpMode = 0;    // once, any number of times, never
  std::uint8_t m_byScale = 0;         // 1-10
  std::int16_t m_nPickUpSound = 0;    // Sound database index
  cVector<cFlowCommand> m_vCommand;
};
