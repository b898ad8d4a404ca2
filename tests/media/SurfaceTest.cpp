/*
 * Checks surface creation and loading across the texture modes (where lpDTCon is set) and the
 * DirectDraw modes (where lpDDCon is set), on the software device a cGfxSession opens.
 * Parameterised suites compare raw pixels per mode for loaded bitmaps, empty surfaces, texture
 * size rounding and mirrored cells. Single tests cover redirect records, memory fallback, the
 * surface table and list helpers, choosing a memory type, 8-bit copies and palette index buffers.
 * Failures are checked through the session report or captured stderr, and lstSurface returns to
 * its two fixed surfaces once a test releases what it made.
 */
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "foundation/FatalError.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"

using namespace gfx_test;
using testing_support::Utf8;

namespace {

using Pixels = std::vector<std::uint32_t>;

// One bitmap loaded in one mode, with the raw values expected in the top and bottom rows of its
// 6×4 picture.
struct LOADCASE {
  GFXMODE mode;
  const char* file;
  Pixels row0;  // the first row as loaded, raw
  Pixels row3;
};

class SurfaceLoadTest : public ::testing::TestWithParam<LOADCASE> {};

// Key pixels become transparent black in a texture and keep the key value on a DirectDraw surface.
TEST_P(SurfaceLoadTest, BitmapRowsArePixelExact) {
  const LOADCASE& c = GetParam();
  cGfxSession session(c.mode);
  ASSERT_TRUE(session.Opened());
  DDSURFACEDATA sd;
  // A return of 0 is success, the only code DDCheckSurfaceErr accepts.
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, session.Fixture(c.file).c_str(), 1, c.mode.bpp, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(sd.nWidth, 6);
  EXPECT_EQ(sd.nHeight, 4);
  EXPECT_EQ(RawRect(sd, 0, 0, 6, 1), c.row0);
  EXPECT_EQ(RawRect(sd, 0, 3, 6, 1), c.row3);
  // Only DirectDraw surfaces carry a colour key; it equals dwTransmit, the value left in their key
  // pixels.
  if (lpDDCon) {
    EXPECT_EQ(sd.Surface()->colorKey, std::optional<std::uint32_t>(dwTransmit));
  }
  DDReleaseSurface(&sd);
}

// Values are raw pixels in each mode's own format. Key pixels (the ends of row 0) read 0 in both
// texture modes and keep the key value in DirectDraw, and kDD8 rows are palette indices.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceLoadTest,
    ::testing::Values(
        LOADCASE{kD3D32, "Sprite8.bmp", {0, 0xFF0103FE, 0xFF0206FD, 0xFF0309FC, 0xFF040CFB, 0},
                 {0xFFC85837, 0xFFC95B36, 0xFFCA5E35, 0xFFCB6134, 0xFFCC6433, 0xFFFFFD00}},
        LOADCASE{kD3D16Window, "Sprite8.bmp", {0, 0x801F, 0x801F, 0x803F, 0x803F, 0},
                 {0xE566, 0xE566, 0xE566, 0xE586, 0xE586, 0xFFE0}},
        LOADCASE{kDD32, "Sprite8.bmp", {0xFF00FF, 0x0103FE, 0x0206FD, 0x0309FC, 0x040CFB, 0xFF00FF},
                 {0xC85837, 0xC95B36, 0xCA5E35, 0xCB6134, 0xCC6433, 0xFFFD00}},
        LOADCASE{kDD16, "Sprite8.bmp", {0xF81F, 0x001F, 0x003F, 0x005F, 0x007F, 0xF81F},
                 {0xCAC6, 0xCAC6, 0xCAE6, 0xCB06, 0xCB26, 0xFFE0}},
        LOADCASE{kDD8, "Sprite8.bmp", {0, 1, 2, 3, 4, 0}, {200, 201, 202, 203, 204, 255}},
        LOADCASE{kD3D32, "Sprite24.bmp", {0, 0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFFFF00FE, 0},
                 {0xFFFF02FF, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFF0C2238, 0xFF412B15}},
        LOADCASE{kD3D16Window, "Sprite24.bmp", {0, 0x8443, 0x94C7, 0xA14B, 0xFC1F, 0},
                 {0xFC1F, 0x83E0, 0x801F, 0xFC00, 0x8487, 0xA0A2}},
        LOADCASE{kDD32, "Sprite24.bmp", {0xFF00FF, 0x0A141E, 0x28323C, 0x46505A, 0xFF00FE, 0xFF00FF},
                 {0xFF02FF, 0x00FF00, 0x0000FF, 0xFF0000, 0x0C2238, 0x412B15}},
        // (255, 2, 255) converts to the key value by accident and is moved off it.
        LOADCASE{kDD16, "Sprite24.bmp", {0xF81F, 0x0883, 0x2187, 0x426A, 0xF81E, 0xF81F},
                 {0xF81E, 0x07E0, 0x001F, 0xF800, 0x0906, 0x3942}},
        // An 8-bit screen copies only 8-bit bitmaps; the surface keeps its fill.
        LOADCASE{kDD8, "Sprite24.bmp", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) {
      // Names join the mode's pszName with the bitmap depth, for example kDD16's name plus _24bit
      // for Sprite24.bmp.
      return std::string(info.param.mode.pszName) + (std::string(info.param.file) == "Sprite8.bmp" ? "_8bit" : "_24bit");
    });

struct EMPTYCASE {
  GFXMODE mode;
  std::uint32_t fill;  // a new empty surface: the transparent colour, opaque in a render target
};

class EmptySurfaceTest : public ::testing::TestWithParam<EMPTYCASE> {};

// Every one of the 15 pixels of a 5×3 surface must equal the mode's fill.
TEST_P(EmptySurfaceTest, StartsFilledWithTheTransparentColour) {
  cGfxSession session(GetParam().mode);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 5, 3, 1, 0, 0, 0, 0));
  EXPECT_EQ(sd.nWidth, 5);
  EXPECT_EQ(sd.nHeight, 3);
  EXPECT_EQ(RawRect(sd, 0, 0, 5, 3), Pixels(15, GetParam().fill));
  if (lpDTCon) {
    EXPECT_EQ(sd.strName, "OffScreen");
    EXPECT_EQ(sd.strFile, "E");
    EXPECT_EQ(sd.lpDT->bRenderTarget, 1);
    EXPECT_EQ(sd.lpDT->bTransparent, 1);
  } else {
    EXPECT_EQ(sd.Surface()->colorKey, std::optional<std::uint32_t>(GetParam().fill));
  }
  DDReleaseSurface(&sd);
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptySurfaceTest,
                         ::testing::Values(EMPTYCASE{kD3D32, 0xFFFF00FF}, EMPTYCASE{kD3D16Window, 0xFC1F},
                                           EMPTYCASE{kDD32, 0xFF00FF}, EMPTYCASE{kDD16, 0xF81F}, EMPTYCASE{kDD8, 0}),
                         [](const auto& info) { return std::string(info.param.mode.pszName); });

// Card caps (power of two, square only), a requested size, and the texture size they must yield.
struct SIZECASE {
  bool pow2, square;
  int w, h, texW, texH;
};

class TextureSizeTest : public ::testing::TestWithParam<SIZECASE> {};

TEST_P(TextureSizeTest, FollowsTheCardsRules) {
  const SIZECASE& c = GetParam();
  SoftCaps().bPow2 = c.pow2;
  SoftCaps().bSquareOnly = c.square;
  cGfxSession session(kD3D32);
  int w = c.w, h = c.h;
  // Rounds in place; DDCreateSurface must then keep the asked size in nWidth and nHeight and the
  // rounded size in nTexWidth and nTexHeight.
  DDAdjustTextureSize(&w, &h);
  EXPECT_EQ(w, c.texW);
  EXPECT_EQ(h, c.texH);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, c.w, c.h, 1, 0, 0, 0, 0));
  EXPECT_EQ(sd.nWidth, c.w);
  EXPECT_EQ(sd.nHeight, c.h);
  EXPECT_EQ(sd.nTexWidth, c.texW);
  EXPECT_EQ(sd.nTexHeight, c.texH);
  DDReleaseSurface(&sd);
}

// With power of two, 640×480 rounds each side up to 1024×512 and 33×20 to 64×32. Square-only then
// uses the larger side for both (64×64, or 33×33 without power of two), and 64×16, already powers
// of two, stays.
INSTANTIATE_TEST_SUITE_P(Cases, TextureSizeTest,
                         ::testing::Values(SIZECASE{true, false, 640, 480, 1024, 512},
                                           SIZECASE{true, false, 33, 20, 64, 32},
                                           SIZECASE{true, true, 33, 20, 64, 64},
                                           SIZECASE{true, false, 64, 16, 64, 16},
                                           SIZECASE{false, true, 33, 20, 33, 33},
                                           SIZECASE{false, false, 33, 20, 33, 20}));

// Under a 256×128 limit a 300×200 empty surface fails, and the report names both limits and the
// marker line for a surface with no file.
TEST(SurfaceTest, TooLargeTexturesAreReported) {
  SoftCaps().nMaxTextureWidth = 256;
  SoftCaps().nMaxTextureHeight = 128;
  cGfxSession session(kD3D32);
  DDSURFACEDATA sd;
  EXPECT_FALSE(DDCreateSurface(&sd, 300, 200, 1, 0, 0, 0, 0));
  const std::string report = session.Report();
  EXPECT_NE(report.find(Utf8(u8"このビデオカードでは横幅256を超える画像はサポートされていません！")), std::string::npos);
  EXPECT_NE(report.find(Utf8(u8"このビデオカードでは縦幅128を超える画像はサポートされていません！")), std::string::npos);
  EXPECT_NE(report.find(Utf8(u8"上記の理由でテクスチャの描画が失敗する可能性があります。(空)")), std::string::npos);
}

// A 20×12 bitmap under a 16×8 limit is not refused: for both memory types its texture is 16×8 and
// holds the picture's top-left corner.
TEST(SurfaceTest, APictureLargerThanTheCardTakesIsCutToTheLargestTexture) {
  SoftCaps().nMaxTextureWidth = 16;
  SoftCaps().nMaxTextureHeight = 8;
  cGfxSession session(kD3D32);
  std::vector<std::uint8_t> indices(20 * 12);
  // Indices 1 to 200 repeat, so neighbours differ; entry y*20+x is the source pixel that must land
  // at texture (x, y).
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(1 + i % 200);
  const std::string file = session.WriteBitmap8("Tall.bmp", 20, 12, indices);
  for (const int memoryType : {DTMEMORYTYPE_VIDEO_RT, DTMEMORYTYPE_SYSTEM}) {
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, file.c_str(), 0, nScreenBpp, 0, memoryType, 0, 0, 0, 0, 0), 0) << memoryType;
    EXPECT_EQ(sd.nTexWidth, 16);
    EXPECT_EQ(sd.nTexHeight, 8);
    const cSoftSurface& texture = *sd.lpDT->lpTexture;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(texture.Pixel(x, y), TextureRaw(TestPaletteRgb(indices[y * 20 + x]))) << x << "," << y;
    DDReleaseSurface(&sd);
  }
  // The height limit is reported, yet no fatal error is raised and no texture-creation failure is
  // logged.
  EXPECT_EQ(bFatalError.load(), 0);
  const std::string report = session.Report();
  EXPECT_NE(report.find(Utf8(u8"このビデオカードでは縦幅8を超える画像はサポートされていません！")), std::string::npos);
  EXPECT_EQ(report.find(Utf8(u8"テクスチャの作成に失敗")), std::string::npos);
}

// Mirror cell size in pixels, where 0 leaves that axis unflipped, and the two top rows expected
// after loading Sprite8.bmp.
struct MIRRORCASE {
  GFXMODE mode;
  int cellWidth, cellHeight;
  Pixels row0;
  Pixels row1;
};

class MirrorTest : public ::testing::TestWithParam<MIRRORCASE> {};

// Cells are flipped in place; a last partial cell is not mirrored (DirectDraw leaves it filled
// with colour 0, Direct3D keeps the image there) and nothing is written past the image.
TEST_P(MirrorTest, FlipsWholeCells) {
  const MIRRORCASE& c = GetParam();
  cGfxSession session(c.mode);
  DDSURFACEDATA sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, session.Fixture("Sprite8.bmp").c_str(), 1, c.mode.bpp, 0, 0, 0, 0,
                                    c.cellWidth, c.cellHeight, 0),
            0);
  EXPECT_EQ(sd.nMirrorWidth, c.cellWidth);
  EXPECT_EQ(sd.nMirrorHeight, c.cellHeight);
  EXPECT_EQ(RawRect(sd, 0, 0, 6, 1), c.row0);
  EXPECT_EQ(RawRect(sd, 0, 1, 6, 1), c.row1);
  DDReleaseSurface(&sd);
}

// The kD3D32 raw values of Sprite8.bmp's palette indices 1 to 10, as its first two rows hold them.
constexpr std::uint32_t E1 = 0xFF0103FE, E2 = 0xFF0206FD, E3 = 0xFF0309FC, E4 = 0xFF040CFB, E5 = 0xFF050FFA,
                        E6 = 0xFF0612F9, E7 = 0xFF0715F8, E8 = 0xFF0818F7, E9 = 0xFF091BF6, E10 = 0xFF0A1EF5;

INSTANTIATE_TEST_SUITE_P(
    Cases, MirrorTest,
    ::testing::Values(MIRRORCASE{kDD8, 2, 0, {1, 0, 3, 2, 0, 4}, {6, 5, 8, 7, 10, 9}},
                      MIRRORCASE{kDD8, 4, 0, {3, 2, 1, 0, 0, 0}, {8, 7, 6, 5, 0, 0}},
                      MIRRORCASE{kDD8, 0, 2, {5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 0}},
                      MIRRORCASE{kDD8, 4, 2, {8, 7, 6, 5, 0, 0}, {3, 2, 1, 0, 0, 0}},
                      MIRRORCASE{kDD32, 2, 0, {0x0103FE, 0xFF00FF, 0x0309FC, 0x0206FD, 0xFF00FF, 0x040CFB},
                                 {0x0612F9, 0x050FFA, 0x0818F7, 0x0715F8, 0x0A1EF5, 0x091BF6}},
                      MIRRORCASE{kDD16, 2, 2, {0x009F, 0x007F, 0x08DE, 0x00BF, 0x08FE, 0x08DE},
                                 {0x001F, 0xF81F, 0x005F, 0x003F, 0xF81F, 0x007F}},
                      MIRRORCASE{kD3D32, 2, 0, {E1, 0, E3, E2, 0, E4}, {E6, E5, E8, E7, E10, E9}},
                      MIRRORCASE{kD3D32, 4, 0, {E3, E2, E1, 0, E4, 0}, {E8, E7, E6, E5, E9, E10}},
                      MIRRORCASE{kD3D32, 0, 2, {E5, E6, E7, E8, E9, E10}, {0, E1, E2, E3, E4, 0}}),
    [](const auto& info) {
      // Names read as the mode name, then cell width x cell height, for example a 2×0 case.
      return std::string(info.param.mode.pszName) + "_" + std::to_string(info.param.cellWidth) + "x" +
             std::to_string(info.param.cellHeight);
    });

TEST(SurfaceTest, ARedirectRecordDrawsTheMirroredCellOfItsTarget) {
  cGfxSession session(kD3D32);
  const std::string file = session.Fixture("Sprite8.bmp");
  DDSURFACEDATA target, redirect, canvas;
  ASSERT_EQ(DDCreateSurfaceFromFile(&target, file.c_str(), 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  // Flagged as a redirect with 2-wide cells: it takes only the size, has no texture and adds no
  // entry to lstSurface.
  ASSERT_EQ(DDCreateSurfaceFromFile(&redirect, file.c_str(), 1, 32, 0, 0, 1, 0, 2, 0, 0), 0);
  EXPECT_EQ(redirect.lpDT->lpTexture, nullptr);  // no image of its own
  EXPECT_EQ(redirect.nWidth, 6);
  EXPECT_EQ(lstSurface.Count(), 3);  // the fixed surfaces and the target
  // The target is linked by hand after creation; blits from redirect then read the target's pixels
  // through its mirror cells.
  redirect.lpRedirect = &target;
  ASSERT_TRUE(DDCreateSurface(&canvas, 6, 1, 1, 0, 0, 0, 0));
  DDBlt(&canvas, 0, 0, 2, 1, &redirect, 0, 0, 1);  // cell 0: key, e1 -> e1, key
  DDBlt(&canvas, 2, 0, 2, 1, &redirect, 2, 0, 1);  // cell 1: e2, e3 -> e3, e2
  DDBlt(&canvas, 4, 0, 1, 1, &redirect, 4, 0, 1);  // a part of cell 2 (e4, key): its mirrored first column
  // Key pixels draw nothing, so those places keep the canvas's opaque fill 0xFFFF00FF; the last
  // pixel is never drawn.
  EXPECT_EQ(RawRect(canvas, 0, 0, 6, 1), (Pixels{E1, 0xFFFF00FF, E3, E2, 0xFFFF00FF, 0xFFFF00FF}));
  // Releasing the redirect record leaves its target whole.
  DDReleaseSurface(&redirect);
  // The target's pixel 1 still reads E1, so releasing the redirect freed none of the target's
  // image.
  EXPECT_EQ(Raw(target, 1, 0), E1);
  EXPECT_NE(target.lpDT->lpTexture, nullptr);
  DDReleaseSurface(&target);
  DDReleaseSurface(&canvas);
}

TEST(SurfaceTest, InDirectDrawARedirectRowIsAnOrdinaryMirroredSurface) {
  cGfxSession session(kDD8);
  DDSURFACEDATA sd;
  // The same redirect arguments in kDD8 give an ordinary 2-wide mirror, as in MirrorTest.
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, session.Fixture("Sprite8.bmp").c_str(), 1, 8, 0, 0, 1, 0, 2, 0, 0), 0);
  EXPECT_EQ(RawRect(sd, 0, 0, 6, 1), (Pixels{1, 0, 3, 2, 0, 4}));
  DDReleaseSurface(&sd);
}

TEST(SurfaceTest, VideoMemoryShortageFallsBackToSystemMemory) {
  cGfxSession session(kD3D32);
  const std::string file = session.Fixture("Sprite8.bmp");
  // The injected video-memory shortage covers both creations below; each falls back to system
  // memory, and the report names the file or the marker line for an empty surface.
  InjectSoftFault(SOFTFAULT_VIDEO_MEMORY, 2);
  DDSURFACEDATA fromFile, empty;
  ASSERT_EQ(DDCreateSurfaceFromFile(&fromFile, file.c_str(), 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(fromFile.lpDT->nMemoryType, DTMEMORYTYPE_SYSTEM);
  EXPECT_EQ(fromFile.lpDT->desc.Pool, SOFTPOOL_SYSTEMMEM);
  EXPECT_EQ(Raw(fromFile, 1, 0), E1);
  ASSERT_TRUE(DDCreateSurface(&empty, 4, 4, 1, 0, 0, 0, 0));
  EXPECT_EQ(empty.lpDT->nMemoryType, DTMEMORYTYPE_SYSTEM);
  EXPECT_EQ(empty.lpDT->bRenderTarget, 0);
  const std::string report = session.Report();
  EXPECT_NE(report.find(Utf8(u8"VRAM不足のためシステムメモリにテクスチャを作成します。(bmp\\Sprite8.bmp)")), std::string::npos);
  EXPECT_NE(report.find(Utf8(u8"VRAM不足のためシステムメモリにテクスチャを作成します。(空)")), std::string::npos);
  DDReleaseSurface(&fromFile);
  DDReleaseSurface(&empty);
}

// Memory type 2 is stored as DTMEMORYTYPE_VIDEO_RT. A file surface sits in the managed pool and is
// not a render target, while an empty surface is one.
TEST(SurfaceTest, MemoryTypeTwoIsMadeAsTypeZero) {
  cGfxSession session(kD3D32);
  DDSURFACEDATA fromFile, empty;
  ASSERT_EQ(DDCreateSurfaceFromFile(&fromFile, session.Fixture("Sprite8.bmp").c_str(), 1, 32, 0, 2, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(fromFile.lpDT->nMemoryType, DTMEMORYTYPE_VIDEO_RT);
  EXPECT_EQ(fromFile.lpDT->desc.Pool, SOFTPOOL_MANAGED);
  EXPECT_EQ(fromFile.lpDT->bRenderTarget, 0);
  ASSERT_TRUE(DDCreateSurface(&empty, 4, 4, 1, 0, 2, 0, 0));
  EXPECT_EQ(empty.lpDT->nMemoryType, DTMEMORYTYPE_VIDEO_RT);
  EXPECT_EQ(empty.lpDT->bRenderTarget, 1);
  DDReleaseSurface(&fromFile);
  DDReleaseSurface(&empty);
}

TEST(SurfaceTest, EveryNonZeroCodeIsAFailure) {
  EXPECT_TRUE(DDCheckSurfaceErr(0));
  // Only 0 passes; small positive codes and codes with the high bit set all fail.
  for (int code : {1, 4, 8, 9, 2, static_cast<int>(0x8876017Cu), static_cast<int>(0x80004005u)})
    EXPECT_FALSE(DDCheckSurfaceErr(code)) << code;
}

// Five rows: a present bitmap, a missing optional bitmap, an empty 16×8 surface with file E, a
// missing required bitmap, and a bitmap with 2-wide mirror cells.
class SurfaceTableTest : public ::testing::Test {
 protected:
  DDSURFACEDATA table[5];
  DDSURFACEPARAM params[5] = {
      {"bmp\\Sprite8.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"bmp\\Missing.bmp", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {"E", 1, 1, 0, 0, 0, 0, 0, 0, 16, 8},
      {"bmp\\Missing.bmp", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"bmp\\Sprite8.bmp", 1, 0, 0, 1, 0, 0, 2, 0, 0, 0},
  };
};

TEST_F(SurfaceTableTest, OptionalRowsMayBeMissing) {
  for (const GFXMODE& mode : {kD3D32, kDD32}) {
    cGfxSession session(mode, table, params, 5);
    session.Fixture("Sprite8.bmp");
    // Row 3 is left out because its file is missing and not optional.
    const int rows[] = {0, 1, 2, 4};
    EXPECT_TRUE(DDLoadSurfaceTable(table, rows, 4)) << mode.pszName;
    EXPECT_EQ(table[0].nWidth, 6);
    EXPECT_EQ(table[1].Surface(), nullptr);
    EXPECT_EQ(table[2].nWidth, 16);
    EXPECT_EQ(table[2].nHeight, 8);
    // Row 2's memory type 1 is kept only in DirectDraw; texture modes store 0.
    EXPECT_EQ(table[2].nDDMemoryType, lpDDCon ? 1 : 0);
    EXPECT_EQ(table[4].nMirrorWidth, 2);
    // A row already made is made again.
    const std::weak_ptr<cSoftSurface> before = HeldImage(table[0]);
    EXPECT_TRUE(DDLoadSurfaceTable(table, rows, 1));
    EXPECT_TRUE(before.expired()) << mode.pszName;
    EXPECT_NE(table[0].Surface(), nullptr) << mode.pszName;
    for (DDSURFACEDATA& sd : table) DDReleaseSurface(&sd);
  }
}

TEST_F(SurfaceTableTest, AMissingRowThatIsNotOptionalFailsWithItsMessage) {
  cGfxSession session(kD3D32, table, params, 5);
  const int rows[] = {3};
  ::testing::internal::CaptureStderr();
  // Row 3 fails and prints its path to stderr; index 5 below is outside the five rows and fails as
  // well.
  EXPECT_FALSE(DDLoadSurfaceTable(table, rows, 1));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(Utf8(u8"[エラー] bmp\\Missing.bmp の読み込みに失敗！")),
            std::string::npos);
  const int outside[] = {5};
  EXPECT_FALSE(DDLoadSurfaceTable(table, outside, 1));
}

TEST_F(SurfaceTableTest, ATextureThatCannotBeMadeFailsTheRow) {
  cGfxSession session(kD3D32, table, params, 5);
  session.Fixture("Sprite8.bmp");
  lpDTCon->strTextureErrMessage = "texture";
  InjectSoftFault(SOFTFAULT_VIDEO_MEMORY);
  InjectSoftFault(SOFTFAULT_SYSTEM_MEMORY);
  const int rows[] = {0};
  ::testing::internal::CaptureStderr();
  // With video and system memory both failing, row 0 gets no texture: the load fails, stderr
  // carries strTextureErrMessage and the row's failure line, and the fatal flag is set.
  EXPECT_FALSE(DDLoadSurfaceTable(table, rows, 1));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("texture"), std::string::npos);
  EXPECT_NE(err.find(Utf8(u8"の読み込みに失敗！")), std::string::npos);
  EXPECT_EQ(bFatalError.load(), 1);
}

TEST(SurfaceTest, ListInsertionAppendsForIndicesOutsideTheList) {
  cGfxSession session(kD3D32);
  cList<DDSURFACEDATA> surfaces;
  cList<DDSURFACEPARAM> params;
  ASSERT_TRUE(DDAddSurfaceList(surfaces, params, 1, 1, 1, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurfaceList(surfaces, params, -1, 2, 2, 1, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurfaceList(surfaces, params, 2, 3, 3, 1, 0, 0, 0));
  ASSERT_TRUE(DDInsertSurfaceList(surfaces, params, 0, 4, 4, 0, 1, 1, 0));
  std::vector<int> widths;
  for (const DDSURFACEDATA& sd : surfaces) widths.push_back(sd.nWidth);
  // Index -1 and index 2 (equal to the count) both append, and index 0 goes in front, so the
  // widths read 4 1 2 3.
  EXPECT_EQ(widths, (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(params.front().nDDMemoryType, 1);
  EXPECT_EQ(params.front().strFile, "");
  EXPECT_TRUE(DDRemoveSurfaceList(surfaces, params, &surfaces[1]));
  EXPECT_EQ(surfaces.Count(), 3);
  EXPECT_EQ(params.Count(), 3);
  DDSURFACEDATA stranger;
  // Removal takes out the record and its params entry together; a record not in the list is
  // refused.
  EXPECT_FALSE(DDRemoveSurfaceList(surfaces, params, &stranger));
  DDReleaseSurfaceList(surfaces);
  // Only the two fixed surfaces are left in lstSurface.
  EXPECT_EQ(lstSurface.Count(), 2);
}

TEST(SurfaceTest, TheSurfaceListFollowsRecordsThatMove) {
  cGfxSession session(kD3D32);
  cVector<DDSURFACEDATA> surfaces;
  cVector<DDSURFACEPARAM> params;
  // The vector grows with each add, so records may move; each lstSurface entry must point at a
  // fixed surface or into the vector's present storage.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(DDAddSurface(surfaces, params, 2, 2, 1, 0, 0, 0));
  EXPECT_EQ(lstSurface.Count(), 22);
  for (DDSURFACEDATA* entry : lstSurface)
    EXPECT_TRUE(entry == &sdVirBackBuffer || entry == &sdWorkSD ||
                (entry >= surfaces.data() && entry < surfaces.data() + surfaces.size()));
  DDReleaseSurfaceVector(surfaces);
  EXPECT_EQ(lstSurface.Count(), 2);
  EXPECT_EQ(surfaces[3].nWidth, 2);  // the description stays
}

TEST(SurfaceTest, ChoosesSystemMemoryForLargeBitmapsInDirectDraw) {
  for (const GFXMODE& mode : {kDD32, kD3D32}) {
    cGfxSession session(mode);
    const std::string wide = session.WriteBitmap8("Wide.bmp", 641, 1, std::vector<std::uint8_t>(641, 1));
    const std::string small = session.Fixture("Sprite8.bmp");
    int type = 7;
    // In DirectDraw a bitmap wider than the 640×480 screen gets type 1 and one that fits gets 0.
    // Texture modes leave the 7 untouched, and a missing file fails only in DirectDraw.
    EXPECT_TRUE(DDChooseMemoryType(&type, wide.c_str(), 640, 480));
    EXPECT_EQ(type, lpDDCon ? 1 : 7);
    EXPECT_TRUE(DDChooseMemoryType(&type, small.c_str(), 640, 480));
    EXPECT_EQ(type, lpDDCon ? 0 : 7);
    EXPECT_EQ(DDChooseMemoryType(&type, "bmp\\None.bmp", 640, 480), lpDTCon != nullptr);
  }
}

TEST(SurfaceTest, EightBitCopyNeedsTheBitmapsSize) {
  cGfxSession session(kDD8);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 1, 0, 0, 0, 0));
  // The 4×4 surface does not match the 6×4 bitmap, so the copy reports success but leaves every
  // pixel 0; a missing file fails.
  EXPECT_TRUE(DDCopyBitmap(&sd, session.Fixture("Sprite8.bmp").c_str(), 8, 0, 0, 0));
  EXPECT_EQ(RawRect(sd, 0, 0, 4, 4), Pixels(16, 0));
  EXPECT_FALSE(DDCopyBitmap(&sd, "bmp\\None.bmp", 8, 0, 0, 0));
  DDReleaseSurface(&sd);
}

TEST(SurfaceTest, PaletteIndexBuffersNameTheFirstMatchingEntryOrZero) {
  for (const GFXMODE& mode : {kD3D32, kDD32}) {
    cGfxSession session(mode);
    DDSURFACEDATA sprite8, sprite24;
    // The palette-index flag makes each pixel record the first palette entry of its colour, or 0
    // if there is none.
    ASSERT_EQ(DDCreateSurfaceFromFile(&sprite8, session.Fixture("Sprite8.bmp").c_str(), 1, 32, 0, 0, 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&sprite24, session.Fixture("Sprite24.bmp").c_str(), 1, 32, 0, 0, 0, 1, 0, 0, 0), 0);
    const std::vector<std::uint8_t>& index8 = lpDTCon ? sprite8.lpDT->palIndex : sprite8.lpDD->palIndex;
    const std::vector<std::uint8_t>& index24 = lpDTCon ? sprite24.lpDT->palIndex : sprite24.lpDD->palIndex;
    // The row pitch of the buffer is its size divided by the picture's 4 rows.
    const int pitch = static_cast<int>(index8.size()) / 4;
    const std::uint8_t expected8[4][6] = {{0, 1, 2, 3, 4, 0}, {5, 6, 7, 8, 9, 10}, {0, 0, 11, 12, 0, 0},
                                          {200, 201, 202, 203, 204, 255}};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(index8[y * pitch + x], expected8[y][x]) << mode.pszName << x << y;
    for (std::uint8_t b : index24) EXPECT_EQ(b, 0);  // no colour of it is in the palette but the key
    DDReleaseSurface(&sprite8);
    DDReleaseSurface(&sprite24);
  }
}

}  // namespace
