/*
 * Does the 8- and 16-bit status arithmetic with one template per width. Calc applies the operator,
 * narrowing each intermediate result back to the width, then clamps the value into nMin-nMax and
 * writes it back. Percent computes through double. The exported functions only choose the width,
 * and the comparisons pass straight to CompareValue.
 */
#include "flow/StatusWidths.h"

#include "foundation/Int32.h"
#include "foundation/Numbers.h"

namespace {

// Products of two 8- or 16-bit numbers always fit in int, so only the narrowing wraps.
template <class T>
T Narrow(int v) {
  return static_cast<T>(v);
}

template <class T>
T Percent(T nValue, T nPercent, int bRound) {
  // Multiplying two values of the width promotes them to int, so the product is exact before
  // scaling. For example, 16-bit 300 x 150 gives 45000, which becomes 450.0.
  double x = static_cast<double>(nValue * nPercent) * 0.01;
  // Rounds half away from zero: 2.5 becomes 3.0 and -2.5 becomes -3.0 before the conversion to
  // int.
  if (bRound) x = x >= 0 ? x + 0.5 : x - 0.5;
  return Narrow<T>(DoubleToInt(x));
}

template <class T>
T Calc(T* pValue, T nOperand, int nOp, T nMin, T nMax) {
  T value = *pValue;
  switch (nOp) {
    case 0: value = nOperand; break;
    case 1: value = Narrow<T>(value + nOperand); break;
    case 2: value = Narrow<T>(value - nOperand); break;
    case 3: {
      // The wrap shows up as a sign that contradicts the operands. For example, 8-bit 100 x 2
      // gives 200, which narrows to -56. The signs were the same but the product is negative, so
      // the value becomes nMax.
      const T product = Narrow<T>(value * nOperand);
      const bool sameSign = (value >= 0) == (nOperand >= 0);
      if (sameSign && product < 0) value = nMax;
      else if (!sameSign && product > 0) value = nMin;
      else value = product;
      break;
    }
    case 4:
      if (nOperand != 0) value = Narrow<T>(value / nOperand);
      break;
    case 5:
      if (nOperand != 0) value = Narrow<T>(value % nOperand);
      break;
    case 6: value = Percent<T>(value, nOperand, 1); break;
    default: break;
  }
  // The caller gets the value before clamping, so it can see what the clamp hides. For example, in
  // range 0-20, 15 + 10 stores 20 but returns 25.
  const T result = value;
  if (value < nMin) value = nMin;
  else if (value > nMax) value = nMax;
  *pValue = value;
  return result;
}

}  // namespace

std::int8_t CalcStatus8(std::int8_t* pValue, std::int8_t nOperand, int nOp, std::int8_t nMin, std::int8_t nMax) {
  return Calc<std::int8_t>(pValue, nOperand, nOp, nMin, nMax);
}

std::int16_t CalcStatus16(std::int16_t* pValue, std::int16_t nOperand, int nOp, std::int16_t nMin,
                          std::int16_t nMax) {
  return Calc<std::int16_t>(pValue, nOperand, nOp, nMin, nMax);
}

std::int8_t CalcPercent8(std::int8_t nValue, std::int8_t nPercent, int bRound) {
  return Percent<std::int8_t>(nValue, nPercent, bRound);
}

std::int16_t CalcPercent16(std::int16_t nValue, std::int16_t nPercent, int bRound) {
  return Percent<std::int16_t>(nValue, nPercent, bRound);
}

int CompareValue8(std::int8_t a, std::int8_t b, int nType) { return CompareValue(a, b, nType); }

int CompareValue16(std::int16_t a, std::int16_t b, int nType) { return CompareValue(a, b, nType); }
