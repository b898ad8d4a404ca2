// The order in which a Direct3D layer draws its blits, read from three blits over a staircase of
// columns: X covers columns 0-2, Y columns 0-1, Z column 0, so the picture tells which came last.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "foundation/FatalError.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

class DrawLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.Opened());
    session.MakeImage(&a, "A.bmp", 2, 1, {20, 21});  // two cells of one source
    session.MakeImage(&b, "B.bmp", 1, 1, {30});
    ASSERT_TRUE(DDCreateSurface(&dst, 3, 1, 1, 0, 0, 0, 0));
    DDFillPal(&dst, 9);
  }
  void TearDown() override {
    for (DDSURFACEDATA* sd : {&a, &b, &dst}) DDReleaseSurface(sd);
  }
  // Blit number k of the staircase (3, 2 or 1 columns) from a source cell.
  void Step(int columns, DDSURFACEDATA* src, int sx) { DDBltStretch(&dst, 0, 0, columns, 1, src, sx, 0, 1, 1, 0); }
  // X = A cell 0, Y = B, Z = A cell 1.
  void Submit() {
    Step(3, &a, 0);
    Step(2, &b, 0);
    Step(1, &a, 1);
  }
  Pixels Picture() const { return RawRect(dst, 0, 0, 3, 1); }

  cGfxSession session{kD3D32};
  DDSURFACEDATA a, b, dst;
};

TEST_F(DrawLayerTest, WithoutALayerBlitsAreDrawnAtOnce) {
  Submit();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(21), PalRaw(30), PalRaw(20)}));
}

TEST_F(DrawLayerTest, ALayerDrawsItsQueueInOrderWhenItCloses) {
  DDBeginLayer(FALSE);
  Submit();
  EXPECT_EQ(Picture(), Pixels(3, PalRaw(9)));  // nothing drawn yet
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(21), PalRaw(30), PalRaw(20)}));
  EXPECT_EQ(DDLayerDepth(), 0);
}

// A1, B1, A2 are drawn A1, A2, B1.
TEST_F(DrawLayerTest, AGroupingLayerDrawsBlitsOfOneSourceTogether) {
  DDBeginLayer(TRUE);
  Submit();
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(30), PalRaw(30), PalRaw(20)}));
}

// With A registered, A1, B1, A2 are drawn B1, A1, A2.
TEST_F(DrawLayerTest, RegisteredSourcesComeAfterTheOthers) {
  DDBeginLayer(TRUE);
  DDRegisterLayerSurface(&a);
  DDRegisterLayerSurface(&a);  // registered once
  Submit();
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(21), PalRaw(20), PalRaw(20)}));
}

// A blit of a registered cell comes after the other blits, even of the same source.
TEST_F(DrawLayerTest, ARegisteredCellComesAfterTheOtherCellsOfItsSource) {
  DDBeginLayer(TRUE);
  DDRegisterLayerCell(&a, 1, 0);
  Step(3, &a, 1);
  Step(2, &a, 0);
  Step(1, &b, 0);
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(21), PalRaw(21), PalRaw(21)}));
}

TEST_F(DrawLayerTest, BlitsWhileThelayerIsPausedComeFirst) {
  DDBeginLayer(FALSE);
  Step(3, &a, 0);
  DDPauseLayer();
  Step(2, &b, 0);
  EXPECT_EQ(Picture(), (Pixels{PalRaw(30), PalRaw(30), PalRaw(9)}));
  DDResumeLayer();
  Step(1, &a, 1);
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(21), PalRaw(20), PalRaw(20)}));
}

TEST_F(DrawLayerTest, NestedLayersCloseInnerFirst) {
  DDBeginLayer(FALSE);
  Step(3, &a, 0);
  DDBeginLayer(FALSE);
  Step(2, &b, 0);
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{PalRaw(30), PalRaw(30), PalRaw(9)}));
  DDEndLayer();
  EXPECT_EQ(Picture(), Pixels(3, PalRaw(20)));
}

TEST_F(DrawLayerTest, AtMostAHundredLayersAreOpen) {
  for (int i = 0; i < 101; ++i) DDBeginLayer(FALSE);
  EXPECT_EQ(DDLayerDepth(), 100);
  DDEndLayer();
  EXPECT_EQ(DDLayerDepth(), 99);
  while (DDLayerDepth() > 0) DDEndLayer();
}

// After a fatal error a layer stays open; it goes with the device, and the library started
// again draws its blits at once.
TEST(DrawLayerReleaseTest, ALayerLeftOpenGoesWithTheDevice) {
  {
    cGfxSession session(kD3D32);
    DDBeginLayer(FALSE);
    bFatalError = 1;
    DDEndLayer();
    EXPECT_EQ(DDLayerDepth(), 1);
    bFatalError = 0;
  }
  EXPECT_EQ(DDLayerDepth(), 0);
  cGfxSession session(kD3D32);
  DDSURFACEDATA src, dst;
  session.MakeImage(&src, "S.bmp", 1, 1, {30});
  ASSERT_TRUE(DDCreateSurface(&dst, 1, 1, 1, 0, 0, 0, 0));
  DDBlt(&dst, 0, 0, 1, 1, &src, 0, 0, 0);
  EXPECT_EQ(RawRect(dst, 0, 0, 1, 1), Pixels{PalRaw(30)});
}

// Opaque blits of a transparent source clear their rectangles before the run is drawn.
TEST_F(DrawLayerTest, OpaqueBlitsOfATransparentSourceClearTheirRectangles) {
  DDSURFACEDATA keyed;
  session.MakeImage(&keyed, "K.bmp", 2, 1, {0, 40});
  DDBeginLayer(FALSE);
  DDBlt(&dst, 0, 0, 2, 1, &keyed, 0, 0, 0);
  DDEndLayer();
  EXPECT_EQ(Picture(), (Pixels{0, PalRaw(40), PalRaw(9)}));
  DDReleaseSurface(&keyed);
}

TEST(DrawLayerModeTest, LayersDoNothingInDirectDraw) {
  cGfxSession session(kDD8);
  DDBeginLayer(TRUE);
  EXPECT_EQ(DDLayerDepth(), 0);
  DDEndLayer();
}

}  // namespace
