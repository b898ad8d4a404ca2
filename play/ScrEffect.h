#pragma once
// A running screen effect: a timed change of the whole finished frame. Start-up prepares one
// forward and one reverse entry per ScrEffect row; the game scene runs one at a time.
#include <cstdint>

class cDbScrEffect;

class cScrEffect {
 public:
  // Prepares this entry from row nIndex of the ScrEffect list, or, with bReverse, of its working
  // copy, whose start and end values it first exchanges.
  void InitFromDb(std::int16_t nIndex, int bReverse);
  // Copies prepared entry nIndex: the reverse one for start type 1, else the forward one. A
  // running effect is simply replaced.
  void Start(std::int16_t nIndex, std::int32_t nType, std::int32_t nRepeat);
  // From the start again; a there-and-back effect first turns round.
  void Restart();
  // One frame's advance of the current value (or of the elapsed time of a timer) from nStart
  // toward nEnd; 1 when the effect has ended.
  int Step(std::int32_t nStart, std::int32_t nEnd, double dStep);
  // No effect runs.
  void Clear() { *this = cScrEffect(); }

  std::int16_t m_nNumber = 0;  // 0: none
  const cDbScrEffect* m_pRow = nullptr;
  std::int32_t m_nStartType = 0;  // 0 forward, 1 backward, 2 there and back
  std::int32_t m_bRepeat = 0;
  std::int32_t m_bBackward = 0;
  double m_dValue = 0.0;
  double m_dShake = 0.0;  // offset of the shaking kinds
  double m_dStep = 0.0;   // per frame
  std::int32_t m_nWorkA = 0;
  std::int32_t m_nWorkB = 0;
  std::int32_t m_bTimer = 0;  // the row's start and end values are equal: a pure timer
  double m_dElapsed = 0.0;    // tenths of a second
  std::int32_t m_nTime = 0;   // tenths of a second
};
