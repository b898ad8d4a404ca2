#pragma once
// The frame pattern sequencer of every game object and running animation: patterns of steps,
// each showing one frame for a number of ticks, ended by a control step that holds the last
// frame, restarts the pattern, jumps to another pattern or ends it. A locked step keeps the
// pattern from being switched until it is passed, unless the switch is forced.
#include <cstdint>

#include "foundation/Vector.h"

// Frame codes of the control steps.
constexpr std::int32_t kPatternHold = -1;     // back one step: the last frame stays
constexpr std::int32_t kPatternRestart = -2;  // back to step 0
constexpr std::int32_t kPatternJump = -3;     // forced switch to the pattern in the duration field
constexpr std::int32_t kPatternEnd = -4;      // stays current; returned as the frame

struct PATENTRY {
  std::int32_t nFrame;     // a frame number, or a control code
  std::int32_t nDuration;  // ticks; for kPatternJump the pattern to jump to
  std::int32_t nLock;      // non-zero: the pattern may not be switched while this step is current
};

class cPattern {
 public:
  // Destroys every pattern; pattern, step and counter 0.
  void Clear();
  // Builds the patterns from a null-terminated array of step arrays, each ended by its first
  // step with a negative frame (that step included). A null argument changes nothing.
  void Load(const PATENTRY* const* ppSteps);
  // Restarts at pattern n, step 0. Refused (0) on a locked step without bForce, and on a
  // sequencer without patterns.
  int Set(int n, int bForce);
  // As Set, except that the current pattern goes on undisturbed (1).
  int Change(int n, int bForce);
  // One tick: the frame now shown; 0 without patterns.
  int Tick();
  // The frame of the current step; 0 without patterns.
  int GetFrame();
  int IsEmpty() const { return m_vPattern.empty() ? 1 : 0; }

  cVector<cVector<PATENTRY>> m_vPattern;
  std::int32_t m_nPattern = 0;
  std::int32_t m_nStep = 0;
  std::int32_t m_nCount = 0;

 private:
  PATENTRY& CurrentStep() { return m_vPattern[m_nPattern][m_nStep]; }
};
