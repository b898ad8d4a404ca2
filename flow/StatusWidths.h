#pragma once
// The status arithmetic, percentages and comparisons of the statuses that a chara stores in 8 or
// 16 bits: the value and the operand are numbers of that width, and the arithmetic wraps in it.
#include <cstdint>

// Operators as CalcStatus: 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder, 6 per
// cent; any other only clamps. Set, add, subtract and the quotients wrap in the width; a product
// keeps its wrapped value unless its sign contradicts the operands' signs (zero counting as
// positive), when it becomes nMax (same signs) or nMin; divide and remainder skip a zero operand;
// per cent rounds value x operand x 0.01 half away from zero. Returns the value before clamping.
std::int8_t CalcStatus8(std::int8_t* pValue, std::int8_t nOperand, int nOp, std::int8_t nMin, std::int8_t nMax);
std::int16_t CalcStatus16(std::int16_t* pValue, std::int16_t nOperand, int nOp, std::int16_t nMin,
                          std::int16_t nMax);
// nValue x nPercent x 0.01, with bRound rounded half away from zero, truncated to the width.
std::int8_t CalcPercent8(std::int8_t nValue, std::int8_t nPercent, int bRound);
std::int16_t CalcPercent16(std::int16_t nValue, std::int16_t nPercent, int bRound);
// CompareValue on two numbers of the width.
int CompareValue8(std::int8_t a, std::int8_t b, int nType);
int CompareValue16(std::int16_t a, std::int16_t b, int nType);
