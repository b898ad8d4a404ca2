/*
 * Table-driven tests for CalcStatus, which applies the operator code op to *value with the
 * operand, writes the result clamped to [min, max] back through the pointer and returns the result
 * before clamping. The cases show codes 0-6 acting as set, add, subtract, multiply, divide,
 * remainder and percent; codes outside that range leave the value as it was and only clamp it.
 * Each case gives the expected return and the expected stored value separately, so overflow
 * handling and clamping are checked apart.
 */
#include "stagedata/CalcStatus.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The int32 limits are used as bounds and operands to reach the wrap and overflow edges.
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// unclamped is the expected return value and result is the value CalcStatus writes back.
struct CASE {
  const char* name;
  std::int32_t value, operand, op, min, max;
  std::int32_t unclamped, result;
};

class CalcStatusTest : public ::testing::TestWithParam<CASE> {};

TEST_P(CalcStatusTest, AppliesTheOperatorThenClamps) {
  const CASE& c = GetParam();
  std::int32_t value = c.value;
  // The return is taken before clamping. SetClamped, for example, returns 80 but stores 10 because
  // max is 10.
  EXPECT_EQ(CalcStatus(&value, c.operand, c.op, c.min, c.max), c.unclamped);
  EXPECT_EQ(value, c.result);
}

// Add and subtract wrap in two's complement: kMax32+1 returns kMin32, and kMin32-1 returns kMax32,
// which the clamp then stores as 10. Percent computes value*operand/100 and rounds half away from
// zero: 7*50=350 gives 4, -7*50 gives -4, and 7*21=147 gives 1. A product that fits, such as
// 999999*2000=1999998000, returns 19999980 unclamped and stores 999999. Dividing by zero leaves
// 500 as it was before clamping it to 100, and kMin32 / -1 returns kMin32.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcStatusTest,
    ::testing::Values(
        CASE{"Set", 5, -8, 0, -10, 10, -8, -8}, CASE{"SetClamped", 5, 80, 0, -10, 10, 80, 10},
        CASE{"Add", 5, 3, 1, -100, 100, 8, 8}, CASE{"AddWraps", kMax32, 1, 1, kMin32, kMax32, kMin32, kMin32},
        CASE{"Subtract", 5, 8, 2, -100, 100, -3, -3}, CASE{"SubtractWraps", kMin32, 1, 2, 0, 10, kMax32, 10},
        CASE{"Multiply", -5, 3, 3, -100, 100, -15, -15}, CASE{"MultiplyClamped", -5, 30, 3, -100, 100, -150, -100},
        // Products that int32 cannot hold go to the bound of their true sign.
        CASE{"MultiplyOverflowSameSigns", 50000, 50000, 3, -16383, 16383, 16383, 16383},
        CASE{"MultiplyOverflowNegatives", -50000, -50000, 3, -16383, 16383, 16383, 16383},
        CASE{"MultiplyOverflowMixedSigns", 50000, -50000, 3, -16383, 16383, -16383, -16383},
        // 10^10 would wrap to a positive product; its true sign holds the value at the top.
        CASE{"MultiplyHundredThousandSquared", 100000, 100000, 3, -16383, 16383, 16383, 16383},
        // 2^32 would wrap to 0 and -2^32 to 0 as well.
        CASE{"MultiplyWrapToZeroPositive", 65536, 65536, 3, -16383, 16383, 16383, 16383},
        CASE{"MultiplyWrapToZeroNegative", -65536, 65536, 3, -16383, 16383, -16383, -16383},
        CASE{"MultiplyByZeroOfMixedSign", -7, 0, 3, -10, 10, 0, 0},
        CASE{"MultiplyOverflowWideRange", 65536, 65537, 3, kMin32, kMax32, kMax32, kMax32},
        CASE{"MultiplyLargestThatFits", 46340, 46340, 3, kMin32, kMax32, 2147395600, 2147395600},
        CASE{"MultiplySmallestThatFits", kMin32, 1, 3, kMin32, kMax32, kMin32, kMin32},
        CASE{"MultiplySmallestByMinusOne", kMin32, -1, 3, kMin32, kMax32, kMax32, kMax32},
        CASE{"Divide", -7, 2, 4, -100, 100, -3, -3}, CASE{"DivideByZero", 500, 0, 4, -100, 100, 500, 100},
        CASE{"DivideSmallestByMinusOne", kMin32, -1, 4, kMin32, kMax32, kMin32, kMin32},
        CASE{"Remainder", -7, 3, 5, -100, 100, -1, -1}, CASE{"RemainderByZero", -7, 0, 5, 0, 100, -7, 0},
        CASE{"RemainderSmallestByMinusOne", kMin32, -1, 5, kMin32, kMax32, 0, 0},
        CASE{"PercentRoundsHalfUp", 7, 50, 6, -100, 100, 4, 4},
        CASE{"PercentRoundsHalfAwayFromZero", -7, 50, 6, -100, 100, -4, -4},
        CASE{"PercentTruncatesBelowHalf", 7, 21, 6, -100, 100, 1, 1},
        // 2 999 997 000 would wrap to a negative product and give -999999.
        CASE{"PercentOverflowPositive", 999999, 3000, 6, -999999, 999999, 999999, 999999},
        CASE{"PercentOverflowNegative", -999999, 3000, 6, -999999, 999999, -999999, -999999},
        CASE{"PercentOfAProductThatWouldWrapToZero", 65536, 65536, 6, kMin32, kMax32, kMax32, kMax32},
        CASE{"PercentLargeProductThatFits", 999999, 2000, 6, -999999, 999999, 19999980, 999999},
        CASE{"UnknownOperatorOnlyClamps", 50, 3, 7, 0, 10, 50, 10},
        CASE{"NegativeOperatorOnlyClamps", -50, 3, -1, 0, 10, -50, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
