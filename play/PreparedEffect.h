#pragma once
// Starting and restarting a running effect from its prepared entries, shared by the chara and
// the screen effects: the entry is copied from the forward or the reverse table and keeps how
// it was started.
#include <cstdint>

#include "foundation/Vector.h"

// Copies prepared entry nIndex: the reverse one for start type 1, else the forward one.
template <class T>
void StartPrepared(T& effect, const cVector<T>& forward, const cVector<T>& reverse, std::int16_t nIndex,
                   std::int32_t nType, std::int32_t nRepeat) {
  effect = nType == 1 ? reverse[nIndex] : forward[nIndex];
  effect.m_bBackward = nType == 1 ? 1 : 0;
  effect.m_nNumber = nIndex;
  effect.m_nStartType = nType;
  effect.m_bRepeat = nRepeat;
}

// From the start again; a there-and-back effect first turns round.
template <class T>
void RestartPrepared(T& effect, const cVector<T>& forward, const cVector<T>& reverse) {
  if (effect.m_nStartType == 2) effect.m_bBackward = !effect.m_bBackward;
  const std::int32_t type = effect.m_nStartType;
  const std::int32_t repeat = effect.m_bRepeat;
  const std::int32_t backward = effect.m_bBackward;
  effect = backward ? reverse[effect.m_nNumber] : forward[effect.m_nNumber];
  effect.m_nStartType = type;
  effect.m_bRepeat = repeat;
  effect.m_bBackward = backward;
}

// The end of a pass: a repeated effect, or one there and back on its way there, starts again
// (0); otherwise 1, the effect has ended.
template <class T>
int EndOrRestart(T& effect) {
  if (effect.m_bRepeat || (effect.m_nStartType == 2 && !effect.m_bBackward)) {
    effect.Restart();
    return 0;
  }
  return 1;
}
