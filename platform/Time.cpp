/*
 * Windows-style timing on the steady clock. A non-zero Sleep goes through SleepUnlessStopped, so a
 * stop request can end it.
 */
#include "platform/Time.h"

#include <chrono>
#include <thread>

#include "platform/MessageQueue.h"

DWORD timeGetTime() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    ParkIfSuspended();
    std::this_thread::yield();
    return;
  }
  SleepUnlessStopped(milliseconds);
}
