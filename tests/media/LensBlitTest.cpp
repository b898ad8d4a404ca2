/*
 * Checks DDBltLens, which fills a circle of the canvas with the source magnified toward a chosen
 * source point, in every graphics mode. The parameterised test draws each case with every flags
 * and bClear value and compares the whole 11 x 11 canvas with a picture written as source pixel
 * numbers, so cEffectScene can turn each number into the pixel this mode gives. The rest pins down
 * the rim rounding, the refusal of a radius of zero or below or a negative depth, extreme
 * coordinates, and how the colour-add pair treats the destination's alpha in Direct3D 32-bit.
 */
#include <gtest/gtest.h>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/LensBlit.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

// Pictures of an 11 x 11 canvas: source pixel numbers, o the background, Z cleared to 0, C the
// source pixel (6, 5), which the transparency tests leave out.
constexpr int o = -100, Z = -101, C = -102;
// With centres at 5 there are five pixels on every side, which the Deep case, with R = 5, fills to
// the canvas edge.
constexpr int kSize = 11;

// One lens placement with its expected pictures, each a row-major list of 121 entries in the o, Z,
// C and number code above.
struct LENSCASE {
  const char* name;
  // cx, cy is the lens centre on the canvas and scx, scy the source point drawn there: in
  // AtTheEdge the canvas centre (1, 9) shows 20, which is source (9, 1) since 1 x 11 + 9 = 20.
  int cx, cy, R, depth, scx, scy;
  std::vector<int> plain;    // without clearing
  std::vector<int> cleared;  // Direct3D 32-bit with bClear
};

// Numbers each source pixel y * 11 + x, so a picture value gives its source coordinates (60 is (5,
// 5)). Pixel (6, 5), number 61, is made kClear instead, which is why 61 never appears and C takes
// its place.
std::vector<int> LensSource() {
  std::vector<int> numbers;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) numbers.push_back(x == 6 && y == 5 ? kClear : y * kSize + x);
  return numbers;
}

// Each instance pairs one graphics mode with one lens case.
class LensTest : public ::testing::TestWithParam<std::tuple<GFXMODE, LENSCASE>> {};

// Draws the case four times, once for each pair of flags and bClear values. The cleared picture
// applies only in Direct3D 32-bit with bClear set, where the lens's bounding square outside the
// circle is zeroed. In AtTheEdge that square runs from x = 1 - 4 to 5 and from y = 5 to 13, and
// the canvas cuts it to columns 0 to 5 and rows 5 to 10.
TEST_P(LensTest, TheCircleShowsTheSourceEnlargedTowardItsMiddle) {
  const auto& [mode, c] = GetParam();
  cEffectScene scene(mode, kSize, kSize);
  scene.MakeSource(kSize, kSize, LensSource());
  const bool d3d16 = mode.bUseD3D && mode.bpp == 16;
  const bool d3d32 = mode.bUseD3D && mode.bpp == 32;
  for (const int flags : {0, 1})
    for (const int bClear : {0, 1}) {
      // Each round starts from a fresh background, so one combination's drawing can't show up in
      // the next one's picture.
      scene.SetCanvas(Pixels(kSize * kSize, Background()));
      EXPECT_TRUE(
          DDBltLens(scene.Canvas(), c.cx, c.cy, c.R, c.depth, scene.Source(), c.scx, c.scy, flags, bClear, nullptr));
      // Only this combination writes zeros; in every other mode bClear has no visible effect.
      const bool clearing = d3d32 && bClear;
      Pixels expected;
      // Every entry becomes one expected pixel. C follows the transparency rule. o and Z are
      // changed to kBack and kZero, and each number is passed through scene.Expected.
      for (const int n : clearing ? c.cleared : c.plain) {
        if (n == C) {
          // Only 16-bit Direct3D asks the flags; everywhere else a transparent pixel is left out.
          const bool drawn = d3d16 && flags == 0;
          // When the transparent pixel is drawn it arrives as OnCanvas of its raw value. When it
          // isn't, the canvas keeps its background, or 0 where clearing has already zeroed the
          // square.
          expected.push_back(drawn ? OnCanvas(SourceRaw(kClear)) : clearing ? 0u : Background());
        } else {
          expected.push_back(scene.Expected({n == o ? kBack : n == Z ? kZero : n})[0]);
        }
      }
      // The message names the combination, since all four share one test instance.
      EXPECT_EQ(scene.Picture(), expected) << "flags " << flags << " bClear " << bClear;
    }
}

// clang-format off
const LENSCASE kLensCases[] = {
    LENSCASE{"Small", 5, 5, 3, 3, 5, 5,
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,  38,   o,   o,   o,   o,   o,
       o,   o,   o,  48,  49,  49,  50,  51,   o,   o,   o,
       o,   o,   o,  59,  60,  60,   C,  62,   o,   o,   o,
       o,   o,  58,  59,  60,  60,   C,  62,  63,   o,   o,
       o,   o,   o,  70,  71,  71,  72,  73,   o,   o,   o,
       o,   o,   o,  81,  82,  82,  83,  84,   o,   o,   o,
       o,   o,   o,   o,   o,  93,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o},
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   Z,   Z,   Z,  38,   Z,   Z,   Z,   o,   o,
       o,   o,   Z,  48,  49,  49,  50,  51,   Z,   o,   o,
       o,   o,   Z,  59,  60,  60,   C,  62,   Z,   o,   o,
       o,   o,  58,  59,  60,  60,   C,  62,  63,   o,   o,
       o,   o,   Z,  70,  71,  71,  72,  73,   Z,   o,   o,
       o,   o,   Z,  81,  82,  82,  83,  84,   Z,   o,   o,
       o,   o,   Z,   Z,   Z,  93,   Z,   Z,   Z,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o}},
    LENSCASE{"Deep", 5, 5, 5, 10, 5, 5,
     {  o,   o,   o,   o,   o,  16,   o,   o,   o,   o,   o,
       o,   o,  25,  26,  27,  27,  28,  29,  30,   o,   o,
       o,  35,  36,  37,  38,  38,  39,  40,  41,  42,   o,
       o,  46,  47,  48,  49,  49,  50,  51,  52,  53,   o,
       o,  57,  58,  59,  60,  60,   C,  62,  63,  64,   o,
      56,  57,  58,  59,  60,  60,   C,  62,  63,  64,  65,
       o,  68,  69,  70,  71,  71,  72,  73,  74,  75,   o,
       o,  79,  80,  81,  82,  82,  83,  84,  85,  86,   o,
       o,  90,  91,  92,  93,  93,  94,  95,  96,  97,   o,
       o,   o, 102, 103, 104, 104, 105, 106, 107,   o,   o,
       o,   o,   o,   o,   o, 115,   o,   o,   o,   o,   o},
     {  Z,   Z,   Z,   Z,   Z,  16,   Z,   Z,   Z,   Z,   Z,
       Z,   Z,  25,  26,  27,  27,  28,  29,  30,   Z,   Z,
       Z,  35,  36,  37,  38,  38,  39,  40,  41,  42,   Z,
       Z,  46,  47,  48,  49,  49,  50,  51,  52,  53,   Z,
       Z,  57,  58,  59,  60,  60,   C,  62,  63,  64,   Z,
      56,  57,  58,  59,  60,  60,   C,  62,  63,  64,  65,
       Z,  68,  69,  70,  71,  71,  72,  73,  74,  75,   Z,
       Z,  79,  80,  81,  82,  82,  83,  84,  85,  86,   Z,
       Z,  90,  91,  92,  93,  93,  94,  95,  96,  97,   Z,
       Z,   Z, 102, 103, 104, 104, 105, 106, 107,   Z,   Z,
       Z,   Z,   Z,   Z,   Z, 115,   Z,   Z,   Z,   Z,   Z}},
    LENSCASE{"Flat", 5, 5, 3, 0, 5, 5,
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,  27,   o,   o,   o,   o,   o,
       o,   o,   o,  60,  60,  60,  60,  60,   o,   o,   o,
       o,   o,   o,  60,  60,  60,  60,  60,   o,   o,   o,
       o,   o,  57,  60,  60,  60,  60,  60,  63,   o,   o,
       o,   o,   o,  60,  60,  60,  60,  60,   o,   o,   o,
       o,   o,   o,  60,  60,  60,  60,  60,   o,   o,   o,
       o,   o,   o,   o,   o,  93,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o},
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   Z,   Z,   Z,  27,   Z,   Z,   Z,   o,   o,
       o,   o,   Z,  60,  60,  60,  60,  60,   Z,   o,   o,
       o,   o,   Z,  60,  60,  60,  60,  60,   Z,   o,   o,
       o,   o,  57,  60,  60,  60,  60,  60,  63,   o,   o,
       o,   o,   Z,  60,  60,  60,  60,  60,   Z,   o,   o,
       o,   o,   Z,  60,  60,  60,  60,  60,   Z,   o,   o,
       o,   o,   Z,   Z,   Z,  93,   Z,   Z,   Z,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o}},
    LENSCASE{"AtTheEdge", 1, 9, 4, 4, 9, 1,
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       9,   9,  10,   o,   o,   o,   o,   o,   o,   o,   o,
      20,  20,  21,   o,   o,   o,   o,   o,   o,   o,   o,
      20,  20,  21,   o,   o,   o,   o,   o,   o,   o,   o,
      31,  31,  32,   o,   o,   o,   o,   o,   o,   o,   o},
     {  o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       o,   o,   o,   o,   o,   o,   o,   o,   o,   o,   o,
       Z,   Z,   Z,   Z,   Z,   Z,   o,   o,   o,   o,   o,
       Z,   Z,   Z,   Z,   Z,   Z,   o,   o,   o,   o,   o,
       9,   9,  10,   Z,   Z,   Z,   o,   o,   o,   o,   o,
      20,  20,  21,   Z,   Z,   Z,   o,   o,   o,   o,   o,
      20,  20,  21,   Z,   Z,   Z,   o,   o,   o,   o,   o,
      31,  31,  32,   Z,   Z,   Z,   o,   o,   o,   o,   o}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, LensTest,
                         ::testing::Combine(::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8),
                                            ::testing::ValuesIn(kLensCases)),
                         [](const auto& info) {
                           // Joins the mode's pszName and the case's name with an underscore,
                           // giving one name per combination.
                           return std::string(std::get<0>(info.param).pszName) + "_" + std::get<1>(info.param).name;
                         });

TEST(LensGeometryTest, TheRimJoinsTheSurroundings) {
  // R = 10, depth = 10: K = 14; the centre maps to itself, the rim point 10 below it to the
  // source offset 10 (10 x 10 / sqrt(96) + 0.5, truncated).
  cEffectScene scene(kDD32, 21, 21);
  // Every source pixel gets its own index and none is transparent, so Distinct(k) identifies
  // exactly which source pixel landed where.
  std::vector<int> numbers;
  for (int k = 0; k < 21 * 21; ++k) numbers.push_back(k);
  scene.MakeSource(21, 21, numbers);
  EXPECT_TRUE(DDBltLens(scene.Canvas(), 10, 10, 10, 10, scene.Source(), 10, 10, 0, 0, nullptr));
  const Pixels picture = scene.Picture();
  // The centre shows the source pixel at scx, scy, unchanged.
  EXPECT_EQ(picture[10 * 21 + 10], Distinct(10 * 21 + 10));
  // Canvas (10, 20), on the rim, shows source (10, 20) because offset 10 maps to offset 10, so the
  // lens edge meets the undistorted surroundings.
  EXPECT_EQ(picture[20 * 21 + 10], Distinct(20 * 21 + 10));
  // Offsets are truncated toward zero after adding 1/2, so the left rim maps one pixel inward.
  EXPECT_EQ(picture[10 * 21 + 0], Distinct(10 * 21 + 1));
}

// Covers a radius of zero, a negative radius, a negative depth and both zero together, in one
// Direct3D mode and one DirectDraw mode. bClear is set, so a call that went ahead even partly
// would zero pixels.
TEST(LensGeometryTest, RefusedGeometryDrawsNothingAndFails) {
  for (const GFXMODE& mode : {kD3D32, kDD8}) {
    cEffectScene scene(mode, kSize, kSize);
    scene.MakeSource(kSize, kSize, LensSource());
    for (const auto& [R, depth] : {std::pair{0, 5}, std::pair{-3, 5}, std::pair{4, -1}, std::pair{0, 0}})
      EXPECT_FALSE(DDBltLens(scene.Canvas(), 5, 5, R, depth, scene.Source(), 5, 5, 0, 1, nullptr)) << R << " " << depth;
    // Checked once after all four calls, so a stray write by any of them fails the test.
    EXPECT_EQ(scene.Picture(), Pixels(kSize * kSize, Background()));
  }
}

// Only the return values are checked: the calls must succeed even though the coordinates, radius
// and depth run into the millions and billions.
TEST(LensGeometryTest, AFarLensTouchesOnlyTheDestination) {
  cEffectScene scene(kD3D32, kSize, kSize);
  scene.MakeSource(kSize, kSize, LensSource());
  EXPECT_TRUE(DDBltLens(scene.Canvas(), -1000000, 5, 1000000, 1000000, scene.Source(), 5, 5, 0, 1, nullptr));
  EXPECT_TRUE(
      DDBltLens(scene.Canvas(), 2000000000, 2000000000, 2000000000, 2000000000, scene.Source(), 5, 5, 0, 1, nullptr));
}

// Direct3D 32-bit: a plain copy writes all four bytes, with the colour add only the colour.
TEST(LensGeometryTest, TheColourAddKeepsTheDestinationsAlpha) {
  // On a 1 x 1 canvas with R = 1 and depth 0, the one pixel shows the source pixel at (0, 0).
  cEffectScene scene(kD3D32, 1, 1);
  MakeRawSurface(scene.Source(), 1, 1, {0xFFF0A010}, true);
  const int add[2] = {0x00203040, 7};
  scene.SetCanvas({0x400A0B0C});
  // With the pair {0x00203040, 7} the colour channels add and saturate: F0 + 20 gives FF, A0 + 30
  // gives D0 and 10 + 40 gives 50. The canvas's alpha 40 stays, giving 0x40FFD050.
  EXPECT_TRUE(DDBltLens(scene.Canvas(), 0, 0, 1, 0, scene.Source(), 0, 0, 0, 0, add));
  EXPECT_EQ(scene.Picture(), Pixels{0x40FFD050});
  const int other[2] = {0x00203040, 4};
  // With 4 as the second value, no add happens and the plain copy writes the source's own alpha FF
  // as well.
  EXPECT_TRUE(DDBltLens(scene.Canvas(), 0, 0, 1, 0, scene.Source(), 0, 0, 0, 0, other));
  EXPECT_EQ(scene.Picture(), Pixels{0xFFF0A010});
}

}  // namespace
