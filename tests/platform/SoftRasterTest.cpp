/*
 * Tests the software rasteriser through its public calls on small surfaces whose every pixel is
 * checked. SoftDrawQuad point-samples a texel rectangle, and SoftCombine applies the stage
 * operations. SoftDrawStrip must agree with the quad and blend each pixel on a shared edge once.
 * SoftBlt, SoftColorFill and SoftClear are the DirectDraw-style calls. Strip and Row build and
 * read one-row surfaces, so expected results are written as pixel lists, and each test makes its
 * own surfaces, so nothing is shared between tests.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/PixelRows.h"
#include "platform/SoftRaster.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Builds a one-row surface holding the given raw pixels left to right; the format says how they
// are read, A8R8G8B8 when none is given.
cSoftSurface Strip(std::initializer_list<std::uint32_t> pixels, D3DFORMAT format = D3DFMT_A8R8G8B8) {
  cSoftSurface s(static_cast<int>(pixels.size()), 1, format);
  int x = 0;
  for (std::uint32_t p : pixels) s.SetPixel(x++, 0, p);
  return s;
}

// Reads row y as raw pixel values, left to right.
Pixels Row(const cSoftSurface& s, int y = 0) {
  Pixels out;
  for (int x = 0; x < s.Width(); ++x) out.push_back(s.Pixel(x, y));
  return out;
}

// Distinct opaque colours A to D name the four texels, and Z is the cleared background, so an
// expected row shows which texel landed on each pixel.
constexpr std::uint32_t A = 0xFF0000A0, B = 0xFF0000B0, C = 0xFF0000C0, D = 0xFF0000D0, Z = 0xFF000000;

// One quad on a single row: target span starting at x, w wide, sampling the texel span starting at
// sx, sw wide; a negative sw runs the texels backwards.
struct QUADCASE {
  const char* name;
  int x, w, sx, sw;
  Pixels expected;  // the 6-pixel target row, cleared to Z
};

class QuadSamplingTest : public ::testing::TestWithParam<QUADCASE> {};

TEST_P(QuadSamplingTest, PointSamplesThePixelCentres) {
  const QUADCASE& c = GetParam();
  const cSoftSurface texture = Strip({A, B, C, D});
  cSoftSurface target(6, 1, D3DFMT_X8R8G8B8);
  SoftClear(target, nullptr, Z);
  SoftDrawQuad(target, &texture, SOFTQUAD{c.x, 0, c.w, 1, c.sx, 0, c.sw, 1}, SOFTSTAGE{});
  EXPECT_EQ(Row(target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuadSamplingTest,
    ::testing::Values(QUADCASE{"Equal", 1, 4, 0, 4, {Z, A, B, C, D, Z}},
                      QUADCASE{"Mirrored", 0, 4, 4, -4, {D, C, B, A, Z, Z}},
                      QUADCASE{"Doubled", 0, 6, 1, 3, {B, B, C, C, D, D}},
                      QUADCASE{"Halved", 0, 2, 0, 4, {B, D, Z, Z, Z, Z}},
                      QUADCASE{"ClippedLeft", -2, 4, 0, 4, {C, D, Z, Z, Z, Z}},
                      QUADCASE{"ClippedRight", 4, 4, 0, 4, {Z, Z, Z, Z, A, B}},
                      QUADCASE{"Wrapped", 0, 6, 2, 6, {C, D, A, B, C, D}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the default stage, alpha 0 leaves the black target and alpha 0xFF replaces it, while 0x80
// mixes white into black. With bAlphaBlend off, the second draw writes each texel as it is, alpha
// included, over the blended row.
TEST(SoftRasterTest, AlphaDecidesWhatTheQuadLeaves) {
  const cSoftSurface texture = Strip({0x00FFFFFF, 0xFFFFFFFF, 0x80FFFFFF});
  cSoftSurface target(3, 1, D3DFMT_A8R8G8B8);
  SoftClear(target, nullptr, 0xFF000000);
  SoftDrawQuad(target, &texture, SOFTQUAD{0, 0, 3, 1, 0, 0, 3, 1}, SOFTSTAGE{});
  EXPECT_EQ(Row(target), (Pixels{0xFF000000, 0xFFFFFFFF, 0xBF808080}));
  SOFTSTAGE opaque;
  opaque.bAlphaBlend = false;
  SoftDrawQuad(target, &texture, SOFTQUAD{0, 0, 3, 1, 0, 0, 3, 1}, opaque);
  EXPECT_EQ(Row(target), (Pixels{0x00FFFFFF, 0xFFFFFFFF, 0x80FFFFFF}));
}

TEST(SoftRasterTest, StageOperationsCombineTexelAndDiffuse) {
  const D3DCOLOR texel = 0xFF804020, diffuse = 0x80102030;
  SOFTSTAGE modulate;
  // Modulate multiplies channels scaled to 255: 0x80 * 0x10 = 2048, and 2048 / 255 gives 8; the
  // alpha stays the texel's 0xFF.
  EXPECT_EQ(SoftCombine(modulate, texel, diffuse), 0xFF080806u);
  SOFTSTAGE add;
  add.nColorOp = D3DTOP_ADD;
  // Adding works channel by channel: 0x80 + 0x10 = 0x90, 0x40 + 0x20 = 0x60, 0x20 + 0x30 = 0x50.
  EXPECT_EQ(SoftCombine(add, texel, diffuse), 0xFF906050u);
  SOFTSTAGE factor;
  factor.nColorOp = D3DTOP_SELECTARG2;
  factor.nColorArg2 = D3DTA_TFACTOR;
  factor.nAlphaOp = D3DTOP_SELECTARG2;
  factor.nAlphaArg2 = D3DTA_TFACTOR;
  factor.dwTextureFactor = 0x11223344;
  EXPECT_EQ(SoftCombine(factor, texel, diffuse), 0x11223344u);
  SOFTSTAGE disabled;
  disabled.nAlphaOp = D3DTOP_DISABLE;  // the diffuse alpha passes
  EXPECT_EQ(SoftCombine(disabled, 0x00FFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
  SOFTSTAGE subtract;
  subtract.nColorOp = D3DTOP_SUBTRACT;
  // Blue 0x20 - 0x30 would go below zero and stops at 0; the alpha is masked off.
  EXPECT_EQ(SoftCombine(subtract, texel, diffuse) & 0xFFFFFF, 0x702000u);
  // The texture factor's alpha weighs argument 1 against argument 2.
  SOFTSTAGE blend;
  blend.nColorOp = D3DTOP_BLENDFACTORALPHA;
  blend.nColorArg2 = D3DTA_TFACTOR;
  blend.dwTextureFactor = 0x50FF0000;
  // Alpha 0x50 = 80 weighs the texel by 80 and the factor by 175: red (128 * 80 + 255 * 175) / 255
  // = 215 = 0xD7, green 64 * 80 / 255 = 20 = 0x14.
  EXPECT_EQ(SoftCombine(blend, texel, diffuse), 0xFFD7140Au);
}

// The rectangle's corners as a strip: top-left, bottom-left, top-right, bottom-right.
void Corners(SOFTVERTEX v[4], float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  v[0] = SOFTVERTEX{x0, y0, u0, v0};
  v[1] = SOFTVERTEX{x0, y1, u0, v1};
  v[2] = SOFTVERTEX{x1, y0, u1, v0};
  v[3] = SOFTVERTEX{x1, y1, u1, v1};
}

std::vector<Pixels> Rows(const cSoftSurface& s) {
  std::vector<Pixels> out;
  for (int y = 0; y < s.Height(); ++y) out.push_back(Row(s, y));
  return out;
}

// The strip's corners sit half a pixel up and left of the quad's rectangle, so pixel x's centre
// lies at x as in the quad. The cases are a plain span, a mirrored span clipped at the left edge,
// and a narrower sampled span.
TEST(SoftRasterTest, AStripOfARectangleDrawsWhatTheQuadDraws) {
  cSoftSurface texture(3, 2, D3DFMT_A8R8G8B8);
  for (int k = 0; k < 6; ++k) texture.SetPixel(k % 3, k / 3, 0xFF000000u | static_cast<std::uint32_t>(k + 1));
  // One clear texel, so the two paths must also agree on what blending leaves.
  texture.SetPixel(1, 1, 0x00000000);
  for (const auto& [x, y, sx, sw] : {std::tuple{1, 1, 0, 3}, std::tuple{-1, 2, 3, -3}, std::tuple{2, 0, 1, 2}}) {
    const int w = 3, h = 2;
    cSoftSurface byQuad(5, 4, D3DFMT_X8R8G8B8), byStrip(5, 4, D3DFMT_X8R8G8B8);
    SoftDrawQuad(byQuad, &texture, SOFTQUAD{x, y, w, h, sx, 0, sw, h}, SOFTSTAGE{});
    SOFTVERTEX v[4];
    Corners(v, x - 0.5f, y - 0.5f, x + w - 0.5f, y + h - 0.5f, static_cast<float>(sx), 0, static_cast<float>(sx + sw),
            static_cast<float>(h));
    SoftDrawStrip(byStrip, &texture, v, 0xFFFFFFFF, SOFTSTAGE{});
    EXPECT_EQ(Rows(byStrip), Rows(byQuad)) << x << " " << y;
  }
}

TEST(SoftRasterTest, APixelOnTheSharedEdgeIsDrawnOnce) {
  // A half-transparent square whose shared diagonal passes through pixel centres: each pixel is
  // blended exactly once, so every pixel shows the same colour, whichever diagonal is shared.
  cSoftSurface texture(1, 1, D3DFMT_A8R8G8B8);
  texture.SetPixel(0, 0, 0x80FFFFFF);
  const SOFTVERTEX tl{-0.5f, -0.5f, 0, 0}, tr{3.5f, -0.5f, 1, 0}, bl{-0.5f, 3.5f, 0, 1}, br{3.5f, 3.5f, 1, 1};
  // The two strips split the square along opposite diagonals.
  const SOFTVERTEX strips[2][4] = {{tl, bl, tr, br}, {bl, tl, br, tr}};
  for (const auto& v : strips) {
    cSoftSurface target(4, 4, D3DFMT_X8R8G8B8);
    SoftClear(target, nullptr, 0xFF000000);
    SoftDrawStrip(target, &texture, v, 0xFFFFFFFF, SOFTSTAGE{});
    for (const Pixels& row : Rows(target)) EXPECT_EQ(row, Pixels(4, BlendArgb(0xFF000000, 0x80FFFFFF)));
  }
}

TEST(SoftRasterTest, ATurnedStripSamplesThePixelCentres) {
  // A 2 x 2 texture turned by 90 degrees about the middle of a 2 x 2 target.
  cSoftSurface texture(2, 2, D3DFMT_A8R8G8B8);
  texture.SetPixel(0, 0, 0xFF000001);
  texture.SetPixel(1, 0, 0xFF000002);
  texture.SetPixel(0, 1, 0xFF000003);
  texture.SetPixel(1, 1, 0xFF000004);
  cSoftSurface target(2, 2, D3DFMT_X8R8G8B8);
  // Here u follows y and v runs against x. Pixel (0, 0) samples u = 0.5, v = 1.5, which is texel
  // (0, 1), or 3; pixel (1, 0) samples (0.5, 0.5), which is texel 1.
  const SOFTVERTEX v[4] = {{1.5f, -0.5f, 0, 0}, {-0.5f, -0.5f, 0, 2}, {1.5f, 1.5f, 2, 0}, {-0.5f, 1.5f, 2, 2}};
  SoftDrawStrip(target, &texture, v, 0xFFFFFFFF, SOFTSTAGE{});
  EXPECT_EQ(Rows(target), (std::vector<Pixels>{{0xFF000003, 0xFF000001}, {0xFF000004, 0xFF000002}}));
  // Corners too far away draw nothing.
  const SOFTVERTEX far[4] = {{-1e9f, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {1, 1, 1, 1}};
  // After a clear to 0, this X8R8G8B8 target reads back as 0xFF000000, so the expected rows mean
  // nothing was drawn.
  SoftClear(target, nullptr, 0);
  SoftDrawStrip(target, &texture, far, 0xFFFFFFFF, SOFTSTAGE{});
  EXPECT_EQ(Rows(target), (std::vector<Pixels>{{0xFF000000, 0xFF000000}, {0xFF000000, 0xFF000000}}));
}

// Texel 0x0000 has its alpha bit clear and leaves the cleared green 0x07E0. 0xFC00 is opaque full
// red and becomes 0xF800; 0x801F is opaque blue and becomes 0x001F.
TEST(SoftRasterTest, SixteenBitTargetsTakeTheBlendedColour) {
  const cSoftSurface texture = Strip({0x0000, 0xFC00, 0x801F}, D3DFMT_A1R5G5B5);
  cSoftSurface target(3, 1, D3DFMT_R5G6B5);
  SoftClear(target, nullptr, 0xFF00FF00);
  SoftDrawQuad(target, &texture, SOFTQUAD{0, 0, 3, 1, 0, 0, 3, 1}, SOFTSTAGE{});
  EXPECT_EQ(Row(target), (Pixels{0x07E0, 0xF800, 0x001F}));
}

// Only the exact key 0xFF00FF is skipped; 0xFF00FE, one off, is still copied. The last blt repeats
// each of source pixels 2 and 3 twice.
TEST(SoftRasterTest, DirectDrawBltCopiesRawPixelsWithAnExactKey) {
  cSoftSurface src = Strip({1, 0xFF00FF, 3, 0xFF00FE}, D3DFMT_X8R8G8B8);
  src.colorKey = 0xFF00FF;
  cSoftSurface dst(4, 1, D3DFMT_X8R8G8B8);
  SoftColorFill(dst, nullptr, 9);
  EXPECT_TRUE(SoftBlt(dst, RECT{0, 0, 4, 1}, src, RECT{0, 0, 4, 1}, true));
  EXPECT_EQ(Row(dst), (Pixels{1, 9, 3, 0xFF00FE}));
  EXPECT_TRUE(SoftBlt(dst, RECT{0, 0, 4, 1}, src, RECT{0, 0, 4, 1}, false));
  EXPECT_EQ(Row(dst), (Pixels{1, 0xFF00FF, 3, 0xFF00FE}));
  EXPECT_TRUE(SoftBlt(dst, RECT{0, 0, 4, 1}, src, RECT{2, 0, 4, 1}, false));  // stretched two to four
  EXPECT_EQ(Row(dst), (Pixels{3, 3, 0xFF00FE, 0xFF00FE}));
}

// Each call breaks one rule: a target left edge at -1, a source right edge past the width, an
// inverted source, or a source whose format differs from the target's. Fills also refuse a
// rectangle that goes past the bottom, where SoftClear would clip it.
TEST(SoftRasterTest, DirectDrawRefusesRectanglesOutsideTheSurfaces) {
  cSoftSurface src(4, 4, D3DFMT_R5G6B5), dst(4, 4, D3DFMT_R5G6B5), other(4, 4, D3DFMT_X8R8G8B8);
  EXPECT_FALSE(SoftBlt(dst, RECT{-1, 0, 3, 1}, src, RECT{0, 0, 4, 1}, false));
  EXPECT_FALSE(SoftBlt(dst, RECT{0, 0, 4, 1}, src, RECT{1, 0, 5, 1}, false));
  EXPECT_FALSE(SoftBlt(dst, RECT{0, 0, 4, 1}, src, RECT{4, 0, 0, 1}, false));  // inverted
  EXPECT_FALSE(SoftBlt(dst, RECT{0, 0, 4, 1}, other, RECT{0, 0, 4, 1}, false));
  const RECT outside{0, 3, 4, 5};
  EXPECT_FALSE(SoftColorFill(dst, &outside, 1));
}

TEST(SoftRasterTest, ABltWithinOneSurfaceReadsTheSourceWhole) {
  cSoftSurface s = Strip({1, 2, 3, 4, 5}, D3DFMT_X8R8G8B8);
  // Source and target overlap, shifted right by one. A copy that wrote as it read would spread 1
  // along the row; the expected 1, 1, 2, 3, 4 shows the source is read whole first.
  EXPECT_TRUE(SoftBlt(s, RECT{1, 0, 5, 1}, s, RECT{0, 0, 4, 1}, false));
  EXPECT_EQ(Row(s), (Pixels{1, 1, 2, 3, 4}));
}

TEST(SoftRasterTest, ClearsAreClippedAndConverted) {
  cSoftSurface s(3, 2, D3DFMT_A1R5G5B5);
  // The rectangle is clipped to x 0 to 2 and row 1. 0xFFFF00FF becomes alpha 1, red 0x1F and blue
  // 0x1F in A1R5G5B5, which is 0xFC1F.
  const RECT r{-5, 1, 2, 9};
  SoftClear(s, &r, 0xFFFF00FF);
  EXPECT_EQ(Row(s, 0), (Pixels{0, 0, 0}));
  EXPECT_EQ(Row(s, 1), (Pixels{0xFC1F, 0xFC1F, 0}));
}

}  // namespace
