#pragma once
// The comparisons, percentages and number texts that conditions, status changes and the front end
// share. Their integer rules decide how a game plays, so they wrap and truncate as on Windows.
#include "foundation/String.h"

// Set at static initialisation: the square root of 2 and its inverse.
extern const double dSqrt2;
extern const double dSqrtHalf;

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
