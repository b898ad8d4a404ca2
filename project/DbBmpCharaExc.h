#pragma once
// Extra chara image sheets ("Bmp_CharaExc.dat"): image files charas can use instead of the
// standard chara sheet, with 32-dot cells or cells of a custom size.
#include <cstdint>

#include "foundation/Record.h"

class cDbBmpCharaExc : public cRecord {
 public:
  cDbBmpCharaExc();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;

  cString m_strName;
  std::int32_t m_nValueD = 0;  // kept and written; nothing in the player reads it
  cString m_strFile;
  std::int32_t m_bCustomCellSize = 0;
  std::int32_t m_nCellSize = 2;  // in blocks of 32 dots, used when m_bCustomCellSize is set
};
