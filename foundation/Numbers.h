#pragma once
// The program-wide numbers of angles and diagonals, and the comparisons, percentages and number
// texts that conditions, status changes and the front end share. Their integer rules decide how a
// game plays, so they wrap and truncate as on Windows.
#include "foundation/String.h"

// Set at static initialisation: the square root of 2 and its inverse.
extern const double dSqrt2;
extern const double dSqrtHalf;
// The diagonal factor 1/sqrt(2) of steering, movement directions and warps as written: one step
// above dSqrtHalf in the last place. The shot formations place by dSqrtHalf; each keeps its own.
constexpr double kDiagonal = 0.7071067811865476;
// One degree in radians and one radian in degrees.
constexpr double kDegree = 0.017453292519943295;
constexpr double kRadian = 57.29577951308232;
// The degree of the shot angles and the rotating blit: pi written to 14 places over 180, one step
// below kDegree in the last place. Volleys and turned pictures have always used it: kept apart.
constexpr double kDegreeShort = 0.017453292519943278;

// Operators 0 =, 1 !=, 2 >=, 3 <=, 4 >, 5 <, 6 |a| divisible by b (b 0: always), 7 not
// divisible (b 0: never); any other operator gives 0.
int CompareValue(int a, int b, int nType);
// nValue x nPercent (32-bit, wrapping) x 0.01, with bRound rounded half away from zero, then
// truncated toward zero.
int CalcPercent(int nValue, int nPercent, int bRound);
// The decimal digits of |n|, 1 to 10.
int GetDigitNum(int n);
// |nValue| in at least nWidth digits, zero-padded, or blank-padded without bZero (the last digit
// stays); "-" in front of a negative value, with bPlus "+" in front of one of 0 or more.
void NumToStr(cString& out, int nValue, int nWidth, int bZero, int bPlus);
