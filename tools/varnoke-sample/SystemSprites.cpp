// The sprite sheets of the system images: blocks, the eight character sheets, shots, items,
// small items and marks. Charas and shots face left on their sheets (SampleSheets.h).
#include <cstdio>

#include "PixelCanvas.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SpriteArt.h"

namespace {

using namespace sample;

// Sheet s holds graphics 15 s to 15 s + 14; graphic 0 stays empty.
cCanvas CharacterSheet(int sheet) {
  // Each row of the sheet holds one graphic, with its FRAME_COUNT frames laid out across in 32-dot
  // cells.
  cCanvas c(32 * FRAME_COUNT, 32 * kCharaSheetRows);
  for (int row = 0; row < kCharaSheetRows; ++row) {
    // Graphic numbers run on from sheet to sheet: with kCharaSheetRows rows, row 2 of sheet 1 is
    // graphic kCharaSheetRows + 2.
    const int graphic = sheet * kCharaSheetRows + row;
    if (graphic == 0) continue;
    for (int frame = 0; frame < FRAME_COUNT; ++frame) {
      cCanvas cell(32, 32);
      // Each frame is drawn into its own cell so that the hue shift below changes only this
      // graphic, by two ramps for each step of its colour set.
      DrawChara(cell, 0, 0, CharaArtOf(graphic), frame);
      ShiftHues(cell, CharaColoursOf(graphic) * 2);
      // The true flag pastes the right-facing drawing mirrored, so it faces left on the sheet.
      c.Paste(cell, 0, 0, 32, 32, frame * 32, row * 32, true);
    }
  }
  return c;
}

cCanvas ShotSheet() {
  cCanvas c(128, 480);
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 30; ++row)
      for (int frame = 0; frame < 2; ++frame) {
        cCanvas cell(16, 16);
        // The kind repeats every 8 rows and each block of 8 rows moves one colour ramp on. For
        // example, group 2 row 17 draws kind 1 in ramp 10, and its frame 1 lands at x 80.
        DrawShot(cell, 0, 0, row % 8, group * 4 + row / 8, frame, 16);
        c.Paste(cell, 0, 0, 16, 16, (group * 2 + frame) * 16, row * 16, true);
      }
  return c;
}

bool WriteSprites(const SAMPLECONTEXT& context) {
  const std::filesystem::path bmp = context.root / "bmp";
  cCanvas blocks(128, 480);
  // Fifteen 32-dot blocks fill each column, so graphic 17 goes to (32, 64).
  for (int g = 0; g < BLOCK_COUNT; ++g) DrawBlock(blocks, (g / 15) * 32, (g % 15) * 32, g);
  if (!blocks.Save(bmp / "Block.bmp")) return false;
  for (int sheet = 0; sheet < kCharaSheetCount; ++sheet)
    if (!CharacterSheet(sheet).Save(bmp / ("Character" + std::to_string(sheet + 1) + ".bmp"))) return false;
  if (!ShotSheet().Save(bmp / "Shot.bmp")) return false;
  cCanvas items(128, 480), mini(64, 240);
  // Starting after ITEM_NONE leaves the first cell empty. Each item takes a 64-dot pair of frame
  // cells in the large sheet and one 16-dot cell in the small one, with 15 items to each column.
  for (int g = ITEM_NONE + 1; g < ITEM_COUNT; ++g) {
    for (int frame = 0; frame < 2; ++frame) DrawItem(items, (g / 15) * 64 + frame * 32, (g % 15) * 32, g, frame, 0);
    DrawMiniItem(mini, (g / 15) * 32, (g % 15) * 16, g, 0);
  }
  if (!items.Save(bmp / "Item.bmp") || !mini.Save(bmp / "Item_Mini.bmp")) return false;
  cCanvas marks(64, 480);
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 15; ++row) DrawMark(marks, column * 32, row * 32, row, column);
  return marks.Save(bmp / "Mark.bmp");
}

const bool systemSpritesRegistered = RegisterSampleStep({11, "system sprite sheets", WriteSprites});

}  // namespace
