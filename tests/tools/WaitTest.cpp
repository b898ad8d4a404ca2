// The tests' waits end at their deadline by the clock, however slow the condition they ask, say
// what they waited for when they give up, and give up before the process's ctest entry would be
// ended: a chain of long waits ends within the entry's time, as does a wait for a child.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

struct ENTRYCASE {
  const char* timeout;  // VARNOKE_TEST_TIMEOUT
  std::int64_t nDeadlineNs;  // after the start; -1: none
};

// A tenth of the entry's time, a minute at most, is kept for the report.
TEST(WaitTest, TheEntrysDeadlineKeepsTimeForTheReport) {
  const ENTRYCASE cases[] = {
      {"900", 840'000'000'000}, {"3", 2'700'000'000}, {"0.5", 450'000'000}, {"0.000", 0},
      {nullptr, -1},            {"", -1},             {"soon", -1},         {"-3", -1},
  };
  const std::int64_t start = 1'000'000'000'000;
  for (const ENTRYCASE& c : cases) {
    SCOPED_TRACE(c.timeout ? c.timeout : "none");
    const std::int64_t deadline = EntryWaitDeadlineNs(start, c.timeout);
    if (c.nDeadlineNs < 0) EXPECT_EQ(deadline, INT64_MAX);
    else EXPECT_EQ(deadline, start + c.nDeadlineNs);
  }
}

// Whether the process has ended: gone, or dead and not yet reaped.
bool Ended(const std::string& pid) {
  const char state = ProcessState(std::stoi(pid));
  return state == 0 || state == 'Z';
}

// The test runs itself again as an entry of 3 s, whose waits, each of a minute, and whose wait
// for a child that runs for minutes all end within those 3 s, and say so; the child is killed
// with the process it started.
TEST(WaitTest, TheEntrysTimeEndsAChainOfWaits) {
  if (const char* dir = std::getenv("VARNOKE_WAIT_CHAIN")) {
    const std::string pidFile = (std::filesystem::path(dir) / "sleep.pid").string();
    cChildProcess shell("/bin/sh", {"-c", "sleep 600 & echo $! > " + pidFile + "; wait"});
    const auto never = [] { return false; };
    EXPECT_TRUE(WaitUntil("the first thing that never comes", never, 60000));
    EXPECT_TRUE(WaitUntil("the second thing that never comes", never, 60000));
    const RUNRESULT waited = shell.Wait();
    EXPECT_EQ(waited.nExitCode, 0) << waited.strStderr;
    // A test program that this one would start has no time left either.
    EXPECT_EQ(WaitTimeoutForChild(), "VARNOKE_TEST_TIMEOUT=0.000");
    return;
  }
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  cTempDir dir;
  const steady_clock::time_point start = steady_clock::now();
  const RUNRESULT run = RunProgram(std::filesystem::read_symlink("/proc/self/exe").string(),
                                   {std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name()}, {},
                                   {"VARNOKE_WAIT_CHAIN=" + dir.Path().string(), "VARNOKE_TEST_TIMEOUT=3"});
  // Two minutes of waits and ten of the child, without the entry's end.
  EXPECT_LT(SecondsSince(start), 60.0);
  EXPECT_EQ(run.nExitCode, 1) << run.strStdout << run.strStderr;
  const std::string up = ", when the time its ctest entry leaves for waiting was up";
  for (const std::string& text : {"waiting for the first thing that never comes" + up,
                                  "waiting for the second thing that never comes" + up,
                                  "waiting for the end of sh" + up + ", and killed it"})
    EXPECT_NE(run.strStdout.find(text), std::string::npos) << text << "\n" << run.strStdout;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 0 tests"), std::string::npos) << run.strStdout;
  std::string sleepPid = ReadText(dir / "sleep.pid");
  while (!sleepPid.empty() && sleepPid.back() == '\n') sleepPid.pop_back();
  ASSERT_FALSE(sleepPid.empty());
  EXPECT_TRUE(WaitUntil("the shell's sleep to end", [&] { return Ended(sleepPid); }, 60000));
}

}  // namespace
