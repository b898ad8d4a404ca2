// The world map's chips, point icons and background picture.
#include <cmath>
#include <cstdlib>

#include "PixelCanvas.h"
#include "SamplePalette.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SpriteArt.h"

namespace {

using namespace sample;

// The cell is filled with the base colour, then dotted wherever the noise falls below 20 out of 0
// to 255. The seed is the chip number, so each chip gets its own scatter and repeats it the same
// way every time.
void Ground(cCanvas& c, int x, int y, std::uint8_t base, std::uint8_t dot, int seed) {
  c.Rect(x, y, 32, 32, base);
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (Noise(i, j, seed) < 20) c.Set(x + i, y + j, dot);
}

// Two passes: the first lays the ground (any chip not listed gets grass), and the second draws the
// chip's feature over it.
void DrawChip(cCanvas& c, int x, int y, int chip) {
  const std::uint8_t grass = Shade(HUE_GREEN, 8), road = Shade(HUE_YELLOW, 11);
  switch (chip) {
    case CHIP_WATER: Ground(c, x, y, Shade(HUE_SKY, 7), Shade(HUE_SKY, 10), chip); break;
    case CHIP_DEEP_WATER: Ground(c, x, y, Shade(HUE_BLUE, 5), Shade(HUE_BLUE, 7), chip); break;
    case CHIP_SAND: Ground(c, x, y, Shade(HUE_YELLOW, 12), Shade(HUE_ORANGE, 11), chip); break;
    case CHIP_SNOW: Ground(c, x, y, PAL_WHITE, PAL_LIGHT_GREY, chip); break;
    case CHIP_LAVA: Ground(c, x, y, Shade(HUE_RED, 7), Shade(HUE_ORANGE, 10), chip); break;
    case CHIP_SWAMP: Ground(c, x, y, Shade(HUE_TEAL, 4), Shade(HUE_LIME, 5), chip); break;
    case CHIP_DARK_GRASS: Ground(c, x, y, Shade(HUE_GREEN, 5), Shade(HUE_GREEN, 3), chip); break;
    default: Ground(c, x, y, grass, Shade(HUE_GREEN, 6), chip); break;
  }
  switch (chip) {
    case CHIP_FOREST:
      for (int k = 0; k < 2; ++k) {
        c.Rect(x + 7 + k * 14, y + 20, 3, 8, Shade(HUE_BROWN, 5));
        c.Oval(x + 2 + k * 14, y + 4 + k * 4, 14, 16, Shade(HUE_GREEN, 4));
      }
      break;
    case CHIP_MOUNTAIN:
      // Each row j is 1 + j*4/3 dots wide and centred near x + 16, so row 23 spans 31 dots from x
      // + 1. The top 6 rows are the white peak.
      for (int j = 0; j < 24; ++j) c.Rect(x + 16 - j * 2 / 3, y + 6 + j, 1 + j * 4 / 3, 1, j < 6 ? PAL_WHITE : Shade(HUE_BROWN, 7));
      break;
    case CHIP_ROAD_H: c.Rect(x, y + 10, 32, 12, road); break;
    case CHIP_ROAD_V: c.Rect(x + 10, y, 12, 32, road); break;
    case CHIP_CROSSING:
      c.Rect(x, y + 10, 32, 12, road);
      c.Rect(x + 10, y, 12, 32, road);
      break;
    case CHIP_BRIDGE:
      // The first pass gave the bridge grass, so it is repainted as water with the water chip's
      // seed, matching the pattern of the water chips around it.
      Ground(c, x, y, Shade(HUE_SKY, 7), Shade(HUE_SKY, 10), CHIP_WATER);
      c.Rect(x, y + 8, 32, 16, Shade(HUE_BROWN, 8));
      // Plank seams every 6 dots, at k = 0, 6, ..., 30.
      for (int k = 0; k < 32; k += 6) c.Rect(x + k, y + 8, 1, 16, Shade(HUE_BROWN, 5));
      break;
    case CHIP_CASTLE:
      c.Rect(x + 4, y + 10, 24, 20, Shade(HUE_INDIGO, 7));
      for (int k = 0; k < 4; ++k) c.Rect(x + 4 + k * 7, y + 6, 4, 4, Shade(HUE_INDIGO, 7));
      c.Rect(x + 13, y + 20, 6, 10, Shade(HUE_INDIGO, 2));
      c.Rect(x + 15, y, 1, 6, PAL_LIGHT_GREY);
      c.Rect(x + 16, y, 6, 4, PAL_RED);
      break;
    case CHIP_CAVE:
      c.Oval(x + 2, y + 4, 28, 28, Shade(HUE_BROWN, 6));
      c.Oval(x + 9, y + 14, 14, 18, PAL_INK);
      break;
    case CHIP_FLOWERS:
      // The positions wrap inside the cell: x offsets 0, 11, 22, 7, 18, 3 and y offsets 0, 7, 14,
      // 21, 4, 11, alternating yellow and pink.
      for (int k = 0; k < 6; ++k) c.Oval(x + 3 + (k * 11) % 26, y + 3 + (k * 7) % 24, 5, 5, k % 2 ? PAL_PINK : PAL_YELLOW);
      break;
    case CHIP_HOUSE:
      c.Rect(x + 6, y + 14, 20, 16, Shade(HUE_BROWN, 11));
      // The roof row j is 2j + 1 dots wide around x + 16, making a triangle 19 dots wide at its
      // base.
      for (int j = 0; j < 10; ++j) c.Rect(x + 16 - j, y + 4 + j, 2 * j + 1, 1, PAL_RED);
      c.Rect(x + 14, y + 22, 5, 8, Shade(HUE_BROWN, 5));
      break;
    case CHIP_TOWER:
      c.Rect(x + 10, y + 6, 12, 24, PAL_LIGHT_GREY);
      for (int j = 0; j < 6; ++j) c.Rect(x + 16 - j, y + j, 2 * j + 1, 1, Shade(HUE_BLUE, 6));
      c.Rect(x + 14, y + 12, 4, 5, PAL_INK);
      break;
    case CHIP_ROCK:
      c.Oval(x + 6, y + 10, 20, 16, PAL_GREY);
      c.Oval(x + 10, y + 12, 8, 5, PAL_LIGHT_GREY);
      break;
    default: break;
  }
}

// Each icon is drawn into its own 32-dot cell and then pasted. Cleared icons use sky blue and get
// an "OK" badge; uncleared ones use red.
void DrawMapIcon(cCanvas& c, int x, int y, int icon, bool cleared) {
  cCanvas cell(32, 32);
  const std::uint8_t color = cleared ? Shade(HUE_SKY, 8) : PAL_RED;
  switch (icon) {
    case MAPICON_STAGE:
      cell.Oval(8, 8, 16, 16, color);
      cell.Oval(12, 12, 8, 8, PAL_WHITE);
      break;
    // The castle chip is drawn with grass ground, so both grass shades are turned to 0, leaving
    // only the castle like the other icons.
    case MAPICON_CASTLE: DrawChip(cell, 0, 0, CHIP_CASTLE); cell.Recolor(0, 0, 32, 32, Shade(HUE_GREEN, 8), 0);
      cell.Recolor(0, 0, 32, 32, Shade(HUE_GREEN, 6), 0);
      break;
    case MAPICON_CAVE:
      cell.Oval(4, 6, 24, 24, Shade(HUE_BROWN, 6));
      cell.Oval(10, 14, 12, 16, PAL_INK);
      break;
    case MAPICON_SIGNPOST:
      // A wooden post with a board pointing off the road, for a stage that may be passed by.
      cell.Rect(14, 6, 4, 24, Shade(HUE_BROWN, 7));
      cell.Rect(10, 28, 12, 2, Shade(HUE_BROWN, 5));
      cell.Rect(4, 8, 19, 9, color);
      // The board's tip narrows from 5 dots at its middle row (j = 4) to 1 dot at its ends,
      // pointing right.
      for (int j = 0; j < 9; ++j) cell.Rect(23, 8 + j, 5 - std::abs(j - 4), 1, color);
      cell.Rect(7, 11, 14, 2, PAL_WHITE);
      break;
    default:
      cell.Rect(11, 6, 10, 24, PAL_LIGHT_GREY);
      // Any other icon is a grey post topped by a triangle in the state colour.
      for (int j = 0; j < 6; ++j) cell.Rect(16 - j, j, 2 * j + 1, 1, color);
      break;
  }
  // The outline is drawn after the badge, so the border stays on top of it.
  if (cleared) cell.OutlinedText(18, 22, "OK", PAL_YELLOW, PAL_INK);
  cell.Outline(0, 0, 32, 32, PAL_INK);
  c.Paste(cell, 0, 0, 32, 32, x, y);
}

cCanvas Sea() {
  cCanvas c(640, 480);
  c.Gradient(0, 0, 640, 480, Shade(HUE_BLUE, 6), Shade(HUE_BLUE, 3));
  // Wave rows sit every 24 dots, and every other row is shifted 24 dots. Each wave is 12 dots of a
  // sine two dots high; for example, at i = 3 it rounds to 2.
  for (int y = 8; y < 480; y += 24)
    for (int x = (y / 24) % 2 * 24; x < 640; x += 48)
      for (int i = 0; i < 12; ++i) c.Set(x + i, y + static_cast<int>(std::lround(std::sin(i * 0.5) * 2)), Shade(HUE_SKY, 9));
  return c;
}

bool WriteWorldMapPictures(const SAMPLECONTEXT& context) {
  const std::filesystem::path bmp = context.root / "bmp";
  // Five chips to a row and as many rows as needed: 17 chips would take 4 rows.
  cCanvas chips(160, 32 * ((CHIP_COUNT + 4) / 5));
  for (int chip = 0; chip < CHIP_COUNT; ++chip) DrawChip(chips, (chip % 5) * 32, (chip / 5) * 32, chip);
  cCanvas icons(64, 32 * MAPICON_COUNT);
  for (int icon = 0; icon < MAPICON_COUNT; ++icon)
    for (int cleared = 0; cleared < 2; ++cleared) DrawMapIcon(icons, cleared * 32, icon * 32, icon, cleared == 1);
  return chips.Save(bmp / "WorldMapChip.bmp") && icons.Save(bmp / "WorldEvent.bmp") &&
         Sea().Save(bmp / "WorldBack.bmp");
}

const bool worldMapPicturesRegistered = RegisterSampleStep({12, "world map pictures", WriteWorldMapPictures});

}  // namespace
