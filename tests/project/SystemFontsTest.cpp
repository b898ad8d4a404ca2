/*
 * Checks the three system font descriptors, the digit strips built from them and the start-up step
 * that picks their face. The first test reads the static tables fdSystem and bdDigit. The second
 * opens the display with DDInit, builds the fonts with CreateFonts and then the strips with
 * CreateDigitSurfaces from the same descriptors, and releases everything before the next pass. The
 * third changes the global fdSystem through PrepareSystemFontDescs and puts the saved values back,
 * so later tests see the built-in descriptors.
 */
#include "project/SystemFonts.h"

#include <gtest/gtest.h>

#include "media/FontSet.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "project/SystemBitmaps.h"
#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

TEST(SystemFontsTest, DescriptorsHoldTheSystemFonts) {
  const int cells[3][3] = {{10, 10, 10}, {16, 16, 16}, {30, 32, 32}};  // height, advance, line height
  // All three fonts share the face, the colours, the skin and symbol bitmaps and the outline; only
  // the sizes differ by row.
  for (int i = 0; i < kSystemFontCount; ++i) {
    const FONTDESC& d = fdSystem[i];
    EXPECT_EQ(d.strFace, Sjis(u8"ＭＳ ゴシック"));
    EXPECT_EQ((std::vector<int>{d.nHeight, d.nAdvance, d.nLineHeight}),
              (std::vector<int>{cells[i][0], cells[i][1], cells[i][2]}));
    EXPECT_EQ(d.nColor, 241);
    EXPECT_EQ(d.nFrameColor, 240);
    EXPECT_EQ(d.nSkin, SYSBMP_WINDOW);
    EXPECT_EQ(d.nSymbol, SYSBMP_SYMBOL);
    EXPECT_EQ(d.bOutline, 1);
    // Each digit strip is colour-keyed and names no file; the strips are drawn by
    // CreateDigitSurfaces instead, as the next test shows.
    EXPECT_EQ(bdDigit[i].bColorKey, 1);
    EXPECT_EQ(bdDigit[i].strFile, "");
  }
  // The built-in fast-font values differ: 2 for the small font and 0 for the large one, which
  // PrepareSystemFontDescs also leaves at 0.
  EXPECT_EQ(fdSystem[0].nFastFont, 2);
  EXPECT_EQ(fdSystem[2].nFastFont, 0);
}

// The strips are ten advances by one line: 100 x 10, 160 x 16 and 320 x 32, digit d at d advances.
TEST(SystemFontsTest, DigitStripsHoldTheTenDigits) {
  // The test runs in a fresh temporary folder made current for its lifetime, so it does not depend
  // on the folder it was started from.
  testing_support::cTempDir dir;
  testing_support::cScopedCurrentDir cwd(dir.Path());
  // Each pass repeats the whole set-up, with DDInit's first argument at 1 and then at 0, and ends
  // with DDRelease, so the two passes share no surfaces.
  for (int d3d : {1, 0}) {
    ASSERT_TRUE(DDInit(d3d, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
    palBase[241] = PALETTEENTRY{255, 255, 255, 0};  // the text colour; entry 0 stays the black key
    // A local copy with nFastFont forced to 1 for all three fonts, the large one included;
    // fdSystem itself stays unchanged.
    FONTDESC descs[kSystemFontCount] = {fdSystem[0], fdSystem[1], fdSystem[2]};
    for (FONTDESC& d : descs) d.nFastFont = 1;
    EXPECT_EQ(CreateFonts(ftSystem, descs, kSystemFontCount), 1);
    EXPECT_EQ(ftSystem[1].m_lpSkin, &sdSystem[SYSBMP_WINDOW]);
    EXPECT_EQ(CreateDigitSurfaces(sdDigit, bdDigit, kSystemFontCount, ftSystem, descs), 1);
    const int sizes[3][2] = {{100, 10}, {160, 16}, {320, 32}};
    for (int i = 0; i < kSystemFontCount; ++i) {
      EXPECT_EQ(sdDigit[i].nWidth, sizes[i][0]);
      EXPECT_EQ(sdDigit[i].nHeight, sizes[i][1]);
      // Each cell holds its digit as the font draws it.
      DDSURFACEDATA single;
      // A reference surface one advance by one line, filled with index 0 and with "7" drawn at its
      // origin.
      ASSERT_TRUE(DDCreateSurface(&single, descs[i].nAdvance, descs[i].nLineHeight, 1, 0, 0, 0, 0));
      DDFillPal(&single, 0);
      ftSystem[i].Draw(&single, 0, 0, "7", 0);
      int ink = 0;
      for (int y = 0; y < descs[i].nLineHeight; ++y)
        for (int x = 0; x < descs[i].nAdvance; ++x) {
          // Cell 7 starts seven advances in, e.g. x = 112 for the 16-dot font, and must match the
          // reference pixel for pixel.
          EXPECT_EQ(sdDigit[i].Surface()->Pixel(7 * descs[i].nAdvance + x, y), single.Surface()->Pixel(x, y));
          // Pixels that differ from the strip's top-left pixel are counted, so a blank glyph on
          // both sides cannot pass.
          if (single.Surface()->Pixel(x, y) != sdDigit[i].Surface()->Pixel(0, 0)) ++ink;
        }
      EXPECT_GT(ink, 0) << i;
      // Both surfaces are released before the fonts and DDRelease, so none outlives the display of
      // this pass.
      DDReleaseSurface(&single);
      DDReleaseSurface(&sdDigit[i]);
    }
    for (Font& font : ftSystem) font.Release();
    DDRelease();
  }
}

// Start-up puts the system data's face into all three descriptors; a face index outside the list
// takes "ＭＳ Ｐゴシック" rather than reading past it.
TEST(SystemFontsTest, StartUpTakesTheChosenFaceAndTheGlyphCacheSetting) {
  // PrepareSystemFontDescs writes the global fdSystem, so each case starts from these copies and
  // the test ends by restoring them.
  const FONTDESC saved[kSystemFontCount] = {fdSystem[0], fdSystem[1], fdSystem[2]};
  const std::pair<std::int32_t, const char8_t*> faces[] = {
      {0, u8"System"}, {60, u8"ＭＳ Ｐゴシック"}, {121, u8"Sydnie"}, {200, u8"ＭＳ Ｐゴシック"}, {-1, u8"ＭＳ Ｐゴシック"}};
  for (const auto& [index, face] : faces) {
    for (int i = 0; i < kSystemFontCount; ++i) fdSystem[i] = saved[i];
    // With a second argument of 1 the small and medium fonts take nFastFont 1.
    PrepareSystemFontDescs(index, 1);
    for (int i = 0; i < kSystemFontCount; ++i) EXPECT_EQ(fdSystem[i].strFace, Sjis(face)) << index << " " << i;
    EXPECT_EQ(fdSystem[0].nFastFont, 1);
    EXPECT_EQ(fdSystem[1].nFastFont, 1);
    EXPECT_EQ(fdSystem[2].nFastFont, 0);  // the large font never caches
  }
  for (int i = 0; i < kSystemFontCount; ++i) fdSystem[i] = saved[i];
  // With 0 the medium font's cache is off; index 59 gives the same face as the built-in
  // descriptor.
  PrepareSystemFontDescs(59, 0);
  EXPECT_EQ(fdSystem[1].strFace, Sjis(u8"ＭＳ ゴシック"));
  EXPECT_EQ(fdSystem[1].nFastFont, 0);
  for (int i = 0; i < kSystemFontCount; ++i) fdSystem[i] = saved[i];
}

}  // namespace
