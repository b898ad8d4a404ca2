#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kNsPerMs = 1000000;
constexpr int kPollMs = 10;

}  // namespace

std::int64_t WaitClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

cWaitDeadline::cWaitDeadline(int nTimeoutMs)
    : m_nStartNs(WaitClockNs()), m_nEndNs(m_nStartNs + std::max(nTimeoutMs, 0) * kNsPerMs) {}

int cWaitDeadline::LeftMs() const {
  return static_cast<int>(std::max<std::int64_t>(m_nEndNs - WaitClockNs(), 0) / kNsPerMs);
}

void cWaitDeadline::Sleep(int nMs) const {
  const std::int64_t now = WaitClockNs();
  const std::int64_t wake = std::min(now + std::max(nMs, 0) * kNsPerMs, m_nEndNs);
  if (wake > now) std::this_thread::sleep_for(std::chrono::nanoseconds(wake - now));
}

::testing::AssertionResult cWaitDeadline::GaveUp(std::string_view what) const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(WaitClockNs() - m_nStartNs) / 1e9);
  return ::testing::AssertionFailure() << "gave up after " << seconds << " s waiting for " << what;
}

::testing::AssertionResult WaitUntil(std::string_view what, const std::function<bool()>& condition, int nTimeoutMs) {
  const cWaitDeadline deadline(nTimeoutMs);
  while (!condition()) {
    if (deadline.Passed()) return deadline.GaveUp(what);
    // The last look comes at the deadline itself.
    deadline.Sleep(kPollMs);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
