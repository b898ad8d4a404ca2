/*
 * Steps the colour animation once per call. With a Direct3D context it first fills entries 1 to 9
 * of tblAnimColor from the nine channels, then moves each channel one project step up or down.
 * Without one, on an 8-bit DirectDraw screen with the project option on, it rotates palette
 * entries 208 to 239 every sixth call and copies them to the device palette. Entry 0 of
 * tblAnimColor is never written here.
 */
#include "play/PaletteAnimation.h"

#include <algorithm>

#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "project/SystemData.h"

ANIMCOLOR tblAnimColor[kAnimColorCount] = {};
PALETTEANIMATION paAnimation = {};

namespace {

// Alpha is always 0xFF; each channel is shifted into place unmasked, so callers pass values from 0
// to 255.
std::int32_t Argb(int r, int g, int b) {
  return static_cast<std::int32_t>(0xFF000000u | static_cast<std::uint32_t>(r) << 16 |
                                   static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b));
}

// Moves a channel one step; true when it completed a cycle (turned at the bottom).
bool StepChannel(std::int32_t& value, std::int32_t& falling, int step) {
  // Example with step 50: rising 200 becomes 250, then 300 reaches 255, so it goes back to 250 and
  // starts falling. Falling 50 becomes 0, which is not above 0, so it goes back to 50 and rises
  // again, and the call returns true.
  if (!falling) {
    value += step;
    if (value >= 255) {
      value -= step;
      falling = 1;
    }
    return false;
  }
  value -= step;
  if (value > 0) return false;
  value += step;
  falling = 0;
  return true;
}

void AnimateDirect3D() {
  PALETTEANIMATION& a = paAnimation;
  const int* c = a.anChannel;
  // The colours take the channel values from before this call's step, so each frame shows what the
  // previous call left.
  tblAnimColor[1] = {Argb(c[0], c[0], c[0]), 7};
  tblAnimColor[2] = {Argb(c[1], c[1], c[1]), 10};
  tblAnimColor[3] = {Argb(c[2], 0, 0), 7};
  tblAnimColor[4] = {Argb(0, c[3], 0), 7};
  tblAnimColor[5] = {Argb(0, 0, c[4]), 7};
  tblAnimColor[6] = {Argb(c[5], c[5], 0), 7};
  tblAnimColor[7] = {Argb(c[6], 0, c[6] / 4), 7};
  tblAnimColor[8] = {Argb(c[7] / 4, 0, c[7]), 7};
  const int t = c[8];
  const std::int32_t tint[4] = {Argb(t, 0, 0), Argb(0, t, 0), Argb(0, 0, t), Argb(t, t, 0)};
  // Masking with 3 keeps the index inside the four tints even if nTintMode was set out of range.
  tblAnimColor[9] = {tint[a.nTintMode & 3], 7};
  const int step = sysProject.m_nPaletteAnimStep;
  for (int i = 0; i < 9; ++i) {
    const bool cycled = StepChannel(a.anChannel[i], a.abFalling[i], step);
    if (i == 8 && cycled) a.nTintMode = (a.nTintMode + 1) % 4;
  }
}

void AnimateEightBit() {
  // The palette turns only on every sixth call; the five calls between return at once.
  if (++paAnimation.nRotateCount < 6) return;
  paAnimation.nRotateCount = 0;
  // Eight groups of four entries each, 208-211 up to 236-239, are rotated in place.
  for (int first = 208; first < 240; first += 4) DDRotatePalette(palScreen, first, first + 3, 1, 0, palScreen);
  if (lpDD) std::copy(palScreen + 208, palScreen + 240, lpDD->Palette().begin() + 208);
}

}  // namespace

void AnimatePalette() {
  // A Direct3D context takes precedence; the 8-bit rotation runs only when there is none.
  if (lpDTCon) AnimateDirect3D();
  else if (lpDDCon && nScreenBpp == 8 && sysProject.m_bPaletteAnim) AnimateEightBit();
}
