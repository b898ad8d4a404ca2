#pragma once
// The lettering of the title picture, "bmp\Title.bmp": each line centred on the picture, above
// the title menu, which the player puts at y 240.
#include <cstdint>

#include "SamplePalette.h"

namespace sample {

struct TITLELINE {
  const char* pText;
  int nTop;
  int nScale;  // dots of the block font
  std::uint8_t byColor;
  std::uint8_t byEdge;
};

inline constexpr TITLELINE kTitleLines[] = {
    {"VARNOKE", 40, 8, PAL_YELLOW, Shade(HUE_RED, 3)},
    {"QUEST", 112, 6, PAL_WHITE, Shade(HUE_BLUE, 3)},
    {"SAMPLE GAME", 176, 2, PAL_WHITE, PAL_INK},
};

}  // namespace sample
