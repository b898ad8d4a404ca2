#pragma once
// The key under which best scores, rankings and replay names file a stage: its path without the
// extension (a numbered series "stage-1", "stage-2" … shares the key of its first part), with
// the variation of a world-map entry appended.
#include <cstdint>

#include "foundation/String.h"

// The current stage of a save record. The save record holds these members among its own fields.
class cStageKey {
 public:
  // Stores the path and the variation and derives the key: "a\stage-1.stg4_991" gives "a\stage."
  // and marks the play as a series; "a\stage.stg4_991" gives "a\stage."; a path without a dot
  // stays whole.
  void SetStageKey(const char* path, std::int32_t flag, std::int32_t number, std::int32_t value);

  cString m_strStage;
  cString m_strStageKey;
  std::int32_t m_bVariation = 0;
  std::int32_t m_nVariationNo = 0;
  std::int32_t m_nVariationValue = 0;
  std::int32_t m_bChain = 0;  // the path names part 1 of a numbered series
};

// With flag set, appends "_c", the number in at least three digits, "_" and the value, keeping a
// final dot last: "stage." with (1, 5, 2) becomes "stage_c005_2."; nothing with flag 0.
void AppendChallengeSuffix(cString& name, std::int32_t flag, std::int32_t number, std::int32_t value);
