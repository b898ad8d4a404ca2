// The status arithmetic of 8- and 16-bit statuses: wrapping in the width, products whose wrapped
// sign contradicts the operands, per cents and comparisons of narrow numbers.
#include <gtest/gtest.h>

#include "flow/StatusWidths.h"

namespace {

// Checks CalcStatus8 and CalcStatus16, which apply an operator numbered as in the status operation
// to a narrow value. Each cuts the result to its width, sets a product whose cut sign contradicts
// the operands to the range end that fits the true sign, and stores the value held in [min, max].
// The function returns the result before it is held, and the stored value after. CalcPercent8 and
// CalcPercent16 take a per cent with or without rounding, and CompareValue8 and CompareValue16
// compare narrow values by a numbered relation.
struct CASE {
  const char* name;
  int value, operand, op, min, max, unclamped, result;
};

class StatusWidths8Test : public ::testing::TestWithParam<CASE> {};

// The return and the stored value differ whenever holding changed the result, as in Set, where 44
// is returned but 7 is kept.
TEST_P(StatusWidths8Test, WrapsInEightBitsThenClamps) {
  const CASE& c = GetParam();
  std::int8_t value = static_cast<std::int8_t>(c.value);
  EXPECT_EQ(CalcStatus8(&value, static_cast<std::int8_t>(c.operand), c.op, static_cast<std::int8_t>(c.min),
                        static_cast<std::int8_t>(c.max)),
            c.unclamped);
  EXPECT_EQ(value, c.result);
}

// ProductWrappedToTheRightSign: 16 x 17 = 272 cuts to 16, which is positive like the true product,
// so it stays. In ProductOfWrongSignSame, 144 cuts to a negative, so the maximum 20 is used.
// DivideByZero keeps 30 and then holds it to 20. PercentProductBeyondEightBits multiplies 100 x
// 100 before dividing by 100. Operator 9 changes nothing and only holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusWidths8Test,
    ::testing::Values(CASE{"Set", 5, 44, 0, 0, 7, 44, 7}, CASE{"AddWraps", 90, 100, 1, 0, 99, -66, 0},
                      CASE{"SubtractWraps", -100, 100, 2, -128, 127, 56, 56},
                      CASE{"ProductOfWrongSignMixed", -10, 100, 3, -20, 20, -20, -20},
                      CASE{"ProductOfWrongSignSame", 12, 12, 3, -20, 20, 20, 20},
                      CASE{"ProductWrappedToTheRightSign", 16, 17, 3, -128, 127, 16, 16},
                      CASE{"ProductZeroOfMixedSigns", -7, 0, 3, -20, 20, 0, 0},
                      CASE{"Divide", -7, 2, 4, -20, 20, -3, -3}, CASE{"DivideByZero", 30, 0, 4, 0, 20, 30, 20},
                      CASE{"SmallestDividedByMinusOne", -128, -1, 4, -128, 127, -128, -128},
                      CASE{"Remainder", -7, 2, 5, -20, 20, -1, -1},
                      CASE{"RemainderByZero", -7, 0, 5, -20, 20, -7, -7},
                      CASE{"PercentHalfAwayFromZero", -7, 50, 6, -20, 20, -4, -4},
                      CASE{"PercentProductBeyondEightBits", 100, 100, 6, -128, 127, 100, 100},
                      CASE{"OtherOperatorOnlyClamps", 50, 3, 9, 0, 40, 50, 40}),
    [](const auto& info) { return info.param.name; });

TEST(StatusWidths, SixteenBits) {
  std::int16_t mark = 100;
  EXPECT_EQ(CalcStatus16(&mark, 1000, 3, 0, 119), 119);  // 100000 wraps to -31072
  EXPECT_EQ(mark, 119);
  std::int16_t stop = 32000;
  // 32000 + 1000 = 33000 wraps to -32536, which is returned and then held to 0.
  EXPECT_EQ(CalcStatus16(&stop, 1000, 1, 0, 200), -32536);
  EXPECT_EQ(stop, 0);
  std::int16_t value = 150;
  EXPECT_EQ(CalcStatus16(&value, 1, 6, 0, 200), 2);  // 1.5 rounds away from zero
  // With rounding, -1.5 goes away from zero to -2; without it, it becomes -1.
  EXPECT_EQ(CalcPercent16(-3, 50, 1), -2);
  EXPECT_EQ(CalcPercent16(-3, 50, 0), -1);
  // The 8-bit per cent narrows its result: 120 x 120 / 100 = 144 becomes -112.
  EXPECT_EQ(CalcPercent16(300, 300, 1), 900);  // the product is taken before the narrowing
  EXPECT_EQ(CalcPercent8(100, 100, 1), 100);
  EXPECT_EQ(CalcPercent8(120, 120, 1), -112);  // 144 narrowed to eight bits
}

TEST(StatusWidths, ComparisonsOfNarrowNumbers) {
  // -128 must compare equal to itself, at the lower end of the eight bits.
  EXPECT_EQ(CompareValue8(-128, -128, 0), 1);
  EXPECT_EQ(CompareValue8(-128, 2, 6), 1);  // |-128| is 128
  EXPECT_EQ(CompareValue8(5, -3, 4), 1);
  EXPECT_EQ(CompareValue16(-32768, 7, 7), 1);
  EXPECT_EQ(CompareValue16(10, 0, 6), 1);
  EXPECT_EQ(CompareValue16(10, 0, 7), 0);
  EXPECT_EQ(CompareValue16(10, 10, 8), 0);
}

}  // namespace
