#pragma once
// The tests' waits for an event, by the steady clock. A wait ends at its deadline however long
// each look at the event takes, and one that gives up says what it waited for and how long. Kept
// apart from the program's headers, whose names collide with Xlib's, so that the tests' X clients
// wait the same way; and free of <chrono>, which the tests' code page cannot compile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// The steady clock's time, in nanoseconds.
std::int64_t WaitClockNs();

// The deadline of one wait, its time from now.
class cWaitDeadline {
 public:
  explicit cWaitDeadline(int nTimeoutMs);
  bool Passed() const { return WaitClockNs() >= m_nEndNs; }
  // What is left of it (0 once it has passed).
  int LeftMs() const;
  // Sleeps that long, or until the deadline when that comes first.
  void Sleep(int nMs) const;
  // The failure of a wait that gave up: "gave up after 120.0 s waiting for WHAT".
  ::testing::AssertionResult GaveUp(std::string_view what) const;

 private:
  std::int64_t m_nStartNs;
  std::int64_t m_nEndNs;
};

// Asks the condition every 10 ms until it holds or the deadline has passed. WHAT follows
// "waiting for" in the failure ("the title to show"). The condition is not asked again once the
// deadline has passed: the last answer is that of a call begun before the deadline or at it, so
// that a slow condition (a window read back under the sanitizers) makes the wait overrun by one
// call at most.
::testing::AssertionResult WaitUntil(std::string_view what, const std::function<bool()>& condition, int nTimeoutMs);

}  // namespace testing_support
