#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/Transmit.h"

using namespace gfx_test;

namespace {

// A 16 x 24 picture whose pixel block gives entry k the colour of test palette entry k + 1
// (entry 255 the transparent colour).
std::vector<std::uint8_t> ShiftedBlock() {
  std::vector<std::uint8_t> indices(16 * 24, 7);
  for (int k = 0; k < 256; ++k) indices[(8 + k / 16) * 16 + k % 16] = static_cast<std::uint8_t>((k + 1) % 256);
  return indices;
}

struct UNPALCASE {
  GFXMODE mode;
  PALETTEENTRY entry1;    // entry 1 afterwards
  PALETTEENTRY entry255;  // entry 255 afterwards (its pixel is the transparent colour)
};

class PaletteFromPixelsTest : public ::testing::TestWithParam<UNPALCASE> {};

TEST_P(PaletteFromPixelsTest, EntriesComeFromThePixelBlock) {
  const UNPALCASE& c = GetParam();
  cGfxSession session(c.mode);
  DDSURFACEDATA sd;
  session.MakeImage(&sd, "Block.bmp", 16, 24, ShiftedBlock());
  PALETTEENTRY out[256] = {};
  EXPECT_EQ(DDSetPalette_UnPal(out, &sd), 1);
  const auto same = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
  };
  EXPECT_TRUE(same(out[1], c.entry1)) << int(out[1].peRed) << " " << int(out[1].peGreen) << " " << int(out[1].peBlue)
                                      << " " << int(out[1].peFlags);
  EXPECT_TRUE(same(out[255], c.entry255)) << int(out[255].peRed) << " " << int(out[255].peGreen) << " "
                                          << int(out[255].peBlue) << " " << int(out[255].peFlags);
  DDReleaseSurface(&sd);
}

// Entry 1 takes test entry 2 = (2, 6, 253).
INSTANTIATE_TEST_SUITE_P(
    Modes, PaletteFromPixelsTest,
    ::testing::Values(UNPALCASE{kD3D32, {2, 6, 253, 255}, {0, 0, 0, 0}},       // a key pixel changes nothing
                      UNPALCASE{kD3D16Window, {0, 0, 255, 0}, {0, 0, 0, 0}},     // widened from 5 bits
                      UNPALCASE{kDD32, {2, 6, 253, 0}, {255, 0, 255, 0}},        // every pixel, its fourth byte too
                      UNPALCASE{kDD16, {0, 1, 31, 0}, {31, 0, 31, 0}},           // raw field values
                      UNPALCASE{kDD8, {0, 0, 0, 0}, {0, 0, 0, 0}}),              // nothing on 8 bits
    [](const auto& info) { return std::string(info.param.mode.pszName); });

TEST(PaletteTest, AnEightBitPaletteFileFillsTheTableInEveryMode) {
  {
    cGfxSession session(kD3D32);
    EXPECT_EQ(palBase[3].peRed, 3);
    EXPECT_EQ(palBase[3].peBlue, 252);
    EXPECT_EQ(palBase[3].peFlags, 255);
    EXPECT_EQ(palBase[0].peRed, 255);  // from the colour table: the key pixel leaves it
    EXPECT_EQ(palBase[0].peFlags, 255);
  }
  {
    cGfxSession session(kDD8);
    EXPECT_EQ(palBase[9].peFlags, PC_EXPLICIT);
    EXPECT_EQ(palBase[10].peFlags, PC_RESERVED);
    EXPECT_EQ(palBase[246].peFlags, PC_EXPLICIT);
    EXPECT_EQ(lpDD->Palette()[200].peRed, 200);  // handed to the screen's palette
    EXPECT_EQ(lpDD->Palette()[200].peGreen, 88);
  }
  {
    cGfxSession session(kDD32);
    EXPECT_EQ(palBase[3].peGreen, 9);
    EXPECT_EQ(palBase[3].peFlags, 0);
    PALETTEENTRY out[256] = {};
    EXPECT_FALSE(DDLoadPaletteFromFile(out, "bmp\\None.bmp", 0));
  }
}

TEST(PaletteTest, TheTransparentColourInEachMode) {
  {
    cGfxSession session(kD3D32);
    DDSetTransmit(10, 20, 30);
    EXPECT_EQ(lpDTCon->dwBackKeyColor, 0xFF0A141Eu);
    EXPECT_EQ(lpDTCon->dwTexClearColor, 0u);
    EXPECT_EQ(dwTransmit, 0u);
    EXPECT_EQ(lpDTCon->rgbTransmit.rgbtRed, 10);
    EXPECT_EQ(lpDTCon->rgbTransmit.rgbtBlue, 30);
  }
  {
    // 16-bit Direct3D: 5-bit arguments; the back buffer's key is the same colour in 8 bits.
    cGfxSession session(kD3D16Full);
    EXPECT_EQ(dwTransmit, 0xFC1Fu);
    EXPECT_EQ(lpDTCon->wTransmit_16, 0xFC1F);
    EXPECT_EQ(lpDTCon->dwBackKeyColor, 0xFFFF00FFu);
    EXPECT_EQ(lpDTCon->rgbTransmit16.rgbtRed, 255);
  }
  {
    cGfxSession session(kDD32);
    EXPECT_EQ(dwTransmit, 0xFF00FFu);
    DDSetTransmit(10, 20, 30);
    EXPECT_EQ(dwTransmit, 0x0A141Eu);
    EXPECT_EQ(lpDDCon->rgbTransmit.rgbtGreen, 20);
  }
  {
    cGfxSession session(kDD16);
    EXPECT_EQ(dwTransmit, 0xF81Fu);
    EXPECT_EQ(lpDDCon->rgbTransmit16.rgbtRed, 255);  // the key of 24-bit bitmaps
    DDSetTransmit(255, 128, 0);
    EXPECT_EQ(dwTransmit, static_cast<std::uint32_t>(31 << 11 | 31 << 5));
  }
  {
    cGfxSession session(kDD8);
    EXPECT_EQ(dwTransmit, 0u);
    DDSetTransmit(1, 2, 3);
    EXPECT_EQ(dwTransmit, 0u);
  }
}

TEST(PaletteTest, TheTransparentColourFileMustExist) {
  cGfxSession session(kDD32);
  EXPECT_EQ(DDSetTransmitFromFile("bmp\\None.bmp"), 0);
  EXPECT_EQ(dwTransmit, 0xFF00FFu);
}

}  // namespace
