// The tests' waits end at their deadline by the clock, however slow the condition they ask, and
// say what they waited for when they give up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

using std::chrono::steady_clock;

double SecondsSince(steady_clock::time_point start) {
  return std::chrono::duration<double>(steady_clock::now() - start).count();
}

// Each call takes 200 ms, twenty times the step between calls: a wait that counted steps of 10 ms
// would take 21 s for 1 s.
TEST(WaitTest, ASlowConditionEndsTheWaitAtItsDeadline) {
  int calls = 0;
  const auto slow = [&] {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return false;
  };
  const steady_clock::time_point start = steady_clock::now();
  const ::testing::AssertionResult waited = WaitUntil("the slow condition", slow, 1000);
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_FALSE(waited);
  // Calls begun after the deadline would be a seventh or more.
  EXPECT_LE(calls, 6);
  EXPECT_EQ(std::string(waited.message()).rfind("gave up after ", 0), 0u) << waited.message();
  EXPECT_NE(std::string(waited.message()).find(" s waiting for the slow condition"), std::string::npos)
      << waited.message();
}

struct HOLDCASE {
  const char* what;
  int nTimeoutMs;
  int nHoldsFromCall;  // 0: never
  bool bHolds;
  int nCalls;
};

TEST(WaitTest, TheWaitEndsWithTheFirstAnswerThatHolds) {
  const HOLDCASE cases[] = {
      {"holds at once", 60000, 1, true, 1},
      {"holds at the third look", 60000, 3, true, 3},
      {"a wait of no time still looks once", 0, 1, true, 1},
      {"a wait of no time that does not hold", 0, 0, false, 1},
  };
  for (const HOLDCASE& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    const ::testing::AssertionResult waited =
        WaitUntil(c.what, [&] { return ++calls == c.nHoldsFromCall; }, c.nTimeoutMs);
    EXPECT_EQ(static_cast<bool>(waited), c.bHolds) << waited.message();
    EXPECT_EQ(calls, c.nCalls);
  }
}

}  // namespace
