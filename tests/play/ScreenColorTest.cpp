// The screen colour: its levels frame by frame, the ignored returns, the flashes, frozen frames,
// and the tint on the Direct3D back buffer and in the 8-bit palette.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "GfxTestSupport.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/Surface.h"
#include "play/ScreenColor.h"
#include "project/SystemBitmaps.h"

using namespace gfx_test;

namespace {

// The command's parameters: colour, strength, return, time in tenths, flash, repeat count.
cVector<std::int32_t> Command(int nStrength, int bReturn, int nTime, int bFlash = 0, int nRepeat = 0) {
  cVector<std::int32_t> p;
  for (int v : {255, 0, 0, nStrength, bReturn, nTime, bFlash, nRepeat}) p.push_back(v);
  return p;
}

class ScreenColorTest : public ::testing::TestWithParam<GFXMODE> {
 protected:
  void SetUp() override {
    m_pSession = std::make_unique<cGfxSession>(GetParam());
    ASSERT_TRUE(m_pSession->Opened());
    ASSERT_TRUE(DDCreateSurface(&sdSystem[68], 640, 480, 1, 0, 0, 0, 0));
  }
  void TearDown() override {
    DDSetVirtualBackBuffer(0);
    for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
    m_pSession.reset();
  }
  // The levels of n frames.
  std::vector<int> Levels(int n, int bFrozen = 0) {
    std::vector<int> levels;
    for (int i = 0; i < n; ++i) {
      m_Color.Apply(bFrozen);
      levels.push_back(m_Color.m_nLevel);
    }
    return levels;
  }

  std::unique_ptr<cGfxSession> m_pSession;
  cScreenColor m_Color;
};

class ScreenColorD3DTest : public ScreenColorTest {};

TEST_P(ScreenColorD3DTest, AFadeReachesItsStrengthAndHoldsIt) {
  m_Color.Set(Command(50, 0, 0));
  EXPECT_EQ(Levels(3), (std::vector<int>{127, 127, 127}));
  EXPECT_EQ(m_Color.m_bRunning, 1);
  m_Color.Set(Command(100, 0, 0));
  EXPECT_EQ(Levels(1), (std::vector<int>{0}));
  // Over one tenth: six steps, then held.
  m_Color.Set(Command(100, 0, 1));
  EXPECT_EQ(Levels(8), (std::vector<int>{255, 212, 170, 127, 85, 42, 0, 0}));
  // A return of time 0 ends at once without colour.
  m_Color.Set(Command(0, 1, 0));
  EXPECT_EQ(Levels(1), (std::vector<int>{255}));
  EXPECT_EQ(m_Color.m_bRunning, 0);
  // A fade to strength 0 ends once its time is up.
  m_Color.Set(Command(0, 0, 0));
  Levels(1);
  EXPECT_EQ(m_Color.m_bRunning, 0);
}

TEST_P(ScreenColorD3DTest, AReturnFadesBackFromTheLevelShown) {
  m_Color.Set(Command(100, 0, 0));
  Levels(1);
  m_Color.Set(Command(30, 1, 1));
  EXPECT_EQ(m_Color.m_byRed, 255);
  EXPECT_EQ(m_Color.m_nStrength, 100);
  EXPECT_EQ(Levels(8), (std::vector<int>{0, 42, 85, 127, 170, 212, 255, 255}));
  EXPECT_EQ(m_Color.m_bRunning, 0);
  // Nothing runs now: a return is ignored.
  m_Color.Set(Command(0, 1, 5));
  EXPECT_EQ(m_Color.m_bRunning, 0);
  EXPECT_EQ(m_Color.m_nTime, 6);
}

TEST_P(ScreenColorD3DTest, AFlashRunsItsCyclesWithAColourlessLastFrame) {
  m_Color.Set(Command(100, 0, 1, 1, 3));
  const std::vector<int> cycle = {255, 212, 170, 127, 85, 42, 255};
  std::vector<int> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
  EXPECT_EQ(Levels(21), expected);
  EXPECT_EQ(m_Color.m_bRunning, 0);
}

TEST_P(ScreenColorD3DTest, FrozenFramesDrawWithoutAdvancing) {
  m_Color.Set(Command(100, 0, 1));
  Levels(2);
  EXPECT_EQ(Levels(5, 1), (std::vector<int>(5, 170)));
  EXPECT_EQ(Levels(1), (std::vector<int>{170}));
  EXPECT_EQ(Levels(1), (std::vector<int>{127}));
}

TEST_P(ScreenColorD3DTest, TheFullColourCoversTheBackBuffer) {
  DDFillPal(&sdBackBuffer, 5);
  m_Color.Set(Command(100, 0, 0));
  m_Color.Apply(0);
  // The frame is modulated by the colour at full strength: no green or blue is left.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 479}})
    EXPECT_EQ(Raw(sdBackBuffer, x, y) & 0xFFFF, 0u) << x << "," << y;
  // While a screen effect draws through the virtual back buffer the plate is laid over it.
  DDSetVirtualBackBuffer(1);
  DDFillPal(&sdBackBuffer, 5);
  m_Color.Apply(0);
  DDSetVirtualBackBuffer(0);
  EXPECT_EQ(Raw(sdBackBuffer, 320, 240), ScreenRaw(0xFF0000));
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenColorD3DTest, ::testing::Values(kD3D32), ModeName);

class ScreenColorDD8Test : public ScreenColorTest {};

TEST_P(ScreenColorDD8Test, ThePaletteIsBlendedAndAFlashEndsOnThePaletteAsLoaded) {
  // A return before any colour is ignored.
  m_Color.Set(Command(0, 1, 0));
  EXPECT_EQ(m_Color.m_bRunning, 0);
  m_Color.Set(Command(100, 0, 0));
  m_Color.Apply(0);
  EXPECT_EQ(lpDD->Palette()[5].peRed, 255);
  EXPECT_EQ(lpDD->Palette()[5].peGreen, 0);
  EXPECT_EQ(m_Color.m_bRunning, 0);
  // The tinted palette stays; a frozen frame leaves it alone.
  const PALETTEENTRY shown = lpDD->Palette()[5];
  m_Color.Set(Command(0, 1, 1));
  m_Color.Apply(1);
  EXPECT_EQ(lpDD->Palette()[5].peRed, shown.peRed);
  EXPECT_EQ(m_Color.m_nCount, 0);
  m_Color.Set(Command(100, 0, 0, 1, 1));
  m_Color.Apply(0);
  EXPECT_EQ(lpDD->Palette()[5].peRed, palBase[5].peRed);
  EXPECT_EQ(lpDD->Palette()[5].peBlue, palBase[5].peBlue);
  EXPECT_EQ(m_Color.m_bRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenColorDD8Test, ::testing::Values(kDD8), ModeName);

class ScreenColorDeepTest : public ScreenColorTest {};

TEST_P(ScreenColorDeepTest, ADeepDirectDrawScreenDropsTheColourOnItsFirstLiveFrame) {
  m_Color.Set(Command(100, 0, 0));
  m_Color.Apply(1);
  EXPECT_EQ(m_Color.m_bRunning, 1);
  m_Color.Apply(0);
  EXPECT_EQ(m_Color.m_bRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenColorDeepTest, ::testing::Values(kDD16, kDD32), ModeName);

}  // namespace
