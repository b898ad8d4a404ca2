#pragma once
// A replay: the two input words of every frame of a play, run-length coded, the rows chosen in
// message menus, the seed of the play and whether it cleared the stage.
#include <cstdint>

#include "foundation/Record.h"

class cReplay : public cRecord {
 public:
  // An empty replay (Reset).
  cReplay();
  // The seed in every version; the cleared flag from 931.
  void DefineFields(std::int32_t version) override;
  // Clears the seed and the cleared flag, empties the streams and rewinds the playback.
  void Reset();

  cVector<std::int16_t> m_vDir;       // successive distinct direction words
  cVector<std::int16_t> m_vButton;    // successive distinct button words
  cVector<std::int32_t> m_vDirRun;    // frames each direction word lasts
  cVector<std::int32_t> m_vButtonRun;
  cVector<std::int32_t> m_vChoice;    // rows chosen in message menus, in order
  std::int32_t m_nSeed = 0;
  std::int32_t m_bCleared = 0;
  // Playback positions; never stored.
  std::int32_t m_nDirPos = 0;
  std::int32_t m_nButtonPos = 0;
  std::int32_t m_nChoicePos = 0;
  std::int32_t m_nDirCount = 0;  // frames played of the current word
  std::int32_t m_nButtonCount = 0;
};

// The play in progress (or the replay played back) and the play before it.
extern cReplay rpNow;
extern cReplay rpPrev;
