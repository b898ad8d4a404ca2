// The sprite sheets of the system images: blocks, the eight character sheets, shots, items,
// small items and marks.
#include <cstdio>

#include "PixelCanvas.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SpriteArt.h"

namespace {

using namespace sample;

cCanvas CharacterSheet(int sheet) {
  cCanvas c(32 * FRAME_COUNT, 32 * CHARA_ROWS);
  for (int row = 0; row < CHARA_ROWS; ++row)
    for (int frame = 0; frame < FRAME_COUNT; ++frame) DrawChara(c, frame * 32, row * 32, row, frame);
  // Sheets 2 to 8: the same cast in other colours.
  ShiftHues(c, sheet * 2);
  return c;
}

bool WriteSprites(const SAMPLECONTEXT& context) {
  const std::filesystem::path bmp = context.root / "bmp";
  cCanvas blocks(128, 480);
  for (int g = 0; g < BLOCK_COUNT; ++g) DrawBlock(blocks, (g / 15) * 32, (g % 15) * 32, g);
  if (!blocks.Save(bmp / "Block.bmp")) return false;
  for (int sheet = 0; sheet < 8; ++sheet)
    if (!CharacterSheet(sheet).Save(bmp / ("Character" + std::to_string(sheet + 1) + ".bmp"))) return false;
  cCanvas shots(128, 480);
  for (int group = 0; group < 4; ++group)
    for (int row = 0; row < 30; ++row)
      for (int frame = 0; frame < 2; ++frame)
        DrawShot(shots, (group * 2 + frame) * 16, row * 16, row % 8, group * 4 + row / 8, frame, 16);
  if (!shots.Save(bmp / "Shot.bmp")) return false;
  cCanvas items(128, 480), mini(64, 240);
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 15; ++row) {
      for (int frame = 0; frame < 2; ++frame) DrawItem(items, column * 64 + frame * 32, row * 32, row, frame, column);
      DrawMiniItem(mini, column * 32, row * 16, row, column);
    }
  if (!items.Save(bmp / "Item.bmp") || !mini.Save(bmp / "Item_Mini.bmp")) return false;
  cCanvas marks(64, 480);
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 15; ++row) DrawMark(marks, column * 32, row * 32, row, column);
  return marks.Save(bmp / "Mark.bmp");
}

const bool registered = RegisterSampleStep({11, "system sprite sheets", WriteSprites});

}  // namespace
