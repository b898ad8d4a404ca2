#pragma once
// Where each arrangeable parameter of a command is stored: a field of its movement or shot
// block, its sound number or one of its parameters, each read and written in its own width.
#include <cstdint>

class cFlowCommand;

// One stored value of a command. Empty when the command has no such value.
class cArrangeField {
 public:
  enum eWidth { NONE, U8, S8, S16, S32 };

  cArrangeField() = default;
  explicit cArrangeField(std::uint8_t& value) : m_pValue(&value), m_eWidth(U8) {}
  explicit cArrangeField(std::int16_t& value) : m_pValue(&value), m_eWidth(S16) {}
  explicit cArrangeField(std::int32_t& value) : m_pValue(&value), m_eWidth(S32) {}
  // A byte that holds a signed value.
  static cArrangeField Signed(std::uint8_t& value);

  explicit operator bool() const { return m_eWidth != NONE; }
  std::int32_t Get() const;
  // The value is cut to the field's width.
  void Set(std::int32_t nValue) const;

 private:
  void* m_pValue = nullptr;
  eWidth m_eWidth = NONE;
};

// The value of parameter `index` of a command run as chara command type `type`; empty when the
// type has no arrangeable values, the index is not one of them, or the command lacks the block
// or parameter that holds it.
cArrangeField ArrangeField(cFlowCommand& cmd, int type, int index);
