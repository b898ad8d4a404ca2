// The hero's sight mask: its size from the sight range, dark all over but for a square or a
// circle at its centre.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/Surface.h"
#include "play/Hero.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

class SightMaskTest : public cPlayTest {
 protected:
  cHero& Hero(int level, int shape) {
    cCharaParam param = NpcParam();
    param.m_byControl = CONTROL_PLAYER;
    param.m_bySightRange = static_cast<std::uint8_t>(level);
    param.m_bySightShape = static_cast<std::uint8_t>(shape);
    return MakeHero(param, 400, 300);
  }
};

TEST_F(SightMaskTest, SizeAndWindowByRangeAndShape) {
  cGfxSession session(kDD32);
  ASSERT_TRUE(session.Opened());
  DDSURFACEDATA mask, work;
  // Without a hero or a range the mask is dark all over.
  Scene().MakeSightMask(&mask, &work);
  EXPECT_EQ(mask.nWidth, 1280);
  EXPECT_EQ(mask.nHeight, 960);
  EXPECT_EQ(Raw(mask, 640, 480), PalRaw(16));
  Hero(0, 1);
  Scene().MakeSightMask(&mask, &work);
  EXPECT_EQ(mask.nWidth, 1280);
  EXPECT_EQ(Raw(mask, 640, 480), PalRaw(16));
  // Squares: 2r x 2r clear at the centre.
  Hero(2, 3);
  Scene().MakeSightMask(&mask, &work);
  ASSERT_EQ(mask.nWidth, 1344);
  ASSERT_EQ(mask.nHeight, 1024);
  EXPECT_EQ(Raw(mask, 672, 512), PalRaw(0));
  EXPECT_EQ(Raw(mask, 640, 480), PalRaw(0));
  EXPECT_EQ(Raw(mask, 703, 543), PalRaw(0));
  EXPECT_EQ(Raw(mask, 639, 512), PalRaw(16));
  EXPECT_EQ(Raw(mask, 704, 512), PalRaw(16));
  EXPECT_EQ(Raw(mask, 0, 0), PalRaw(16));
  // Circles: clear at the centre, dark in the square's corners.
  Hero(2, 1);
  Scene().MakeSightMask(&mask, &work);
  ASSERT_EQ(mask.nWidth, 1344);
  EXPECT_EQ(work.nWidth, 64);
  EXPECT_EQ(Raw(mask, 672, 512), PalRaw(0));
  EXPECT_EQ(Raw(mask, 641, 481), PalRaw(16));
  EXPECT_EQ(Raw(mask, 703, 543), PalRaw(16));
  DDReleaseSurface(&mask);
  DDReleaseSurface(&work);
}

}  // namespace
