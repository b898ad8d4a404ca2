#pragma once
// One anime a chara plays besides its own pattern: started by a flow's anime request (timed, for
// the requesting command's time) or by the anime command (untimed, until its pattern ends).
#include <cstdint>

#include "media/Pattern.h"

struct ANIMEINST {
  cPattern pattern;               // pattern 0: the anime's prepared steps
  std::int32_t nAnime = 0;        // Anime database entry
  std::int32_t bTimed = 0;
  std::int32_t nCountdown = 0;    // frames until the requesting command starts; negative after
  std::int32_t nLength = 0;       // the requesting command's time in frames
  std::int32_t nSerial = -1;      // install serial of the flow run it belongs to
  std::int32_t bStopped = 0;
};
