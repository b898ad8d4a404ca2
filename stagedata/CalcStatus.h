#pragma once
// The status arithmetic of the flow engine: one int32 value changed by an operator and an
// operand, then held inside a range. The arrangements bound their values with it.
#include <cstdint>

// Operators: 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder, 6 per cent; any other
// only clamps. Sums wrap as 32-bit integers do; a product (of the multiplication, or the one the
// per cent is taken of) that int32 cannot hold gives max when it is positive and min when it is
// negative. Division and remainder by 0 leave the value; the smallest value divided by -1 stays
// itself, its remainder is 0. Returns the value before clamping; *pValue ends inside
// nMin ... nMax.
std::int32_t CalcStatus(std::int32_t* pValue, std::int32_t nOperand, std::int32_t nOp, std::int32_t nMin,
                        std::int32_t nMax);
