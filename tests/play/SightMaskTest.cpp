// The hero's sight mask: its size from the sight range, dark all over but for a square or a
// circle at its centre.
#include <gtest/gtest.h>

#include <vector>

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
  struct PROBE {
    int x, y, colour;
  };
  struct CASE {
    bool hero;
    int level, shape, width, height;
    std::vector<PROBE> probes;
  };
  const CASE cases[] = {
      // Without a hero or a range the mask is dark all over.
      {false, 0, 0, 1280, 960, {{640, 480, 16}}},
      {true, 0, 1, 1280, 960, {{640, 480, 16}}},
      // A square: 2r x 2r clear at the centre.
      {true, 2, 3, 1344, 1024,
       {{672, 512, 0}, {640, 480, 0}, {703, 543, 0}, {639, 512, 16}, {704, 512, 16}, {0, 0, 16}}},
      // A circle: clear at the centre, dark in the square's corners.
      {true, 2, 1, 1344, 1024, {{672, 512, 0}, {641, 481, 16}, {703, 543, 16}}},
  };
  DDSURFACEDATA mask, work;
  for (const CASE& c : cases) {
    if (c.hero) Hero(c.level, c.shape);
    Scene().MakeSightMask(&mask, &work);
    ASSERT_EQ(mask.nWidth, c.width);
    ASSERT_EQ(mask.nHeight, c.height);
    for (const PROBE& probe : c.probes)
      EXPECT_EQ(Raw(mask, probe.x, probe.y), PalRaw(probe.colour)) << c.level << " " << c.shape << " " << probe.x;
  }
  EXPECT_EQ(work.nWidth, 64);
  DDReleaseSurface(&mask);
  DDReleaseSurface(&work);
}

}  // namespace
