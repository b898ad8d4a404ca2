#pragma once
// One cell of the block map: the block placed there (an empty block when none) and the latch of
// its existence conditions.
#include <cstdint>

#include "stagedata/BlockParam.h"

class cBlockCell : public cBlockParam {
 public:
  cBlockCell() = default;
  explicit cBlockCell(const cBlockParam& block) : cBlockParam(block) {}

  // How solid the cell is for an object of block group nGroup: 0 while the block's conditions
  // do not hold or the group passes through it, else the block's hit type.
  std::uint8_t GetHitType(int nGroup);
  int IsLatched() const { return (m_nLatch & 0xFF) != 0 ? 1 : 0; }
  void SetLatch() { m_nLatch |= 1; }

  std::int32_t m_nLatch = 0;  // low byte: the conditions have held once
};
