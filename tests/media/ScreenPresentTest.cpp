// The device shows its back buffer in the screen window: headless under SDL's dummy driver, and
// in a real X window under Xvfb, where the picture is read back from the X server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Present.h"
#include "platform/ScreenWindow.h"

using namespace gfx_test;

namespace {

// A pattern of palette colours on the back buffer; its 0x00RRGGBB picture.
std::vector<std::uint32_t> DrawPattern() {
  cSoftSurface& back = *sdBackBuffer.Surface();
  std::vector<std::uint32_t> picture(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int entry = 1 + ((x / 8 + y / 4) % 250);
      std::uint32_t value = PalNumToRGB(static_cast<std::uint32_t>(entry));
      if (lpDTCon) value = ArgbToPixel(back.Format(), value);
      back.SetPixel(x, y, value);
      picture[y * 640 + x] =
          back.Format() == D3DFMT_P8 ? TestPaletteRgb(entry) : PixelToArgb(back.Format(), back.Pixel(x, y)) & 0xFFFFFF;
    }
  return picture;
}

// The window shows the picture at the scale, centred (a full-screen window is the desktop's size).
void ExpectScreenshotOf(const std::vector<std::uint32_t>& picture, int scale) {
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(CaptureScreenWindow(nullptr, shot, w, h));
  const int left = (w - 640 * scale) / 2, top = (h - 480 * scale) / 2;
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  if (!IsScreenWindowFullScreen(nullptr)) {
    EXPECT_EQ(w, 640 * scale);
    EXPECT_EQ(h, 480 * scale);
  }
  int wrong = 0;
  for (int y = 0; y < 480 * scale; ++y)
    for (int x = 0; x < 640 * scale; ++x)
      if ((shot[(top + y) * w + left + x] & 0xFFFFFF) != picture[(y / scale) * 640 + x / scale]) ++wrong;
  EXPECT_EQ(wrong, 0);
}

void ShowInEachMode(int scale) {
  for (const GFXMODE& mode : {kD3D32, kDD32, kD3D16Window}) {
    cGfxSession session(mode);
    ASSERT_TRUE(session.Opened()) << mode.pszName;
    SetScreenWindowScale(nullptr, scale);
    const std::vector<std::uint32_t> picture = DrawPattern();
    if (lpDTCon) {
      EXPECT_EQ(DDPresent(60, FALSE, nullptr), 1);
    } else {
      DDShowFrame();
    }
    ExpectScreenshotOf(picture, scale);
  }
  CloseScreenWindow(nullptr);
}

TEST(ScreenPresentTest, HeadlessWindowShowsTheBackBuffer) { ShowInEachMode(1); }

TEST(ScreenPresentTest, EightBitFramesShowThroughThePalette) {
  {
    cGfxSession session(kDD8);
    std::copy(palBase, palBase + 256, lpDD->Palette().begin());
    const std::vector<std::uint32_t> picture = DrawPattern();
    DDShowFrame();
    ExpectScreenshotOf(picture, 1);
  }
  CloseScreenWindow(nullptr);
}

// A flip shows the back buffer and hands the frame shown before back to be drawn over.
TEST(ScreenPresentTest, AFullScreenFlipExchangesTheFrames) {
  {
    cGfxSession session(kDD16);
    const std::vector<std::uint32_t> first = DrawPattern();
    const cSoftSurface& back = *sdBackBuffer.Surface();
    const std::vector<std::uint8_t> firstBits(back.Bits(), back.Bits() + back.Pitch() * back.Height());
    DDFlipFrame();
    ExpectScreenshotOf(first, 1);
    sdBackBuffer.Surface()->SetPixel(0, 0, 0x1234);
    DDFlipFrame();
    const cSoftSurface& again = *sdBackBuffer.Surface();
    EXPECT_TRUE(std::equal(firstBits.begin(), firstBits.end(), again.Bits()));
    EXPECT_EQ(sdPrimary.Surface()->Pixel(0, 0), 0x1234u);
  }
  CloseScreenWindow(nullptr);
}

TEST(ScreenPresentTest, ALostDeviceIsReportedByThePresent) {
  cGfxSession session(kD3D32);
  InjectSoftFault(SOFTFAULT_DEVICE_LOST);
  EXPECT_EQ(DDPresent(60, FALSE, nullptr), 0);
  EXPECT_EQ(DDPresent(60, FALSE, nullptr), 1);
}

// Runs the check in a real X window: this test starts itself again under xvfb-run.
TEST(ScreenPresentTest, RealWindowUnderXvfbShowsTheBackBufferScaled) {
  if (std::getenv("VARNOKE_UNDER_XVFB")) {
    ShowInEachMode(2);
    return;
  }
  if (testing_support::FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const testing_support::RUNRESULT run =
      testing_support::RunSelfUnderXvfb("ScreenPresentTest.RealWindowUnderXvfbShowsTheBackBufferScaled");
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 1 test"), std::string::npos) << run.strStdout;
}

}  // namespace
