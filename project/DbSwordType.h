#pragma once
// Sword types ("SwordType.dat"): two images, one per facing, and the swing frames, each placing
// a rectangle of the image beside the chara that swings it for a time.
#include <cstdint>

#include "foundation/Record.h"

class cDbSwordTypeEntry : public cRecord {
 public:
  // A frame as the frame-list reader appends it: all zero but the X reversal.
  cDbSwordTypeEntry();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nOffsetX = 0;
  std::int32_t m_nOffsetY = 0;
  // Non-zero: the offset is subtracted instead of added while the owner faces right.
  std::int32_t m_bReverseX = 1;
  std::int32_t m_bReverseY = 0;
  std::int32_t m_nPlacement = 0;  // 0 in front, 1 behind, 2 above, 3 below
  std::int32_t m_nSrcX = 0;
  std::int32_t m_nSrcY = 0;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_nDuration = 0;  // tenths of a second
};

class cDbSwordType : public cRecord {
 public:
  cDbSwordType();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  void SetDefaults();

  cString m_strName;
  std::int32_t m_nValueE = 0;  // kept and written; nothing in the player reads it
  cString m_strFileRight;
  cString m_strFileLeft;
  cVector<cDbSwordTypeEntry> m_vFrame;
};
