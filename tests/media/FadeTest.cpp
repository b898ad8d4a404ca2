/*
 * Tests the fade, palette-blend, blend-table and colour-tint routines, with each test opening a
 * cGfxSession in one graphics mode and then checking pixels of sdBackBuffer or palette entries. In
 * the Direct3D step cases, DarkenedWhite predicts what a white back buffer looks like after one
 * step at a given angle, and each case lists the angle that each successive call must reach. The
 * DirectDraw tests cover the 8-bit palette blend, the frame saved on deeper screens and the field
 * units of 16-bit screens. A fade keeps its progress from call to call within a session, so the
 * order of the calls in each test is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GfxTestSupport.h"
#include "media/gfx/ChangeColor.h"
#include "media/gfx/Fade.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/Surface.h"
#include "platform/PixelRows.h"

using namespace gfx_test;

namespace {

// Degrees-to-radians factor, pi / 180, applied before std::sin.
constexpr double kDegree = 0.017453292519943295;

// The white back buffer after one Direct3D fade step at this angle: darkened by alpha 255 - s.
std::uint32_t DarkenedWhite(double angle) {
  // Truncating the sine times 255 gives 0..255: at 90 degrees s = 255, so the alpha is 0 and white
  // stays white; at 30 degrees s = 127, so the alpha is 128; at 0 degrees the alpha is 255 and the
  // result is black.
  const int s = static_cast<int>(std::sin(angle * kDegree) * 255.0);
  // The mask drops the alpha byte so that only the RGB channels are compared with the back buffer.
  return BlendArgb(0xFFFFFFFF, static_cast<std::uint32_t>(255 - s) << 24) & 0xFFFFFF;
}

// One parameter set: the fade direction, the angle change per call and the angle expected at each
// call.
struct STEPCASE {
  // True calls DDFadeIn, false calls DDFadeOut.
  bool bIn;
  // Degrees moved per call; the final angle is clamped to the end, so a step of 25 runs 90, 65,
  // 40, 15 and then 0 instead of -10.
  double step;
  std::vector<double> angles;  // the angle of each call; only the last call returns true
};

class Direct3DFadeTest : public ::testing::TestWithParam<STEPCASE> {};

TEST_P(Direct3DFadeTest, EachCallTakesOneStep) {
  const STEPCASE& c = GetParam();
  cGfxSession session(kD3D32);
  // The second round only passes if the finishing call reset the fade's internal state.
  for (int round = 0; round < 2; ++round)  // a finished fade starts again from its first angle
    for (std::size_t k = 0; k < c.angles.size(); ++k) {
      // Refilling with white before every call makes each step's darkening start from the same
      // colour.
      DDFill(&sdBackBuffer, 0xFFFFFFFF);
      const bool done = c.bIn ? DDFadeIn(palScreen, 0, 255, 0, 0, 0, c.step, palBase, 0)
                              : DDFadeOut(palScreen, 0, 255, 0, 0, 0, c.step, palBase, 0);
      // The done flag must stay false until the call that reaches the final angle.
      EXPECT_EQ(done, k + 1 == c.angles.size()) << k;
      EXPECT_EQ(Raw(sdBackBuffer, 5, 5) & 0xFFFFFF, DarkenedWhite(c.angles[k])) << k;
    }
}

// The fade-out cases step down from 90 to 0, and the fade-in case steps up from 0 and is clamped
// at 90 after 80.
INSTANTIATE_TEST_SUITE_P(Steps, Direct3DFadeTest,
                         ::testing::Values(STEPCASE{false, 10, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
                                           STEPCASE{false, 25, {90, 65, 40, 15, 0}},
                                           STEPCASE{true, 40, {0, 40, 80, 90}}));

// Checks both ends of the helper: angle 90 leaves white untouched and angle 0 gives black.
TEST(FadeTest, TheFirstOutStepDrawsNothingAndTheLastFullBlack) {
  EXPECT_EQ(DarkenedWhite(90), 0xFFFFFFu);
  EXPECT_EQ(DarkenedWhite(0), 0u);
}

// The last argument set to 1 ends the fade on that call: a fade-out leaves black and a fade-in
// leaves the buffer white.
TEST(FadeTest, TheEndFlagFinishesAFadeAtOnce) {
  cGfxSession session(kD3D32);
  // Without the end flag, the first call only starts the fade and reports it unfinished.
  EXPECT_FALSE(DDFadeOut(palScreen, 0, 255, 0, 0, 0, 10, palBase, 0));
  DDFill(&sdBackBuffer, 0xFFFFFFFF);
  EXPECT_TRUE(DDFadeOut(palScreen, 0, 255, 0, 0, 0, 10, palBase, 1));
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0) & 0xFFFFFF, 0u);
  DDFill(&sdBackBuffer, 0xFFFFFFFF);
  EXPECT_TRUE(DDFadeIn(palScreen, 0, 255, 0, 0, 0, 10, palBase, 1));
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

// In 8 bits, the fade rewrites the DirectDraw palette and palScreen but reads from palBase, which
// stays unchanged.
TEST(FadeTest, EightBitFadesBlendTheScreenPalette) {
  cGfxSession session(kDD8);
  // Angle 90 keeps the palette; angle 60 weighs it by trunc(sin 60 x 256) = 221.
  EXPECT_FALSE(DDFadeOut(palScreen, 0, 255, 0, 0, 0, 30, palBase, 0));
  EXPECT_EQ(lpDD->Palette()[200].peRed, 200);
  EXPECT_FALSE(DDFadeOut(palScreen, 0, 255, 0, 0, 0, 30, palBase, 0));
  const PALETTEENTRY& e = lpDD->Palette()[200];
  // Red is 200 x 221 >> 8 = 172 toward the black target, and the flags of the blended entry become
  // 1.
  EXPECT_EQ((std::vector<int>{e.peRed, e.peGreen, e.peBlue, e.peFlags}), (std::vector<int>{172, 75, 47, 1}));
  EXPECT_EQ(palScreen[200].peRed, 172);
  // palBase stays the source for every step, so the steps do not compound.
  EXPECT_EQ(palBase[200].peRed, 200);
}

// Deeper DirectDraw screens fade the frame saved on the fade's first step.
TEST(FadeTest, DeeperDirectDrawScreensFadeTheSavedFrame) {
  cGfxSession session(kDD32);
  DDFill(&sdBackBuffer, 0x00C86432);
  EXPECT_FALSE(DDFadeOut(palScreen, 0, 255, 0, 0, 0, 30, palBase, 0));
  // The first step at angle 90 shows the saved frame unchanged.
  EXPECT_EQ(Raw(sdBackBuffer, 3, 3), 0x00C86432u);
  DDFill(&sdBackBuffer, 0x00FFFFFF);  // a new frame: the fade still shows the saved one
  EXPECT_FALSE(DDFadeOut(palScreen, 0, 255, 16, 32, 64, 30, palBase, 0));
  // Weighs the target channel by 256 - 221 and the saved value by 221; red is (16 x 35 + 221 x
  // 200) >> 8 = 174.
  const auto mix = [](int color, int value) { return (color * (256 - 221) + 221 * value) >> 8; };
  EXPECT_EQ(Raw(sdBackBuffer, 3, 3),
            static_cast<std::uint32_t>(mix(16, 200) << 16 | mix(32, 100) << 8 | mix(64, 50)));
}

TEST(FadeTest, SixteenBitPictureFadesWorkInFieldUnits) {
  cGfxSession session(kDD16);
  // The work surface holds red 31, green 32 and blue 7 in the 5-6-5 fields of the screen.
  DDFill(&sdDDWork, 31 << 11 | 32 << 5 | 7);
  EXPECT_EQ(DDFade_UnPal(&sdBackBuffer, 128, 0, 255, 0, &sdDDWork), 1);
  // red 255 -> (0 x 128 + 128 x 255) >> 8 = 127 -> 15; green 32 x 255 / 63 = 129 -> 192 -> 47; blue 57 -> 28 -> 3
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0), static_cast<std::uint32_t>(15 << 11 | 47 << 5 | 3));
}

// DDBlendPalette weighs the source entries toward a target colour by a weight out of 256;
// DDRotatePalette copies the palette with a range shifted.
TEST(FadeTest, PaletteBlendsAndRotations) {
  cGfxSession session(kDD32);
  PALETTEENTRY src[256] = {}, out[256] = {};
  src[5] = PALETTEENTRY{200, 100, 50, 0};
  // A weight of 128 halves 200, 100 and 50 toward black, giving 100, 50 and 25, and sets the flags
  // to 1.
  DDBlendPalette(out, 5, 5, 128, 0, 0, 0, src);
  EXPECT_EQ((std::vector<int>{out[5].peRed, out[5].peGreen, out[5].peBlue, out[5].peFlags}),
            (std::vector<int>{100, 50, 25, 1}));
  // A weight of 256 copies the source entry and ignores the target colour 9, 9, 9.
  DDBlendPalette(out, 5, 5, 256, 9, 9, 9, src);
  EXPECT_EQ(out[5].peRed, 200);
  // Entries 16..19 get the reds 'A'..'D' so that a rotation can be read back as a string.
  for (int i = 16; i < 20; ++i) src[i].peRed = static_cast<std::uint8_t>('A' + i - 16);
  const auto reds = [&] { return std::string{char(out[16].peRed), char(out[17].peRed), char(out[18].peRed), char(out[19].peRed)}; };
  // Each call rotates from the unchanged src, so the results do not build on one another: mode 0
  // moves entries up by one, mode 1 moves them down by one, and mode 2 keeps the order.
  DDRotatePalette(out, 16, 19, 1, 0, src);
  EXPECT_EQ(reds(), "DABC");
  DDRotatePalette(out, 16, 19, 1, 1, src);
  EXPECT_EQ(reds(), "BCDA");
  DDRotatePalette(out, 16, 19, 1, 2, src);
  EXPECT_EQ(reds(), "ABCD");
  EXPECT_EQ(out[5].peRed, 200);  // the whole palette is copied
}

// Loading fails for a missing path and for a directory; on success the file's bytes fill the start
// of the table and the rest is left as it was.
TEST(FadeTest, TheBlendTableIsReadOnlyInDirectDraw) {
  cGfxSession session(kDD8);
  std::vector<std::uint8_t> table(65536, 0);
  // The backslash path is looked up under the session's directory, where nothing exists yet.
  EXPECT_FALSE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
  std::filesystem::create_directories(session.Dir() / "bmp" / "hbt" / "hbt01.dat");
  EXPECT_FALSE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt01.dat"));  // a folder is no file
  testing_support::WriteBytes(session.Dir() / "bmp" / "hbt" / "hbt00.dat", {7, 8, 9});
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
  // Only three bytes were read, so table[3] keeps its 0.
  EXPECT_EQ((std::vector<int>{table[0], table[1], table[2], table[3]}), (std::vector<int>{7, 8, 9, 0}));
}

// In Direct3D the load reports success without reading the file, so the table stays zero.
TEST(FadeTest, Direct3DReadsNoBlendTable) {
  cGfxSession session(kD3D32);
  std::filesystem::create_directories(session.Dir() / "bmp" / "hbt");
  testing_support::WriteBytes(session.Dir() / "bmp" / "hbt" / "hbt00.dat", {7});
  std::vector<std::uint8_t> table(65536, 0);
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"));
  EXPECT_EQ(table[0], 0);
}

TEST(FadeTest, ColourTintsModulateTheWholeSurface) {
  cGfxSession session(kD3D32);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 2, 1, 0, 0, 0, 0, 0));
  DDFill(&sd, 0xFFC86432);
  // With the first argument 1, the whole 2x1 surface is tinted although the rectangle is 1x1; the
  // channels scale by 255, 128 and 0 out of 255, so green becomes 100 x 128 / 256 = 50 (0x32).
  EXPECT_EQ(DDChangeColor(&sd, 1, 0, 1, 1, 0, 255, 128, 0), 1);
  EXPECT_EQ(RawRect(sd, 0, 0, 2, 1), (std::vector<std::uint32_t>(2, 0xFFC83200)));
  DDFill(&sd, 0xFFC86432);
  // With the first argument 0 and an alpha of 128, the alpha byte also changes.
  DDChangeColor(&sd, 0, 0, 1, 1, 128, 255, 128, 0);
  EXPECT_EQ(Raw(sd, 0, 0), 0xBFC84B19u);
  DDReleaseSurface(&sd);
}

// DirectDraw accepts the tint call and returns 1 but leaves the pixels unchanged.
TEST(FadeTest, DirectDrawHasNoTint) {
  cGfxSession session(kDD32);
  DDFill(&sdBackBuffer, 0x123456);
  EXPECT_EQ(DDChangeColor(&sdBackBuffer, 0, 0, 1, 1, 0, 255, 0, 0), 1);
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0), 0x123456u);
}

}  // namespace
