/*
 * Tests DDBltMosaic, which fills a canvas rectangle with square blocks of n pixels, each block
 * taking one colour from the matching source area. In DirectDraw 16 and 32-bit, a block's colour
 * is the average of its source pixels. In Direct3D and 8-bit it is the block's top-left source
 * pixel, and the block stays undrawn when that pixel is left out or lies outside the source. The
 * fixed small cases list exact results. MosaicDefinitionTest recomputes the definition on its own
 * over a large random source for many placements. The rest covers block sizes of zero or below,
 * huge rectangles, a surface that can't be locked, and the Direct3D colour add.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/MosaicBlit.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr int kMosaicWidth = 7, kMosaicHeight = 5;
// Marks an undrawn block in the average tables; it is only ever compared with table entries.
constexpr std::uint32_t kUndrawn = 0xFFFFFFFF;

// A 7 x 5 source of distinct pixels, transparent at (3, 0) and (1, 1).
std::vector<int> MosaicSource() {
  std::vector<int> numbers;
  for (int y = 0; y < kMosaicHeight; ++y)
    for (int x = 0; x < kMosaicWidth; ++x)
      numbers.push_back((x == 3 && y == 0) || (x == 1 && y == 1) ? kClear : y * kMosaicWidth + x);
  return numbers;
}

struct MOSAICCASE {
  const char* name;
  // x, y, w, h is the canvas rectangle, n the block size and sx, sy the source point under the
  // rectangle's corner.
  int x, y, w, h, n, sx, sy;
  std::vector<int> blocks;   // the block of each canvas pixel, -1 for none
  std::vector<int> topLeft;  // each block's top-left source pixel, -1 where the block stays undrawn
  Pixels average32;          // DirectDraw 32-bit: each block's averaged colour (or kUndrawn)
  Pixels average16;          // DirectDraw 16-bit
};

class MosaicTest : public ::testing::TestWithParam<std::tuple<GFXMODE, MOSAICCASE>> {};

TEST_P(MosaicTest, EachBlockTakesOneColour) {
  const auto& [mode, c] = GetParam();
  cEffectScene scene(mode, kMosaicWidth, kMosaicHeight);
  scene.MakeSource(kMosaicWidth, kMosaicHeight, MosaicSource());
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), c.x, c.y, c.w, c.h, c.n, scene.Source(), c.sx, c.sy, 1, nullptr));
  Pixels expected;
  for (const int block : c.blocks) {
    std::uint32_t p = Background();
    if (block >= 0) {
      if (!mode.bUseD3D && mode.bpp == 32)
        p = c.average32[block] == kUndrawn ? p : 0x5A000000u | c.average32[block];
      else if (!mode.bUseD3D && mode.bpp == 16)
        p = c.average16[block] == kUndrawn ? p : c.average16[block];
      else if (c.topLeft[block] >= 0)
        p = scene.Expected({c.topLeft[block]})[0];
    }
    expected.push_back(p);
  }
  EXPECT_EQ(scene.Picture(), expected);
}

// clang-format off
const MOSAICCASE kMosaicCases[] = {
    // 2 x 2 blocks divide the 6 x 4 rectangle; (1, 1) is left out of the first average.
    MOSAICCASE{"Dividing", 0, 0, 6, 4, 2, 0, 0,
               {0, 0, 1, 1, 2, 2, -1,
                0, 0, 1, 1, 2, 2, -1,
                3, 3, 4, 4, 5, 5, -1,
                3, 3, 4, 4, 5, 5, -1,
                -1, -1, -1, -1, -1, -1, -1},
               {0, 2, 4, 14, 16, 18},
               {0x498141, 0x84D069, 0x7971B1, 0x8B7BD3, 0x757D4D, 0x5F7F47},
               {0x518B, 0x4CEE, 0x9590, 0x8552, 0x720C, 0x62CE}},
    // 3 x 3 blocks cut off at 7 and 5; block 1's top-left pixel is transparent.
    MOSAICCASE{"CutOff", 0, 0, 7, 5, 3, 0, 0,
               {0, 0, 0, 1, 1, 1, 2,
                0, 0, 0, 1, 1, 1, 2,
                0, 0, 0, 1, 1, 1, 2,
                3, 3, 3, 4, 4, 4, 5,
                3, 3, 3, 4, 4, 4, 5},
               {0, -1, 6, 21, 24, 27},
               {0x799171, 0x6D9585, 0x6C6BC2, 0x837DAC, 0x777558, 0x61373D},
               {0x5390, 0x740C, 0x9A71, 0x83AF, 0x7BD0, 0x4685}},
    // From (2, 1) of the source: the blocks whose top-left pixel lies past the source stay undrawn,
    // and the averages take only the pixels inside it.
    MOSAICCASE{"PastTheSource", 0, 0, 7, 5, 3, 2, 1,
               {0, 0, 0, 1, 1, 1, 2,
                0, 0, 0, 1, 1, 1, 2,
                0, 0, 0, 1, 1, 1, 2,
                3, 3, 3, 4, 4, 4, 5,
                3, 3, 3, 4, 4, 4, 5},
               {9, 12, -1, 30, 33, -1},
               {0x799A52, 0x6F617E, kUndrawn, 0x7C92CC, 0x805A14, kUndrawn},
               {0x5B90, 0x836B, kUndrawn, 0x8B31, 0x6EAC, kUndrawn}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, MosaicTest,
                         ::testing::Combine(::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8),
                                            ::testing::ValuesIn(kMosaicCases)),
                         [](const auto& info) {
                           // Joins the mode's pszName and the case's name with an underscore,
                           // giving one name per combination.
                           return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).name;
                         });

class MosaicModeTest : public ::testing::TestWithParam<GFXMODE> {};

// n of 0 or -3 still returns true but leaves every pixel as background.
TEST_P(MosaicModeTest, ABlockOfZeroOrBelowDrawsNothing) {
  cEffectScene scene(GetParam(), kMosaicWidth, kMosaicHeight);
  scene.MakeSource(kMosaicWidth, kMosaicHeight, MosaicSource());
  for (const int n : {0, -3})
    EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 0, 0, kMosaicWidth, kMosaicHeight, n, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kMosaicWidth * kMosaicHeight, Background()));
}

TEST_P(MosaicModeTest, AHugeRectangleIsCutToTheSurfaces) {
  cEffectScene scene(GetParam(), kMosaicWidth, kMosaicHeight);
  scene.MakeSource(kMosaicWidth, kMosaicHeight, MosaicSource());
  // The rectangle reaches from x = -2000000000 to 100000000 and from y = -5 to 2099999995, with
  // one block covering it all. Only success is checked, so clipping must cope with values near
  // int's limit.
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), -2000000000, -5, 2100000000, 2100000000, 1000000000, scene.Source(), 0, 0, 0,
                          nullptr));
  // A source origin near -2000000000 puts every block's top-left before the source, so the call
  // must succeed without reading any source pixel.
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 3, 2, 2000000000, 2000000000, 7, scene.Source(), -1999999999, 0, 0, nullptr));
}

TEST_P(MosaicModeTest, AnUnlockableSurfaceIsReported) {
  cEffectScene scene(GetParam(), kMosaicWidth, kMosaicHeight);
  scene.MakeSource(kMosaicWidth, kMosaicHeight, MosaicSource());
  DDReleaseSurfaceData(scene.Source());
  // With its data released, the source can't be read; the blit fails and the canvas keeps its
  // background.
  EXPECT_FALSE(DDBltMosaic(scene.Canvas(), 0, 0, kMosaicWidth, kMosaicHeight, 2, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kMosaicWidth * kMosaicHeight, Background()));
}

INSTANTIATE_TEST_SUITE_P(Modes, MosaicModeTest, ::testing::Values(kD3D32, kD3D16Full, kDD32, kDD16, kDD8), ModeName);

// The blit against its definition on a source of 45 x 33 distinct pixels, a quarter of them
// transparent and some the key itself, for placements that cut blocks at every edge.
struct PLACEMENT {
  const char* name;
  // flags 1 asks for the colour key or transparency, and 0 draws every block regardless.
  int x, y, w, h, n, sx, sy, flags;
};

class MosaicDefinitionTest : public ::testing::TestWithParam<std::tuple<GFXMODE, PLACEMENT>> {};

// The canvas is smaller than the source, so placements can be cut by either one.
constexpr int kBigWidth = 45, kBigHeight = 33, kCanvasWidth = 41, kCanvasHeight = 29;

// In DirectDraw, a pixel is left out when it equals the colour key dwTransmit. In Direct3D it is
// left out when its alpha byte is zero at 32 bits, or when neither of the bits in 0xA000 is set at
// 16 bits.
bool LeftOut(std::uint32_t p) {
  if (!lpDTCon) return p == dwTransmit;
  return nScreenBpp == 32 ? (p >> 24) == 0 : (p & 0xA000) == 0;
}

// A block's colour as defined: the average of its source pixels on the 8-bit scale (DirectDraw
// 16 and 32-bit) or its top-left pixel; false when it stays undrawn.
bool BlockColor(const Pixels& src, const PLACEMENT& p, int bx, int by, std::uint32_t* out) {
  const bool keyed = p.flags == 1;
  // Direct3D and 8-bit take the top-left pixel alone, which the caller has already checked lies
  // inside the source.
  if (lpDTCon || nScreenBpp == 8) {
    const std::uint32_t s = src[(p.sy + by) * kBigWidth + p.sx + bx];
    if (keyed && LeftOut(s)) return false;
    *out = lpDTCon && nScreenBpp == 32 ? s | 0xFF000000u : OnCanvas(s);
    return true;
  }
  // At 32 bits every channel is 8 bits at shifts 16, 8 and 0. At 16 bits the channels use the
  // pmTexture layout.
  const PIXELMASKS m = nScreenBpp == 32 ? PIXELMASKS{16, 8, 0, 24, 255, 255, 255, 255} : pmTexture;
  const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
  std::uint64_t sums[3] = {0, 0, 0}, count = 0;
  // Rows and columns stop at the rectangle's edge and at the source's far edges. The caller has
  // already ruled out a top-left before the source.
  for (int r = by; r < std::min(by + p.n, p.h) && p.sy + r < kBigHeight; ++r)
    for (int c = bx; c < std::min(bx + p.n, p.w) && p.sx + c < kBigWidth; ++c) {
      const std::uint32_t s = src[(p.sy + r) * kBigWidth + p.sx + c];
      // Only pixels equal to the key are skipped from the average, not those LeftOut would reject.
      if (keyed && s == dwTransmit) continue;
      // Each channel is scaled to 0 to 255, so a 5-bit 31 becomes 31 x 255 / 31 = 255.
      for (int k = 0; k < 3; ++k) sums[k] += (s >> shifts[k] & masks[k]) * 255 / masks[k];
      ++count;
    }
  // A block whose source pixels are all skipped stays undrawn.
  if (count == 0) return false;
  std::uint32_t color = 0;
  // The sum is divided by the count, then scaled back down, truncating at each step. For a 5-bit
  // channel with an average of 128: 128 x 31 / 255 = 15.
  for (int k = 0; k < 3; ++k) color |= static_cast<std::uint32_t>(sums[k] / count * masks[k] / 255) << shifts[k];
  // An average that comes out as the key itself is not drawn. At 32 bits only the colour bits of
  // the key are compared.
  if (keyed && color == (nScreenBpp == 32 ? dwTransmit & 0x00FFFFFFu : dwTransmit)) return false;
  *out = color;
  return true;
}

TEST_P(MosaicDefinitionTest, TheBlitDrawsWhatTheDefinitionGives) {
  const auto& [mode, p] = GetParam();
  cEffectScene scene(mode, kCanvasWidth, kCanvasHeight);
  // A fixed seed keeps the source, and so every expected picture, the same on every run.
  std::mt19937 rng(7);
  std::vector<int> numbers;
  for (int i = 0; i < kBigWidth * kBigHeight; ++i)
    numbers.push_back(rng() % 4 == 0 ? kClear : rng() % 16 == 0 ? kKey : i);
  scene.MakeSource(kBigWidth, kBigHeight, numbers);
  // The definition works from the source's raw pixels, read back after MakeSource.
  const Pixels src = RawRect(*scene.Source(), 0, 0, kBigWidth, kBigHeight);
  // The expected picture starts as the untouched canvas, so undrawn blocks and clipped pixels keep
  // it.
  Pixels expected = scene.Picture();
  for (int by = 0; by < p.h; by += p.n)
    for (int bx = 0; bx < p.w; bx += p.n) {
      std::uint32_t color = 0;
      // A block is skipped when its top-left source pixel lies outside the source or BlockColor
      // finds no colour for it.
      if (p.sx + bx < 0 || p.sy + by < 0 || p.sx + bx >= kBigWidth || p.sy + by >= kBigHeight ||
          !BlockColor(src, p, bx, by, &color))
        continue;
      for (int r = by; r < std::min(by + p.n, p.h); ++r)
        for (int c = bx; c < std::min(bx + p.n, p.w); ++c) {
          const int cx = p.x + c, cy = p.y + r;
          // Block pixels outside the canvas are clipped.
          if (cx < 0 || cy < 0 || cx >= kCanvasWidth || cy >= kCanvasHeight) continue;
          std::uint32_t& d = expected[cy * kCanvasWidth + cx];
          // DirectDraw 32-bit keeps the destination's top byte and replaces only the colour.
          d = !lpDTCon && nScreenBpp == 32 ? (d & 0xFF000000u) | color : color;
        }
    }
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), p.x, p.y, p.w, p.h, p.n, scene.Source(), p.sx, p.sy, p.flags, nullptr));
  EXPECT_EQ(scene.Picture(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MosaicDefinitionTest,
    ::testing::Combine(::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8),
                       ::testing::Values(PLACEMENT{"Whole", 0, 0, 41, 29, 8, 0, 0, 1},
                                         PLACEMENT{"Unkeyed", 0, 0, 41, 29, 8, 0, 0, 0},
                                         PLACEMENT{"OddBlocks", 3, 2, 40, 30, 7, 1, 2, 1},
                                         PLACEMENT{"CutByTheCanvas", -5, -9, 60, 50, 6, 0, 0, 1},
                                         PLACEMENT{"PastTheSource", 4, 3, 45, 33, 5, 17, 11, 1},
                                         PLACEMENT{"BeforeTheSource", 2, 1, 40, 30, 4, -6, -3, 1},
                                         PLACEMENT{"SingleDots", 1, 1, 39, 27, 1, 3, 3, 1},
                                         PLACEMENT{"OneBlockOverAll", 0, 0, 45, 33, 50, 0, 0, 1},
                                         PLACEMENT{"WideBlocks", -3, 0, 44, 29, 16, 2, 0, 1},
                                         PLACEMENT{"BlocksOfSeventeen", 0, 0, 41, 29, 17, 0, 0, 1})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).name;
    });

// Direct3D adds the pair's colour to a block's colour.
TEST(MosaicTest, TheColourAddActsInDirect3D) {
  const int add[2] = {0x00203040, 7};
  cEffectScene scene(kD3D32, 2, 1);
  MakeRawSurface(scene.Source(), 2, 1, {0xFFF0A010, 0xFF000000}, true);
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 0, 0, 2, 1, 2, scene.Source(), 0, 0, 0, add));
  EXPECT_EQ(scene.Picture(), (Pixels{0xFFFFD050, 0xFFFFD050}));
}

}  // namespace
