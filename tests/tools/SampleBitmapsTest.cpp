// The sample project's bitmaps: every system image with a file and every bitmap its data names
// exists as an 8-bit picture on the project palette, and the graphics library loads them all; the
// sheets hold the sample's art where the player looks for it, facing the way the player expects.
#include <gtest/gtest.h>

#include <cmath>

#include "../tools/varnoke-sample/SampleManifest.h"
#include "../tools/varnoke-sample/SampleSheets.h"
#include "../tools/varnoke-sample/SpriteArt.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "media/gfx/Transmit.h"
#include "platform/BmpFile.h"
#include "project/SystemBitmaps.h"
#include "project/SystemFonts.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class SampleBitmapsTest : public ::testing::Test {
 protected:
  static fs::path Game(const std::string& gamePath) {
    std::string p = gamePath;
    for (char& c : p)
      if (c == '\\') c = '/';
    return SampleProject() / p;
  }
};

TEST_F(SampleBitmapsTest, EverySystemImageWithAFileIsAnEightBitPictureOnTheProjectPalette) {
  const auto palette = ReadBmpFile(Game(bdSystem[SYSBMP_PALETTE].strFile));
  ASSERT_TRUE(palette);
  ASSERT_EQ(palette->nBitCount, 8);
  // The player reads the palette from the pixel block and the transparent colour from the top left.
  EXPECT_EQ(palette->indices[0], 0);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(palette->indices[(8 + k / 16) * palette->nWidth + k % 16], k);
  for (int row = 1; row < kSystemBitmapCount; ++row) {
    const std::string file = bdSystem[row].strFile;
    if (file == "E" || row >= SYSBMP_BACKGROUND_FIRST) continue;
    const auto bmp = ReadBmpFile(Game(file));
    ASSERT_TRUE(bmp) << file;
    EXPECT_EQ(bmp->nBitCount, 8) << file;
    ASSERT_EQ(bmp->colorTable.size(), 256u) << file;
    for (int k = 0; k < 256; ++k) {
      EXPECT_EQ(bmp->colorTable[k].rgbRed, palette->colorTable[k].rgbRed) << file;
      EXPECT_EQ(bmp->colorTable[k].rgbBlue, palette->colorTable[k].rgbBlue) << file;
    }
  }
}

TEST_F(SampleBitmapsTest, SheetsHaveTheSizesTheirLayoutsNeed) {
  const struct {
    const char* file;
    int w, h;
  } sizes[] = {{"bmp\\Block.bmp", 128, 480},     {"bmp\\Character1.bmp", 640, 480}, {"bmp\\Character8.bmp", 640, 480},
               {"bmp\\Shot.bmp", 128, 480},      {"bmp\\Item.bmp", 128, 480},       {"bmp\\Item_Mini.bmp", 64, 240},
               {"bmp\\Mark.bmp", 64, 480},       {"bmp\\Loading.bmp", 640, 480},    {"bmp\\Title.bmp", 640, 480},
               {"bmp\\StatusWindow.bmp", 640, 20}, {"bmp\\Accessory.bmp", 128, 224}, {"bmp\\Symbol.bmp", 416, 16},
               {"bmp\\Word.bmp", 320, 192},      {"bmp\\Debug.bmp", 128, 256},      {"bmp\\GameMode.bmp", 192, 224},
               {"bmp\\WorldBack.bmp", 640, 480}};
  for (const auto& s : sizes) {
    const auto bmp = ReadBmpFile(Game(s.file));
    ASSERT_TRUE(bmp) << s.file;
    EXPECT_EQ(bmp->nWidth, s.w) << s.file;
    EXPECT_EQ(bmp->nHeight, s.h) << s.file;
  }
}

TEST_F(SampleBitmapsTest, EveryBitmapTheDataNamesExistsAtItsSize) {
  const auto check = [&](const char* file, int w, int h) {
    const auto bmp = ReadBmpFile(Game(file));
    ASSERT_TRUE(bmp) << file;
    EXPECT_EQ(bmp->nBitCount, 8) << file;
    EXPECT_EQ(bmp->nWidth, w) << file;
    EXPECT_EQ(bmp->nHeight, h) << file;
  };
  for (const char* f : sample::kCharaSheets) check(f, 128, 128);
  for (const char* f : sample::kEffectStrips) check(f, 128, 32);
  for (const char* f : sample::kSwordStrips) check(f, 128, 32);
  for (const char* f : sample::kPictures) check(f, 160, 120);
  for (const char* f : sample::kBackgrounds) check(f, 640, 480);
}

// Pixels of the w x h cell at (x, y) of a picture that differ from the canvas.
int CellMismatches(const BMPIMAGE& bmp, int x, int y, const sample::cCanvas& cell) {
  int wrong = 0;
  for (int j = 0; j < cell.Height(); ++j)
    for (int i = 0; i < cell.Width(); ++i)
      if (bmp.indices[static_cast<std::size_t>(y + j) * bmp.nWidth + x + i] != cell.Get(i, j)) ++wrong;
  return wrong;
}

sample::cCanvas Mirrored(const sample::cCanvas& cell) {
  sample::cCanvas mirrored(cell.Width(), cell.Height());
  mirrored.Paste(cell, 0, 0, cell.Width(), cell.Height(), 0, 0, true);
  return mirrored;
}

// The player draws a sheet's picture for an object facing left and its mirror image for one
// facing right; the art functions draw facing right.
TEST_F(SampleBitmapsTest, CharasShotsAndBossesFaceLeftOnTheirSheets) {
  // Graphic 0 is no chara: the cast starts at graphic 1 and comes round in other colours.
  for (int sheet = 0; sheet < 2; ++sheet) {
    const auto bmp = ReadBmpFile(Game("bmp\\Character" + std::to_string(sheet + 1) + ".bmp"));
    ASSERT_TRUE(bmp);
    for (int row = 0; row < sample::kCharaSheetRows; ++row)
      for (int frame = 0; frame < sample::FRAME_COUNT; ++frame) {
        const int graphic = sheet * sample::kCharaSheetRows + row;
        sample::cCanvas cell(32, 32);
        if (graphic != 0) {
          sample::DrawChara(cell, 0, 0, sample::CharaArtOf(graphic), frame);
          sample::ShiftHues(cell, sample::CharaColoursOf(graphic) * 2);
        }
        EXPECT_EQ(CellMismatches(*bmp, frame * 32, row * 32, Mirrored(cell)), 0)
            << "graphic " << graphic << " frame " << frame;
      }
  }
  const auto shots = ReadBmpFile(Game("bmp\\Shot.bmp"));
  ASSERT_TRUE(shots);
  for (int graphic = 0; graphic < 120; ++graphic)
    for (int frame = 0; frame < 2; ++frame) {
      const int group = graphic / 30, row = graphic % 30;
      sample::cCanvas cell(16, 16);
      sample::DrawShot(cell, 0, 0, row % 8, group * 4 + row / 8, frame, 16);
      EXPECT_EQ(CellMismatches(*shots, (group * 2 + frame) * 16, row * 16, Mirrored(cell)), 0)
          << "shot " << graphic << " frame " << frame;
    }
  for (int graphic = sample::BOSS_VIOLET; graphic < sample::BOSS_END; ++graphic) {
    const auto boss = ReadBmpFile(Game(sample::kCharaSheets[graphic - 1]));
    ASSERT_TRUE(boss);
    for (int frame = 0; frame < 16; ++frame) {
      sample::cCanvas cell(32, 32);
      sample::DrawBoss(cell, 0, 0, graphic, frame);
      EXPECT_EQ(CellMismatches(*boss, frame % 4 * 32, frame / 4 * 32, Mirrored(cell)), 0)
          << "boss " << graphic << " frame " << frame;
    }
  }
}

// Graphic 0 is no item: the player never shows its cell.
TEST_F(SampleBitmapsTest, TheItemSheetsHoldEveryItemAtItsNumberAndNothingAtZero) {
  const auto items = ReadBmpFile(Game("bmp\\Item.bmp"));
  const auto mini = ReadBmpFile(Game("bmp\\Item_Mini.bmp"));
  ASSERT_TRUE(items && mini);
  for (int graphic = sample::ITEM_NONE; graphic < sample::ITEM_COUNT; ++graphic) {
    for (int frame = 0; frame < 2; ++frame) {
      sample::cCanvas cell(32, 32);
      if (graphic != sample::ITEM_NONE) sample::DrawItem(cell, 0, 0, graphic, frame, 0);
      EXPECT_EQ(CellMismatches(*items, graphic / 15 * 64 + frame * 32, graphic % 15 * 32, cell), 0)
          << "item " << graphic << " frame " << frame;
    }
    sample::cCanvas icon(16, 16);
    if (graphic != sample::ITEM_NONE) sample::DrawMiniItem(icon, 0, 0, graphic, 0);
    EXPECT_EQ(CellMismatches(*mini, graphic / 15 * 32, graphic % 15 * 16, icon), 0) << "small item " << graphic;
  }
}

// Pictures are drawn keyed: around the signboard the sign picture holds the transparent colour.
// The game cuts each banner word out of "bmp\Word.bmp" by a fixed cell: the word stays inside it,
// its edge columns left transparent, so that no letter or outline is cut off.
TEST_F(SampleBitmapsTest, EveryBannerWordFitsTheCellTheGameCutsOut) {
  const auto words = ReadBmpFile(Game("bmp\\Word.bmp"));
  ASSERT_TRUE(words);
  const struct {
    const char* name;
    int x, y, w;
  } cells[] = {{"READY", 0, 0, 128}, {"GO", 160, 0, 80}, {"REPLAY", 0, 32, 128}, {"CLEAR", 0, 64, 128},
               {"GAME OVER", 0, 96, 144}};
  const auto at = [&](int x, int y) { return words->indices[static_cast<std::size_t>(y) * words->nWidth + x]; };
  for (const auto& cell : cells) {
    int lit = 0, edge = 0, beyond = 0;
    for (int y = cell.y; y < cell.y + 32; ++y) {
      for (int x = cell.x; x < cell.x + cell.w; ++x) lit += at(x, y) != 0;
      edge += (at(cell.x, y) != 0) + (at(cell.x + cell.w - 1, y) != 0);
      if (cell.x + cell.w < words->nWidth) beyond += at(cell.x + cell.w, y) != 0;
    }
    EXPECT_GT(lit, 0) << cell.name;
    EXPECT_EQ(edge, 0) << cell.name << " touches the edge of its cell";
    EXPECT_EQ(beyond, 0) << cell.name << " runs past its cell";
  }
}

TEST_F(SampleBitmapsTest, TheSignPictureIsTransparentAroundTheSign) {
  const auto sign = ReadBmpFile(Game(sample::kPictures[0]));
  ASSERT_TRUE(sign);
  int opaque = 0;
  for (int y = 0; y < sign->nHeight; ++y)
    for (int x = 0; x < sign->nWidth; ++x) {
      const bool board = x >= 20 && x < 140 && y >= 20 && y < 70;
      const bool post = x >= 74 && x < 86 && y >= 60;
      if (!board && !post && sign->indices[static_cast<std::size_t>(y) * sign->nWidth + x] != 0) ++opaque;
    }
  EXPECT_EQ(opaque, 0);
}

// Each swing frame of the sword facing left is the mirror image of the one facing right.
TEST_F(SampleBitmapsTest, TheSwordFacingLeftIsTheOneFacingRightMirroredFrameByFrame) {
  const auto right = ReadBmpFile(Game(sample::kSwordStrips[0]));
  const auto left = ReadBmpFile(Game(sample::kSwordStrips[1]));
  ASSERT_TRUE(right && left);
  for (int frame = 0; frame < 4; ++frame) {
    sample::cCanvas cell(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        cell.Set(x, y, right->indices[static_cast<std::size_t>(y) * right->nWidth + frame * 32 + x]);
    EXPECT_EQ(CellMismatches(*left, frame * 32, 0, Mirrored(cell)), 0) << "frame " << frame;
  }
}

// Rows where two columns of a picture differ.
int ColumnChanges(const BMPIMAGE& bmp, int left, int right) {
  int changes = 0;
  for (int y = 0; y < bmp.nHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * bmp.nWidth;
    if (bmp.indices[row + left] != bmp.indices[row + right]) ++changes;
  }
  return changes;
}

// A stage repeats its background layers side by side as the view scrolls on. Where the sky's
// right edge meets its left edge again, the picture changes no more than between any two
// neighbouring columns inside it: clouds and hills that cross an edge come in at the other.
TEST_F(SampleBitmapsTest, TheSkyRepeatsSideBySideWithoutASeam) {
  const auto sky = ReadBmpFile(Game(sample::kBackgrounds[0]));
  ASSERT_TRUE(sky);
  int inside = 0;
  for (int x = 0; x + 1 < sky->nWidth; ++x) inside = std::max(inside, ColumnChanges(*sky, x, x + 1));
  EXPECT_LE(ColumnChanges(*sky, sky->nWidth - 1, 0), inside);
}

// Relative luminance of an sRGB colour.
double Luminance(const RGBQUAD& q) {
  const auto linear = [](std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(q.rgbRed) + 0.7152 * linear(q.rgbGreen) + 0.0722 * linear(q.rgbBlue);
}

// The lists, the replay list, the options help and the ranking write the system fonts' text
// colour on boxes cut from the window skin's top left, as tall as the screen: every pixel of the
// skin keeps a contrast ratio of at least 4.5 to that colour.
TEST_F(SampleBitmapsTest, TheSystemTextReadsOnEveryPixelOfTheWindowSkin) {
  const auto skin = ReadBmpFile(Game(bdSystem[SYSBMP_WINDOW].strFile));
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->colorTable.size(), 256u);
  const double text = Luminance(skin->colorTable[fdSystem[0].nColor]);
  int weak = 0, firstRow = -1;
  for (int y = 0; y < skin->nHeight; ++y)
    for (int x = 0; x < skin->nWidth; ++x) {
      const double under = Luminance(skin->colorTable[skin->indices[static_cast<std::size_t>(y) * skin->nWidth + x]]);
      if ((std::max(text, under) + 0.05) / (std::min(text, under) + 0.05) >= 4.5) continue;
      ++weak;
      if (firstRow < 0) firstRow = y;
    }
  EXPECT_EQ(weak, 0) << "pixels too light for the text, the first in row " << firstRow;
}

TEST_F(SampleBitmapsTest, TheBlendTableMixesEveryTwoColours) {
  const Bytes table = ReadBytes(Game("bmp\\hbt\\hbt00.dat"));
  ASSERT_EQ(table.size(), 65536u);
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(table[a * 256 + a], a);
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(table[a * 256 + b], table[b * 256 + a]);
      if (a != b) {
        EXPECT_NE(table[a * 256 + b], 0);  // never the transparent colour
      }
    }
  }
}

TEST_F(SampleBitmapsTest, TheGraphicsLibraryLoadsEverySystemImage) {
  cScopedCurrentDir cwd(SampleProject());
  for (int d3d : {1, 0}) {
    const int bpp = d3d ? 32 : 8;
    ASSERT_TRUE(DDInit(d3d, nullptr, 640, 480, bpp, 0, d3d, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
    LinkSystemRedirects();
    ASSERT_TRUE(DDLoadPaletteFromFile(palBase, bdSystem[SYSBMP_PALETTE].strFile.c_str(), 0));
    ASSERT_EQ(DDSetTransmitFromFile(bdSystem[SYSBMP_PALETTE].strFile.c_str()), 1);
    EXPECT_EQ(palBase[241].peRed, 255);  // the text colour of the system fonts
    std::vector<int> rows;
    for (int row = 1; row < kSystemBitmapCount; ++row) rows.push_back(row);
    EXPECT_TRUE(DDLoadSurfaceTable(sdSystem, rows.data(), static_cast<int>(rows.size())));
    EXPECT_EQ(sdSystem[4].nWidth, 640);
    EXPECT_EQ(sdSystem[70].nWidth, 1024);
    DDRelease();
    for (DDSURFACEDATA& sd : sdSystem) ClearSurfaceData(&sd);
  }
}

}  // namespace
