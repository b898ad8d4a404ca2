#pragma once
// The best score of one stage in a story save, filed under the stage's key.
#include <cstdint>

#include "foundation/Record.h"

class cStageScore : public cRecord {
 public:
  cStageScore();
  // The path and the score in every version; the key and the variation from 759.
  void DefineFields(std::int32_t version) override;

  cString m_strPath;
  cString m_strKey;  // (from 759) a save reader gives an older entry its path as key
  std::int32_t m_bVariation = 0;  // (from 759) the variation of the stage when the score was made
  std::int32_t m_nVariationNo = 0;
  std::int32_t m_nVariationValue = 0;
  std::int32_t m_nScore = 0;
};
