#include <gtest/gtest.h>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/MosaicBlit.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr int kWidth = 7, kHeight = 5;
constexpr std::uint32_t kUndrawn = 0xFFFFFFFF;

// A 7 x 5 source of distinct pixels, transparent at (3, 0) and (1, 1).
std::vector<int> MosaicSource() {
  std::vector<int> numbers;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      numbers.push_back((x == 3 && y == 0) || (x == 1 && y == 1) ? kClear : y * kWidth + x);
  return numbers;
}

struct MOSAICCASE {
  const char* name;
  int x, y, w, h, n, sx, sy;
  std::vector<int> blocks;   // the block of each canvas pixel, -1 for none
  std::vector<int> topLeft;  // each block's top-left source pixel, -1 where the block stays undrawn
  Pixels average32;          // DirectDraw 32-bit: each block's averaged colour (or kUndrawn)
  Pixels average16;          // DirectDraw 16-bit
};

class MosaicTest : public ::testing::TestWithParam<std::tuple<GFXMODE, MOSAICCASE>> {};

TEST_P(MosaicTest, EachBlockTakesOneColour) {
  const auto& [mode, c] = GetParam();
  cEffectScene scene(mode, kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, MosaicSource());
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
                           return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).name;
                         });

class MosaicModeTest : public ::testing::TestWithParam<GFXMODE> {};

TEST_P(MosaicModeTest, ABlockOfZeroOrBelowDrawsNothing) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, MosaicSource());
  for (const int n : {0, -3})
    EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 0, 0, kWidth, kHeight, n, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kWidth * kHeight, Background()));
}

TEST_P(MosaicModeTest, AHugeRectangleIsCutToTheSurfaces) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, MosaicSource());
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), -2000000000, -5, 2100000000, 2100000000, 1000000000, scene.Source(), 0, 0, 0,
                          nullptr));
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 3, 2, 2000000000, 2000000000, 7, scene.Source(), -1999999999, 0, 0, nullptr));
}

TEST_P(MosaicModeTest, AnUnlockableSurfaceIsReported) {
  cEffectScene scene(GetParam(), kWidth, kHeight);
  scene.MakeSource(kWidth, kHeight, MosaicSource());
  DDReleaseSurfaceData(scene.Source());
  EXPECT_FALSE(DDBltMosaic(scene.Canvas(), 0, 0, kWidth, kHeight, 2, scene.Source(), 0, 0, 0, nullptr));
  EXPECT_EQ(scene.Picture(), Pixels(kWidth * kHeight, Background()));
}

INSTANTIATE_TEST_SUITE_P(Modes, MosaicModeTest, ::testing::Values(kD3D32, kD3D16Full, kDD32, kDD16, kDD8), ModeName);

// Direct3D adds the pair's colour to a block's colour.
TEST(MosaicTest, TheColourAddActsInDirect3D) {
  const int add[2] = {0x00203040, 7};
  cEffectScene scene(kD3D32, 2, 1);
  MakeRawSurface(scene.Source(), 2, 1, {0xFFF0A010, 0xFF000000}, true);
  EXPECT_TRUE(DDBltMosaic(scene.Canvas(), 0, 0, 2, 1, 2, scene.Source(), 0, 0, 0, add));
  EXPECT_EQ(scene.Picture(), (Pixels{0xFFFFD050, 0xFFFFD050}));
}

}  // namespace
