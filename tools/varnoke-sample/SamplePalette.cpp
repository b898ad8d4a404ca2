/*
 * Builds the project's 256-colour palette once and hands out a reference to it. The fixed entries
 * are set directly, and then the fourteen hue ramps are computed from one base colour each. A
 * frame colour, a text colour and a grey ramp fill the top entries, and every entry left unset
 * stays zero.
 */
#include "SamplePalette.h"

#include <algorithm>

namespace sample {

namespace {

// RGBQUAD stores blue, green, red in that order, with a zero reserved byte, so the arguments are
// swapped into that order here.
RGBQUAD Rgb(int r, int g, int b) {
  return RGBQUAD{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

std::array<RGBQUAD, 256> Build() {
  std::array<RGBQUAD, 256> p{};
  p[PAL_KEY] = Rgb(0, 0, 0);
  p[PAL_INK] = Rgb(24, 20, 36);
  p[PAL_DARK_GREY] = Rgb(72, 72, 80);
  p[PAL_GREY] = Rgb(128, 128, 136);
  p[PAL_LIGHT_GREY] = Rgb(192, 192, 200);
  p[PAL_WHITE] = Rgb(255, 255, 255);
  p[PAL_RED] = Rgb(220, 40, 40);
  p[PAL_ORANGE] = Rgb(240, 140, 32);
  p[PAL_YELLOW] = Rgb(250, 220, 60);
  p[PAL_GREEN] = Rgb(56, 184, 72);
  p[PAL_CYAN] = Rgb(64, 200, 220);
  p[PAL_BLUE] = Rgb(48, 88, 216);
  p[PAL_PURPLE] = Rgb(136, 64, 192);
  p[PAL_PINK] = Rgb(240, 128, 176);
  p[PAL_BROWN] = Rgb(140, 88, 48);
  p[PAL_SKIN] = Rgb(248, 200, 160);
  const int base[HUE_COUNT][3] = {{224, 32, 32},  {240, 128, 24}, {240, 216, 40}, {152, 216, 40}, {40, 176, 64},
                                  {32, 160, 144}, {40, 192, 224}, {72, 152, 240}, {48, 72, 216},  {88, 56, 184},
                                  {152, 56, 200}, {216, 48, 176}, {240, 120, 160}, {144, 96, 56}};
  // Shades 0 to 7 scale the base colour from 30% to 100%, and shades 8 to 15 move it 10% to 80% of
  // the way to white. For red's first channel (224): shade 0 is 224*3/10 = 67, shade 7 is 224, and
  // shade 15 is 224 + 31*8/10 = 248.
  for (int hue = 0; hue < HUE_COUNT; ++hue)
    for (int s = 0; s < 16; ++s) {
      int c[3];
      for (int k = 0; k < 3; ++k) {
        // Dark shades scale the colour down, light shades mix it with white.
        c[k] = s < 8 ? base[hue][k] * (s + 3) / 10 : base[hue][k] + (255 - base[hue][k]) * (s - 7) / 10;
        // Keeps every channel between 4 and 255.
        c[k] = std::clamp(c[k], 4, 255);
      }
      // Shade places ramp h at 16 + 16h, so blue (hue 8) shade 3 lands on entry 147.
      p[Shade(static_cast<eHue>(hue), s)] = Rgb(c[0], c[1], c[2]);
    }
  p[PAL_FRAME] = Rgb(208, 224, 255);
  p[PAL_TEXT] = Rgb(255, 255, 255);
  // Entries 242 to 255 run from 16 to 16 + 13*18 = 250 in steps of 18.
  for (int i = 0; i < 14; ++i) {
    const int v = 16 + i * 18;
    p[PAL_GREY_RAMP + i] = Rgb(v, v, v);
  }
  return p;
}

}  // namespace

const std::array<RGBQUAD, 256>& SamplePalette() {
  // Being a function-local static, the table is built on the first call only, and later calls
  // return the same array.
  static const std::array<RGBQUAD, 256> palette = Build();
  return palette;
}

}  // namespace sample
