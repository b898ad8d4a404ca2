// The pictures of the system images that make up screens: the palette, the debug font, the
// loading and title pictures, window skins, the title menu captions, the cursor sheet, the font
// symbols and the banner words.
#include <algorithm>

#include "PixelCanvas.h"
#include "SamplePalette.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SampleTitle.h"
#include "SpriteArt.h"

namespace {

using namespace sample;

// The transparent colour at the top left and entry k at column k mod 16, row 8 + k / 16, where
// the player reads its palette; below it a chart of every entry for people.
cCanvas PalettePicture() {
  cCanvas c(256, 280, PAL_KEY);
  for (int k = 0; k < 256; ++k) {
    c.Set(k % 16, 8 + k / 16, static_cast<std::uint8_t>(k));
    c.Rect((k % 16) * 16, 24 + (k / 16) * 16, 16, 16, static_cast<std::uint8_t>(k));
  }
  return c;
}

// 16 columns of 8 x 16 cells, one per byte value.
cCanvas DebugFont() {
  cCanvas c(128, 256);
  for (int code = 32; code < 127; ++code)
    c.Text((code & 15) * 8 + 1, (code >> 4) * 16 + 4, std::string(1, static_cast<char>(code)), PAL_TEXT);
  return c;
}

cCanvas LoadingPicture() {
  cCanvas c(640, 480, PAL_KEY);
  const char* text = "NOW LOADING...";
  c.OutlinedText(320 - cCanvas::TextWidth(text, 3) / 2, 400, text, PAL_TEXT, Shade(HUE_BLUE, 4), 3);
  DrawChara(c, 592, 392, CHARA_HERO, FRAME_WALK + 1);
  return c;
}

// Boxes are cut from the skin's top left, up to the whole screen, and white text is written on
// them: the gradient keeps to the dark half of the blue ramp, from shade 6 at the top to shade 2
// at the bottom, dithered between neighbouring shades.
cCanvas WindowSkin() {
  static constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  cCanvas c(640, 480);
  for (int y = 0; y < 480; ++y) {
    const int sixteenths = 6 * 16 - y * 4 * 16 / 479;
    for (int x = 0; x < 640; ++x)
      c.Set(x, y, Shade(HUE_BLUE, sixteenths / 16 + (sixteenths % 16 > kDither[y % 4][x % 4] ? 1 : 0)));
  }
  return c;
}

cCanvas StatusBar() {
  cCanvas c(640, 20);
  c.Gradient(0, 0, 640, 20, Shade(HUE_INDIGO, 5), Shade(HUE_INDIGO, 2));
  c.Rect(0, 19, 640, 1, PAL_FRAME);
  return c;
}

cCanvas TitlePicture() {
  cCanvas c(640, 480);
  c.Gradient(0, 0, 640, 300, Shade(HUE_SKY, 13), Shade(HUE_SKY, 6));
  for (int k = 0; k < 4; ++k) c.Oval(40 + k * 170, 60 + (k % 2) * 30, 90, 30, PAL_WHITE);
  c.Oval(-80, 240, 460, 200, Shade(HUE_GREEN, 6));
  c.Oval(260, 260, 500, 200, Shade(HUE_GREEN, 8));
  c.Rect(0, 360, 640, 120, Shade(HUE_GREEN, 7));
  for (int x = 0; x < 640; x += 32) DrawBlock(c, x, kTitleGroundTop, BLOCK_GRASS);
  // A castle on the far hill.
  c.Rect(470, 200, 90, 70, Shade(HUE_INDIGO, 6));
  for (int k = 0; k < 5; ++k) c.Rect(470 + k * 20, 190, 10, 10, Shade(HUE_INDIGO, 6));
  c.Rect(505, 235, 20, 35, Shade(HUE_INDIGO, 2));
  for (const TITLELINE& line : kTitleLines)
    c.OutlinedText(320 - cCanvas::TextWidth(line.pText, line.nScale) / 2, line.nTop, line.pText, line.byColor,
                   line.byEdge, line.nScale);
  // The cast beside the menu.
  for (const TITLECAST& cast : kTitleCast) {
    cCanvas cell(32, 32);
    DrawChara(cell, 0, 0, cast.nArt, cast.nFrame);
    for (int j = 0; j < 32 * cast.nScale; ++j)
      for (int i = 0; i < 32 * cast.nScale; ++i)
        if (const std::uint8_t dot = cell.Get(i / cast.nScale, j / cast.nScale))
          c.Set(cast.nLeft + i, cast.nTop + j, dot);
  }
  return c;
}

cCanvas TitleMenuCaptions() {
  cCanvas c(192, 32 * static_cast<int>(std::size(kTitleMenuCaptions)));
  int row = 0;
  for (const char* caption : kTitleMenuCaptions) c.OutlinedText(4, row++ * 32 + 9, caption, PAL_TEXT, PAL_INK, 2);
  return c;
}

// Cursors, scroll bar, status icons, the walker of the world map and the gauges.
cCanvas CursorSheet() {
  cCanvas c(128, 224);
  for (int j = 0; j < 21; ++j) c.Rect(8, 6 + j, 1 + std::min(j, 20 - j), 1, PAL_YELLOW);  // cursor 32 x 32 at (0, 0)
  c.Outline(0, 0, 32, 32, PAL_INK);
  for (int j = 0; j < 10; ++j) c.Rect(68, 3 + j, 1 + (j < 5 ? j : 9 - j), 1, PAL_YELLOW);  // 16 x 16 at (64, 0)
  c.Outline(64, 0, 16, 16, PAL_INK);
  c.Oval(84, 4, 8, 8, PAL_YELLOW);  // 16 x 16 at (80, 0)
  c.Outline(80, 0, 16, 16, PAL_INK);
  c.Rect(70, 16, 4, 16, PAL_GREY);  // scroll bar cells
  c.Rect(84, 16, 8, 16, PAL_LIGHT_GREY);
  c.OutlinedText(100, 10, "OK", PAL_YELLOW, PAL_RED);  // cleared badge at (96, 0)
  // The total score, the stage's score (a star: coins are only part of it), HP, SP and lives.
  const int status[] = {ITEM_CROWN, ITEM_STAR, ITEM_HEART, ITEM_POTION, ITEM_LIFE};
  for (int k = 0; k < 5; ++k) DrawMiniItem(c, k * 16, 32, status[k], 0);
  DrawMiniItem(c, 0, 48, ITEM_LIFE, 0);  // life icon
  for (int j = 0; j < 8; ++j) c.Rect(19, 52 + j, 8 - j, 1, PAL_WHITE);  // pointer icon at (16, 48)
  // Walker: down, up, left, right, two frames each.
  const int walker[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) {
      cCanvas cell(32, 32);
      DrawChara(cell, 0, 0, CHARA_HERO, FRAME_WALK + f * 2);
      c.Paste(cell, 0, 0, 32, 32, walker[d][0] + f * 32, walker[d][1], d == 2);
    }
  // Status bar gauges 50 x 16: frame, fill, low fill; HP at x 0, SP at x 64.
  for (int k = 0; k < 2; ++k) {
    const int x = k * 64;
    c.Frame(x, 128, 50, 16, PAL_WHITE);
    c.Rect(x, 144, 50, 16, k ? Shade(HUE_SKY, 8) : Shade(HUE_GREEN, 8));
    c.Rect(x, 160, 50, 16, PAL_RED);
    // Chara gauges 50 x 2 from row 208: background, fill, low fill, loss, gain.
    const std::uint8_t rows[5] = {PAL_INK, k ? Shade(HUE_SKY, 9) : Shade(HUE_GREEN, 9), PAL_RED, PAL_ORANGE, PAL_YELLOW};
    for (int r = 0; r < 5; ++r) c.Rect(x, 208 + r * 2, 50, 2, rows[r]);
  }
  return c;
}

cCanvas Symbols() {
  cCanvas c(26 * 16, 16);
  for (char letter = 'a'; letter <= 'z'; ++letter) DrawSymbol(c, (letter - 'a') * 16, 0, letter);
  return c;
}

cCanvas Words() {
  cCanvas c(320, 192);
  // Each word in its 32-dot row of the cell the game cuts out, at the largest of the three
  // lettering sizes at which it fits with its outline ("GAME OVER" takes the middle one).
  const auto banner = [&](int x, int y, int w, const char* text, std::uint8_t color) {
    int scale = 3;
    while (scale > 1 && cCanvas::TextWidth(text, scale) + 2 * scale > w) --scale;
    c.OutlinedText(x + (w - cCanvas::TextWidth(text, scale)) / 2, y + (32 - 7 * scale) / 2, text, color, PAL_INK,
                   scale);
  };
  banner(0, 0, 128, "READY", PAL_YELLOW);
  banner(160, 0, 80, "GO!", PAL_WHITE);
  banner(0, 32, 128, "REPLAY", Shade(HUE_SKY, 10));
  banner(0, 64, 128, "CLEAR", Shade(HUE_GREEN, 11));
  banner(0, 96, 144, "GAME OVER", PAL_RED);
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    c.OutlinedText(d * 32 + 8, 128 + 5, digit, PAL_YELLOW, PAL_INK, 3);  // stage number
    c.OutlinedText(d * 32 + 8, 160 + 5, digit, PAL_WHITE, Shade(HUE_RED, 4), 3);  // time limit
  }
  return c;
}

bool WriteScreens(const SAMPLECONTEXT& context) {
  const std::filesystem::path bmp = context.root / "bmp";
  return PalettePicture().Save(bmp / "plt" / "Palette.bmp") && DebugFont().Save(bmp / "Debug.bmp") &&
         LoadingPicture().Save(bmp / "Loading.bmp") && WindowSkin().Save(bmp / "Window.bmp") &&
         StatusBar().Save(bmp / "StatusWindow.bmp") && TitlePicture().Save(bmp / "Title.bmp") &&
         TitleMenuCaptions().Save(bmp / "GameMode.bmp") && CursorSheet().Save(bmp / "Accessory.bmp") &&
         Symbols().Save(bmp / "Symbol.bmp") && Words().Save(bmp / "Word.bmp");
}

const bool systemScreensRegistered = RegisterSampleStep({10, "system screen pictures", WriteScreens});

}  // namespace
