#include "stagedata/CalcStatus.h"

#include <cmath>
#include <limits>

namespace {

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::int32_t Multiply(std::int32_t value, std::int32_t operand, std::int32_t nMin, std::int32_t nMax) {
  const std::int32_t product = WrapMul(value, operand);
  const bool sameSign = (value >= 0) == (operand >= 0);  // zero counts as positive
  if (sameSign && product < 0) return nMax;
  if (!sameSign && product > 0) return nMin;
  return product;
}

std::int32_t Percent(std::int32_t value, std::int32_t operand) {
  const double x = static_cast<double>(WrapMul(value, operand)) * 0.01;
  return static_cast<std::int32_t>(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

}  // namespace

std::int32_t CalcStatus(std::int32_t* pValue, std::int32_t nOperand, std::int32_t nOp, std::int32_t nMin,
                        std::int32_t nMax) {
  std::int32_t value = *pValue;
  switch (nOp) {
    case 0: value = nOperand; break;
    case 1: value = WrapAdd(value, nOperand); break;
    case 2: value = WrapSub(value, nOperand); break;
    case 3: value = Multiply(value, nOperand, nMin, nMax); break;
    // The one quotient that does not fit (the smallest value divided by -1) wraps to itself
    // instead of trapping.
    case 4:
      if (nOperand == -1 && value == kInt32Min) break;
      if (nOperand != 0) value /= nOperand;
      break;
    case 5:
      if (nOperand == -1) value = 0;
      else if (nOperand != 0) value %= nOperand;
      break;
    case 6: value = Percent(value, nOperand); break;
    default: break;
  }
  const std::int32_t result = value;
  if (value < nMin) value = nMin;
  else if (value > nMax) value = nMax;
  *pValue = value;
  return result;
}
