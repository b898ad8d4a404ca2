/*
 * The signal handler only stores to lock-free atomics, which the UI thread reads. termRequested is
 * cleared by TakeTermSignal; termReceived stays set until the handlers are installed again.
 */
#include "platform/TermSignals.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> termRequested{0};
std::atomic<int> termReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTermSignal(int) {
  termReceived.store(1);
  termRequested.store(1);
}

}  // namespace

void InstallTermSignals() {
  termRequested.store(0);
  termReceived.store(0);
  struct sigaction action {};
  action.sa_handler = OnTermSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// The exchange reads and clears in one step, so a signal arriving between a separate load and
// store would not be lost.
bool TakeTermSignal() { return termRequested.exchange(0) != 0; }

bool TermSignalPending() { return termRequested.load() != 0; }

bool TermSignalReceived() { return termReceived.load() != 0; }
