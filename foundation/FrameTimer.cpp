/*
 * Keeps every mark, counter and gate in one file-level TIMERSTATE, read through Now(), which uses
 * the installed clock or else timeGetTime. SetFrameClock resets the whole state, so a new clock
 * starts with fresh gates and windows. The FPS window and both gates anchor themselves on their
 * first call. SampleFrameStats feeds the kept frame time and FPS into two 16-sample rings, whose
 * averages GetFrameSchedule reports.
 */
#include "foundation/FrameTimer.h"

#include <array>

#include "platform/Time.h"

namespace {

struct STATSRING {
  std::array<std::uint32_t, 16> samples{};
  int index = 0;
  std::uint32_t average = 0;

  void Put(std::uint32_t value) {
    samples[index++] = value;
    if (index < 16) return;
    index = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t s : samples) sum += s;
    // The average changes only when the ring fills, once every 16 samples: sixteen samples of 16
    // give a sum of 256 and an average of 16.
    average = sum >> 4;
  }
};

struct TIMERSTATE {
  std::uint32_t dwMark = 0;
  int nFrameTime = 0;
  bool bFpsStarted = false;
  std::uint32_t dwFpsWindow = 0;
  int nFpsCount = 0;
  int nFps = 0;
  std::uint32_t dwLastCounted = 0;
  std::uint32_t nPeriodic = 0;
  bool bGateStarted = false;
  std::uint32_t dwNextFrame = 0;
  std::uint32_t dwLastCheck = 0;
  bool bScheduleStarted = false;
  std::uint32_t dwSecondStart = 0;
  std::uint32_t nFrameInSecond = 0;
  STATSRING timeRing;
  STATSRING fpsRing;
  bool bShowPending = true;
};

TIMERSTATE state;
cFrameClock* pClock = nullptr;

std::uint32_t Now() { return pClock ? pClock->Now() : timeGetTime(); }

}  // namespace

void SetFrameClock(cFrameClock* clock) {
  pClock = clock;
  state = TIMERSTATE{};
}

std::uint32_t MarkFrameStart() { return state.dwMark = Now(); }
std::uint32_t MarkTime() { return state.dwMark = Now(); }

int GetElapsedTime(int bRemark) {
  // Unsigned subtraction keeps the difference right across the clock's wrap.
  const int elapsed = static_cast<int>(Now() - state.dwMark);
  if (bRemark) state.dwMark = Now();
  return elapsed;
}

int GetFrameTime(int bMeasure) {
  if (bMeasure) state.nFrameTime = static_cast<int>(Now() - state.dwMark);
  return state.nFrameTime;
}

int GetFPS(int bCount) {
  if (!state.bFpsStarted) {
    state.bFpsStarted = true;
    state.dwFpsWindow = Now();
  }
  if (bCount) {
    const std::uint32_t now = Now();
    state.dwLastCounted = now;
    // A window closes after at least 1000 ms, and the frames counted in it become the FPS value.
    if (now - state.dwFpsWindow > 999) {
      state.nFps = state.nFpsCount;
      state.dwFpsWindow = now;
      state.nFpsCount = 0;
      return state.nFps;
    }
    ++state.nFpsCount;
  }
  return state.nFps;
}

int CountFrames(int nMode, std::uint32_t n) {
  if (nMode == 0) {
    state.nPeriodic = 0;
    return 0;
  }
  if (nMode == 2) return state.nPeriodic == 0 ? 1 : 0;
  if (++state.nPeriodic >= n) {
    state.nPeriodic = 0;
    return 1;
  }
  return 0;
}

bool CheckFrameTime(std::uint32_t nFPS) {
  if (!state.bGateStarted) {
    state.bGateStarted = true;
    state.dwNextFrame = Now();
  }
  const std::uint32_t now = Now();
  state.dwLastCheck = now;
  if (nFPS == 0) return true;
  // The difference is read as signed, so a time still before dwNextFrame reads negative even
  // across the wrap. At 60 FPS the next frame is 1000 / 60 = 16 ms later.
  if (static_cast<std::int32_t>(now - state.dwNextFrame) < 0) return false;
  state.dwNextFrame = now + 1000 / nFPS;
  return true;
}

bool FrameScheduleDue(std::uint32_t nFPS) {
  if (nFPS == 0) return true;
  if (!state.bScheduleStarted) {
    state.bScheduleStarted = true;
    state.dwSecondStart = Now();
  }
  const std::uint32_t now = Now();
  // At 60 FPS, frame 3 of a second is due 3 × 16.67 = 50 ms after the second's start. The double
  // keeps the 16.67 ms steps from adding up rounding.
  const double due = state.nFrameInSecond * (1000.0 / nFPS);
  if (due > static_cast<double>(now - state.dwSecondStart)) return false;
  if (++state.nFrameInSecond >= nFPS) {
    state.nFrameInSecond = 0;
    state.dwSecondStart = now;
  }
  return true;
}

bool SampleFrameStats() {
  if (!state.bShowPending) return false;
  state.bShowPending = false;
  state.timeRing.Put(static_cast<std::uint32_t>(GetFrameTime(0)));
  state.fpsRing.Put(static_cast<std::uint32_t>(GetFPS(0)));
  return true;
}

void SetFrameStatsPending() { state.bShowPending = true; }

FRAMESCHEDULE GetFrameSchedule() {
  return {state.fpsRing.average, state.timeRing.average, state.dwSecondStart, state.nFrameInSecond};
}
