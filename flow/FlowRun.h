#pragma once
// The running instance of one flow of a chara: its definition, the latch of its start
// conditions and its two flow variables.
#include <cstdint>

#include "stagedata/Flow.h"

class cFlowRun {
 public:
  cFlow* m_pFlow = nullptr;         // points into the owner's flow list
  std::int8_t m_bCondLatched = 0;   // the start conditions have held once
  // Flow variables A and B: one array, since conditions and commands reach both through a
  // pointer to the first.
  std::int32_t m_nVar[2] = {};
};
