#pragma once
// The title picture, "bmp\Title.bmp": its lettering, each line centred on the picture above the
// title menu, its ground and its cast. The player puts the title menu at y 240 in rows of 32
// dots, up to seven of them in the sample; the ground and the cast stay clear of it.
#include <cstdint>

#include "SamplePalette.h"
#include "SampleSheets.h"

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

// Grass blocks from this row to the bottom of the picture, below the menu's last row.
inline constexpr int kTitleGroundTop = 464;

// A cast member in one frame of its chara art, each art dot nScale x nScale pixels.
struct TITLECAST {
  int nArt;
  int nFrame;
  int nLeft;
  int nTop;
  int nScale;
};

inline constexpr TITLECAST kTitleCast[] = {
    {CHARA_HERO, FRAME_CHEER, 70, kTitleGroundTop - 96, 3},
    {CHARA_SLIME, FRAME_STAND, 430, kTitleGroundTop - 32, 1},
    {CHARA_BAT, FRAME_FLY, 540, 330, 1},
};

}  // namespace sample
