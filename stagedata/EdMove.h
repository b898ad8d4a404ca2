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
  std::uint8_t m_byDestMode = 0;          // 1: "方向で指定" / "目標座標で指定", or the warp's mode
  std::uint8_t m_byDirection = 0;         // 2: one of the thirteen directions, or a circle's sense
  std::int16_t m_nAngle = 0;              // 3
  std::int16_t m_nAnglePerClone = 0;      // 4
  std::uint8_t m_byMirrorAngle = 1;       // 5 (from 158): 360 - angle for a chara placed facing right
  std::uint8_t m_byAimX = 1;              // 6: the point's X is aimed at
  std::uint8_t m_byAimY = 1;              // 7: and its Y
  std::int16_t m_nTargetX = 0;            // 8: cells, or the offset from the target
  std::int16_t m_nTargetY = 0;            // 9
  std::int16_t m_nTargetDotX = 0;         // 10: dots
  std::int16_t m_nTargetDotY = 0;         // 11
  std::uint8_t m_byPointKind = 0;         // 12: from the placement, the chara, the stage, the screen
  std::uint8_t m_byOffsetUnit = 0;        // 13 (from 891): 0 blocks, 1 dots
  std::uint8_t m_byRefPoint = 0;          // 14 (from 892): the warp's reference point
  std::uint8_t m_byStopOnArrival = 1;     // 15
  std::uint8_t m_byLockX = 0;             // 16: that axis never moves
  std::uint8_t m_byLockY = 0;             // 17
  std::uint8_t m_byMirrorX = 1;           // 18: offsets mirrored for a chara placed facing right
  std::uint8_t m_byMirrorY = 0;           // 19
  std::uint8_t m_byReverseWithFacing = 1; // 20
  std::uint8_t m_bySnapOnArrival = 0;     // 21
  std::uint8_t m_byKeepFacing = 0;        // 22 (from 162): the movement never turns the chara
  std::uint8_t m_byValuesGiven = 0;       // 23: time and speed, time and distance, speed and distance
  std::int16_t m_nSpeed = 10;             // 24: tenths of a dot per frame
  std::int16_t m_nSpeedPerClone = 0;      // 25
  std::int16_t m_nDistance = 0;           // 26: half blocks or dots, as field 28 says
  std::int16_t m_nDistancePerClone = 0;   // 27
  std::uint8_t m_byDistanceUnit = 0;      // 28 (from 159): 0 half blocks, 1 dots
  std::int16_t m_nHoming = 0;             // 29: homing delay in frames, or a circle's radius
  std::int16_t m_nHomingPerClone = 0;     // 30
  std::uint8_t m_byInertia = 0;           // 31: the movement accelerates an inertial speed
  std::int16_t m_nMaxSpeed = 0;           // 32: its limit, tenths of a dot per frame
  double m_dBraking = 1.0;                // 33: acceleration factor against the inertial speed
  std::uint8_t m_byMoveAnime = 0;         // 34 (from 162): 0 moving, 1 standing, 2 the command's anime
  std::uint8_t m_byTargetSlot = 0;        // 35 (from 767): targets 1-4
};

// Empties the holder and puts a new block with the defaults into it.
void MakeEdMove(std::shared_ptr<cEdMove>& holder);
