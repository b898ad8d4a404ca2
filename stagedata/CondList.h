#pragma once
// The optional condition block of a command: the command runs only while its conditions hold.
#include <cstdint>
#include <memory>

#include "foundation/Record.h"
#include "stagedata/Condition.h"

class cCondList : public cRecord {
 public:
  cCondList();
  void DefineFields(std::int32_t version) override;
  // The conditions follow the registered part in files of version 766 and later.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;

  std::uint8_t m_byEnabled = 0;
  std::uint8_t m_byMode = 0;  // 0 all conditions must hold, 1 at least one
  cVector<cCondition> m_vCondition;
};

// Empties the holder and puts a new block with both bytes 0 into it.
void MakeCondList(std::shared_ptr<cCondList>& holder);
