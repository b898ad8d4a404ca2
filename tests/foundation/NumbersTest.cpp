/*
 * Table-driven checks of the numeric helpers: a comparison chosen by an operator code, a
 * percentage with optional rounding, a decimal digit count, padded number-to-text and two
 * square-root constants.
 */
#include "foundation/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(NumbersTest, CompareValueOperators) {
  struct CASE {
    int a, b, type, result;
  };
  // Codes 0 to 5 are ==, !=, >=, <=, > and <, compared as signed values. Code 6 holds when b
  // divides a and code 7 when it does not, with a zero divisor and INT_MIN by -1 both counting as
  // dividing. Any other code gives 0.
  const CASE cases[] = {
      {3, 3, 0, 1},  {3, 4, 0, 0},  {3, 4, 1, 1},  {4, 4, 1, 0},   {4, 4, 2, 1},  {3, 4, 2, 0},
      {4, 4, 3, 1},  {5, 4, 3, 0},  {5, 4, 4, 1},  {4, 4, 4, 0},   {3, 4, 5, 1},  {4, 4, 5, 0},
      {-1, 0, 5, 1},  // signed
      {7, 0, 6, 1},  {7, 0, 7, 0},  {-9, 3, 6, 1}, {-9, 3, 7, 0},  {9, -3, 6, 1}, {10, -3, 7, 1},
      {10, 4, 6, 0}, {10, 4, 7, 1}, {0, 5, 6, 1},  {5, 3, 8, 0},   {5, 5, -1, 0},
      {INT_MIN, -1, 6, 1}, {INT_MIN, -1, 7, 0}, {INT_MIN, 3, 7, 1}, {INT_MIN, INT_MIN, 6, 1},
  };
  for (const CASE& c : cases) EXPECT_EQ(CompareValue(c.a, c.b, c.type), c.result) << c.a << " " << c.b << " " << c.type;
}

TEST(NumbersTest, CalcPercentTruncatesOrRoundsHalfAway) {
  struct CASE {
    int value, percent, round, result;
  };
  // 250 * 33 / 100 = 82.5 gives 82 truncated and 83 rounded; -350 / 100 = -3.5 gives -3 and -4;
  // and -0.49 rounds to 0.
  const CASE cases[] = {
      {250, 33, 0, 82},   {250, 33, 1, 83},  {-7, 50, 0, -3}, {-7, 50, 1, -4}, {3, 50, 1, 2},
      {3, 50, 0, 1},      {0, 99, 1, 0},     {-1, 49, 1, 0},  {100, 0, 0, 0},  {999999, 100, 0, 999999},
      {100000, 100000, 0, 14100654},  // the product wraps in 32 bits
  };
  for (const CASE& c : cases) EXPECT_EQ(CalcPercent(c.value, c.percent, c.round), c.result) << c.value << " " << c.percent;
}

TEST(NumbersTest, DigitCounts) {
  // The minus sign is not counted, so INT_MIN has 10 digits.
  const std::pair<int, int> cases[] = {{0, 1},       {9, 1},           {10, 2},       {-1000, 4},
                                       {99999, 5},   {INT_MAX, 10},    {INT_MIN, 10}, {-9, 1}};
  for (const auto& [n, digits] : cases) EXPECT_EQ(GetDigitNum(n), digits) << n;
}

TEST(NumbersTest, NumToStrPadsToItsWidth) {
  struct CASE {
    int value, width, zero, plus;
    const char* text;
  };
  // The width counts digits only, and the sign goes before any padding, as in "-   42". The plus
  // flag marks zero and positive values, and a width of 0 or less adds no padding.
  const CASE cases[] = {
      {42, 5, 1, 0, "00042"},      {42, 5, 0, 0, "   42"},       {-42, 5, 0, 0, "-   42"},
      {-42, 5, 1, 0, "-00042"},    {0, 3, 0, 1, "+  0"},         {0, 3, 1, 0, "000"},
      {123456, 3, 0, 0, "123456"}, {7, 0, 0, 0, "7"},            {7, -4, 1, 1, "+7"},
      {-5, 3, 1, 1, "-005"},       {INT_MIN, 0, 0, 0, "-2147483648"}, {INT_MAX, 12, 1, 1, "+002147483647"},
      {100, 4, 0, 0, " 100"},
  };
  for (const CASE& c : cases) {
    // "old" shows that the result replaces the text instead of being appended to it.
    cString out = "old";
    NumToStr(out, c.value, c.width, c.zero, c.plus);
    EXPECT_EQ(out, c.text) << c.value << " " << c.width;
  }
}

TEST(NumbersTest, SquareRootConstants) {
  EXPECT_EQ(dSqrt2, std::sqrt(2.0));
  EXPECT_EQ(dSqrtHalf, 1.0 / std::sqrt(2.0));
}

}  // namespace
