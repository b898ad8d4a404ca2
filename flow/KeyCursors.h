#pragma once
// A position in the past of the player's input: per direction and button run list, the run
// there and how long that run's state had lasted at that time.
#include <cstdint>

#include "media/Input.h"
#include "stagedata/KeyCondition.h"

struct KEYCURSORS {
  const cInput* pInput;
  std::int32_t anRun[kKeyStateCount];
  std::int32_t anHold[kKeyStateCount];

  // The present: every list at its newest run.
  explicit KEYCURSORS(const cInput& input);
  // Run list i: the direction lists 0-9, then the button lists.
  const INPUTRUNLIST& List(int i) const { return i < kDirRunLists ? pInput->m_vDirRun[i] : pInput->m_vButtonRun[i - kDirRunLists]; }
};
