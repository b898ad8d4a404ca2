/*
 * Tests the effect blits (frames, digit strings, waves, stripe splits, quarter bursts, card turns
 * and circles) in a 32-bit Direct3D mode and an 8-bit DirectDraw mode. The fixture makes a canvas
 * filled with palette colour F and an indexed source image, then reads the canvas back as palette
 * numbers, so one expectation serves both modes. A test draws, compares, refills the canvas with F
 * and draws again. TearDown releases both surfaces, so every test makes both. The last test passes
 * extreme values and checks which pixels are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GfxTestSupport.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace {

using Pixels = std::vector<std::uint32_t>;
constexpr int F = 9;  // the destination's fill

// The session opens the mode under test before any surface is made.
class EffectBlitTest : public ::testing::TestWithParam<GFXMODE> {
 protected:
  void Canvas(int w, int h) {
    ASSERT_TRUE(DDCreateSurface(&dst, w, h, 1, 0, 0, 0, 0));
    DDFillPal(&dst, F);
  }
  // The indices become the image's pixels through the session's image loader.
  void Source(int w, int h, const std::vector<std::uint8_t>& indices) { session.MakeImage(&src, "Src.bmp", w, h, indices); }
  void TearDown() override {
    DDReleaseSurface(&src);
    DDReleaseSurface(&dst);
  }
  // The destination as palette numbers (-1 for a pixel of no palette colour).
  std::vector<int> Picture(int x, int y, int w, int h) const {
    std::vector<int> out;
    for (std::uint32_t p : RawRect(dst, x, y, w, h)) {
      int found = -1;
      for (int i = 0; i < 256 && found < 0; ++i)
        if (PalRaw(i) == p) found = i;
      out.push_back(found);
    }
    return out;
  }
  std::vector<int> Row(int y) const { return Picture(0, y, dst.nWidth, 1); }
  std::vector<int> Column(int x) const { return Picture(x, 0, 1, dst.nHeight); }

  cGfxSession session{GetParam()};
  DDSURFACEDATA src, dst;
};

TEST_P(EffectBlitTest, FramesLieInsideOrOutsideTheRectangle) {
  Canvas(6, 5);
  // A frame one pixel thick inside the 4 x 3 rectangle at (1, 1): rows 1 and 3 are solid from
  // column 1 to 4, row 2 has only its ends.
  DDDrawFrame(&dst, 1, 1, 4, 3, 1, 30);
  const std::vector<int> framed = {F, F, F, F, F, F, F, 30, 30, 30, 30, F, F, 30, F,  F,
                                   30, F, F, 30, 30, 30, 30, F, F, F, F,  F,  F, F};
  EXPECT_EQ(Picture(0, 0, 6, 5), framed);
  DDFillPal(&dst, F);
  // A frame one pixel thick round the 2 x 1 rectangle at (2, 2) covers the same 4 x 3 area, so the
  // picture matches.
  DDDrawFrameOutside(&dst, 2, 2, 2, 1, 1, 30);
  EXPECT_EQ(Picture(0, 0, 6, 5), framed);
  DDFillPal(&dst, F);
  Source(3, 3, {40, 41, 42, 43, 44, 45, 46, 47, 48});
  // The first two source pixels, 40 and 41, fill the inner rectangle, with the frame round them.
  DDBltWithFrame(&dst, 2, 2, 2, 1, &src, 1, 30);
  EXPECT_EQ(Row(2), (std::vector<int>{F, 30, 40, 41, 30, F}));
  EXPECT_EQ(Row(1), (std::vector<int>{F, 30, 30, 30, 30, F}));
}

TEST_P(EffectBlitTest, NumbersAreDrawnFromDigitCells) {
  Canvas(110, 1);
  std::vector<std::uint8_t> strip;
  // Digit d covers pixels 10d to 10d + 9 in colour 40 + d, so sampling every tenth pixel reads one
  // digit per cell.
  for (int d = 0; d < 10; ++d) strip.insert(strip.end(), 10, static_cast<std::uint8_t>(40 + d));
  Source(100, 1, strip);
  const auto cells = [&] {
    std::string out;
    const std::vector<int> row = Row(0);
    for (int x = 0; x < 110; x += 10) out += row[x] == F ? '.' : static_cast<char>('0' + row[x] - 40);
    return out;
  };
  // 7 in a field of three digits lands in the third cell.
  DDDrawNumber(&dst, 0, 0, 10, 1, &src, 0, 0, 0, 7, 3, 0);
  EXPECT_EQ(cells(), "..7........");
  DDFillPal(&dst, F);
  DDDrawNumber(&dst, 0, 0, 10, 1, &src, 0, 0, 0, 7, 3, 1);
  // The digit is 10 wide and the three-digit field 30, so the 20 missing pixels put the digit 10
  // in.
  EXPECT_EQ(Row(0)[10], 47);  // centred: half the missing width
  EXPECT_EQ(Row(0)[9], F);
  DDFillPal(&dst, F);
  DDDrawNumber(&dst, 0, 0, 10, 1, &src, 0, 0, 0, 1234567890, 0, 0);
  EXPECT_EQ(cells(), "1234567890.");
  DDFillPal(&dst, F);
  DDDrawNumber(&dst, 0, 0, 10, 1, &src, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(cells(), "0..........");
  DDFillPal(&dst, F);
  // A negative number draws no digit.
  DDDrawNumber(&dst, 0, 0, 10, 1, &src, 0, 0, 0, -5, 3, 0);
  EXPECT_EQ(cells(), "...........");
}

// Column i moves down by trunc(2 sin(45 (i + 1) degrees) + 0.5): 1, 2, 1, 0, 0, -1, 0, 0.
TEST_P(EffectBlitTest, WavesShiftEachColumnAlongASine) {
  Canvas(8, 7);
  Source(8, 3, std::vector<std::uint8_t>(24, 30));
  // Each column of three source rows lands at row 2 plus its shift: column 1 shifts 2, so rows 4
  // to 6.
  DDBltWave(&dst, 0, 2, 8, 3, 1, 2.0, 0, 1, &src, 0, 0, 0, 1);
  const int shift[8] = {1, 2, 1, 0, 0, -1, 0, 0};
  for (int i = 0; i < 8; ++i) {
    std::vector<int> expected(7, F);
    for (int k = 0; k < 3; ++k) expected[2 + shift[i] + k] = 30;
    EXPECT_EQ(Column(i), expected) << i;
  }
  DDFillPal(&dst, F);
  DDBltWave(&dst, 0, 2, 8, 3, 1, 2.0, 0, 0, &src, 0, 0, 0, 1);  // strip 0 draws nothing
  EXPECT_EQ(Picture(0, 0, 8, 7), std::vector<int>(56, F));
}

TEST_P(EffectBlitTest, WaveStripsCoverTheWholeWidth) {
  Canvas(104, 1);
  Source(100, 1, std::vector<std::uint8_t>(100, 30));
  DDBltWave(&dst, 0, 0, 100, 1, 1, 0.0, 0, 30, &src, 0, 0, 0, 1);  // strips of 30, 30, 30 and 10
  std::vector<int> expected(104, F);
  std::fill(expected.begin(), expected.begin() + 100, 30);
  EXPECT_EQ(Row(0), expected);
  DDFillPal(&dst, F);
  // The expected column is 1 + trunc(3 sin(740 degrees) + 0.5): sin 20 degrees is about 0.342, so
  // 1.53 truncates to 1 and the pixel is at column 2.
  DDBltWave(&dst, 1, 0, 100, 1, 2, 3.0, 10, 1, &src, 0, 0, 0, 0);  // one row moved sideways
  EXPECT_EQ(Row(0)[1 + static_cast<int>(3.0 * std::sin(2 * 0.017453292519943295 * (10 + 360.0)) + 0.5)], 30);
}

// Odd stripes move one way, even ones the other; the rest narrower than a stripe stays out.
TEST_P(EffectBlitTest, SplitsMoveAlternateStripes) {
  Canvas(8, 50);
  Source(2, 50, std::vector<std::uint8_t>(100, 30));
  // Stripes of 20 rows: rows 0 to 19 move right to columns 4 and 5, rows 20 to 39 move left to 2
  // and 3, and rows 40 to 49 are not drawn.
  DDBltSplit(&dst, 3, 0, 2, 50, 20, 1, &src, 0, 0, 0, 0);
  EXPECT_EQ(Row(0), (std::vector<int>{F, F, F, F, 30, 30, F, F}));
  EXPECT_EQ(Row(25), (std::vector<int>{F, F, 30, 30, F, F, F, F}));
  EXPECT_EQ(Row(45), std::vector<int>(8, F));
  DDReleaseSurface(&dst);
  Canvas(50, 8);
  DDReleaseSurface(&src);
  Source(50, 2, std::vector<std::uint8_t>(100, 31));
  // The last argument 1 runs the stripes across columns instead, moving them down and up.
  DDBltSplit(&dst, 0, 3, 50, 2, 20, 1, &src, 0, 0, 0, 1);
  EXPECT_EQ(Column(0), (std::vector<int>{F, F, F, F, 31, 31, F, F}));
  EXPECT_EQ(Column(25), (std::vector<int>{F, F, 31, 31, F, F, F, F}));
  EXPECT_EQ(Column(45), std::vector<int>(8, F));
  DDFillPal(&dst, F);
  DDBltSplit(&dst, 0, 3, 50, 2, 0, 1, &src, 0, 0, 0, 1);  // stripe 0: a plain blit
  EXPECT_EQ(Column(45), (std::vector<int>{F, F, F, 31, 31, F, F, F}));
}

TEST_P(EffectBlitTest, BurstsMoveTheQuartersApart) {
  Canvas(10, 10);
  Source(5, 4, {40, 40, 41, 41, 49, 40, 40, 41, 41, 49, 42, 42, 43, 43, 49, 42, 42, 43, 43, 49});
  // Each 2 x 2 quarter moves one pixel outward: the top quarters reach row 2, the bottom ones row
  // 7, and rows 4 and 5 stay empty.
  DDBltBurst(&dst, 3, 3, 5, 4, &src, 0, 0, 1, 0);  // an odd width leaves the last column out
  EXPECT_EQ(Row(2), (std::vector<int>{F, F, 40, 40, F, F, 41, 41, F, F}));
  EXPECT_EQ(Row(7), (std::vector<int>{F, F, 42, 42, F, F, 43, 43, F, F}));
  EXPECT_EQ(Row(4), std::vector<int>(10, F));
}

// One expected frame of a card turn: the counter, the first column drawn, the drawn width and the
// palette colour of the face shown.
struct TURN {
  int counter, left, width, face;
};

// A 32-wide card: counters 0-15 narrow the first face to 2 dots, 16-31 widen the second, 32-47
// narrow the second, 48-63 widen the first.
TEST_P(EffectBlitTest, CardsTurnAboutTheirCentreLine) {
  Canvas(32, 1);
  Source(2, 1, {40, 41});
  const TURN turns[] = {{0, 0, 32, 40},  {15, 15, 2, 40},  {16, 15, 2, 41}, {31, 0, 32, 41},
                        {32, 0, 32, 41}, {47, 15, 2, 41}, {48, 15, 2, 40}, {63, 0, 32, 40}};
  for (const TURN& t : turns) {
    DDFillPal(&dst, F);
    EXPECT_EQ(DDBltRotateDepth(&dst, 0, 0, 32, 1, &src, 0, 0, &src, 1, 0, 1, 1, 0, t.counter, 0), 1) << t.counter;
    std::vector<int> expected(32, F);
    // Columns left to left + width hold the face, the rest the fill.
    std::fill(expected.begin() + t.left, expected.begin() + t.left + t.width, t.face);
    EXPECT_EQ(Row(0), expected) << t.counter;
  }
  DDFillPal(&dst, F);
  // None of these three calls changes the canvas: the last argument 2 returns 1, -1 returns -2,
  // and a one-pixel width returns 0.
  EXPECT_EQ(DDBltRotateDepth(&dst, 0, 0, 32, 1, &src, 0, 0, &src, 1, 0, 1, 1, 0, 3, 2), 1);
  EXPECT_EQ(DDBltRotateDepth(&dst, 0, 0, 32, 1, &src, 0, 0, &src, 1, 0, 1, 1, 0, 3, -1), -2);
  EXPECT_EQ(DDBltRotateDepth(&dst, 0, 0, 1, 1, &src, 0, 0, &src, 1, 0, 1, 1, 0, 3, 0), 0);
  EXPECT_EQ(Row(0), std::vector<int>(32, F));
}

TEST_P(EffectBlitTest, CirclesShowTheSourceRowByRow) {
  Canvas(40, 40);
  Source(40, 40, std::vector<std::uint8_t>(1600, 30));
  // Returns the first column of colour 30 in row y and the number of such pixels.
  const auto span = [&](int y) {
    const std::vector<int> row = Row(y);
    const auto first = std::find(row.begin(), row.end(), 30);
    return std::make_pair(static_cast<int>(first - row.begin()), static_cast<int>(std::count(row.begin(), row.end(), 30)));
  };
  DDBltCircle(&dst, 20, 20, 20, 20, 10, 1, &src, 20, 20, 0);
  EXPECT_EQ(span(20), std::make_pair(11, 18));  // the centre row: the half span is capped at 9
  // sqrt(100 - 81) = 4.36, so 4 each side of column 20: columns 16 to 23.
  EXPECT_EQ(span(29), std::make_pair(16, 8));   // the top of the loop, i = 9
  EXPECT_EQ(span(10).second, 0);
  DDFillPal(&dst, F);
  DDBltCircle(&dst, 20, 20, 20, 5, 10, 1, &src, 20, 20, 0);  // no more than 5 rows each side
  // Row 24 is i = 4: sqrt(84) = 9.17, so 9 each side, 18 in all.
  EXPECT_EQ(span(24).second, 18);
  EXPECT_EQ(span(25).second, 0);
  EXPECT_EQ(span(15).second, 16);  // i = -5: floor(sqrt(75)) = 8
  EXPECT_EQ(span(14).second, 0);
  DDFillPal(&dst, F);
  DDBltCircle(&dst, 20, 20, 3, 20, 10, 1, &src, 20, 20, 0);  // no wider than 3 each side of the source
  // The width is capped at 3 each side of column 20, so columns 17 to 22.
  EXPECT_EQ(span(20), std::make_pair(17, 6));
  DDFillPal(&dst, F);
  DDBltCircle(&dst, 20, 20, 20, 20, 10, 4, &src, 20, 20, 0);  // bands of 4 rows
  // Rows 26 and 29 fall in one band and take the same width.
  EXPECT_EQ(span(26).second, span(29).second);
  EXPECT_GT(span(22).second, span(26).second);
  DDFillPal(&dst, F);
  // A radius of 0 and a band of 0 each draw nothing.
  DDBltCircle(&dst, 20, 20, 20, 20, 0, 1, &src, 20, 20, 0);
  DDBltCircle(&dst, 20, 20, 20, 20, 10, 0, &src, 20, 20, 0);
  EXPECT_EQ(Picture(0, 0, 40, 40), std::vector<int>(1600, F));
}

// Values no row of the databases holds, as a stored time of 0 gives them: nothing wraps round,
// and a huge circle is drawn without walking its rows outside the height.
TEST_P(EffectBlitTest, ValuesAtTheLimitsAreSafe) {
  Canvas(40, 40);
  Source(40, 40, std::vector<std::uint8_t>(1600, 30));
  // Neither the extreme split values nor an infinite or NaN wave amplitude draws anything, as the
  // check below shows.
  DDBltSplit(&dst, 0, 0, 40, 40, 4, INT32_MIN, &src, 0, 0, 0, 0);
  DDBltSplit(&dst, 0, 0, 40, 40, 4, INT32_MIN, &src, 0, 0, 0, 1);
  DDBltSplit(&dst, 0, 0, 40, 40, INT32_MIN, 0, &src, 0, 0, 0, 0);
  DDBltWave(&dst, 0, 0, 40, 40, 4, INFINITY, 0, 1, &src, 0, 0, 0, 0);
  DDBltWave(&dst, 0, 0, 40, 40, 4, NAN, 0, 1, &src, 0, 0, 0, 1);
  EXPECT_EQ(Picture(0, 0, 40, 40), std::vector<int>(1600, F));
  // An INT32_MAX radius covers every row and column of the 40 x 40 source.
  DDBltCircle(&dst, 20, 20, 20, 20, INT32_MAX, 1, &src, 20, 20, 0);
  EXPECT_EQ(Picture(0, 0, 40, 40), std::vector<int>(1600, 30));
  DDFillPal(&dst, F);
  // With bands of 7 rows the first and last rows are still drawn in full.
  DDBltCircle(&dst, 20, 20, 20, 20, INT32_MAX, 7, &src, 20, 20, 0);
  EXPECT_EQ(Row(0), std::vector<int>(40, 30));
  EXPECT_EQ(Row(39), std::vector<int>(40, 30));
}

// Each test runs once in the 32-bit Direct3D mode and once in the 8-bit DirectDraw mode.
INSTANTIATE_TEST_SUITE_P(Modes, EffectBlitTest, ::testing::Values(kD3D32, kDD8), ModeName);

}  // namespace
