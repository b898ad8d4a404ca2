// Effects: the hit effect's size and place, the frames and their durations, frozen frames, the
// stretched drawing and the end of an effect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "foundation/Random.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/SurfaceTable.h"
#include "play/Effect.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SceneSurfaces.h"

using namespace play_fixture;

namespace {

constexpr int kCellW = 32;
constexpr int kCellH = 16;
constexpr int kColour0 = 5;  // palette entries of the two cells
constexpr int kColour1 = 9;

class EffectTest : public cPlayTest {
 protected:
  void SetUp() override {
    m_pSession = std::make_unique<gfx_test::cGfxSession>(gfx_test::kDD32);
    cPlayTest::SetUp();
    std::vector<std::uint8_t> cells(2 * kCellW * kCellH);
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < 2 * kCellW; ++x) cells[y * 2 * kCellW + x] = x < kCellW ? kColour0 : kColour1;
    const std::string file = m_pSession->WriteBitmap8("fx.bmp", 2 * kCellW, kCellH, cells);
    // Entry 1 shows cell 1, then cell 0, a tenth of a second each; entry 2 has no frames;
    // entry 3 is entry 1, scalable.
    dbProject.m_vEffect.resize(4);
    for (int e = 1; e < 4; ++e) {
      cDbEffect& entry = dbProject.m_vEffect[e];
      entry.m_strFile = file;
      entry.m_nCellWidth = kCellW;
      entry.m_nCellHeight = kCellH;
      entry.m_vFrame.clear();
      if (e != 2) entry.m_vFrame = {cDbEffectFrame(1, 1), cDbEffectFrame(0, 1)};
    }
    dbProject.m_vEffect[3].m_bScalable = 1;
    BuildEffectPatterns(vEffectPattern);
    Scene().LoadEffectImages();
    Scene().m_ScrollX.m_dPos = Scene().m_ScrollY.m_dPos = 0.0;
  }
  void TearDown() override {
    Scene().m_lstEffect.clear();
    DDReleaseSurfaceVector(vEffectSD);
    vEffectSD.clear();
    vEffectParam.clear();
    cPlayTest::TearDown();
    m_pSession.reset();
  }
  static std::uint32_t At(int x, int y) { return gfx_test::Raw(sdBackBuffer, x, y); }

  std::unique_ptr<gfx_test::cGfxSession> m_pSession;
};

TEST_F(EffectTest, EachEntryHasTwoImages) {
  ASSERT_TRUE(m_pSession->Opened());
  ASSERT_EQ(vEffectSD.Count(), 6);
  ASSERT_EQ(vEffectParam.Count(), 6);
  EXPECT_EQ(vEffectParam[0].nDDMemoryType, 0);
  EXPECT_EQ(vEffectParam[0].bOptional, 1);
  EXPECT_EQ(vEffectParam[1].nDDMemoryType, 1);
  EXPECT_EQ(vEffectSD[3].lpRedirect, &vEffectSD[2]);
  EXPECT_EQ(vEffectSD[0].nWidth, 2 * kCellW);
}

TEST_F(EffectTest, AnEntryWithoutFramesGoesOnItsFirstDraw) {
  ASSERT_TRUE(m_pSession->Opened());
  Scene().m_lstEffect.emplace_back(2, 0.0, 0.0, kCellW, kCellH, 0, 0);
  Scene().m_lstEffect.emplace_back(1, 0.0, 0.0, kCellW, kCellH, 1, 0);
  Scene().DrawEffects(&sdBackBuffer, 1, 0);  // the other layer keeps it
  EXPECT_EQ(Scene().m_lstEffect.size(), 2u);
  Scene().DrawEffects(&sdBackBuffer, 0, 0);
  ASSERT_EQ(Scene().m_lstEffect.size(), 1u);
  EXPECT_EQ(Scene().m_lstEffect.front().m_nNumber, 1);
}

TEST_F(EffectTest, FramesLastTheirTenthsAndFrozenFramesHoldUnlessItAnimates) {
  ASSERT_TRUE(m_pSession->Opened());
  Scene().m_ScrollX.m_dPos = 300.5;
  Scene().m_ScrollY.m_dPos = 200.0;
  cEffect effect(1, 400.0, 250.0, kCellW, kCellH, 0, 0);
  EXPECT_EQ(effect.m_bStretched, 0);
  // Frozen: the first frame stays.
  for (int i = 0; i < 10; ++i) {
    DDFillPal(&sdBackBuffer, 0);
    ASSERT_EQ(effect.Draw(&sdBackBuffer, 1), 0);
  }
  // Drawn at (trunc(400 - 300.5), 50) = (99, 50).
  EXPECT_EQ(At(99, 50), gfx_test::PalRaw(kColour1));
  EXPECT_EQ(At(99 + kCellW - 1, 50 + kCellH - 1), gfx_test::PalRaw(kColour1));
  EXPECT_EQ(At(98, 50), gfx_test::PalRaw(0));
  std::vector<int> shown;
  int frames = 0;
  for (;; ++frames) {
    DDFillPal(&sdBackBuffer, 0);
    if (effect.Draw(&sdBackBuffer, 0)) break;
    shown.push_back(At(99, 50) == gfx_test::PalRaw(kColour1) ? 1 : 0);
  }
  // Six ticks a frame: the frozen draws showed the first of cell 1's; then the end.
  EXPECT_EQ(frames, 11);
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));

  // An effect that animates while frozen runs its frames on frozen frames as well.
  cEffect running(1, 0.0, 0.0, kCellW, kCellH, 0, 1);
  int frozen = 0;
  while (!running.Draw(&sdBackBuffer, 1)) ++frozen;
  EXPECT_EQ(frozen, 11);
}

TEST_F(EffectTest, AStretchedEffectDrawsAtItsSize) {
  ASSERT_TRUE(m_pSession->Opened());
  cEffect effect(1, 10.0, 20.0, 2 * kCellW, 3 * kCellH, 1, 0);
  EXPECT_EQ(effect.m_bStretched, 1);
  DDFillPal(&sdBackBuffer, 0);
  effect.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(At(10, 20), gfx_test::PalRaw(kColour1));
  EXPECT_EQ(At(10 + 2 * kCellW - 1, 20 + 3 * kCellH - 1), gfx_test::PalRaw(kColour1));
  EXPECT_EQ(At(10 + 2 * kCellW, 20), gfx_test::PalRaw(0));
  EXPECT_EQ(At(10, 20 + 3 * kCellH), gfx_test::PalRaw(0));
}

TEST_F(EffectTest, HitEffectsSitOnTheOverlapAndJitterByTheScale) {
  ASSERT_TRUE(m_pSession->Opened());
  const DRECT a{100, 100, 131, 131};
  const DRECT b{120, 110, 151, 141};
  // Overlap (120, 110)-(131, 131): centred at 120 + 6 - 16 = 110, 110 + 11 - 8 = 113.
  struct CASE {
    int nEntry, nScale, w, h, x, y;
  };
  const CASE cases[] = {
      {1, 1, kCellW, kCellH, 111, 117},             // seed 1 draws +1 for x, then +4 for y
      {1, 3, kCellW, kCellH, 111, 117},             // not scalable: no growth, jitter of scale 1
      {3, 1, kCellW, kCellH, 111, 117},
      {3, 3, 3 * kCellW, 3 * kCellH, 120 + 6 - 48 + 4, 110 + 11 - 24 + 5},  // +-12: 41 % 25, 18467 % 25
  };
  for (const CASE& c : cases) {
    SeedRand(1);
    const cEffect effect(c.nEntry, a, b, c.nScale);
    EXPECT_EQ(effect.m_nWidth, c.w) << c.nEntry << " " << c.nScale;
    EXPECT_EQ(effect.m_nHeight, c.h);
    EXPECT_EQ(effect.m_bStretched, c.w != kCellW ? 1 : 0);
    EXPECT_EQ(effect.m_nLayer, 1);
    EXPECT_EQ(effect.m_bAnimateFrozen, 0);
    EXPECT_EQ(effect.m_dX, c.x);
    EXPECT_EQ(effect.m_dY, c.y);
  }
  // At scale 3 the jitter reaches +-12 and no further.
  int low = 0, high = 0;
  for (int i = 0; i < 400; ++i) {
    const cEffect effect(3, a, b, 3);
    const int dx = static_cast<int>(effect.m_dX) - (120 + 6 - 48);
    ASSERT_GE(dx, -12);
    ASSERT_LE(dx, 12);
    low += dx == -12;
    high += dx == 12;
  }
  EXPECT_GT(low, 0);
  EXPECT_GT(high, 0);
  // Rectangles that do not meet give an empty overlap at the origin.
  SeedRand(1);
  const cEffect apart(1, DRECT{0, 0, 10, 10}, DRECT{50, 50, 60, 60}, 1);
  EXPECT_EQ(apart.m_dX, -16 + 1);
  EXPECT_EQ(apart.m_dY, -8 + 4);
}

TEST_F(EffectTest, AnOverlapOfOneDotCountsAndOnlyRectanglesApartAreEmpty) {
  ASSERT_TRUE(m_pSession->Opened());
  const DRECT a{100, 100, 131, 131};
  struct CASE {
    DRECT b;
    int x, y;  // the 32 x 16 effect's corner before the jitter of +1 and +4 (seed 1)
  };
  const CASE cases[] = {
      {{131, 110, 160, 141}, 131 - 16, 110 + 11 - 8},       // touching on the right: one dot wide
      {{110, 131, 141, 160}, 110 + 11 - 16, 131 - 8},       // touching below: one dot high
      {{131, 131, 160, 160}, 131 - 16, 131 - 8},            // touching corners: one dot
      {{70, 70, 100, 100}, 100 - 16, 100 - 8},              // touching at the top-left corner
      {{130, 110, 160, 141}, 130 + 1 - 16, 110 + 11 - 8},   // two dots wide
      {{70, 100, 100.5, 131}, 100 - 16, 100 + 16 - 8},      // half a dot over the left edge
      {{70, 100, 99.5, 131}, -16, -8},                      // half a dot short of it
      {{132, 100, 160, 131}, -16, -8},                      // a dot apart
      {{100, 132, 131, 160}, -16, -8},
      {{0, 0, 10, 10}, -16, -8},
  };
  for (const CASE& c : cases) {
    for (bool swapped : {false, true}) {
      SeedRand(1);
      const cEffect effect = swapped ? cEffect(1, c.b, a, 1) : cEffect(1, a, c.b, 1);
      EXPECT_EQ(effect.m_dX, c.x + 1) << c.b.dLeft << "," << c.b.dTop << " swapped " << swapped;
      EXPECT_EQ(effect.m_dY, c.y + 4) << c.b.dLeft << "," << c.b.dTop << " swapped " << swapped;
      // Two random numbers drawn, whatever the overlap: the third of the seed comes next.
      EXPECT_EQ(NextRand(), 6334);
    }
  }
}

TEST_F(EffectTest, ANumberOutsideTheListIsReportedAndPlaysEntryZero) {
  ASSERT_TRUE(m_pSession->Opened());
  const cEffect effect(9, 0.0, 0.0, kCellW, kCellH, 0, 0);
  EXPECT_EQ(effect.m_nNumber, 0);
  EXPECT_EQ(bFatalError.load(), 1);
  EXPECT_NE(m_pSession->Report().find("err V[9] ( 4 , 100 )"), std::string::npos);
}

}  // namespace
