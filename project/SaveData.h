#pragma once
// The progress of the game in play. So far it holds the lives, the score and the common
// variables, which conditions, status operations and expressions read; the rest of the record
// and its files come with the save slots.
#include <cstdint>

#include "foundation/Vector.h"

constexpr int kCommonVariables = 1001;

class cSaveData {
 public:
  std::int32_t m_nLives = 0;  // remaining lives; 999999 is unlimited
  std::int32_t m_nScore = 0;  // score of the stage in play
  cVector<std::int32_t> m_vCommonVar = cVector<std::int32_t>(kCommonVariables, 0);
};

// The game in progress in every mode.
extern cSaveData svPlay;
