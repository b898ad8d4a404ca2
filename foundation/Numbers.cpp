/*
 * Defines the square-root constants and the integer helpers for comparisons, percentages and
 * decimal text. NumToStr takes its least width from GetDigitNum.
 */
#include "foundation/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/Int32.h"

const double dSqrt2 = std::sqrt(2.0);
const double dSqrtHalf = 1.0 / std::sqrt(2.0);

int CompareValue(int a, int b, int nType) {
  // The remainder is taken in 64 bits: |-2147483648| and -2147483648 % -1 do not fit in 32.
  const std::int64_t remainder = b == 0 ? 0 : std::llabs(static_cast<std::int64_t>(a)) % b;
  switch (nType) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a < b;
    case 6: return b == 0 || remainder == 0;
    case 7: return b != 0 && remainder != 0;
    default: return 0;
  }
}

int CalcPercent(int nValue, int nPercent, int bRound) {
  // The product wraps in 32 bits before scaling. For example, CalcPercent(5, 30, 1) gives 150 x
  // 0.01 = 1.5, which becomes 2.0 and then 2; without rounding the result is 1.
  double x = static_cast<double>(MulWrap(nValue, nPercent)) * 0.01;
  if (bRound) x = x >= 0 ? x + 0.5 : x - 0.5;
  return static_cast<int>(x);
}

int GetDigitNum(int n) {
  int count = 1;
  // The count stops at 10, the digit count of INT32_MIN. Dividing the signed value directly counts
  // a negative value's digits without taking its absolute value.
  while (n / 10 != 0 && count < 10) {
    n /= 10;
    ++count;
  }
  return count;
}

void NumToStr(cString& out, int nValue, int nWidth, int bZero, int bPlus) {
  const int digits = GetDigitNum(nValue);
  if (nWidth <= 0 || nWidth < digits) nWidth = digits;
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(nValue));
  cString text(static_cast<size_t>(nWidth), '0');
  for (int i = nWidth - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // The loop stops before the last character, so a value of 0 keeps one '0'. For example, width 4
  // and value 42 give "  42".
  if (!bZero)
    for (int i = 0; i < nWidth - 1 && text[i] == '0'; ++i) text[i] = ' ';
  if (nValue < 0) text.insert(0, 1, '-');
  if (bPlus && nValue >= 0) text.insert(0, 1, '+');
  out = text;
}
