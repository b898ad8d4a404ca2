/*
 * Tests rectangle fills, circles, single pixels and palette-number conversion. FillModeTest
 * repeats the same drawing in five modes and compares against PalRaw, so it also checks each
 * mode's pixel encoding. The other tests pin down per-mode rules: palette 0 is transparent in
 * Direct3D, DirectDraw maps palette numbers differently at each depth, Direct3D fills can be
 * batched, and 16-bit textures need channel scaling.
 */
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

class FillModeTest : public ::testing::TestWithParam<GFXMODE> {};

TEST_P(FillModeTest, FillsAreClippedToTheSurface) {
  cGfxSession session(GetParam());
  DDSURFACEDATA sd;
  // A 32x3 surface is enough to check clipping on both the left edge and the bottom edge.
  ASSERT_TRUE(DDCreateSurface(&sd, 32, 3, 1, 0, 0, 0, 0));
  DDFillPal(&sd, 9);
  // The fill from x = -10 with width 20 clips to columns 0..9, and the fill from y = 1 with height
  // 5 clips to rows 1 and 2.
  DDFillRectPal(&sd, -10, 1, 20, 5, 30);
  const Pixels row1 = RawRect(sd, 0, 1, 32, 1);
  EXPECT_EQ(Pixels(row1.begin(), row1.begin() + 10), Pixels(10, PalRaw(30)));
  EXPECT_EQ(Pixels(row1.begin() + 10, row1.end()), Pixels(22, PalRaw(9)));
  // Row 0 lies above the rectangle and keeps the background.
  EXPECT_EQ(RawRect(sd, 0, 0, 32, 1), Pixels(32, PalRaw(9)));
  EXPECT_EQ(RawRect(sd, 0, 2, 10, 1), Pixels(10, PalRaw(30)));
  DDFillRectPal(&sd, 40, 0, 5, 5, 31);  // wholly outside
  DDFillRectPal(&sd, 0, 0, 0, 5, 31);   // empty
  EXPECT_EQ(RawRect(sd, 0, 0, 32, 1), Pixels(32, PalRaw(9)));
  DDReleaseSurface(&sd);
}

// The midpoint circle: radius 0 draws nothing, radius 1 the four neighbours only.
TEST_P(FillModeTest, CirclesAreDrawnPointByPoint) {
  cGfxSession session(GetParam());
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 7, 7, 1, 0, 0, 0, 0));
  DDFillPal(&sd, 9);
  DDDrawCircle(&sd, 3, 3, 0, 30);
  EXPECT_EQ(RawRect(sd, 0, 0, 7, 7), Pixels(49, PalRaw(9)));
  // Builds the expected 7x7 pixels in row-major order, with '#' as colour 30 and anything else as
  // the background 9.
  const auto picture = [&](const char* rows) {
    Pixels out;
    for (const char* p = rows; *p; ++p) out.push_back(PalRaw(*p == '#' ? 30 : 9));
    return out;
  };
  DDDrawCircle(&sd, 3, 3, 1, 30);
  EXPECT_EQ(RawRect(sd, 0, 0, 7, 7), picture("......." "......." "...#..." "..#.#.." "...#..." "......." "......."));
  DDFillPal(&sd, 9);
  DDDrawCircle(&sd, 3, 3, 3, 30);
  EXPECT_EQ(RawRect(sd, 0, 0, 7, 7), picture("..###.." ".#...#." "#.....#" "#.....#" "#.....#" ".#...#." "..###.."));
  DDFillPal(&sd, 9);
  DDDrawCircle(&sd, 0, 0, 2, 30);  // points outside are skipped
  // At the origin with radius 2, only the in-range points (2,0), (2,1), (0,2) and (1,2) remain.
  EXPECT_EQ(RawRect(sd, 0, 0, 3, 3), picture("..#" "..#" "##."));
  // A negative x is ignored.
  DDPutPixel(&sd, -1, 0, 31);
  // The last pixel, (6,6), is still inside and is drawn.
  DDPutPixel(&sd, 6, 6, 31);
  EXPECT_EQ(Raw(sd, 6, 6), PalRaw(31));
  DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillModeTest, ::testing::Values(kD3D32, kD3D16Window, kDD32, kDD16, kDD8), ModeName);

// In Direct3D, palette number 0 and the out-of-range 256 both give 0.
TEST(FillTest, PaletteNumberZeroIsTransparentInDirect3D) {
  cGfxSession session(kD3D32);
  EXPECT_EQ(PalNumToRGB(0), 0u);
  EXPECT_EQ(PalNumToRGB(1), 0xFF0103FEu);
  EXPECT_EQ(PalNumToRGB(256), 0u);
  DDSURFACEDATA rt;
  ASSERT_TRUE(DDCreateSurface(&rt, 2, 1, 1, 0, 0, 0, 0));
  DDFillPal(&rt, 9);
  DDFillRectPal(&rt, 0, 0, 1, 1, 0);  // a transparent render target is cleared
  EXPECT_EQ(RawRect(rt, 0, 0, 2, 1), (Pixels{0, PalRaw(9)}));
  DDFillPal(&sdBackBuffer, 9);
  DDFillRectPal(&sdBackBuffer, 0, 0, 4, 4, 0);  // on the back buffer: alpha 0 draws nothing
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0), PalRaw(9));
  DDReleaseSurface(&rt);
}

// Each DirectDraw depth converts palette numbers in its own way.
TEST(FillTest, PaletteNumbersOnEachDirectDrawScreen) {
  {
    cGfxSession session(kDD32);
    // At 32 bits, number 0 maps to 0xFF00FF rather than to 0.
    EXPECT_EQ(PalNumToRGB(0), 0xFF00FFu);
    EXPECT_EQ(PalNumToRGB(2), 0x0206FDu);
  }
  {
    cGfxSession session(kDD8);
    // At 8 bits the number is the pixel itself, and numbers past 255 give 0.
    EXPECT_EQ(PalNumToRGB(77), 77u);
    EXPECT_EQ(PalNumToRGB(300), 0u);
  }
  {
    // A 16-bit palette holds field values.
    cGfxSession session(kDD16);
    palBase[5] = PALETTEENTRY{31, 63, 31, 0};
    palBase[6] = PALETTEENTRY{16, 32, 16, 0};
    // The fields pack as 5-6-5: 31 << 11 | 63 << 5 | 31 = 0xFFFF, and 16 << 11 | 32 << 5 | 16 =
    // 0x8410.
    EXPECT_EQ(PalNumToRGB(5), 0xFFFFu);
    EXPECT_EQ(PalNumToRGB(6), 0x8410u);
    EXPECT_EQ(DDPalToRGB16(palBase[6]), 0x8410u);
    EXPECT_EQ(palBase[1].peBlue, 31);  // the test palette read from the pixel block in field units
  }
}

// Batched fills are held until DDEndFillBatch and then applied in order, so the later fill wins
// pixel 1.
TEST(FillTest, TheFillBatchDrawsAtItsEnd) {
  cGfxSession session(kD3D32);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 1, 1, 0, 0, 0, 0));
  DDFillPal(&sd, 9);
  DDBeginFillBatch();
  DDFillRectPal(&sd, 0, 0, 2, 1, 30);
  DDFillRectPal(&sd, 1, 0, 2, 1, 31);
  DDFillRectPal(&sd, 3, 0, 1, 1, 0);  // a key-colour fill clears at once
  // Nothing queued has been drawn yet; only the colour-0 clear has taken effect.
  EXPECT_EQ(RawRect(sd, 0, 0, 4, 1), (Pixels{PalRaw(9), PalRaw(9), PalRaw(9), 0}));
  DDEndFillBatch();
  EXPECT_EQ(RawRect(sd, 0, 0, 4, 1), (Pixels{PalRaw(30), PalRaw(31), PalRaw(31), 0}));
  DDReleaseSurface(&sd);
}

TEST(FillTest, TexturesAreFilledByWritingPixels) {
  cGfxSession session(kD3D16Window);
  DDSURFACEDATA sd;
  session.MakeImage(&sd, "T.bmp", 2, 1, {1, 1});
  // Each 8-bit channel becomes value x field maximum / 255, truncated: alpha 0x80 gives 0, red 255
  // gives 31, green 128 gives 15 and blue 64 gives 7.
  DDFillRect(&sd, 0, 0, 1, 1, 0x80FF8040);  // each channel scaled to its field, alpha too
  EXPECT_EQ(Raw(sd, 0, 0), static_cast<std::uint32_t>(0 << 15 | 31 << 10 | 15 << 5 | 7));
  DDFillRect(&sd, 1, 0, 1, 1, 0xFFFF8040);
  // Alpha 0xFF fills the one-bit alpha field.
  EXPECT_EQ(Raw(sd, 1, 0), static_cast<std::uint32_t>(1 << 15 | 31 << 10 | 15 << 5 | 7));
  DDReleaseSurface(&sd);
}

}  // namespace
