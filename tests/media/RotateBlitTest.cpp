/*
 * Tests DDBltRotate in every graphics mode. It draws a rectangle of a source surface turned by an
 * angle in degrees about a pivot, with the pivot placed on a canvas point. cEffectScene supplies
 * the canvas and source and reads the canvas back as raw pixels. The TURNCASE pictures give
 * hand-made results for a 5 x 4 source, and PlainTurn works larger turns out pixel by pixel in the
 * same fixed point. The quad tests cover the Direct3D quad road, with its transparent texels and
 * blit colour. With flag 1, pixels equal to dwTransmit are left out; with flag 0 they are drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "EffectTestSupport.h"
#include "GfxTestSupport.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/RotateBlit.h"
#include "media/gfx/Surface.h"
#include "foundation/Numbers.h"
#include "platform/PixelRows.h"

using namespace gfx_test;
using namespace effect_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

// With pivot (2, 2) placed on (6, 6), the 12 x 12 canvas keeps every turn of the 5 x 4 source
// inside it.
constexpr int kCanvas = 12, kTurnWidth = 5, kTurnHeight = 4;
// Pictures of the 12 x 12 canvas: source pixel numbers, e the background (empty), T the source
// pixel (4, 0), which is the transparent colour, L the source pixel (1, 2), which the alpha and
// bit tests of the other effects would leave out (in DirectDraw the transparent colour as well).
constexpr int e = -100, T = -101, L = -102;

// Numbers the source row by row as y * 5 + x, except (4, 0), which holds kKey, and (1, 2), which
// holds kClear. The pictures show these two as T and L.
std::vector<int> TurnSource() {
  std::vector<int> numbers;
  for (int y = 0; y < kTurnHeight; ++y)
    for (int x = 0; x < kTurnWidth; ++x)
      numbers.push_back(x == 4 && y == 0 ? kKey : x == 1 && y == 2 ? kClear : y * kTurnWidth + x);
  return numbers;
}

// The 5 x 4 source turned about its pivot (2, 2), which lands on (6, 6).
struct TURNCASE {
  int angle;
  // 144 entries, row by row, giving the 12 x 12 canvas after the turn.
  std::vector<int> picture;
};

class RotateTest : public ::testing::TestWithParam<std::tuple<GFXMODE, TURNCASE>> {};

TEST_P(RotateTest, EveryPixelNearTheTurnedRectangleFindsItsSourcePixel) {
  const auto& [mode, c] = GetParam();
  cEffectScene scene(mode, kCanvas, kCanvas);
  scene.MakeSource(kTurnWidth, kTurnHeight, TurnSource());
  // Flag 1 and flag 0 are checked against the same picture; only the treatment of the transparent
  // colour differs.
  for (const int flags : {1, 0}) {
    scene.SetCanvas(Pixels(kCanvas * kCanvas, Background()));
    // The pivot is (5 >> 1, 4 >> 1) = (2, 2) and lands on (6, 6). At angle 0, source (0, 0)
    // therefore lands on (4, 4), as row 4 of the first picture shows.
    EXPECT_TRUE(DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, kTurnWidth >> 1, kTurnHeight >> 1, c.angle, scene.Source(),
                            0, 0, flags));
    Pixels expected;
    for (const int n : c.picture) {
      if (n == e) {
        expected.push_back(Background());
        continue;
      }
      // Only the transparent colour itself is left out, in Direct3D too.
      const std::uint32_t raw = SourceRaw(n == T ? kKey : n == L ? kClear : n);
      // With flag 1, a pixel stays background exactly when its raw source value equals dwTransmit,
      // whichever marker it carries.
      expected.push_back(flags == 1 && raw == dwTransmit ? Background() : OnCanvas(raw));
    }
    EXPECT_EQ(scene.Picture(), expected) << "flags " << flags;
  }
}

// clang-format off
const TURNCASE kTurnCases[] = {
    TURNCASE{0,
             {  e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   0,   1,   2,   3,   T,   e,   e,   e,
                e,   e,   e,   e,   5,   6,   7,   8,   9,   e,   e,   e,
                e,   e,   e,   e,  10,   L,  12,  13,  14,   e,   e,   e,
                e,   e,   e,   e,  15,  16,  17,  18,  19,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e}},
    TURNCASE{45,
             {  e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   0,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,  10,   6,   2,   e,   e,   e,   e,
                e,   e,   e,   e,  15,   L,  12,   7,   3,   e,   e,   e,
                e,   e,   e,   e,   e,  17,  12,  13,   9,   T,   e,   e,
                e,   e,   e,   e,   e,   e,  18,  14,  14,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,  19,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e}},
    TURNCASE{90,
             {  e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,  15,  10,   5,   0,   e,   e,   e,
                e,   e,   e,   e,   e,  16,   L,   6,   1,   e,   e,   e,
                e,   e,   e,   e,   e,  17,  12,   7,   2,   e,   e,   e,
                e,   e,   e,   e,   e,  18,  13,   8,   3,   e,   e,   e,
                e,   e,   e,   e,   e,  19,  14,   9,   T,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e}},
    TURNCASE{180,
             {  e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,  19,  18,  17,  16,  15,   e,   e,   e,
                e,   e,   e,   e,  14,  13,  12,   L,  10,   e,   e,   e,
                e,   e,   e,   e,   9,   8,   7,   6,   5,   e,   e,   e,
                e,   e,   e,   e,   T,   3,   2,   1,   0,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e}},
    TURNCASE{-30,
             {  e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   2,   3,   9,   e,   e,   e,
                e,   e,   e,   e,   0,   1,   7,   8,  14,   e,   e,   e,
                e,   e,   e,   e,   5,   6,  12,  12,  13,  19,   e,   e,
                e,   e,   e,   e,   e,  10,   L,  17,  18,   e,   e,   e,
                e,   e,   e,   e,   e,  15,  16,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,
                e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e,   e}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Angles, RotateTest,
                         ::testing::Combine(::testing::Values(kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8),
                                            ::testing::ValuesIn(kTurnCases)),
                         [](const auto& info) {
                           // gtest parameter names take only letters, digits and underscores, so a
                           // negative angle is written as Minus and its magnitude: -30 becomes
                           // Minus30.
                           const int angle = std::get<1>(info.param).angle;
                           return std::string(std::get<0>(info.param).pszName) + "_" + (angle < 0 ? "Minus" : "") +
                                  std::to_string(angle < 0 ? -angle : angle);
                         });

TEST(RotateGeometryTest, AtAngleZeroThePivotedRectangleCoversItsSquare) {
  // A pivot at (16, 16) of a 32 x 32 rectangle landing on (100, 100): columns and rows 84 .. 115.
  cEffectScene scene(kDD32, 130, 130);
  // Each source pixel k gets its own colour, so any canvas pixel can be traced back to its source
  // index.
  std::vector<int> numbers(32 * 32);
  for (int k = 0; k < 32 * 32; ++k) numbers[k] = k;
  scene.MakeSource(32, 32, numbers);
  EXPECT_TRUE(DDBltRotate(scene.Canvas(), 100, 100, 32, 32, 16, 16, 0, scene.Source(), 0, 0, 1));
  const Pixels picture = scene.Picture();
  // 83 and 116 are the first columns and rows outside 84 .. 115, checked along row 100 and along
  // column 100.
  for (const int k : {83, 84, 115, 116}) {
    const bool inside = k >= 84 && k <= 115;
    EXPECT_EQ(picture[100 * 130 + k] != Background(), inside) << k;
    EXPECT_EQ(picture[k * 130 + 100] != Background(), inside) << k;
  }
  // The top-left corner takes source pixel 0 and the bottom-right takes 32 * 32 - 1 = 1023, so
  // nothing is flipped at angle 0.
  EXPECT_EQ(picture[84 * 130 + 84], Distinct(0));
  EXPECT_EQ(picture[115 * 130 + 115], Distinct(32 * 32 - 1));
}

TEST(RotateGeometryTest, FarRectanglesTouchOnlyTheSurfaces) {
  cEffectScene scene(kDD16, kCanvas, kCanvas);
  scene.MakeSource(kTurnWidth, kTurnHeight, TurnSource());
  // A rectangle 2e9 pixels wide with its pivot at 1e9 must still write inside the surfaces only,
  // and the call returns true.
  EXPECT_TRUE(
      DDBltRotate(scene.Canvas(), 6, 6, 2000000000, 2000000000, 1000000000, 1000000000, 33, scene.Source(), 0, 0, 1));
  // A landing point 2e9 pixels to the left, with a negative source origin, likewise only clips.
  EXPECT_TRUE(DDBltRotate(scene.Canvas(), -2000000000, 6, kTurnWidth, kTurnHeight, 2, 2, 45, scene.Source(), -7, -9, 1));
  // Source positions left of or above the source are not read either.
  scene.SetCanvas(Pixels(kCanvas * kCanvas, Background()));
  // With source origin (-2, -1), canvas (6, 5) is rectangle point (2, 1) and reads source (0, 0).
  // Canvas (5, 5) would read source (-1, 0), which is skipped.
  EXPECT_TRUE(DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, 2, 2, 0, scene.Source(), -2, -1, 1));
  const Pixels picture = scene.Picture();
  EXPECT_EQ(picture[5 * kCanvas + 5], Background());
  EXPECT_EQ(picture[5 * kCanvas + 6], Distinct(0));
}

// One turn of a rectangle of the source, where it lands and about which pivot.
struct PLACEDTURN {
  // The rectangle is w x h and starts at source (sx, sy). It is turned by angle degrees, and its
  // point (px, py) lands on canvas (x, y).
  int angle, x, y, w, h, px, py, sx, sy;
};

// The turn worked out pixel by pixel: the box of the turned corners, 2 wider on each side, whose
// pixels take the source pixel their fixed-point inverse turning finds, when it lies in both the
// rectangle and the source.
Pixels PlainTurn(Pixels canvas, int canvasWidth, int canvasHeight, const Pixels& source, int sourceWidth,
                 int sourceHeight, const PLACEDTURN& t, bool keyed) {
  const double radians = t.angle * kDegreeShort;
  // Sine and cosine are scaled by 1024 and truncated toward zero. A forward pair serves the
  // corners and an inverse pair the sampling; at 45 degrees both forward values are 724.
  const std::int64_t S = static_cast<std::int64_t>(std::sin(radians) * 1024);
  const std::int64_t L = static_cast<std::int64_t>(std::cos(radians) * 1024);
  const std::int64_t Si = static_cast<std::int64_t>(std::sin(-radians) * 1024);
  const std::int64_t Ci = static_cast<std::int64_t>(std::cos(-radians) * 1024);
  std::int64_t minX = LLONG_MAX, maxX = LLONG_MIN, minY = LLONG_MAX, maxY = LLONG_MIN;
  // Turns the rectangle's four corners forward about the pivot. The >> 10 drops the 10 fractional
  // bits, rounding down, and adding the pivot back gives the bounding box.
  for (const std::int64_t cx : {-t.px, t.w - 1 - t.px})
    for (const std::int64_t cy : {-t.py, t.h - 1 - t.py}) {
      minX = std::min(minX, t.px + ((cx * L - cy * S) >> 10)), maxX = std::max(maxX, t.px + ((cx * L - cy * S) >> 10));
      minY = std::min(minY, t.py + ((cx * S + cy * L) >> 10)), maxY = std::max(maxY, t.py + ((cx * S + cy * L) >> 10));
    }
  for (int Y = 0; Y < canvasHeight; ++Y)
    for (int X = 0; X < canvasWidth; ++X) {
      const std::int64_t dx = X - t.x, dy = Y - t.y;
      // Skips canvas pixels outside the corners' box widened by 2 on each side. dx and dy are
      // offsets from the landing point, so the box is shifted back by the pivot.
      if (dx < minX - 2 - t.px || dx >= maxX + 2 - t.px || dy < minY - 2 - t.py || dy >= maxY + 2 - t.py) continue;
      // The inverse turn of the offset, plus the pivot, gives rectangle point (u, v). At angle 0,
      // Ci is 1024 and Si is 0, so u = px + dx.
      const std::int64_t u = t.px + ((Ci * dx - Si * dy) >> 10), v = t.py + ((Si * dx + Ci * dy) >> 10);
      const std::int64_t su = t.sx + u, sv = t.sy + v;
      // The point must lie inside the w x h rectangle and, once the source origin is added, inside
      // the source as well.
      if (u < 0 || u >= t.w || v < 0 || v >= t.h || su < 0 || su >= sourceWidth || sv < 0 || sv >= sourceHeight)
        continue;
      const std::uint32_t p = source[sv * sourceWidth + su];
      // With keying, a pixel equal to dwTransmit leaves the canvas as it was.
      if (!(keyed && p == dwTransmit)) canvas[Y * canvasWidth + X] = OnCanvas(p);
    }
  return canvas;
}

// Odd sizes, angles on and near the quarter turns, rectangles cut by every side of the canvas and
// of the source, with and without the transparent colour, in every mode: as worked out by hand.
TEST(RotateGeometryTest, LargerTurnsMatchThePlainInverseTurning) {
  constexpr int kCanvasWidth = 41, kCanvasHeight = 37, kSourceWidth = 23, kSourceHeight = 19;
  std::vector<int> numbers;
  // Numbers below 250, which 8 bits hold.
  for (int k = 0; k < kSourceWidth * kSourceHeight; ++k)
    numbers.push_back(k % 11 == 3 ? kKey : k % 17 == 5 ? kClear : k % 250);
  // Fields are angle, x, y, w, h, px, py, sx, sy. The places are a rectangle in the middle, four
  // cut by the canvas's left, right, top and bottom, one whose source origin (10, 9) runs past the
  // source's right and bottom, and the whole source landing at (-5, -4).
  const PLACEDTURN places[] = {{0, 20, 18, 17, 13, 8, 6, 3, 2},   {0, 2, 18, 17, 13, 8, 6, 3, 2},
                               {0, 39, 18, 17, 13, 8, 6, 3, 2},   {0, 20, 1, 17, 13, 8, 6, 3, 2},
                               {0, 20, 36, 17, 13, 8, 6, 3, 2},   {0, 20, 18, 17, 13, 3, 11, 10, 9},
                               {0, -5, -4, 23, 19, 0, 0, 0, 0}};
  for (const GFXMODE& mode : {kD3D32, kD3D16Window, kD3D16Full, kDD32, kDD16, kDD8}) {
    cEffectScene scene(mode, kCanvasWidth, kCanvasHeight);
    scene.MakeSource(kSourceWidth, kSourceHeight, numbers);
    Pixels source;
    for (const int n : numbers) source.push_back(SourceRaw(n));
    const Pixels background(kCanvasWidth * kCanvasHeight, Background());
    // Angles at and one degree beside each quarter turn test how the truncated sine and cosine
    // round.
    for (const int angle : {0, 1, -1, 30, 45, -45, 89, 90, 91, 179, 180, 181, 269, 270, 271, 359})
      for (PLACEDTURN t : places)
        for (const int flags : {1, 0}) {
          // Fills in the zero angle placeholder of each place.
          t.angle = angle;
          scene.SetCanvas(background);
          EXPECT_TRUE(DDBltRotate(scene.Canvas(), t.x, t.y, t.w, t.h, t.px, t.py, t.angle, scene.Source(), t.sx, t.sy,
                                  flags));
          // ASSERT stops at the first mismatch, so one wrong turn does not flood the output with
          // every later case.
          ASSERT_EQ(scene.Picture(), PlainTurn(background, kCanvasWidth, kCanvasHeight, source, kSourceWidth,
                                               kSourceHeight, t, flags == 1))
              << mode.pszName << " angle " << angle << " at " << t.x << "," << t.y << " from " << t.sx << "," << t.sy
              << " flags " << flags;
        }
  }
}

TEST(RotateGeometryTest, AnUnlockableSurfaceIsReportedAndAMissingOneInDirect3DIsNot) {
  for (const GFXMODE& mode : {kD3D32, kDD32}) {
    cEffectScene scene(mode, kCanvas, kCanvas);
    scene.MakeSource(kTurnWidth, kTurnHeight, TurnSource());
    if (mode.bUseD3D) {
      // In Direct3D a null source is accepted and reported as success.
      EXPECT_TRUE(DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, 2, 2, 30, nullptr, 0, 0, 1));
    }
    // Once the source's data is released, the blit fails in both modes and the canvas stays
    // background.
    DDReleaseSurfaceData(scene.Source());
    EXPECT_FALSE(DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, 2, 2, 30, scene.Source(), 0, 0, 1)) << mode.pszName;
    EXPECT_EQ(scene.Picture(), Pixels(kCanvas * kCanvas, Background()));
  }
}

// The quad road: the rectangle's corners turned about the pivot, sampled at the pixel centres;
// the texture's transparent texels vanish.
TEST(RotateQuadTest, TheTurnedQuadCoversTheTurnedRectangle) {
  cEffectScene scene(kD3D32, kCanvas, kCanvas);
  Pixels source;
  // Texel 4 is 0, which the quad road drops as transparent; every other texel gets a distinct
  // colour.
  for (int k = 0; k < kTurnWidth * kTurnHeight; ++k) source.push_back(k == 4 ? 0u : Distinct(k));
  MakeRawSurface(scene.Source(), kTurnWidth, kTurnHeight, source, false);
  struct TURN {
    int angle;
    int (*u)(int X, int Y);
    int (*v)(int X, int Y);
  };
  // Canvas-to-texel maps with sampling at pixel centres. The pivot 2 sits at 6, so at angle 0 u =
  // X - 4. At 90 degrees v = 7.5 - X, rounded down to 7 - X. -270 is the same turn as 90 and uses
  // the same maps.
  const TURN turns[] = {{0, [](int X, int) { return X - 4; }, [](int, int Y) { return Y - 4; }},
                        {90, [](int, int Y) { return Y - 4; }, [](int X, int) { return 7 - X; }},
                        {180, [](int X, int) { return 7 - X; }, [](int, int Y) { return 7 - Y; }},
                        {-270, [](int, int Y) { return Y - 4; }, [](int X, int) { return 7 - X; }}};
  for (const TURN& t : turns) {
    scene.SetCanvas(Pixels(kCanvas * kCanvas, Background()));
    EXPECT_TRUE(DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, 2, 2, t.angle, scene.Source(), 0, 0, 1));
    Pixels expected;
    for (int Y = 0; Y < kCanvas; ++Y)
      for (int X = 0; X < kCanvas; ++X) {
        const int u = t.u(X, Y), v = t.v(X, Y);
        // A pixel shows its texel only when it falls inside the 5 x 4 texture and that texel is
        // not 0.
        const bool inside = u >= 0 && u < kTurnWidth && v >= 0 && v < kTurnHeight && source[v * kTurnWidth + u] != 0;
        expected.push_back(inside ? source[v * kTurnWidth + u] : Background());
      }
    EXPECT_EQ(scene.Picture(), expected) << t.angle;
  }
  // At 45 degrees the pixel below the pivot's lands in the rectangle at (3.41, 2.71).
  scene.SetCanvas(Pixels(kCanvas * kCanvas, Background()));
  DDBltRotate(scene.Canvas(), 6, 6, kTurnWidth, kTurnHeight, 2, 2, 45, scene.Source(), 0, 0, 1);
  EXPECT_EQ(scene.Picture()[7 * kCanvas + 6], Distinct(13));
  // The canvas corner (0, 0) lies beyond the turned quad.
  EXPECT_EQ(scene.Picture()[0], Background());
}

TEST(RotateQuadTest, TheBlitColourTintsTheQuad) {
  cEffectScene scene(kD3D32, 4, 4);
  MakeRawSurface(scene.Source(), 2, 2, Pixels(4, 0xFFC08040), false);
  // A blit colour of 0xFF808080 modulates every texel.
  DDSetBltColor(0xFF808080);
  EXPECT_TRUE(DDBltRotate(scene.Canvas(), 2, 2, 2, 2, 1, 1, 0, scene.Source(), 0, 0, 1));
  // Resets the blit colour so no later test draws tinted; the pixel already drawn keeps its tint.
  // 0xC0 gives 192 * 128 / 255 = 96.4, so 0x60; 0x80 gives 64.3, so 0x40; 0x40 gives 32.1, so
  // 0x20; alpha 0xFF stays.
  DDResetBltColor();
  // Modulated by 128 / 255, rounded.
  EXPECT_EQ(scene.Picture()[1 * 4 + 1], 0xFF604020u);
}

}  // namespace
