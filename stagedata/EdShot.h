#pragma once
// The parameter block of the shot, sword and summon commands. A command holds it through a
// shared pointer; copies of a command get their own block.
#include <cstdint>
#include <memory>

#include "foundation/Record.h"

class cEdShot : public cRecord {
 public:
  // Registered for the current version with the defaults of a new block.
  cEdShot();
  void DefineFields(std::int32_t version) override;
  // The registered part for the file's version, the repairs of older versions, then Validate.
  void Read(cRecordFile& file) override;
  // Validate, then the registered part.
  void Write(cRecordFile& file) override;
  // A shot size of 0 or less becomes 1; an Effect index outside the database becomes 0.
  void Validate();
  // The shot size in half blocks: a size of 0 or less counts as 1.
  int Scale() const;
  // The firing or summoning offset of copy value i: negated while facing right (nFacing 1)
  // when the axis mirrors.
  int OffsetX(int i, int nFacing) const;
  int OffsetY(int i, int nFacing) const;

  // Members in registration order; the number is the field's position at version 991.
  std::uint8_t m_byCount = 0;               // 1: shots fired, objects summoned
  std::uint8_t m_byFormation = 0;           // 2
  std::int16_t m_anFormation[3] = {};       // 3: formation-specific values
  std::uint8_t m_byAimOrigin = 0;           // 4 (from 671): 0 the target, 1 the hero, 2 the owner
  std::uint8_t m_byDirection = 0;           // 5: one of the thirteen directions
  std::uint8_t m_byAimAtTarget = 0;         // 6: aim the volley at the target
  std::uint8_t m_byAimSlot = 0;             // 7 (from 767): target slot aimed at
  std::int16_t m_nAngle = 0;                // 8: angle offset
  std::int16_t m_nAnglePerClone = 0;        // 9
  std::uint8_t m_byMirror = 1;              // 10 (from 158): mirror the angle while facing right
  std::int16_t m_nSpread = 0;               // 11: spread angle
  std::uint8_t m_byRotateStart = 0;         // 12: the start point turns with the angle
  std::uint8_t m_byClones = 0;              // 13: clones per shot
  std::int16_t m_nOffsetX = 0;              // 14: firing or summoning position, dots
  std::int16_t m_nOffsetXPerClone = 0;      // 15
  std::int16_t m_nOffsetY = 0;              // 16
  std::int16_t m_nOffsetYPerClone = 0;      // 17
  std::uint8_t m_byMirrorOffsetX = 1;       // 18: negate the X offset while facing right
  std::uint8_t m_byMirrorOffsetY = 0;       // 19: the same for Y
  std::int16_t m_nGraphic = 0;              // 20
  std::uint8_t m_byZ = 0;                   // 21
  std::uint8_t m_byHidden = 0;              // 22: not drawn
  std::uint8_t m_byOwnerGroup = 1;          // 23: the shot takes the owner's group
  std::uint8_t m_byForce = 0;               // 24
  std::uint8_t m_bySetting25 = 0;           // 25
  std::uint8_t m_bySize = 1;                // 26: half blocks, at least 1
  std::uint8_t m_bySetting27 = 0;           // 27
  std::uint8_t m_byMoveType = 0;            // 28: a shot's movement type, a sword's SwordType index
  std::int16_t m_anMoveType[3] = {};        // 29: movement-type-specific values
  std::uint8_t m_byTargetSlot = 0;          // 30 (from 767): target slot a shot keeps
  std::uint8_t m_byScreenFixed = 0;         // 31 (from 211): moves with the automatic scroll
  std::int16_t m_nSpeed = 0;                // 32
  std::int16_t m_nSpeedPerClone = 0;        // 33
  std::uint8_t m_byAccelOn = 0;             // 34 (from 213)
  std::int16_t m_nAccel = 0;                // 35 (from 213)
  std::int16_t m_nAccelPerClone = 0;        // 36 (from 213)
  std::int16_t m_nRange = 0;                // 37: a shot's range, a summon's lifetime
  std::uint8_t m_byRangeOn = 0;             // 38: a shot's range, a summon's lifetime on
  std::int16_t m_nRangePerClone = 0;        // 39
  std::uint8_t m_byStopAtRange = 0;         // 40: stops at the range end instead of vanishing
  std::uint8_t m_byTimeOn = 0;              // 41: the lifetime of field 42 applies
  std::int16_t m_nLifetime = 0;             // 42: tenths of a second
  std::int16_t m_nLifetimePerClone = 0;     // 43
  std::uint8_t m_byPassBlocks = 0;          // 44: no block test
  std::uint8_t m_bySetting45 = 0;           // 45
  std::uint8_t m_bySetting46 = 0;           // 46 (from 636)
  std::uint8_t m_bySetting47 = 0;           // 47
  std::uint8_t m_byVanish = 0;              // 48
  std::int32_t m_nPower = 0;                // 49
  std::int16_t m_nSetting50 = 0;            // 50
  std::uint8_t m_byImpact = 0;              // 51
  std::int16_t m_nEffect = 0;               // 52: Effect database index
  std::uint8_t m_byItemPalette = 0;         // 53: 1 common, 2 stage, else none
  std::int16_t m_nItem = 0;                 // 54: item obtained, in that palette
  std::uint8_t m_bySummonMode = 0;          // 55: block summon 0 summon, 1 erase, 2 toggle
  std::uint8_t m_byHeroGuard = 0;           // 56: a summoned block over the hero is taken back
  std::uint8_t m_byCharaGuard = 0;          // 57 (from 197): the same over a chara
  std::uint8_t m_bySummonPalette = 0;       // 58: 0 common, 1 stage
  std::int16_t m_nSummon = 0;               // 59: summoned block, chara or item, in that palette
  std::uint8_t m_bySummonGroupMode = 0;     // 60: record's, owner's or the force field's group
  std::uint8_t m_byClearField = 0;          // 61: clears one field of a summoned chara's record
  std::uint8_t m_bySummonFacing = 0;        // 62: a summoned chara faces away from the owner
  std::uint8_t m_byReportHits = 0;          // 63 (from 762): hits reported to the owner
  std::uint8_t m_byReportId = 0;            // 64 (from 762): with this id
};

// Empties the holder and puts a new block with the defaults into it.
void MakeEdShot(std::shared_ptr<cEdShot>& holder);
