#pragma once
// The tint of the whole stage frame, status bar included: a fade to a colour that holds, a fade
// back to normal, or a number of flashes. Drawn as the frame's very last pass.
#include <cstdint>

#include "foundation/Vector.h"

class cScreenColor {
 public:
  // Takes the eight parameters of the colour command: red, green, blue, strength in percent,
  // return to normal, time in tenths of a second, flash, repeat count. A return while nothing
  // can be returned from is ignored.
  void Set(const cVector<std::int32_t>& vParam);
  // Tints the finished frame; bFrozen: the game stands still and nothing advances.
  void Apply(int bFrozen);

  std::int32_t m_bColorSet = 0;  // a colour (not a return) has been set since the stage began
  std::uint8_t m_byRed = 0;
  std::uint8_t m_byGreen = 0;
  std::uint8_t m_byBlue = 0;
  std::int32_t m_nStrength = 0;  // percent
  std::int32_t m_bReturn = 0;
  std::int32_t m_nTime = 0;  // frames
  std::int32_t m_bFlash = 0;
  std::int32_t m_nRepeat = 0;
  std::int32_t m_bRunning = 0;
  std::int32_t m_nCount = 0;
  std::int32_t m_nRepeatCount = 0;
  std::int32_t m_nLevel = 0;  // 255 no tint, 0 the full colour
  std::uint8_t m_byPrevRed = 0;  // the colour shown when the last command came
  std::uint8_t m_byPrevGreen = 0;
  std::uint8_t m_byPrevBlue = 0;
  std::int32_t m_nPrevStrength = 0;
  std::int32_t m_nPrevLevel = 255;

 private:
  // The level of a fade to the colour, and of a fade back from the previous level.
  std::int32_t FadeInLevel() const;
  std::int32_t ReturnLevel() const;
  // The frame tinted at level nLevel toward the colour.
  static void Tint(std::int32_t nLevel, std::uint8_t byRed, std::uint8_t byGreen, std::uint8_t byBlue);
  void ApplyDirect3D(int bFrozen);
  void ApplyPalette();
};
