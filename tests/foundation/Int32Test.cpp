/*
 * Checks the 32-bit integer helpers: a double-to-int conversion and wrapping arithmetic that gives
 * the results of a 32-bit program.
 */
#include "foundation/Int32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Int32Test, DoubleToIntTruncatesOrGivesTheIndefiniteValue) {
  struct CASE {
    double d;
    std::int32_t result;
  };
  // In-range values truncate toward zero; every out-of-range value, infinity or NaN gives
  // INT32_MIN, even 2147483648.0.
  const CASE cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {2147483647.0, INT32_MAX},
      {2147483647.9, INT32_MAX},
      {2147483648.0, INT32_MIN},
      {-2147483648.0, INT32_MIN},
      {-2147483648.9, INT32_MIN},
      {-2147483649.0, INT32_MIN},
      {1e300, INT32_MIN},
      {std::numeric_limits<double>::infinity(), INT32_MIN},
      {-std::numeric_limits<double>::infinity(), INT32_MIN},
      {std::nan(""), INT32_MIN},
  };
  for (const CASE& c : cases) EXPECT_EQ(DoubleToInt(c.d), c.result) << c.d;
}

TEST(Int32Test, ArithmeticWrapsAsThe32BitProgram) {
  EXPECT_EQ(AddWrap(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(SubWrap(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(MulWrap(65536, 65536), 0);
  // 10^10 mod 2^32 = 10000000000 - 2 * 4294967296 = 1410065408.
  EXPECT_EQ(MulWrap(100000, 100000), 1410065408);
  EXPECT_EQ(NegWrap(INT32_MIN), INT32_MIN);
  // INT32_MIN / -1 wraps back to INT32_MIN instead of trapping, and its remainder is 0.
  EXPECT_EQ(DivWrap(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(ModWrap(INT32_MIN, -1), 0);
  // Division truncates toward zero, so the remainder takes the dividend's sign.
  EXPECT_EQ(DivWrap(-7, 2), -3);
  EXPECT_EQ(ModWrap(-7, 2), -1);
  EXPECT_EQ(ClampToInt(std::int64_t{1} << 40), INT32_MAX);
  EXPECT_EQ(ClampToInt(-(std::int64_t{1} << 40)), INT32_MIN);
  EXPECT_EQ(ClampToInt(-5), -5);
}

}  // namespace
