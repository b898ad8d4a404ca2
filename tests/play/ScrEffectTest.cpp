// Screen effects: how many frames each kind runs forward, backward and there and back, and what
// the handlers make of the finished frame, probed pixel by pixel on the back buffer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "KindEffectRow.h"
#include "PlayFixture.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/SoftSurface.h"
#include "play/EffectTables.h"
#include "play/GfxSource.h"
#include "project/Database.h"
#include "project/SystemBitmaps.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

cDbScrEffect ScrRow(int nKind, std::array<int, 5> values) { return KindEffectRow<cDbScrEffect>(nKind, values); }

// Rows of the test database, by number.
enum eRow {
  ROW_SHAKE_FAST = 1,   // kind 2: time 1, width 4, count 4
  ROW_MOVE_2,           // kinds 1, 2, 3, 8 with time 2
  ROW_SHAKE_X_2,
  ROW_SHAKE_Y_2,
  ROW_BLINK_2,
  ROW_MOVE_10,          // and with time 10
  ROW_SPLIT_TIMER,      // kind 4 with equal start and end (30), time 10, 7 parts
  ROW_SPLIT_MOVING,     // kind 4 from 0 to 60 over 1 tenth
  ROW_ENLARGE_SAME,     // kind 11 at 640
  ROW_BLINK_10,         // kind 8 with time 100, interval 10
  ROW_UNKNOWN_KIND,     // kind 20
  ROW_MOVE_TIME_0,      // kind 1 with time 0
  ROW_MOVE_RIGHT,       // kind 1 from (0, 0) to (60, 30) over 1 tenth
  kRows
};

class ScrEffectTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    dbProject.m_vScrEffect = {ScrRow(0, {}),
                              ScrRow(2, {1, 4, 4, 0, 0}),
                              ScrRow(1, {2, 0, 0, 640, 0}),
                              ScrRow(2, {2, 4, 4, 0, 0}),
                              ScrRow(3, {2, 4, 4, 0, 0}),
                              ScrRow(8, {2, 10, 0, 0, 0}),
                              ScrRow(1, {10, 0, 0, 640, 0}),
                              ScrRow(4, {10, 30, 30, 7, 0}),
                              ScrRow(4, {1, 0, 60, 7, 0}),
                              ScrRow(11, {10, 640, 640, 0, 0}),
                              ScrRow(8, {100, 10, 0, 0, 0}),
                              ScrRow(20, {10, 0, 0, 0, 0}),
                              ScrRow(1, {0, 0, 0, 640, 0}),
                              ScrRow(1, {1, 0, 0, 60, 30})};
    ASSERT_EQ(dbProject.m_vScrEffect.Count(), kRows);
    PrepareDatabaseTables();
    m_pSession = std::make_unique<cGfxSession>(kDD32);
    ASSERT_TRUE(m_pSession->Opened());
    ASSERT_TRUE(DDCreateSurface(&sdSystem[68], 640, 480, 1, 0, 0, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&sdSystem[69], 640, 480, 1, 1, 0, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&sdSystem[70], 1024, 1024, 1, 1, 0, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&sdSystem[71], 1024, 1024, 1, 1, 0, 0, 0));
    SelectWorkSurfaces();
    MakeHero(NpcParam(0), 64, 64);
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
    m_pSession.reset();
    vScrEffect.clear();
    vScrEffectRev.clear();
    cPlayTest::TearDown();
  }

  // The back buffer holds pixel (x << 10) | y at (x, y).
  static void FillPattern() {
    cSoftSurface* s = sdBackBuffer.Surface();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) s->SetPixel(x, y, Source(x, y));
  }
  static std::uint32_t Source(int x, int y) { return static_cast<std::uint32_t>(x) << 10 | static_cast<std::uint32_t>(y); }
  static std::uint32_t Empty() { return ScreenRaw(TestPaletteRgb(16)); }
  static std::uint32_t At(int x, int y) { return Raw(sdBackBuffer, x, y); }

  // The frame on which the running effect ends, or 0 when it runs past nLimit frames.
  int FramesToEnd(int nLimit) {
    for (int frame = 1; frame <= nLimit; ++frame) {
      Scene().RunScrEffect(0);
      if (Scene().m_ScrEffect.m_nNumber == 0) return frame;
    }
    return 0;
  }

  std::unique_ptr<cGfxSession> m_pSession;
};

TEST_F(ScrEffectTest, EachKindEndsOnItsFrame) {
  struct CASE {
    int nRow;
    int nType;
    int nEndFrame;
  };
  // The timed kinds end once the tenths counted at 1/6 a frame pass the time; a pure timer once
  // its elapsed time passes it; there and back takes both ways.
  const CASE cases[] = {{ROW_SHAKE_FAST, 0, 12}, {ROW_MOVE_2, 0, 19},     {ROW_SHAKE_X_2, 0, 19},
                        {ROW_SHAKE_Y_2, 0, 19},  {ROW_BLINK_2, 0, 19},    {ROW_MOVE_10, 0, 67},
                        {ROW_SPLIT_TIMER, 0, 61}, {ROW_MOVE_2, 1, 19},    {ROW_MOVE_2, 2, 38},
                        {ROW_SPLIT_MOVING, 0, 7}, {ROW_SPLIT_MOVING, 1, 7}, {ROW_SPLIT_MOVING, 2, 14},
                        {ROW_MOVE_TIME_0, 0, 7}};
  for (const CASE& c : cases) {
    Scene().m_ScrEffect.Start(static_cast<std::int16_t>(c.nRow), c.nType, 0);
    EXPECT_EQ(FramesToEnd(500), c.nEndFrame) << c.nRow << " type " << c.nType;
  }
  // With the repeat flag it runs until replaced.
  Scene().m_ScrEffect.Start(ROW_MOVE_2, 2, 1);
  EXPECT_EQ(FramesToEnd(500), 0);
}

TEST_F(ScrEffectTest, ARowOfUnknownKindDrawsNothingAndRunsUntilReplaced) {
  FillPattern();
  Scene().m_ScrEffect.Start(ROW_UNKNOWN_KIND, 0, 0);
  EXPECT_EQ(FramesToEnd(100), 0);
  EXPECT_EQ(At(0, 0), Source(0, 0));
  EXPECT_EQ(At(639, 479), Source(639, 479));
  EXPECT_EQ(Scene().m_ScrEffect.m_nNumber, ROW_UNKNOWN_KIND);
}

TEST_F(ScrEffectTest, AFrozenFrameDrawsTheEffectWithoutAdvancing) {
  Scene().m_ScrEffect.Start(ROW_SPLIT_MOVING, 0, 0);
  for (int i = 0; i < 50; ++i) Scene().RunScrEffect(1);
  EXPECT_EQ(Scene().m_ScrEffect.m_dValue, 0.0);
  EXPECT_EQ(FramesToEnd(500), 7);
}

TEST_F(ScrEffectTest, TheHorizontalShakeTurnsAtItsWidthAndEmptiesTheUncoveredStrip) {
  Scene().m_ScrEffect.Start(ROW_SHAKE_FAST, 0, 0);
  // 4 x 4 x 4 / 6 dots a frame, clamped at +-4: drawn at 0, then 4, -4, 4 ...
  const double offsets[] = {0, 4, -4, 4, -4};
  for (double o : offsets) {
    EXPECT_EQ(Scene().m_ScrEffect.m_dShake, o);
    FillPattern();
    Scene().RunScrEffect(0);
    if (o == 0) {
      EXPECT_EQ(At(0, 0), Source(0, 0));
      EXPECT_EQ(At(639, 479), Source(639, 479));
    } else if (o > 0) {
      EXPECT_EQ(At(3, 10), Empty());
      EXPECT_EQ(At(4, 10), Source(0, 10));
      EXPECT_EQ(At(639, 10), Source(635, 10));
    } else {
      EXPECT_EQ(At(0, 10), Source(4, 10));
      EXPECT_EQ(At(635, 10), Source(639, 10));
      EXPECT_EQ(At(636, 10), Empty());
    }
  }
}

TEST_F(ScrEffectTest, TheHorizontalSplitMovesStripesOf69RowsBothWays) {
  Scene().m_ScrEffect.Start(ROW_SPLIT_TIMER, 0, 0);
  FillPattern();
  Scene().RunScrEffect(0);
  // Seven parts of 480 rows: stripes of 69; six whole ones, the even ones moved right by the
  // value 30, the odd ones left; the rest below is empty.
  EXPECT_EQ(At(29, 0), Empty());
  EXPECT_EQ(At(30, 0), Source(0, 0));
  EXPECT_EQ(At(30, 68), Source(0, 68));
  EXPECT_EQ(At(0, 69), Source(30, 69));
  EXPECT_EQ(At(609, 137), Source(639, 137));
  EXPECT_EQ(At(610, 137), Empty());
  EXPECT_EQ(At(30, 138), Source(0, 138));
  EXPECT_EQ(At(0, 413), Source(30, 413));
  EXPECT_EQ(At(100, 414), Empty());
}

TEST_F(ScrEffectTest, TheMoveDrawsTheFrameAtItsPointBeforeTheStep) {
  Scene().m_ScrEffect.Start(ROW_MOVE_RIGHT, 0, 0);
  FillPattern();
  Scene().RunScrEffect(0);
  EXPECT_EQ(At(0, 0), Source(0, 0));
  // The point follows the value before its step: (60 - 0) / 1 tenth x 1/6 tenth after the
  // second frame.
  EXPECT_EQ(Scene().m_ScrEffect.m_nWorkA, 0);
  Scene().RunScrEffect(0);
  EXPECT_EQ(Scene().m_ScrEffect.m_nWorkA, 10);
  EXPECT_EQ(Scene().m_ScrEffect.m_nWorkB, 5);
  FillPattern();
  Scene().RunScrEffect(0);
  EXPECT_EQ(At(9, 5), Empty());
  EXPECT_EQ(At(10, 4), Empty());
  EXPECT_EQ(At(10, 5), Source(0, 0));
  EXPECT_EQ(At(639, 479), Source(629, 474));
  // Backward it starts from the end point.
  Scene().m_ScrEffect.Start(ROW_MOVE_RIGHT, 1, 0);
  EXPECT_EQ(Scene().m_ScrEffect.m_nWorkA, 60);
  EXPECT_EQ(Scene().m_ScrEffect.m_nWorkB, 30);
}

TEST_F(ScrEffectTest, TheEnlargementAt640CopiesTheFrameUnchanged) {
  Scene().m_ScrEffect.Start(ROW_ENLARGE_SAME, 0, 0);
  FillPattern();
  Scene().RunScrEffect(0);
  for (int y : {0, 1, 240, 479})
    for (int x : {0, 1, 320, 639}) EXPECT_EQ(At(x, y), Source(x, y)) << x << "," << y;
}

TEST_F(ScrEffectTest, TheBlinkShowsOnlyTheBackgroundsFor11FramesThen10Each) {
  stgPlay.m_vBackground = {};  // no layer: the backgrounds are colour 16
  Scene().m_ScrEffect.Start(ROW_BLINK_10, 0, 0);
  std::vector<int> phases;
  bool hidden = true;
  int length = 0;
  for (int frame = 0; frame < 51; ++frame) {
    FillPattern();
    Scene().RunScrEffect(0);
    const bool nowHidden = At(5, 5) == Empty();
    if (nowHidden != hidden) {
      phases.push_back(length);
      length = 0;
      hidden = nowHidden;
    }
    ++length;
  }
  EXPECT_EQ(phases, (std::vector<int>{11, 10, 10, 10}));
}

TEST_F(ScrEffectTest, AtTheirNeutralValuesTheKindsShowTheFrameUnchanged) {
  // Timers holding one value: a wave of no amplitude, no turn, a circle wider than the screen,
  // mosaic blocks of one dot.
  const cDbScrEffect rows[] = {ScrRow(6, {10, 0, 0, 4, 8}), ScrRow(7, {10, 0, 0, 4, 10}), ScrRow(9, {10, 0, 0, 0, 0}),
                               ScrRow(10, {10, 2000, 2000, 1, 0}), ScrRow(13, {10, 1, 1, 0, 0})};
  for (const cDbScrEffect& row : rows) {
    dbProject.m_vScrEffect = {ScrRow(0, {}), row};
    PrepareDatabaseTables();
    Scene().m_ScrEffect.Start(1, 0, 0);
    FillPattern();
    Scene().RunScrEffect(0);
    for (int y : {0, 1, 239, 478, 479})
      for (int x : {0, 1, 320, 638, 639}) EXPECT_EQ(At(x, y), Source(x, y)) << "kind " << row.m_nKind << " " << x << "," << y;
  }
}

// A backward start draws by the values of its own prepared row, as a forward one does by its row:
// here row 1's backward row is changed to ask for what row 2 asks forward (the parts of a split,
// the count and roughness of a wave, the roughness of a circle, the offset of a lens).
TEST_F(ScrEffectTest, ABackwardEffectDrawsByItsOwnRow) {
  struct CASE {
    int nKind;
    std::array<int, 5> forward;
    int n3, n4;  // values 3 and 4 of the changed backward row
  };
  const CASE cases[] = {{4, {10, 30, 30, 7, 0}, 3, 0},   {5, {10, 30, 30, 7, 0}, 3, 0},
                        {6, {10, 20, 20, 4, 8}, 9, 2},   {7, {10, 20, 20, 4, 10}, 9, 3},
                        {10, {10, 400, 400, 48, 0}, 1, 0}, {12, {10, 300, 300, 40, -30}, -60, 20}};
  const auto frame = [] {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(At(x, y));
    return pixels;
  };
  for (const CASE& c : cases) {
    const std::array<int, 5>& f = c.forward;
    dbProject.m_vScrEffect = {ScrRow(0, {}), ScrRow(c.nKind, f), ScrRow(c.nKind, {f[0], f[2], f[1], c.n3, c.n4})};
    PrepareDatabaseTables();
    dbProject.m_vScrEffectWork[1].m_anParam[3] = c.n3;
    dbProject.m_vScrEffectWork[1].m_anParam[4] = c.n4;
    Scene().m_ScrEffect.Start(1, 1, 0);
    FillPattern();
    Scene().RunScrEffect(0);
    const std::vector<std::uint32_t> backward = frame();
    Scene().m_ScrEffect.Start(2, 0, 0);
    FillPattern();
    Scene().RunScrEffect(0);
    EXPECT_TRUE(frame() == backward) << "kind " << c.nKind;
  }
}

// Time 0 makes the steps of kinds 4-7 and 9-13 infinite, and a value or a product that converts
// from an infinity or no number reads as the integer 0x80000000 (kind 1 from its second frame,
// kinds 2 and 3 from theirs). Forward, those kinds draw start value 0, then never end (every
// conversion is below the end value); backward they draw start value 100 and end at once. The
// timed kinds 1, 2, 3 and 8 end on frame 7. Pictures, frame by frame: S the frame unchanged,
// E empty, O changed otherwise (the hero's graphic, the centre of kinds 10 and 12, is off the
// screen).
TEST_F(ScrEffectTest, AStoredTimeOf0RunsEveryKindWithoutAnUndefinedConversion) {
  struct CASE {
    int nKind, nType;
    int nEndFrame;  // 0: still running after 10 frames
    const char* pszPictures;
  };
  const CASE cases[] = {
      {1, 0, 7, "OEEEEEE"},    {1, 1, 7, "OEEEEEE"},    {2, 0, 7, "SSSSSSS"},    {2, 1, 7, "SSSSSSS"},
      {3, 0, 7, "SEEEEEE"},    {3, 1, 7, "SEEEEEE"},    {4, 0, 0, "SEEEEEEEEE"}, {4, 1, 1, "O"},
      {5, 0, 0, "SEEEEEEEEE"}, {5, 1, 1, "O"},          {6, 0, 0, "SEEEEEEEEE"}, {6, 1, 1, "O"},
      {7, 0, 0, "SEEEEEEEEE"}, {7, 1, 1, "O"},          {8, 0, 7, "ESESESE"},    {8, 1, 7, "ESESESE"},
      {9, 0, 0, "SOOOOOOOOO"}, {9, 1, 1, "O"},          {10, 0, 0, "EEEEEEEEEE"}, {10, 1, 1, "E"},
      {11, 0, 0, "ESSSSSSSSS"}, {11, 1, 1, "O"},        {12, 0, 0, "EEEEEEEEEE"}, {12, 1, 1, "E"},
      {13, 0, 0, "EEEEEEEEEE"}, {13, 1, 1, "O"},
  };
  const auto picture = [] {
    bool same = true, empty = true;
    for (int y : {0, 1, 239, 478, 479})
      for (int x : {0, 1, 320, 638, 639}) {
        same = same && At(x, y) == Source(x, y);
        empty = empty && At(x, y) == Empty();
      }
    return same ? 'S' : empty ? 'E' : 'O';
  };
  for (const CASE& c : cases) {
    dbProject.m_vScrEffect = {ScrRow(0, {}), ScrRow(c.nKind, {0, 0, 100, 4, 8})};
    PrepareDatabaseTables();
    Scene().m_ScrEffect.Start(1, c.nType, 0);
    std::string pictures;
    int end = 0;
    for (int frame = 1; frame <= 10 && end == 0; ++frame) {
      FillPattern();
      Scene().RunScrEffect(0);
      pictures += picture();
      if (Scene().m_ScrEffect.m_nNumber == 0) end = frame;
    }
    EXPECT_EQ(end, c.nEndFrame) << "kind " << c.nKind << " type " << c.nType;
    EXPECT_EQ(pictures, c.pszPictures) << "kind " << c.nKind << " type " << c.nType;
  }
}

}  // namespace
