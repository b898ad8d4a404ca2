/*
 * Opens a graphics session in a temporary working directory for font tests. It writes two
 * one-colour system sheets, starts the display at 640x480 in 32 bits, sets the palette entries for
 * background, frames and text, loads the sheets and creates the system fonts. Tests draw into
 * surfaces from Target, then compare pixels against SkinPixel, FramePixel or BackgroundPixel, or
 * use PaintedRect and ExpectSamePixels. If DDInit fails, the constructor stops early with
 * m_bOpened false, and the destructor releases nothing.
 */
#include "FontSession.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "media/FontSet.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "platform/BmpFile.h"
#include "project/SystemBitmaps.h"
#include "project/SystemFonts.h"

namespace project_test {

namespace {

constexpr std::uint8_t kSkinIndex = 5;

void WriteSheet(const std::filesystem::path& path, int width, int height, std::uint8_t index) {
  // Only the skin index gets a colour, and every pixel uses the given index.
  std::vector<RGBQUAD> table(256);
  table[kSkinIndex] = RGBQUAD{30, 20, 10, 0};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), index);
  testing_support::WriteBytes(path, EncodeBmp8(width, height, table, pixels));
}

}  // namespace

cFontSession::cFontSession() : m_cwd(m_dir.Path()) {
  std::filesystem::create_directory(m_dir / "bmp");
  WriteSheet(m_dir / "bmp" / "Window.bmp", 256, 128, kSkinIndex);
  WriteSheet(m_dir / "bmp" / "Symbol.bmp", 256, 128, kSkinIndex);
  // On failure nothing else is set up.
  if (!DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount)) return;
  m_bOpened = true;
  palBase[0] = PALETTEENTRY{0, 0, 0, 0};
  palBase[240] = PALETTEENTRY{200, 100, 50, 0};   // frames
  palBase[241] = PALETTEENTRY{255, 255, 255, 0};  // text
  const int rows[] = {SYSBMP_WINDOW, SYSBMP_SYMBOL};
  EXPECT_TRUE(DDLoadSurfaceTable(sdSystem, rows, 2));
  FONTDESC descs[kSystemFontCount] = {fdSystem[0], fdSystem[1], fdSystem[2]};
  // These are copies of the system descriptors with nFastFont turned off; fdSystem itself is left
  // as it is.
  for (FONTDESC& d : descs) d.nFastFont = 0;
  EXPECT_EQ(CreateFonts(ftSystem, descs, kSystemFontCount), 1);
}

cFontSession::~cFontSession() {
  if (!m_bOpened) return;
  // Releases the targets, then the fonts, then the two sheets, and finally the display.
  for (DDSURFACEDATA& target : m_vTargets) DDReleaseSurface(&target);
  for (Font& font : ftSystem) font.Release();
  DDReleaseSurface(&sdSystem[SYSBMP_WINDOW]);
  DDReleaseSurface(&sdSystem[SYSBMP_SYMBOL]);
  DDRelease();
}

// Each call adds a surface filled with palette index 0, the background colour; reserving eight
// keeps earlier records, and the pointers to them, in place while a session makes no more than
// eight.
DDSURFACEDATA* cFontSession::Target(int width, int height) {
  m_vTargets.reserve(8);  // the records must not move once made
  DDSURFACEDATA& target = m_vTargets.emplace_back();
  EXPECT_TRUE(DDCreateSurface(&target, width, height, 0, 0, 0, 0, 0));
  DDFillPal(&target, 0);
  return &target;
}

// The colour the window sheet was loaded with, read at its top-left pixel.
std::uint32_t cFontSession::SkinPixel() const { return sdSystem[SYSBMP_WINDOW].Surface()->Pixel(0, 0); }

std::uint32_t cFontSession::FramePixel() const { return PalNumToRGB(240); }

std::uint32_t cFontSession::BackgroundPixel() const { return PalNumToRGB(0); }

PAINTED PaintedRect(const DDSURFACEDATA& sd, std::uint32_t background) {
  // The rectangle starts inverted, so a surface with no painted pixel comes back as left = width,
  // top = height and right = bottom = -1; right and bottom are inclusive.
  PAINTED rect{sd.nWidth, sd.nHeight, -1, -1};
  for (int y = 0; y < sd.nHeight; ++y)
    for (int x = 0; x < sd.nWidth; ++x)
      if (sd.Surface()->Pixel(x, y) != background) {
        rect.nLeft = std::min(rect.nLeft, x);
        rect.nTop = std::min(rect.nTop, y);
        rect.nRight = std::max(rect.nRight, x);
        rect.nBottom = std::max(rect.nBottom, y);
      }
  return rect;
}

void ExpectSamePixels(const DDSURFACEDATA& actual, const DDSURFACEDATA& expected) {
  ASSERT_EQ(actual.nWidth, expected.nWidth);
  ASSERT_EQ(actual.nHeight, expected.nHeight);
  for (int y = 0; y < actual.nHeight; ++y)
    for (int x = 0; x < actual.nWidth; ++x)
      ASSERT_EQ(actual.Surface()->Pixel(x, y), expected.Surface()->Pixel(x, y)) << x << "," << y;
}

}  // namespace project_test
