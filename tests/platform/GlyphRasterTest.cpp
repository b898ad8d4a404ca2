#include "platform/GlyphRaster.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
