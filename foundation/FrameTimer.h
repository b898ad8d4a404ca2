#pragma once
// The millisecond marks of the frame loop: frame time, frames per second, the shared periodic
// counter and the two pacing gates (a coarse one for DirectDraw mode, a per-second schedule
// for Direct3D mode). Both gates compare time differences, so the wrap of the millisecond
// clock after 49.7 days never stalls a frame.
#include <cstdint>

// Where the timer reads the time; tests install a fake one.
class cFrameClock {
 public:
  virtual ~cFrameClock() = default;
  virtual std::uint32_t Now() = 0;
};
// nullptr goes back to the system clock. Also clears every mark, counter and gate.
void SetFrameClock(cFrameClock* clock);

std::uint32_t MarkFrameStart();
std::uint32_t MarkTime();
// Now minus the mark; with bRemark the mark then moves to the current time.
int GetElapsedTime(int bRemark);
// With bMeasure the kept frame time becomes now minus the mark; the kept value is returned.
int GetFrameTime(int bMeasure);
// The frames counted in the last whole second (0 before one has passed); bCount counts this
// frame, and a frame that closes the one-second window is not counted.
int GetFPS(int bCount);
// Mode 0 resets the shared counter and answers 0; mode 2 answers 1 when it is 0; any other
// mode counts up and answers 1 (resetting it) on every n-th call.
int CountFrames(int nMode, std::uint32_t n);
// The DirectDraw gate: true when the next frame may start (the next one 1000 / nFPS ms later).
bool CheckFrameTime(std::uint32_t nFPS);

// The Direct3D schedule behind LimitFPS: true when frame k of the current second is due at
// second start + k x 1000 / nFPS ms; the second re-anchors to the present after nFPS frames.
bool FrameScheduleDue(std::uint32_t nFPS);
// The Direct3D statistics: SampleFrameStats puts the kept frame time and the last FPS value
// into their 16-sample rings when a show is pending, and answers whether it sampled.
bool SampleFrameStats();
void SetFrameStatsPending();
struct FRAMESCHEDULE {
  std::uint32_t nFpsAverage;
  std::uint32_t nTimeAverage;
  std::uint32_t dwSecondStart;
  std::uint32_t nFrameInSecond;
};
FRAMESCHEDULE GetFrameSchedule();
