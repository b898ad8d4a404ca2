#pragma once
// Effects ("Effect.dat"): an image strip of equal cells in one row, played frame by frame.
#include <cstdint>

#include "foundation/IntPair.h"

// One frame: the cell shown (first) and its duration in tenths of a second (second).
using cDbEffectFrame = cIntPair;

class cDbEffect : public cRecord {
 public:
  cDbEffect();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  void SetDefaults();

  cString m_strName;
  std::int32_t m_nValueF = 0;  // kept and written; nothing in the player reads it
  cString m_strFile;
  std::int32_t m_nCellWidth = 32;
  std::int32_t m_nCellHeight = 32;
  // Non-zero: an effect started with a scale factor above 1 is drawn that many times larger.
  std::int32_t m_bScalable = 0;
  cVector<cDbEffectFrame> m_vFrame;
};
