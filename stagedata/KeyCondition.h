#pragma once
// One step of a flow's key-input sequence: which keys are pressed or released, for how long.
#include <cstdint>

#include "foundation/Record.h"

// States of one input run list in a step.
enum eKeyState { KEY_ANY = 0, KEY_PRESSED = 1, KEY_RELEASED = 2 };

// Ten direction run lists, then the buttons.
constexpr int kKeyStateCount = 19;

class cKeyCondition : public cRecord {
 public:
  cKeyCondition();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;

  std::uint8_t m_byFacingRelative = 0;  // left and right are taken relative to the facing
  std::int16_t m_nHoldMin = 0;          // frames
  std::int16_t m_nHoldMax = 0;          // frames
  std::uint8_t m_byAnyHold = 0;         // a pressed key counts however long it has been held
  std::uint8_t m_byKeyMode = 0;         // all keys, at least one, exactly one
  cVector<std::uint8_t> m_vState = cVector<std::uint8_t>(kKeyStateCount, KEY_ANY);
};
