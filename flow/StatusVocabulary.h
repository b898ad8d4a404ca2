#pragma once
// The status vocabulary that the status operation, the status condition and the expression
// language share: the statuses of a chara and the system values of the running stage, each with
// the width it is stored in and the range a change holds it to.
#include <cstdint>

// Statuses of a chara, by the index that command parameters and conditions store.
enum eCharaStatus {
  CSTATUS_VAR = 0,       // one of the chara variables, numbered separately
  CSTATUS_HP,
  CSTATUS_SP,
  CSTATUS_MAX_HP,
  CSTATUS_MAX_SP,
  CSTATUS_CID,
  CSTATUS_X,
  CSTATUS_Y,
  CSTATUS_Z,
  CSTATUS_MARK,
  CSTATUS_SIGHT,
  CSTATUS_POWER,
  CSTATUS_IMPACT,
  CSTATUS_DEFENCE,
  CSTATUS_IMPACT_RESIST,
  CSTATUS_STOP,
  CSTATUS_SCORE,
  kCharaStatusCount
};

// System values, the statuses of the object "システム".
enum eSystemValue { SYSVAL_TIME = 0, SYSVAL_SCROLL_X, SYSVAL_SCROLL_Y, SYSVAL_SCORE, SYSVAL_LIFE, kSystemValueCount };

// Objects of the status operation and the status condition: the subject, its four target slots
// and the system.
constexpr int kObjectSystem = 5;

// Variables, flow variables and most statuses are held to this range.
constexpr std::int32_t kValueMin = -999999;
constexpr std::int32_t kValueMax = 999999;

// Storage widths: 4 and 2 bytes, and 0 for one byte.
enum eStatusWidth { WIDTH_BYTE = 0, WIDTH_SHORT = 2, WIDTH_INT = 4 };

struct STATUSRANGE {
  std::int32_t nWidth;
  std::int32_t nMin, nMax;
};

// Width and range of each chara status as a status operation changes it. HP and SP are held by
// their maxima besides; positions are moved rather than stored.
inline constexpr STATUSRANGE tblCharaStatusRange[kCharaStatusCount] = {
    {WIDTH_INT, kValueMin, kValueMax},  // chara variable
    {WIDTH_INT, 0, kValueMax},          // HP
    {WIDTH_INT, 0, kValueMax},          // SP
    {WIDTH_INT, 0, kValueMax},          // maximum HP
    {WIDTH_INT, 0, kValueMax},          // maximum SP
    {WIDTH_BYTE, 0, 99},                // identification number
    {WIDTH_INT, -16384, 16384},         // X
    {WIDTH_INT, -16384, 16384},         // Y
    {WIDTH_BYTE, 0, 7},                 // drawing layer
    {WIDTH_SHORT, 0, 119},              // mark
    {WIDTH_BYTE, 0, 40},                // sight in half blocks
    {WIDTH_INT, kValueMin, kValueMax},  // power
    {WIDTH_BYTE, -20, 20},              // impact
    {WIDTH_INT, 0, kValueMax},          // defence
    {WIDTH_BYTE, 0, 20},                // impact resistance
    {WIDTH_SHORT, 0, 200},              // stopping ease
    {WIDTH_INT, kValueMin, kValueMax},  // score at defeat
};

inline constexpr STATUSRANGE tblSystemValueRange[kSystemValueCount] = {
    {WIDTH_INT, 0, 999},          // time
    {WIDTH_INT, -480, 480},       // horizontal automatic scroll
    {WIDTH_INT, -480, 480},       // vertical automatic scroll
    {WIDTH_INT, 0, kValueMax},    // score
    {WIDTH_INT, 0, 99},           // lives
};
