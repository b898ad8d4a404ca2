/*
 * Bounds each wait by its own timeout and by the time the ctest entry allows the process. That
 * time is VARNOKE_TEST_TIMEOUT seconds from process start, less a reserve. cWaitDeadline takes the
 * earlier bound, and WaitUntil polls its condition every 10 ms until it holds or that bound
 * passes. A child gets the time still left through the same variable.
 */
#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
// Stands for no deadline; it is larger than any real time.
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNsPerMs = 1000000;
constexpr int kPollMs = 10;
constexpr std::int64_t kMostReserveNs = 60000 * kNsPerMs;

// Read before main, at the process's start.
const std::int64_t nProcessStartNs = WaitClockNs();

}  // namespace

std::int64_t WaitClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::int64_t EntryWaitDeadlineNs(std::int64_t startNs, const char* timeout) {
  if (!timeout) return kNone;
  char* end = nullptr;
  const double seconds = std::strtod(timeout, &end);
  // Rejects text with no number, trailing characters, NaN or negative values (the negated test
  // catches NaN), and values over 1e9 seconds.
  if (end == timeout || *end != '\0' || !(seconds >= 0) || seconds > 1e9) return kNone;
  const auto entryNs = static_cast<std::int64_t>(seconds * 1e9);
  // The reserve is a tenth, up to 60 s. For "300", the deadline is start + 270 s; for "1200", the
  // reserve is capped and the deadline is start + 1140 s.
  return startNs + entryNs - std::min(entryNs / 10, kMostReserveNs);
}

std::int64_t EntryWaitDeadlineNs() {
  static const std::int64_t deadline = EntryWaitDeadlineNs(nProcessStartNs, std::getenv("VARNOKE_TEST_TIMEOUT"));
  return deadline;
}

std::string WaitTimeoutForChild() {
  const std::int64_t deadline = EntryWaitDeadlineNs();
  if (deadline == kNone) return {};
  char text[64];
  std::snprintf(text, sizeof text, "VARNOKE_TEST_TIMEOUT=%.3f",
                static_cast<double>(std::max<std::int64_t>(deadline - WaitClockNs(), 0)) / 1e9);
  return text;
}

cWaitDeadline::cWaitDeadline(int nTimeoutMs) : m_nStartNs(WaitClockNs()) {
  // A negative timeout counts as zero. m_bEntryEnds is set only when the entry's deadline is
  // strictly earlier, and never for kNone.
  const std::int64_t own = m_nStartNs + std::max(nTimeoutMs, 0) * kNsPerMs;
  const std::int64_t entry = EntryWaitDeadlineNs();
  m_bEntryEnds = entry < own;
  m_nEndNs = std::min(own, entry);
}

int cWaitDeadline::LeftMs() const {
  return static_cast<int>(std::max<std::int64_t>(m_nEndNs - WaitClockNs(), 0) / kNsPerMs);
}

void cWaitDeadline::Sleep(int nMs) const {
  const std::int64_t now = WaitClockNs();
  // The sleep is cut short at the deadline, so the condition gets one last look right at it.
  const std::int64_t wake = std::min(now + std::max(nMs, 0) * kNsPerMs, m_nEndNs);
  if (wake > now) std::this_thread::sleep_for(std::chrono::nanoseconds(wake - now));
}

::testing::AssertionResult cWaitDeadline::GaveUp(std::string_view what) const {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(WaitClockNs() - m_nStartNs) / 1e9);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "gave up after " << seconds << " s waiting for " << what;
  if (m_bEntryEnds) failure << ", when the time its ctest entry leaves for waiting was up";
  return failure;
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
