#pragma once
// The progress of the game in play. So far it holds the common variables, which conditions,
// status operations and expressions read; the rest of the record and its files come with the
// save slots.
#include <cstdint>

#include "foundation/Vector.h"

constexpr int kCommonVariables = 1001;

class cSaveData {
 public:
  cVector<std::int32_t> m_vCommonVar = cVector<std::int32_t>(kCommonVariables, 0);
};

// The game in progress in every mode.
extern cSaveData svPlay;
