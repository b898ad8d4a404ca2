#pragma once
// One condition of a flow, of a command's condition block, or of a parameter record.
#include <cstdint>

#include "foundation/Record.h"

// Condition kinds; any other value never holds.
enum eConditionKind {
  COND_NONE = 0,
  COND_COMMON_VAR = 1,  // "コモン変数条件"
  COND_STAGE_VAR = 2,   // "ステージ変数条件"
  COND_CHARA_VAR = 3,   // "キャラ変数条件"
  COND_STATUS = 4,      // "ステータス条件"
  COND_STATUS2 = 5,     // "ステータス条件2"
  COND_STATUS3 = 6,     // "ステータス条件3"
  COND_DISTANCE = 7,    // "距離条件"
};

class cCondition : public cRecord {
 public:
  // Registered for the current version, every field 0.
  cCondition();
  void DefineFields(std::int32_t version) override;
  // The registered part for the file's version, then the repairs of older versions.
  void Read(cRecordFile& file) override;

  // Members in registration order; the number is the field's position at version 991.
  std::uint8_t m_byKind = 0;           // 1
  std::int32_t m_nValue = 0;           // 2: the constant; for distances half blocks
  std::int32_t m_nRandomLow = 0;       // 3 (from 110)
  std::int32_t m_nRandomHigh = 0;      // 4 (from 110)
  std::uint8_t m_byLeftSubject = 0;    // 5 (from 110)
  std::uint8_t m_byLeftStatus = 0;     // 6 (from 110)
  std::uint8_t m_byLeftSource = 0;     // 7 (from 110): status, variable, flow variable
  std::uint8_t m_byLeftVarKind = 0;    // 8 (from 110)
  std::int16_t m_nVarNumber = 0;       // 9 (from 110)
  std::uint8_t m_byLeftFlowVar = 0;    // 10 (from 973)
  std::uint8_t m_byRightSource = 0;    // 11 (from 110): constant, random, status, variable, flow variable
  std::uint8_t m_byRightSubject = 0;   // 12 (from 110)
  std::uint8_t m_byRightStatus = 0;    // 13 (from 110)
  std::uint8_t m_byRightVarKind = 0;   // 14 (from 110)
  std::int16_t m_nRightVarNumber = 0;  // 15 (from 110)
  std::uint8_t m_byRightFlowVar = 0;   // 16 (from 970)
  std::uint8_t m_byOperator = 0;       // 17
  std::uint8_t m_byPercent = 0;        // 18 (from 43)
  std::uint8_t m_byLeftCoord = 0;      // 19 (from 883): setting of a left "X座標" or "Y座標"
  std::uint8_t m_byRightCoord = 0;     // 20 (from 883)
  std::uint8_t m_byLeftCoordY = 0;     // 21 (from 893): second setting of a left "Y座標"
  std::uint8_t m_byRightCoordY = 0;    // 22 (from 893)
  std::uint8_t m_byDistanceArea = 0;   // 23

 private:
  void Repair(std::int32_t version);
  // Files before 110 hold two words here that nothing reads.
  std::int16_t m_anOldWords[2] = {};
};
