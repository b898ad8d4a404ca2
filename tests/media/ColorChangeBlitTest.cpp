/*
 * Tests DDBltColorChange, which draws a source rectangle pulled toward one palette colour by a
 * "level", in the Direct3D and DirectDraw screen modes. A parameterised suite gives each mode a
 * four-pixel source row and the row expected at levels 1 to 4, and, for Direct3D, with an add
 * pair. cEffectScene supplies the source and the canvas, and the canvas is refilled with
 * Background() before each draw so results never build on each other. The 8-bit case reads
 * aBlendTable, so the fixture rewrites that global in SetUp and restores it in TearDown. Further
 * tests cover DirectDraw's repeated halving, large Direct3D blits, the accepted level range, the
 * textured quad's blend and a failed lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/ColorChangeBlit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint8_t kColour = 12;  // palScreen[12]: (12, 36, 243), in 16-bit modes its field values
// Passed as the last argument of DDBltColorChange; nullptr there means no pair.
const int kAddPair[2] = {0x00203040, 7};  // a blend pair with the add operation

// A row of four source pixels pulled toward palette colour 12 over the background (flags 1).
struct PULLCASE {
  // Picks the screen the scene is built in; its pszName also names the instance.
  GFXMODE mode;
  // Raw pixels in the mode's own format. In every mode the third pixel is one the blit leaves
  // alone, so its expected value is the background at each level.
  Pixels src;
  std::array<Pixels, 4> levels;  // levels 1 to 4
  std::array<Pixels, 2> added;   // Direct3D with kAddPair at levels 1 and 3 (DirectDraw ignores the pair)
};

// Each instance runs every level on the same source row and compares the whole picture.
class ColorChangePixelsTest : public ::testing::TestWithParam<PULLCASE> {
 protected:
  // 8-bit screens pull through the global blend table: here index p and colour 12 mix to 3p + 1.
  void SetUp() override {
    // The table is global; saving all 65536 entries lets TearDown put it back for later tests.
    std::copy(std::begin(aBlendTable), std::end(aBlendTable), saved.begin());
    // Only the column for colour 12 is written. Levels apply it again to the previous result:
    // index 5 gives 16 (0x10) at level 1, 49 (0x31) at level 2 and 148 (0x94) at level 3, as the
    // kDD8 rows expect.
    for (int p = 0; p < 256; ++p) aBlendTable[p * 256 + kColour] = static_cast<std::uint8_t>((p * 3 + 1) & 255);
  }
  void TearDown() override { std::copy(saved.begin(), saved.end(), std::begin(aBlendTable)); }
  std::array<std::uint8_t, 65536> saved;
};

TEST_P(ColorChangePixelsTest, EachLevelPullsTheSourceTowardTheColour) {
  const PULLCASE& c = GetParam();
  cEffectScene scene(c.mode, 4, 1);
  MakeRawSurface(scene.Source(), 4, 1, c.src, true);
  for (int level = 1; level <= 4; ++level) {
    // A fresh background before each level; otherwise level n would be drawn over level n-1.
    scene.SetCanvas(Pixels(4, Background()));
    EXPECT_TRUE(DDBltColorChange(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour,
                                 level, nullptr));
    // levels holds levels 1 to 4, so level n is entry n-1.
    EXPECT_EQ(scene.Picture(), c.levels[level - 1]) << level;
  }
  for (const int k : {0, 1}) {
    const int level = k == 0 ? 1 : 3;
    scene.SetCanvas(Pixels(4, Background()));
    DDBltColorChange(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour, level, kAddPair);
    // The Direct3D cases fill added; the DirectDraw cases leave it empty, so without lpDTCon the
    // plain level row is expected.
    EXPECT_EQ(scene.Picture(), lpDTCon ? c.added[k] : c.levels[level - 1]) << "with the add, level " << level;
  }
  // Level 0 draws nothing.
  scene.SetCanvas(Pixels(4, Background()));
  // Level 0 still reports success, even with an add pair.
  EXPECT_TRUE(
      DDBltColorChange(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour, 0, kAddPair));
  EXPECT_EQ(scene.Picture(), Pixels(4, Background()));
}

// The canvas fill as each mode reads it back; the DirectDraw 32-bit value carries the 0x5A fourth
// byte that the kDD32 rows keep.
constexpr std::uint32_t B32 = 0xFF0A0B0C, BDD32 = 0x5A0A0B0C, B16T = 0x8421, B16 = 0x4208, B8 = 200;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorChangePixelsTest,
    ::testing::Values(
        // Level 1 halves; levels 2-4 weigh the source by 64, 32, 16 / 255 in single precision.
        PULLCASE{kD3D32,
                 {0xFFC83264, 0xFF000000, 0x00123456, 0x80FFFFFF},
                 {Pixels{0xFF6A2BAB, 0xFF061279, B32, 0xFF8591F9}, Pixels{0xFF3B27CF, 0xFF081AB6, B32, 0xFF485AF6},
                  Pixels{0xFF2325E1, 0xFF0A1FD4, B32, 0xFF2A3FF4}, Pixels{0xFF1724EA, 0xFF0B21E3, B32, 0xFF1B31F3}},
                 {Pixels{0xFF7A43CB, 0xFF162A99, B32, 0xFF8591F9}, Pixels{0xFF272BE9, 0xFF0E25DC, B32, 0xFF2A3FF4}}},
        PULLCASE{kD3D16Window,
                 {0xFFFF, 0x8000, 0x1234, 0x2067},
                 {Pixels{0xBE3E, 0x802E, B16T, 0x9072}, Pixels{0x9D5D, 0x8055, B16T, 0x8877},
                  Pixels{0x8CDD, 0x8059, B16T, 0x847A}, Pixels{0x849D, 0x805B, B16T, 0x807B}},
                 {Pixels{0xBE3E, 0x8492, B16T, 0x94B5}, Pixels{0x8CDD, 0x807A, B16T, 0x847B}}},
        // The screen's green: level 1 adds without halving, higher levels double the 5-bit result.
        PULLCASE{kD3D16Full,
                 {0xFFFF, 0x8000, 0x1234, 0x2067},
                 {Pixels{0x7C5E, 0x006E, B16, 0x20D2}, Pixels{0x3A9D, 0x0095, B16, 0x10D7},
                  Pixels{0x199D, 0x0099, B16, 0x08DA}, Pixels{0x091D, 0x009B, B16, 0x00DB}},
                 {Pixels{0x7C5E, 0x0912, B16, 0x2975}, Pixels{0x199D, 0x00DA, B16, 0x08DB}}},
        // Halving level times; the destination's fourth byte stays.
        PULLCASE{kDD32,
                 {0x00C83264, 0x00000000, 0x00FF00FF, 0x11FFFFFF},
                 {Pixels{0x5A6A2BAB, 0x5A061279, BDD32, 0x5A8591F9}, Pixels{0x5A3B27CF, 0x5A091BB6, BDD32, 0x5A485AF6},
                  Pixels{0x5A2325E1, 0x5A0A1FD4, BDD32, 0x5A2A3FF4}, Pixels{0x5A1724EA, 0x5A0B21E3, BDD32, 0x5A1B31F3}},
                 {}},
        PULLCASE{kDD16,
                 {0xF800, 0x0000, 0xF81F, 0xFFFF},
                 {Pixels{0x788E, 0x008E, B16, 0x7C7E}, Pixels{0x40D6, 0x00D6, B16, 0x42DE},
                  Pixels{0x20FA, 0x00FA, B16, 0x21FE}, Pixels{0x111B, 0x011B, B16, 0x119D}},
                 {}},
        PULLCASE{kDD8,
                 {5, 12, 0, 255},
                 {Pixels{0x10, 0x25, B8, 0xFE}, Pixels{0x31, 0x70, B8, 0xFB}, Pixels{0x94, 0x51, B8, 0xF2},
                  Pixels{0xBD, 0xF4, B8, 0xD7}},
                 {}}),
    [](const auto& info) { return std::string(info.param.mode.pszName); });
// clang-format on

TEST(ColorChangeTest, DirectDrawHalvesTowardTheColourLevelTimes) {
  cEffectScene scene(kDD32, 1, 1);
  // A black source, so the red channel shows only how far each level moved it toward colour 7.
  MakeRawSurface(scene.Source(), 1, 1, {0x00000000}, true);
  PALETTEENTRY palette[256] = {};
  // Palette entry 7 is pure red.
  palette[7] = PALETTEENTRY{255, 0, 0, 0};
  // Each level halves the gap to 255, dropping the fraction: 0 to 127, 127 + 64 = 191, then 223,
  // 239 and so on; at 254 the half gap (255 - 254) / 2 is 0, so levels 8 and 9 both give 254.
  const std::uint32_t reds[] = {127, 191, 223, 239, 247, 251, 253, 254, 254};
  for (int level = 1; level <= 9; ++level) {
    // The canvas is not refilled; each call starts again from the black source and overwrites the
    // pixel.
    DDBltColorChange(scene.Canvas(), 0, 0, 1, 1, scene.Source(), 0, 0, 0, palette, nullptr, 7, level, nullptr);
    EXPECT_EQ(scene.Picture()[0], 0x5A000000u | reds[level - 1] << 16) << level;
  }
  // A huge level ends where eight halvings already are.
  DDBltColorChange(scene.Canvas(), 0, 0, 1, 1, scene.Source(), 0, 0, 0, palette, nullptr, 7, 1 << 30, nullptr);
  EXPECT_EQ(scene.Picture()[0], 0x5AFE0000u);
}

// A Direct3D blit large enough to pull through byte tables gives every pixel what a small blit
// gives it, at every level, with and without the add.
TEST(ColorChangeTest, ALargeDirect3DBlitPullsAsASmallOneDoes) {
  const Pixels row = {0xFFC83264, 0xFF000000, 0x00123456, 0x80FFFFFF};
  // 80 is a multiple of 4, so every row starts with row[0] and pixel i of the big picture should
  // equal small pixel i % 4.
  constexpr int kW = 80, kH = 60;
  // Eight small pictures, in level order and, within a level, without then with the add pair.
  std::vector<Pixels> small;
  {
    cEffectScene scene(kD3D32, 4, 1);
    MakeRawSurface(scene.Source(), 4, 1, row, true);
    for (int level = 1; level <= 4; ++level)
      for (const int* add : {static_cast<const int*>(nullptr), kAddPair}) {
        scene.SetCanvas(Pixels(4, Background()));
        DDBltColorChange(scene.Canvas(), 0, 0, 4, 1, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour, level, add);
        small.push_back(scene.Picture());
      }
  }
  cEffectScene scene(kD3D32, kW, kH);
  Pixels big(kW * kH);
  for (int i = 0; i < kW * kH; ++i) big[i] = row[i % 4];
  MakeRawSurface(scene.Source(), kW, kH, big, true);
  // Walks small in the same level and pair order as the loops below.
  auto expected = small.begin();
  for (int level = 1; level <= 4; ++level)
    for (const int* add : {static_cast<const int*>(nullptr), kAddPair}) {
      scene.SetCanvas(Pixels(kW * kH, Background()));
      DDBltColorChange(scene.Canvas(), 0, 0, kW, kH, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour, level, add);
      Pixels tiled(kW * kH);
      for (int i = 0; i < kW * kH; ++i) tiled[i] = (*expected)[i % 4];
      EXPECT_EQ(scene.Picture(), tiled) << level << " " << (add != nullptr);
      ++expected;
    }
}

TEST(ColorChangeTest, Direct3DHasFourLevelsOnly) {
  cEffectScene scene(kD3D32, 1, 1);
  MakeRawSurface(scene.Source(), 1, 1, {0xFFFFFFFF}, true);
  // Levels outside 1 to 4, on either side, report success and leave the background.
  for (const int level : {0, 5, -1}) {
    EXPECT_TRUE(DDBltColorChange(scene.Canvas(), 0, 0, 1, 1, scene.Source(), 0, 0, 0, palScreen, nullptr, kColour,
                                 level, nullptr));
    EXPECT_EQ(scene.Picture(), Pixels{Background()}) << level;
  }
}

// The quad road blends the texture toward the colour by the texture factor's alpha: 128, 80,
// 48 and 16 for levels 1 to 4.
TEST(ColorChangeTest, TheQuadBlendsByTheTextureFactor) {
  cEffectScene scene(kD3D32, 3, 1);
  const Pixels src = {0xFFC83264, 0x00FFFFFF, 0xFF000000};
  // Unlike the other tests, the source is made with false as the last argument.
  MakeRawSurface(scene.Source(), 3, 1, src, false);
  const std::uint32_t factors[] = {128, 80, 48, 16};
  // The red, green and blue of palScreen[12].
  const std::uint32_t colour[3] = {12, 36, 243};
  for (int level = 1; level <= 4; ++level) {
    scene.SetCanvas(Pixels(3, Background()));
    EXPECT_TRUE(DDBltColorChange(scene.Canvas(), 0, 0, 3, 1, scene.Source(), 0, 0, 1, palScreen, nullptr, kColour,
                                 level, kAddPair));
    Pixels expected;
    for (const std::uint32_t t : src) {
      // A texel with alpha 0 leaves the background.
      if ((t >> 24) == 0) {
        expected.push_back(Background());
        continue;
      }
      std::uint32_t p = 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 select red, green and blue by shifts of 16, 8 and 0.
        const std::uint32_t tc = t >> (16 - 8 * k) & 255, L = factors[level - 1];
        // A rounded weighted mean: red 200 at level 1 gives (200 * 128 + 12 * 127 + 127) / 255 =
        // 106 = 0x6A.
        p |= (tc * L + colour[k] * (255 - L) + 127) / 255 << (16 - 8 * k);
      }
      expected.push_back(p);
    }
    EXPECT_EQ(scene.Picture(), expected) << level;
  }
}

TEST(ColorChangeTest, AnUnlockableSurfaceIsReported) {
  for (const GFXMODE& mode : {kD3D32, kDD16}) {
    cEffectScene scene(mode, 1, 1);
    scene.MakeSource(1, 1, {0});
    // With the canvas's data released, the blit cannot lock it and must return false in both
    // modes.
    DDReleaseSurfaceData(scene.Canvas());
    EXPECT_FALSE(
        DDBltColorChange(scene.Canvas(), 0, 0, 1, 1, scene.Source(), 0, 0, 0, palScreen, nullptr, kColour, 2, nullptr))
        << mode.pszName;
  }
}

}  // namespace
