/*
 * Tests device set-up and teardown through DDInit and DDRelease, directly or through cGfxSession,
 * in every mode. The checks cover which context globals are set, the back-buffer formats and
 * pixel-format tables, the fallback from Direct3D to DirectDraw, and the contents of the report
 * file. InjectSoftFault makes a chosen set-up step fail, and SoftDisplay changes the simulated
 * display. A test that calls DDInit itself must also call DDRelease, and SoftDisplay values a test
 * changes are set back to the ones other tests expect.
 */
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "foundation/Report.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;
using testing_support::Utf8;

namespace {

// A mode paired with the back-buffer format it must produce.
struct MODECASE {
  GFXMODE mode;
  D3DFORMAT backBuffer;
};

class GfxModeTest : public ::testing::TestWithParam<MODECASE> {};

TEST_P(GfxModeTest, OpensWithItsBackBufferFormatAndClosesAgain) {
  const MODECASE& c = GetParam();
  {
    cGfxSession session(c.mode);
    ASSERT_TRUE(session.Opened());
    // bUseD3D decides which of the two contexts exists; the other stays null.
    EXPECT_EQ(lpDTCon != nullptr, c.mode.bUseD3D == 1);
    EXPECT_EQ(lpDDCon != nullptr, c.mode.bUseD3D == 0);
    EXPECT_EQ(bDDReady, 1);
    EXPECT_EQ(bInitDone, 1);
    ASSERT_NE(sdBackBuffer.Surface(), nullptr);
    EXPECT_EQ(sdBackBuffer.Surface()->Format(), c.backBuffer);
    EXPECT_EQ(sdBackBuffer.nWidth, 640);
    EXPECT_EQ(sdBackBuffer.nHeight, 480);
  }
  // Leaving the session's scope must clear every device global.
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_EQ(lpDDCon, nullptr);
  EXPECT_EQ(lpDevice, nullptr);
  EXPECT_EQ(lpDD, nullptr);
  EXPECT_EQ(sdBackBuffer.Surface(), nullptr);
}

// Names each instance after the mode's pszName.
INSTANTIATE_TEST_SUITE_P(Modes, GfxModeTest,
                         ::testing::Values(MODECASE{kD3D32, D3DFMT_X8R8G8B8}, MODECASE{kD3D16Window, D3DFMT_A1R5G5B5},
                                           MODECASE{kD3D16Full, D3DFMT_R5G6B5}, MODECASE{kDD32, D3DFMT_X8R8G8B8},
                                           MODECASE{kDD16, D3DFMT_R5G6B5}, MODECASE{kDD8, D3DFMT_P8}),
                         [](const auto& info) { return std::string(info.param.mode.pszName); });

// The screen and texture pixel masks depend on the mode.
TEST(GfxDeviceTest, PixelFormatTablesFollowTheMode) {
  {
    cGfxSession session(kD3D16Full);
    // The full-screen 16-bit Direct3D screen is 5-6-5, while its texture format has a one-bit
    // alpha at bit 15 and red at 10.
    EXPECT_EQ(pmScreen.nRShift, 11);
    EXPECT_EQ(pmScreen.nGMask, 63);
    EXPECT_EQ(pmTexture.nRShift, 10);
    EXPECT_EQ(pmTexture.nAShift, 15);
    EXPECT_EQ(pmTexture.nAMask, 1);
  }
  {
    cGfxSession session(kD3D32);
    EXPECT_EQ(pmTexture.nRShift, 16);
    EXPECT_EQ(pmTexture.nAMask, 255);
  }
  {
    cGfxSession session(kDD16);
    // DirectDraw 16-bit textures share the 5-6-5 layout of the screen and have no alpha.
    EXPECT_EQ(pmTexture.nRShift, 11);
    EXPECT_EQ(pmTexture.nGShift, 5);
    EXPECT_EQ(pmTexture.nGMask, 63);
    EXPECT_EQ(pmTexture.nAMask, 0);
  }
}

TEST(GfxDeviceTest, Direct3DRefusesEightAndTwentyFourBitsSilentlyAndDirectDrawTakesOver) {
  for (int bpp : {8, 24}) {
    // A fresh directory per depth keeps each report file separate.
    testing_support::cTempDir dir;
    testing_support::cScopedCurrentDir cwd(dir.Path());
    ReportInit("Report_Game.txt");
    EXPECT_FALSE(DDInit(1, nullptr, 640, 480, bpp, 0, 0, 1, 60, 0, nullptr, nullptr, 0)) << bpp;
    // The refusal writes nothing to the report but the VSync line.
    EXPECT_EQ(testing_support::ReadText(dir / "Report_Game.txt"), "VSync : 0\r\n");
    DDRelease();
    EXPECT_EQ(lpDTCon, nullptr);
    EXPECT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
    EXPECT_NE(lpDDCon, nullptr);
    EXPECT_EQ(PalNumToRGB(7), 7u);  // the DirectDraw rows answer now
    DDRelease();
  }
}

TEST(GfxDeviceTest, AFailedDeviceFallsBackToDirectDraw) {
  // Device creation is made to fail once.
  InjectSoftFault(SOFTFAULT_CREATE_DEVICE);
  // The Direct3D init fails without leaving a device, and a retry with the first argument 0 comes
  // up in DirectDraw.
  EXPECT_FALSE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  EXPECT_EQ(lpDevice, nullptr);
  DDRelease();
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_NE(lpDDCon, nullptr);
  DDRelease();
}

TEST(GfxDeviceTest, DirectDrawSetUpFailuresEndTheInit) {
  InjectSoftFault(SOFTFAULT_DIRECTDRAW);
  EXPECT_FALSE(DDInit(0, nullptr, 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
  DDRelease();
  // No display mode of 24 bits per pixel exists.
  EXPECT_FALSE(DDInit(0, nullptr, 640, 480, 24, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
  DDRelease();
}

// Codes 1..7 and 10..12 make DDCheckInitErr return false; 0, 8, 9 and 13 return true.
TEST(GfxDeviceTest, CheckInitErrNamesOnlyTheSetUpCodes) {
  for (int code = 0; code <= 13; ++code) {
    const bool failure = (code >= 1 && code <= 7) || (code >= 10 && code <= 12);
    EXPECT_EQ(DDCheckInitErr(code), !failure) << code;
  }
}

TEST(GfxDeviceTest, FullScreenRefreshRateFallsBackToTheDefaultRate) {
  InjectSoftFault(SOFTFAULT_REFRESH_RATE);
  // The tenth argument, 1, asks for a refresh rate; the injected failure is absorbed and init
  // still succeeds.
  EXPECT_TRUE(DDInit(0, nullptr, 640, 480, 32, 1, 0, 1, 60, 1, nullptr, nullptr, 0));
  DDRelease();
  // Without the refresh flag no rate is asked for, so the fault stays pending.
  InjectSoftFault(SOFTFAULT_REFRESH_RATE);
  EXPECT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
  DDRelease();
  // The fault was never consumed, so it is still there to take.
  EXPECT_TRUE(TakeSoftFault(SOFTFAULT_REFRESH_RATE));
}

TEST(GfxDeviceTest, WindowedVSyncOnADisplayAboveSixtyHertzIsSwitchedOff) {
  testing_support::cTempDir dir;
  testing_support::cScopedCurrentDir cwd(dir.Path());
  ReportInit("Report_Game.txt");
  // At 75 Hz the windowed init cannot keep 60, so VSync is turned off and the report records why.
  SoftDisplay().nRefreshRate = 75;
  EXPECT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, nullptr, nullptr, 0));
  // Set back straight after DDInit so that later tests see 60.
  SoftDisplay().nRefreshRate = 60;
  EXPECT_EQ(bVSync, 0);
  EXPECT_FALSE(lpDTCon->presentParams.bVSync);
  const std::string report = testing_support::ReadText(dir / "Report_Game.txt");
  EXPECT_NE(report.find("RefreshRate : 75"), std::string::npos);
  EXPECT_NE(report.find(Utf8(u8"リフレッシュレートの変更に失敗しました！垂直同期が無効になります！")), std::string::npos);
  // The report also names the device type and the back-buffer format.
  EXPECT_NE(report.find("Device HAL-HARD\r\nX8R8G8B8"), std::string::npos);
  DDRelease();
}

TEST(GfxDeviceTest, DirectDrawStartsWithTheFixedPaletteOfItsMode) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 0, 0, 1, 60, 0, nullptr, nullptr, 0));
  const auto& full = lpDD->Palette();
  // In the 8-bit palette, entry 0 has blue 255 and entry 77 is a grey of 77 marked PC_RESERVED.
  EXPECT_EQ(full[0].peBlue, 255);
  EXPECT_EQ(full[77].peRed, 77);
  EXPECT_EQ(full[77].peGreen, 77);
  EXPECT_EQ(full[77].peFlags, PC_RESERVED);
  DDRelease();
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  const auto& window = lpDD->Palette();
  // In the windowed 32-bit palette, entries 9 and 10 differ in their green and are marked
  // PC_EXPLICIT, as is entry 246.
  EXPECT_EQ(window[9].peRed, 9);
  EXPECT_EQ(window[9].peGreen, 0);
  EXPECT_EQ(window[9].peFlags, PC_EXPLICIT);
  EXPECT_EQ(window[10].peGreen, 10);
  EXPECT_EQ(window[246].peFlags, PC_EXPLICIT);
  DDRelease();
}

TEST(GfxDeviceTest, WindowedDirectDrawTakesTheDesktopFormat) {
  // A 16-bit desktop makes the windowed back buffer 5-6-5 even though 32 bits were asked for.
  SoftDisplay().nDesktopBpp = 16;
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  SoftDisplay().nDesktopBpp = 32;
  EXPECT_EQ(sdBackBuffer.Surface()->Format(), D3DFMT_R5G6B5);
  EXPECT_EQ(sdDDWork.nDDMemoryType, 1);
  EXPECT_EQ(nDesktopBpp, 16);
  DDRelease();
}

TEST(GfxDeviceTest, Direct3DMakesItsFixedSurfaces) {
  cGfxSession session(kD3D32);
  EXPECT_EQ(sdBackBuffer.strName, "BackBuffer");
  // The three fixed surfaces take ids 0, 1 and 2, and only the back buffer is a render target.
  EXPECT_EQ(sdBackBuffer.lpDT->nId, 0);
  EXPECT_EQ(sdBackBuffer.lpDT->bRenderTarget, 1);
  EXPECT_EQ(sdVirBackBuffer.strName, "VirBackBuffer");
  EXPECT_EQ(sdWorkSD.strName, "WorkSD");
  EXPECT_EQ(sdVirBackBuffer.lpDT->nId, 1);
  EXPECT_EQ(sdWorkSD.lpDT->nId, 2);
  // lstSurface holds two entries while these three fixed surfaces exist.
  EXPECT_EQ(lstSurface.Count(), 2);
  // Drawing goes by default to the virtual back buffer rather than the real one.
  EXPECT_EQ(lpDTCon->lpDefaultRenderTarget, &sdVirBackBuffer);
  EXPECT_EQ(lpDTCon->nAlphaOp, D3DTOP_SELECTARG1);
  EXPECT_EQ(lpDTCon->dwBltColor, 0xFFFFFFFFu);
}

TEST(GfxDeviceTest, ASurfaceLeftAtReleaseIsReported) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  DDSURFACEDATA kept;
  ASSERT_TRUE(DDCreateSurface(&kept, 8, 8, 0, 0, 0, 0, 0));
  // The extra shared_ptr keeps the soft surface alive after DDReleaseSurface, so DDRelease finds
  // it still held and writes the leak message to stderr.
  const std::shared_ptr<cSoftSurface> held = kept.lpDD->lpSurface;
  DDReleaseSurface(&kept);
  ::testing::internal::CaptureStderr();
  DDRelease();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(Utf8(u8"[DirectDraw] 解放漏れがあります")), std::string::npos);
}

}  // namespace
