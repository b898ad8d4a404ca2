/*
 * Load copies step arrays into patterns, Tick advances the current step as durations run out and
 * carries out control steps, and Set and Change switch patterns subject to the current step's
 * lock.
 */
#include "media/Pattern.h"

void cPattern::Clear() {
  m_vPattern.clear();
  m_nPattern = m_nStep = m_nCount = 0;
}

void cPattern::Load(const PATENTRY* const* ppSteps) {
  if (!ppSteps) return;
  Clear();
  for (const PATENTRY* const* pp = ppSteps; *pp; ++pp) {
    const PATENTRY* steps = *pp;
    int last = 0;
    while (steps[last].nFrame >= 0) ++last;
    // last + 1 keeps the terminating control step in the pattern.
    m_vPattern.emplace_back(steps, steps + last + 1);
  }
}

int cPattern::Set(int n, int bForce) {
  if (m_vPattern.empty()) return 0;
  if (!bForce && CurrentStep().nLock) return 0;
  m_nPattern = n;
  m_nStep = 0;
  m_nCount = 0;
  return 1;
}

int cPattern::Change(int n, int bForce) {
  if (m_vPattern.empty()) return 0;
  if (n == m_nPattern) return 1;
  return Set(n, bForce);
}

int cPattern::Tick() {
  if (m_vPattern.empty()) return 0;
  ++m_nCount;
  if (m_nCount >= CurrentStep().nDuration) {
    m_nCount = 0;
    // The last step of a pattern is its control step: one that stays current (an end code)
    // is never passed.
    if (m_nStep + 1 < m_vPattern[m_nPattern].Count()) {
      ++m_nStep;
      const PATENTRY& step = CurrentStep();
      // E.g. with steps {5,2}, {6,3} and a hold step, frame 5 shows for two ticks and 6 for three;
      // the hold step then sends it back to step 1, so 6 shows again for three ticks.
      if (step.nFrame == kPatternJump)
        Set(step.nDuration, 1);
      else if (step.nFrame == kPatternRestart)
        m_nStep = 0;
      else if (step.nFrame == kPatternHold)
        --m_nStep;
    }
  }
  return CurrentStep().nFrame;
}

int cPattern::GetFrame() {
  if (m_vPattern.empty()) return 0;
  return CurrentStep().nFrame;
}
