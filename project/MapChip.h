#pragma once
// One chip kind of the world map: whether the walker may enter its cells and which cell of
// "bmp\WorldMapChip.bmp" (32 x 32, five a row) it shows.
#include "foundation/Record.h"

class cMapChip : public cRecord {
 public:
  // All zero, no name.
  cMapChip();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nSpare = 0;  // carried for the editor
  std::int32_t m_bImpassable = 0;
  std::int32_t m_nImage = 0;
  cString m_strName;
  cString m_strMemo;  // carried for the editor
};
