#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "foundation/FatalError.h"
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

// Palette numbers of the expected picture; K is a key pixel copied by an opaque blit: transparent
// black in a texture, the key itself on a DirectDraw surface.
constexpr int K = -1;
constexpr int kBack = 9;  // the destination's fill

// The strip the blits draw from: 4 x 2, with one key pixel.
const std::vector<std::uint8_t> kStrip = {1, 2, 0, 3, 4, 5, 6, 7};

Pixels Expected(const std::vector<int>& indices) {
  Pixels out;
  for (int i : indices) out.push_back(i == K ? (lpDTCon ? 0u : PalRaw(0)) : PalRaw(i));
  return out;
}

struct BLITCASE {
  const char* name;
  bool stretch;
  int x, y, w, h, sx, sy, sw, sh, flags;
  std::vector<int> d3d;  // the 6 x 2 destination afterwards, row by row
  std::vector<int> dd;   // empty: as in Direct3D
};

class BlitCaseTest : public ::testing::TestWithParam<std::tuple<GFXMODE, BLITCASE>> {};

TEST_P(BlitCaseTest, DrawsThePixelsItShould) {
  const auto& [mode, c] = GetParam();
  cGfxSession session(mode);
  DDSURFACEDATA src, dst;
  session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
  ASSERT_TRUE(DDCreateSurface(&dst, 6, 2, 1, 0, 0, 0, 0));
  DDFillPal(&dst, kBack);
  if (c.stretch) DDBltStretch(&dst, c.x, c.y, c.w, c.h, &src, c.sx, c.sy, c.sw, c.sh, c.flags);
  else DDBlt(&dst, c.x, c.y, c.w, c.h, &src, c.sx, c.sy, c.flags);
  EXPECT_EQ(RawRect(dst, 0, 0, 6, 2), Expected(lpDDCon && !c.dd.empty() ? c.dd : c.d3d));
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

constexpr int B = kBack;
const BLITCASE kBlitCases[] = {
    {"Keyed", false, 1, 0, 4, 2, 0, 0, 0, 0, 1, {B, 1, 2, B, 3, B, B, 4, 5, 6, 7, B}, {}},
    {"Opaque", false, 1, 0, 4, 2, 0, 0, 0, 0, 0, {B, 1, 2, K, 3, B, B, 4, 5, 6, 7, B}, {}},
    {"ClipLeft", false, -2, 0, 4, 2, 0, 0, 0, 0, 1, {B, 3, B, B, B, B, 6, 7, B, B, B, B}, {}},
    {"ClipRight", false, 4, 0, 4, 2, 0, 0, 0, 0, 1, {B, B, B, B, 1, 2, B, B, B, B, 4, 5}, {}},
    {"ClipTop", false, 0, -1, 4, 2, 0, 0, 0, 0, 1, {4, 5, 6, 7, B, B, B, B, B, B, B, B}, {}},
    {"ClipBottom", false, 0, 1, 4, 2, 0, 0, 0, 0, 1, {B, B, B, B, B, B, 1, 2, B, 3, B, B}, {}},
    {"SourceCut", false, 0, 0, 4, 2, 2, 1, 0, 0, 1, {6, 7, B, B, B, B, B, B, B, B, B, B}, {}},
    {"Doubled", true, 0, 0, 6, 2, 0, 0, 3, 1, 1, {1, 1, 2, 2, B, B, 1, 1, 2, 2, B, B}, {}},
    // Direct3D mirrors by a negative source width; DirectDraw draws no mirrored rectangle.
    {"Mirrored", true, 0, 0, 4, 1, 4, 0, -4, 1, 1, {3, B, 2, 1, B, B, B, B, B, B, B, B},
     {B, B, B, B, B, B, B, B, B, B, B, B}},
    {"SourceClamped", true, 0, 0, 6, 1, 2, 0, 6, 1, 1, {B, 3, B, B, B, B, B, B, B, B, B, B}, {}},
    {"DestinationClipped", true, -2, 0, 8, 1, 0, 0, 4, 1, 1, {2, 2, B, B, 3, 3, B, B, B, B, B, B}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlitCaseTest, ::testing::Combine(::testing::Values(kD3D32, kDD32, kDD8),
                                                                 ::testing::ValuesIn(kBlitCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).name;
                         });

class BlitModeTest : public ::testing::TestWithParam<GFXMODE> {
 protected:
  // The strip and a destination of w x h filled with the background.
  void Prepare(int w, int h) {
    session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
    ASSERT_TRUE(DDCreateSurface(&dst, w, h, 1, 0, 0, 0, 0));
    DDFillPal(&dst, kBack);
  }
  void TearDown() override {
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
  }
  cGfxSession session{GetParam()};
  DDSURFACEDATA src, dst;
};

// A blit wider than the destination on both sides is cut on both sides.
TEST_P(BlitModeTest, ABlitOverBothEdgesIsClippedOnBothSides) {
  Prepare(2, 1);
  int x = -1, y = 0, w = 4, h = 1, sx = 0, sy = 0, sw = 4, sh = 1;
  EXPECT_TRUE(DDClipBlt(&dst, &x, &y, &w, &h, &src, &sx, &sy, &sw, &sh));
  EXPECT_EQ((std::vector<int>{x, w, sx, sw}), (std::vector<int>{0, 2, 1, 2}));
  DDBlt(&dst, -1, 0, 4, 1, &src, 0, 0, 0);
  EXPECT_EQ(RawRect(dst, 0, 0, 2, 1), Expected({2, K}));
}

// Positions near the int limits are cut in 64 bits: nothing wraps round onto the surface.
TEST_P(BlitModeTest, BlitsAtTheIntLimitsDrawNothing) {
  Prepare(4, 2);
  for (int x : {INT32_MIN, INT32_MIN + 2, INT32_MAX - 2, INT32_MAX}) {
    DDBlt(&dst, x, 0, 4, 2, &src, 0, 0, 0);
    DDBlt(&dst, 0, x, 4, 2, &src, 0, 0, 0);
    DDBlt(&dst, 0, 0, 4, 2, &src, x, 0, 0);
    DDBltStretch(&dst, x, 0, 8, 4, &src, 0, 0, 4, 2, 0);
  }
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 2), Pixels(8, PalRaw(kBack)));
  // A rectangle reaching from far left up to the surface's first column leaves it alone.
  DDBltStretch(&dst, INT32_MIN + 1, 0, INT32_MAX, 2, &src, 0, 0, 4, 2, 0);
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 2), Pixels(8, PalRaw(kBack)));
}

TEST_P(BlitModeTest, NothingIsDrawnAfterTheFatalError) {
  Prepare(4, 2);
  bFatalError = 1;
  EXPECT_EQ(DDBlt(&dst, 0, 0, 4, 2, &src, 0, 0, 0), 0);
  EXPECT_EQ(DDBltStretch(&dst, 0, 0, 4, 2, &src, 0, 0, 2, 2, 0), 0);
  bFatalError = 0;
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 2), Pixels(8, PalRaw(kBack)));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlitModeTest, ::testing::Values(kD3D32, kDD32, kDD8), ModeName);

TEST(BlitTest, ClippingRefusesEmptyRectangles) {
  cGfxSession session(kDD32);
  DDSURFACEDATA src, dst;
  session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
  ASSERT_TRUE(DDCreateSurface(&dst, 6, 2, 1, 0, 0, 0, 0));
  const int cases[][8] = {{0, 0, 0, 2, 0, 0, 4, 2}, {0, 0, 4, 0, 0, 0, 4, 2}, {0, 0, 4, 2, 0, 0, 0, 2},
                          {6, 0, 4, 2, 0, 0, 4, 2}, {0, 0, 4, 2, 4, 0, 4, 2}, {-9, 0, 4, 2, 0, 0, 2, 2}};
  for (const auto& k : cases) {
    int x = k[0], y = k[1], w = k[2], h = k[3], sx = k[4], sy = k[5], sw = k[6], sh = k[7];
    EXPECT_FALSE(DDClipBlt(&dst, &x, &y, &w, &h, &src, &sx, &sy, &sw, &sh)) << k[0] << " " << k[2] << " " << k[6];
  }
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

// In Direct3D the transparent texels of an opaque blit show the transparent colour on the screen.
TEST(BlitTest, AnOpaqueBlitOfATransparentTextureShowsTheKeyColourOnTheScreen) {
  for (const GFXMODE& mode : {kD3D32, kD3D16Full}) {
    cGfxSession session(mode);
    DDSURFACEDATA src;
    session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
    DDFillPal(&sdBackBuffer, 9);
    DDBlt(&sdBackBuffer, 10, 10, 4, 2, &src, 0, 0, 0);
    EXPECT_EQ(Raw(sdBackBuffer, 12, 10), ArgbToPixel(lpDTCon->fmtBackBuffer, lpDTCon->dwBackKeyColor)) << mode.pszName;
    EXPECT_EQ(Raw(sdBackBuffer, 12, 10), ScreenRaw(TestPaletteRgb(0))) << mode.pszName;
    EXPECT_EQ(Raw(sdBackBuffer, 10, 10), ScreenRaw(TestPaletteRgb(1))) << mode.pszName;
    DDReleaseSurface(&src);
  }
}

TEST(BlitTest, BlendBlitsAddTheColourInDirect3DAndIgnoreItInDirectDraw) {
  for (const GFXMODE& mode : {kD3D32, kDD32}) {
    cGfxSession session(mode);
    DDSURFACEDATA src, dst;
    session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
    ASSERT_TRUE(DDCreateSurface(&dst, 1, 1, 1, 0, 0, 0, 0));
    const int blend[2] = {0x00202020, D3DTOP_ADD};
    DDBltBlend(&dst, 0, 0, 1, 1, &src, 0, 0, 1, blend);
    EXPECT_EQ(Raw(dst, 0, 0), lpDTCon ? 0xFF2123FFu : PalRaw(1)) << mode.pszName;
    if (lpDTCon) {
      EXPECT_EQ(lpDTCon->dwBltColor, 0xFFFFFFFFu);  // the blit state is put back
      EXPECT_EQ(lpDTCon->nColorOp, D3DTOP_MODULATE);
    }
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
  }
}

// A texture that is no render target is written by a pixel copy.
TEST(BlitTest, PixelCopiesIntoTexturesKeepTheirOwnRules) {
  cGfxSession session(kD3D32);
  DDSURFACEDATA src, dst;
  session.MakeImage(&src, "Strip.bmp", 4, 2, kStrip);
  session.MakeImage(&dst, "Target.bmp", 4, 1, {9, 9, 9, 9});
  DDBlt(&dst, 0, 0, 4, 1, &src, 0, 0, 1);
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 1), Expected({1, 2, 9, 3}));
  DDBlt(&dst, 0, 0, 4, 1, &src, 0, 0, 0);
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 1), Expected({1, 2, K, 3}));
  // A negative source width reads columns sx - 1 down to sx + sw.
  DDBltStretch(&dst, 0, 0, 4, 1, &src, 4, 0, -4, 1, 0);
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 1), Expected({3, K, 2, 1}));
  DDBltStretch(&dst, 0, 0, 4, 1, &src, 0, 1, 2, 1, 0);  // stretched: every source column twice
  EXPECT_EQ(RawRect(dst, 0, 0, 4, 1), Expected({4, 4, 5, 5}));
  DDReleaseSurface(&src);
  DDReleaseSurface(&dst);
}

TEST(BlitTest, SixteenBitPixelCopiesToTheFullScreenBackBufferWidenGreen) {
  cGfxSession session(kD3D16Full);
  DDSURFACEDATA src;
  ASSERT_EQ(DDCreateSurfaceFromFile(&src, session.WriteBitmap8("One.bmp", 1, 1, {1}).c_str(), 1, 16, 0,
                                    DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0),
            0);
  src.lpDT->lpSurface->SetPixel(0, 0, 0x8000 | 3 << 10 | 17 << 5 | 9);
  DDBlt(&sdBackBuffer, 0, 0, 1, 1, &src, 0, 0, 1);
  EXPECT_EQ(Raw(sdBackBuffer, 0, 0), static_cast<std::uint32_t>(3 << 11 | 34 << 5 | 9));
  DDReleaseSurface(&src);
}

}  // namespace
