#include <gtest/gtest.h>

#include <string>

#include "GfxTestSupport.h"
#include "media/gfx/BmpText.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace {

// The colour of the font cell at (column, row).
int CellColor(int column, int row) { return 20 + row * 16 + column; }

class BmpTextTest : public ::testing::TestWithParam<GFXMODE> {
 protected:
  // A bitmap font of 16 x 16 cells of cw x ch, each filled with its own colour.
  void MakeFont(int cw, int ch) {
    ASSERT_TRUE(DDCreateSurface(&font, 16 * cw, 16 * ch, 1, 0, 0, 0, 0));
    for (int row = 0; row < 14; ++row)
      for (int column = 0; column < 16; ++column)
        DDFillRectPal(&font, column * cw, row * ch, cw, ch, static_cast<std::uint32_t>(CellColor(column, row)));
  }
  DDSURFACEDATA font;
};

TEST_P(BmpTextTest, BytesPickTheirCellsAndLineFeedsStartNewLines) {
  cGfxSession session(GetParam());
  MakeFont(2, 2);
  DDSURFACEDATA dst;
  ASSERT_TRUE(DDCreateSurface(&dst, 8, 6, 1, 0, 0, 0, 0));
  DDFillPal(&dst, 9);
  // 'A' (0x41) is cell (1, 4); the half-width katakana 0xB1 is cell (1, 1) and 0xC5 cell (5, 8).
  DDDrawBmpText(&dst, 1, 1, 2, 2, &font, "A\xB1\n\xC5");
  EXPECT_EQ(Raw(dst, 1, 1), PalRaw(CellColor(1, 4)));
  EXPECT_EQ(Raw(dst, 2, 2), PalRaw(CellColor(1, 4)));
  EXPECT_EQ(Raw(dst, 3, 1), PalRaw(CellColor(1, 1)));
  EXPECT_EQ(Raw(dst, 1, 3), PalRaw(CellColor(5, 8)));
  EXPECT_EQ(Raw(dst, 5, 1), PalRaw(9));
  DDReleaseSurface(&dst);
  DDReleaseSurface(&font);
}

// The offset, not x + offset, is held against the screen width.
TEST_P(BmpTextTest, LinesWrapWhenTheOffsetReachesTheScreenWidth) {
  cGfxSession session(GetParam());
  MakeFont(8, 16);
  DDFillPal(&sdBackBuffer, 9);
  DDDrawBmpText(&sdBackBuffer, 100, 50, 8, 16, &font, std::string(81, 'A').c_str());
  EXPECT_EQ(Raw(sdBackBuffer, 100, 66), PalRaw(CellColor(1, 4)));
  EXPECT_EQ(Raw(sdBackBuffer, 108, 66), PalRaw(9));
  EXPECT_EQ(Raw(sdBackBuffer, 636, 50), PalRaw(CellColor(1, 4)));
  // A formatted text longer than its 256-byte buffer is cut, not written past it.
  DDFillPal(&sdBackBuffer, 9);
  DDDrawBmpTextF(&sdBackBuffer, 0, 0, 8, 16, &font, "%s%d", std::string(400, 'A').c_str(), 7);
  EXPECT_EQ(Raw(sdBackBuffer, 0, 48), PalRaw(CellColor(1, 4)));  // the 241st to 255th byte
  EXPECT_EQ(Raw(sdBackBuffer, 15 * 8, 48), PalRaw(9));
  DDReleaseSurface(&font);
}

INSTANTIATE_TEST_SUITE_P(Modes, BmpTextTest, ::testing::Values(kD3D32, kDD32, kDD8), ModeName);

}  // namespace
