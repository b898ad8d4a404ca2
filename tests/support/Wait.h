#pragma once
// The tests' waits for an event, by the steady clock. A wait ends at its deadline however long
// each look at the event takes, never later than the time the process's ctest entry leaves for
// waiting, and one that gives up says what it waited for and how long. Kept apart from the
// program's headers, whose names collide with Xlib's, so that the tests' X clients wait the same
// way; and free of <chrono>, which the tests' code page cannot compile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// The steady clock's time, in nanoseconds.
std::int64_t WaitClockNs();

// When the waits of this process give up at the latest, on the steady clock: the time that its
// ctest entry may run, from the process's start, less a reserve in which a test that gave up
// still reports it (ctest's own end of the entry says nothing of what the test waited for). The
// entry's time comes in VARNOKE_TEST_TIMEOUT, in seconds, which ctest sets for each entry and
// cChildProcess for a child (WaitTimeoutForChild); without it there is no such deadline
// (INT64_MAX).
std::int64_t EntryWaitDeadlineNs();
// That deadline for a process that started at startNs with that VARNOKE_TEST_TIMEOUT (null: none).
// The reserve is a tenth of the entry's time, a minute at most.
std::int64_t EntryWaitDeadlineNs(std::int64_t startNs, const char* timeout);
// VARNOKE_TEST_TIMEOUT=SECONDS for a process that this one starts and waits for: the time left to
// this process's waits, so that the child gives up and reports before this one does; empty
// without a deadline.
std::string WaitTimeoutForChild();

// The deadline of one wait: its own time from now, or the entry's deadline when that comes first.
class cWaitDeadline {
 public:
  explicit cWaitDeadline(int nTimeoutMs);
  bool Passed() const { return WaitClockNs() >= m_nEndNs; }
  // What is left of it (0 once it has passed).
  int LeftMs() const;
  // Sleeps that long, or until the deadline when that comes first.
  void Sleep(int nMs) const;
  // The failure of a wait that gave up: "gave up after 120.0 s waiting for WHAT", and why it
  // stopped short when the entry's time ended it.
  ::testing::AssertionResult GaveUp(std::string_view what) const;

 private:
  std::int64_t m_nStartNs;
  std::int64_t m_nEndNs;
  bool m_bEntryEnds;  // the entry's deadline came before the wait's own
};

// Asks the condition every 10 ms until it holds or the deadline has passed. WHAT follows
// "waiting for" in the failure ("the title to show"). The condition is not asked again once the
// deadline has passed: the last answer is that of a call begun before the deadline or at it, so
// that a slow condition (a window read back under the sanitizers) makes the wait overrun by one
// call at most.
::testing::AssertionResult WaitUntil(std::string_view what, const std::function<bool()>& condition, int nTimeoutMs);

}  // namespace testing_support
