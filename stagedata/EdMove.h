#pragma once
// The parameter block of the movement, jump and warp commands. A command holds it through a
// shared pointer; copies of a command get their own block.
#include <cstdint>
#include <memory>

#include "foundation/Record.h"

class cEdMove : public cRecord {
 public:
  // Registered for the current version with the defaults of a new block.
  cEdMove();
  void DefineFields(std::int32_t version) override;
  // The registered part for the file's version, then the repairs of older versions.
  void Read(cRecordFile& file) override;

  // Members in registration order; the number is the field's position at version 991.
  std::uint8_t m_byDestMode = 0;        // 1: "方向で指定" / "目標座標で指定", or the warp's mode
  std::uint8_t m_byDirection = 0;       // 2: one of the thirteen directions
  std::int16_t m_nAngle = 0;            // 3
  std::int16_t m_nAnglePerClone = 0;    // 4
  std::uint8_t m_bySetting5 = 1;        // 5 (from 158)
  std::uint8_t m_bySetting6 = 1;        // 6
  std::uint8_t m_bySetting7 = 1;        // 7
  std::int16_t m_nTargetX = 0;          // 8: cells, or the offset from the target
  std::int16_t m_nTargetY = 0;          // 9
  std::int16_t m_nTargetDotX = 0;       // 10: dots
  std::int16_t m_nTargetDotY = 0;       // 11
  std::uint8_t m_bySetting12 = 0;       // 12
  std::uint8_t m_bySetting13 = 0;       // 13 (from 891)
  std::uint8_t m_bySetting14 = 0;       // 14 (from 892)
  std::uint8_t m_bySetting15 = 1;       // 15
  std::uint8_t m_bySetting16 = 0;       // 16
  std::uint8_t m_bySetting17 = 0;       // 17
  std::uint8_t m_bySetting18 = 1;       // 18
  std::uint8_t m_bySetting19 = 0;       // 19
  std::uint8_t m_bySetting20 = 1;       // 20
  std::uint8_t m_bySetting21 = 0;       // 21
  std::uint8_t m_bySetting22 = 0;       // 22 (from 162)
  std::uint8_t m_byValuesGiven = 0;     // 23: time and speed, time and distance, speed and distance
  std::int16_t m_nSpeed = 10;           // 24: tenths of a dot per frame
  std::int16_t m_nSpeedPerClone = 0;    // 25
  std::int16_t m_nDistance = 0;         // 26: half blocks or dots, as field 28 says
  std::int16_t m_nDistancePerClone = 0; // 27
  std::uint8_t m_byDistanceUnit = 0;    // 28 (from 159): 0 half blocks, 1 dots
  std::int16_t m_nHoming = 0;           // 29: homing sluggishness
  std::int16_t m_nHomingPerClone = 0;   // 30
  std::uint8_t m_bySecondSpeed = 0;     // 31: field 32 is a speed too
  std::int16_t m_nSecondSpeed = 0;      // 32
  double m_dSetting33 = 1.0;            // 33
  std::uint8_t m_byMoveAnime = 0;       // 34 (from 162): 0 moving, 1 standing, 2 the command's anime
  std::uint8_t m_bySetting35 = 0;       // 35 (from 767)
};

// Empties the holder and puts a new block with the defaults into it.
void MakeEdMove(std::shared_ptr<cEdMove>& holder);
