// The sample project's bitmaps: every system image with a file and every bitmap its data names
// exists as an 8-bit picture on the project palette, and the graphics library loads them all.
#include <gtest/gtest.h>

#include "../tools/varnoke-sample/SampleManifest.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "media/gfx/Transmit.h"
#include "platform/BmpFile.h"
#include "project/SystemBitmaps.h"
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
