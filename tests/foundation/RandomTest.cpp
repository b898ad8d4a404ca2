#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace {

std::vector<int> Draw(int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(NextRand());
  return values;
}

TEST(RandomTest, TheGeneratorIsFixed) {
  // A thread that never seeded starts from 1.
  EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  SeedRand(12345);
  EXPECT_EQ(Draw(5), (std::vector<int>{7584, 19164, 25795, 22125, 5828}));
  SeedRand(0xFFFFFFFFu);
  EXPECT_EQ(Draw(3), (std::vector<int>{35, 29739, 3374}));
}

TEST(RandomTest, EveryThreadHasItsOwnState) {
  SeedRand(12345);
  NextRand();
  std::vector<int> unseeded, seeded;
  std::thread first([&] { unseeded = Draw(2); });
  std::thread second([&] {
    SeedRand(12345);
    seeded = Draw(5);
  });
  first.join();
  second.join();
  EXPECT_EQ(unseeded, (std::vector<int>{41, 18467}));
  EXPECT_EQ(seeded, (std::vector<int>{7584, 19164, 25795, 22125, 5828}));
  EXPECT_EQ(NextRand(), 19164);  // this thread's draws went on undisturbed
}

TEST(RandomTest, RandRangeIncludesBothEnds) {
  SeedRand(12345);
  EXPECT_EQ(RandRange(1, 10), 1 + 7584 % 10);
  EXPECT_EQ(RandRange(10, 1), 1 + 19164 % 10);  // either bound may be the larger
  EXPECT_EQ(RandRange(-3, 3), -3 + 25795 % 7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandRange(5, 5), 5);
  SeedRand(7);
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; ++i) {
    const int value = RandRange(0, 1);
    ASSERT_TRUE(value == 0 || value == 1);
    seen[value] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(RandomTest, RangesBeyond32BitsWrapAsOnWindows) {
  SeedRand(1);
  EXPECT_EQ(RandRange(INT_MIN, INT_MAX), INT_MIN + 41);  // the span wraps to 0: no division
  // hi - lo + 1 wraps to -294967295, which leaves the draw unreduced.
  EXPECT_EQ(RandRange(-2000000000, 2000000000), -2000000000 + 18467);
  // A span wrapping to -5: the draw is reduced modulo 5.
  EXPECT_EQ(RandRange(INT_MIN + 3, INT_MAX - 2), INT_MIN + 3 + 6334 % 5);
  EXPECT_EQ(RandRange(INT_MAX, INT_MAX), INT_MAX);
}

}  // namespace
