#pragma once
// The colour animation that every scene's drawing steps once a frame: in Direct3D mode nine
// channels that swing between 0 and 255 make the animated colours of chara drawing; on an 8-bit
// DirectDraw screen four-entry groups of the palette rotate.
#include <cstdint>

// One animated colour: ARGB and the draw mode it is used with.
struct ANIMCOLOR {
  std::int32_t dwColor;
  std::int32_t nDrawMode;
};
constexpr int kAnimColorCount = 10;
extern ANIMCOLOR tblAnimColor[kAnimColorCount];

// The animation's state.
struct PALETTEANIMATION {
  std::int32_t anChannel[9];
  std::int32_t abFalling[9];  // 0: the channel rises
  std::int32_t nTintMode;     // 0 red, 1 green, 2 blue, 3 yellow
  std::int32_t nRotateCount;  // 8-bit screens: calls since the last rotation
};
extern PALETTEANIMATION paAnimation;

void AnimatePalette();
