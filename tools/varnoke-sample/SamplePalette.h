#pragma once
// The sample project's palette. Entry 0 is the transparent colour (black); entries 1-15 are
// plain colours, 16-239 fourteen ramps of sixteen shades from dark to light, 240 the frame and
// 241 the text colour of the system fonts, 242-255 a grey ramp.
#include <array>
#include <cstdint>

#include "platform/GdiTypes.h"

namespace sample {

inline constexpr std::uint8_t PAL_KEY = 0;
inline constexpr std::uint8_t PAL_INK = 1;  // outlines: almost black
inline constexpr std::uint8_t PAL_DARK_GREY = 2;
inline constexpr std::uint8_t PAL_GREY = 3;
inline constexpr std::uint8_t PAL_LIGHT_GREY = 4;
inline constexpr std::uint8_t PAL_WHITE = 5;
inline constexpr std::uint8_t PAL_RED = 6;
inline constexpr std::uint8_t PAL_ORANGE = 7;
inline constexpr std::uint8_t PAL_YELLOW = 8;
inline constexpr std::uint8_t PAL_GREEN = 9;
inline constexpr std::uint8_t PAL_CYAN = 10;
inline constexpr std::uint8_t PAL_BLUE = 11;
inline constexpr std::uint8_t PAL_PURPLE = 12;
inline constexpr std::uint8_t PAL_PINK = 13;
inline constexpr std::uint8_t PAL_BROWN = 14;
inline constexpr std::uint8_t PAL_SKIN = 15;
inline constexpr std::uint8_t PAL_FRAME = 240;
inline constexpr std::uint8_t PAL_TEXT = 241;
inline constexpr std::uint8_t PAL_GREY_RAMP = 242;  // 14 greys, dark to light

enum eHue {
  HUE_RED,
  HUE_ORANGE,
  HUE_YELLOW,
  HUE_LIME,
  HUE_GREEN,
  HUE_TEAL,
  HUE_CYAN,
  HUE_SKY,
  HUE_BLUE,
  HUE_INDIGO,
  HUE_VIOLET,
  HUE_MAGENTA,
  HUE_PINK,
  HUE_BROWN,
  HUE_COUNT
};

// Shade 0 (darkest) to 15 (lightest) of a ramp.
constexpr std::uint8_t Shade(eHue hue, int shade) { return static_cast<std::uint8_t>(16 + hue * 16 + shade); }

const std::array<RGBQUAD, 256>& SamplePalette();

}  // namespace sample
