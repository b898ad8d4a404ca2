#include "platform/GlyphRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

TEST(GlyphRasterTest, WindowsFacesMapToTheIpaFaces) {
  EXPECT_EQ(StandInFontFile(Sjis(u8"ＭＳ ゴシック")), "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
  EXPECT_EQ(StandInFontFile(Sjis(u8"ＭＳ Ｐゴシック")), "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf");
  EXPECT_EQ(StandInFontFile(Sjis(u8"ＭＳ 明朝")), "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf");
  EXPECT_EQ(StandInFontFile(Sjis(u8"ＭＳ Ｐ明朝")), "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf");
  EXPECT_EQ(StandInFontFile("Arial"), "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
}

TEST(GlyphRasterTest, RendersMonochromeAndAntiAliasedGlyphsInTheirCell) {
  auto raster = cGlyphRaster::Open(Sjis(u8"ＭＳ ゴシック"), 16);
  ASSERT_TRUE(raster);
  const GLYPHIMAGE mono = raster->Render(Sjis(u8"漢"), false);
  ASSERT_GT(mono.nWidth, 8);
  EXPECT_TRUE(std::all_of(mono.coverage.begin(), mono.coverage.end(), [](auto c) { return c == 0 || c == 255; }));
  const GLYPHIMAGE smooth = raster->Render(Sjis(u8"漢"), true);
  EXPECT_TRUE(std::any_of(smooth.coverage.begin(), smooth.coverage.end(), [](auto c) { return c > 0 && c < 255; }));
  // The glyph stays inside its 16-dot cell, give or take a dot of rounding.
  EXPECT_GE(mono.nTop, 0);
  EXPECT_LE(mono.nTop + mono.nHeight, 17);
  EXPECT_LE(mono.nLeft + mono.nWidth, 16);
  const GLYPHIMAGE letter = raster->Render("A", false);
  EXPECT_LE(letter.nLeft + letter.nWidth, 8);
  const GLYPHIMAGE space = raster->Render(" ", false);
  EXPECT_TRUE(std::all_of(space.coverage.begin(), space.coverage.end(), [](auto c) { return c == 0; }));
  EXPECT_TRUE(raster->Render("\x85", false).coverage.empty());  // no character
  EXPECT_FALSE(cGlyphRaster::Open("Arial", 0));
}

TEST(GlyphRasterTest, TheProportionalFaceAdvancesByEachCharactersWidth) {
  auto raster = cGlyphRaster::Open(Sjis(u8"ＭＳ Ｐゴシック"), 12);
  ASSERT_TRUE(raster);
  const int narrow = raster->Render("i", true).nAdvance, wide = raster->Render("W", true).nAdvance;
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, narrow);
  EXPECT_GE(raster->Render(Sjis(u8"漢"), true).nAdvance, 11);
  EXPECT_EQ(raster->Render("\x85", true).nAdvance, 0);  // no character
}

struct STEMCASE {
  const char8_t* face;
  int cellHeight;
  bool bAntiAliased;
};

void PrintTo(const STEMCASE& c, std::ostream* os) {
  *os << reinterpret_cast<const char*>(c.face) << ' ' << c.cellHeight << (c.bAntiAliased ? " anti-aliased" : " monochrome");
}

// The mean coverage of each column of the cell's left part, over the band of rows in which the
// three strokes of 順's left part all run.
std::vector<int> LeftPartColumns(const GLYPHIMAGE& glyph, int cellHeight) {
  std::vector<int> columns(static_cast<std::size_t>(cellHeight * 7 / 16), 0);
  const int top = glyph.nHeight / 4, bottom = glyph.nHeight * 2 / 3;
  for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
    const int k = x - glyph.nLeft;
    if (k < 0 || k >= glyph.nWidth) continue;
    int sum = 0;
    for (int y = top; y < bottom; ++y) sum += glyph.coverage[static_cast<std::size_t>(y) * glyph.nWidth + k];
    columns[static_cast<std::size_t>(x)] = sum / std::max(1, bottom - top);
  }
  return columns;
}

class GlyphStemTest : public ::testing::TestWithParam<STEMCASE> {};

// The font's hints give each thin vertical stroke whole columns where the size has room for
// them; anti-aliasing must not smear the three strokes of 順's left part into one grey block.
TEST_P(GlyphStemTest, ThinStrokesStaySeparateColumnsOfInk) {
  const STEMCASE& c = GetParam();
  auto raster = cGlyphRaster::Open(Sjis(c.face), c.cellHeight);
  ASSERT_TRUE(raster);
  const GLYPHIMAGE& glyph = raster->Render(Sjis(u8"順"), c.bAntiAliased);
  ASSERT_GT(glyph.nHeight, 0);
  const std::vector<int> columns = LeftPartColumns(glyph, c.cellHeight);
  std::string profile;
  for (int value : columns) profile += std::to_string(value) + ' ';
  // Runs of ink columns; between two runs a column that is clearly lighter.
  int strokes = 0;
  int lightest = 255;
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const bool ink = columns[x] >= 192;
    if (ink && (x == 0 || columns[x - 1] < 192)) {
      if (strokes > 0) {
        EXPECT_LE(lightest, 64) << "between strokes " << strokes << " and " << strokes + 1 << ": " << profile;
      }
      ++strokes;
      lightest = 255;
    }
    if (!ink) lightest = std::min(lightest, columns[x]);
  }
  EXPECT_EQ(strokes, 3) << profile;
}

// 16 dots: the medium system font, which the options screen and the replay list use; 30: the large one.
INSTANTIATE_TEST_SUITE_P(Faces, GlyphStemTest,
                         ::testing::Values(STEMCASE{u8"ＭＳ ゴシック", 16, true}, STEMCASE{u8"ＭＳ ゴシック", 16, false},
                                           STEMCASE{u8"ＭＳ Ｐゴシック", 16, true}, STEMCASE{u8"ＭＳ 明朝", 16, true},
                                           STEMCASE{u8"ＭＳ ゴシック", 30, true}, STEMCASE{u8"ＭＳ ゴシック", 30, false}));

}  // namespace
