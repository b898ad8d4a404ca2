#pragma once
// What a sub-loop of the game scene shows while the game stands still: a game wait, a message
// (with its answers), an effect, a picture or the extra-life notice, how it ends, and the answer
// chosen. The scene keeps one request and refills it for every stop.
#include <cstdint>

#include "foundation/Vector.h"
#include "play/MsgWnd.h"

enum ePauseKind { PAUSE_WAIT = 0, PAUSE_MESSAGE = 1, PAUSE_EFFECT = 2, PAUSE_PICTURE = 3, PAUSE_EXTRA_LIFE = 4 };

// Frames at the start of a message that waits for a key in which no key is taken.
constexpr std::int32_t kMessageKeyDelay = 20;

class cPauseReq {
 public:
  // Refills the request; the answer stays. A message that waits for a key starts with the key
  // delay unless it follows another message (bNoDelay).
  void Set(int nKind, int bWaitKey, int nFrames, int bNoDelay, const cVector<MSGBRANCH>* pBranches);

  std::int32_t m_nKind = PAUSE_WAIT;
  std::int32_t m_nDelay = 0;    // frames left in which no key or cursor is handled
  std::int32_t m_bWaitKey = 0;  // ends on the first button, else after m_nFrames frames
  std::int32_t m_nFrames = 0;   // frames left
  cVector<MSGBRANCH> m_vBranch;
  std::int32_t m_nBranches = 0;
  std::int32_t m_nChoice = 0;  // the answer chosen
};
