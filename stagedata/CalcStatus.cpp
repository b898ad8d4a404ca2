/*
 * Applies one status operator to an int32 and clamps the result, taking products in 64 bits so
 * that an overflowing product is replaced by a bound instead of wrapping.
 */
#include "stagedata/CalcStatus.h"

#include <cmath>

#include "foundation/Int32.h"

namespace {

// A product taken in 64 bits: one that int32 cannot hold goes to the bound of its true sign.
bool ProductFits(std::int32_t value, std::int32_t operand, std::int64_t& product) {
  // Two int32 factors always fit in int64, so this product cannot itself overflow.
  product = static_cast<std::int64_t>(value) * operand;
  return product >= INT32_MIN && product <= INT32_MAX;
}

std::int32_t Bound(std::int64_t product, std::int32_t nMin, std::int32_t nMax) { return product < 0 ? nMin : nMax; }

std::int32_t Multiply(std::int32_t value, std::int32_t operand, std::int32_t nMin, std::int32_t nMax) {
  std::int64_t product = 0;
  if (!ProductFits(value, operand, product)) return Bound(product, nMin, nMax);
  return static_cast<std::int32_t>(product);
}

std::int32_t Percent(std::int32_t value, std::int32_t operand, std::int32_t nMin, std::int32_t nMax) {
  std::int64_t product = 0;
  if (!ProductFits(value, operand, product)) return Bound(product, nMin, nMax);
  const double x = static_cast<double>(product) * 0.01;
  // Rounds to the nearest integer, halves away from zero: value 200 at 33 per cent gives a product
  // of 6600 and 66; value 7 gives 231 and 2.31, so 2.
  return DoubleToInt(x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

}  // namespace

std::int32_t CalcStatus(std::int32_t* pValue, std::int32_t nOperand, std::int32_t nOp, std::int32_t nMin,
                        std::int32_t nMax) {
  std::int32_t value = *pValue;
  switch (nOp) {
    case 0: value = nOperand; break;
    case 1: value = AddWrap(value, nOperand); break;
    case 2: value = SubWrap(value, nOperand); break;
    case 3: value = Multiply(value, nOperand, nMin, nMax); break;
    case 4:
      if (nOperand != 0) value = DivWrap(value, nOperand);
      break;
    case 5:
      if (nOperand != 0) value = ModWrap(value, nOperand);
      break;
    case 6: value = Percent(value, nOperand, nMin, nMax); break;
    default: break;
  }
  // The caller gets the unclamped value: adding 5 to 8 with max 10 returns 13 and stores 10.
  const std::int32_t result = value;
  if (value < nMin) value = nMin;
  else if (value > nMax) value = nMax;
  *pValue = value;
  return result;
}
