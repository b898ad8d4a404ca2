#pragma once
// Integer arithmetic as the 32-bit x86 program does it: sums and products wrap, and a double
// becomes an int through the conversion instruction, which answers 0x80000000 for NaN and for
// any value outside the int range. Play code converts only through these, so that a replay
// gives the same numbers on every build.
#include <cmath>
#include <cstdint>

constexpr std::int32_t kIntIndefinite = INT32_MIN;

// Truncation toward zero; NaN and values outside int32 give INT32_MIN.
inline std::int32_t DoubleToInt(double d) {
  if (!(d > -2147483649.0 && d < 2147483648.0)) return kIntIndefinite;
  return static_cast<std::int32_t>(d);
}

inline std::int32_t AddWrap(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t SubWrap(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t MulWrap(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t NegWrap(std::int32_t a) { return SubWrap(0, a); }
// Division and remainder without the INT32_MIN / -1 trap: the quotient wraps to INT32_MIN and
// the remainder is 0. A divisor of 0 is the caller's to refuse.
inline std::int32_t DivWrap(std::int32_t a, std::int32_t b) { return b == -1 ? NegWrap(a) : a / b; }
inline std::int32_t ModWrap(std::int32_t a, std::int32_t b) { return b == -1 ? 0 : a % b; }
// The low 32 bits of an int64 result: a sum or product taken wider wraps as in 32 bits.
inline std::int32_t WrapToInt(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
// An int64 result clamped into int32.
inline std::int32_t ClampToInt(std::int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}
