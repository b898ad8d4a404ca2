#pragma once
// A running chara effect: a timed change of one chara's drawing, whose value moves from a start
// to an end value by a step per drawn frame. Start-up prepares one forward and one reverse
// entry per CharaEffect row; a chara starts an effect by copying a prepared entry.
#include <cstdint>

class cDbCharaEffect;

class cCharaEffect {
 public:
  // Prepares this entry from row nIndex of the CharaEffect list, or, with bReverse, of its
  // working copy, whose start and end values it first exchanges (the timed-only kinds keep them).
  void InitFromDb(std::int16_t nIndex, int bReverse);
  // Copies prepared entry nIndex: the reverse one for start type 1, else the forward one.
  void Start(std::int16_t nIndex, std::int32_t nType, std::int32_t nRepeat);
  // From the start again; a there-and-back effect first turns round.
  void Restart();
  // One drawn frame; 1 when the effect has ended.
  int Step();

  std::int16_t m_nNumber = 0;
  const cDbCharaEffect* m_pRow = nullptr;
  std::int32_t m_nStartType = 0;  // 0 forward, 1 backward, 2 there and back
  std::int32_t m_bRepeat = 0;
  std::int32_t m_bBackward = 0;
  std::int32_t m_nStart = 0;
  std::int32_t m_nEnd = 0;
  double m_dValue = 0.0;
  double m_dStep = 0.0;     // per drawn frame
  double m_dElapsed = 0.0;  // tenths of a second, for an effect that runs as a timer
  std::int32_t m_nTime = 0; // tenths of a second
  std::int32_t m_nWork[2] = {};
};
