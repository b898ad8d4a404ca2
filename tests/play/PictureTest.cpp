// Pictures: their size at a percentage, the anchors and units, pins, the objects they follow,
// their time on frozen frames, and the drawing pass that takes a finished one out with its
// surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/Picture.h"
#include "project/SceneSurfaces.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

constexpr int kColour = 7;

// A 33 x 21 image at (2, 1) with offsets (3, -2). At the default 150 percent it comes out 50 x 32.
PICTURESETUP PicSetup(int nAnchor, int nUnit, int nPercent = 150) {
  PICTURESETUP s;
  s.nNumber = 1;
  s.nAnchor = nAnchor;
  s.nUnit = nUnit;
  s.nX = 2;
  s.nY = 1;
  s.nOffsetX = 3;
  s.nOffsetY = -2;
  s.nImageWidth = 33;
  s.nImageHeight = 21;
  s.nPercent = nPercent;
  return s;
}

class PictureTest : public cPlayTest {
 protected:
  void SetUp() override {
    // The graphics session is opened before cPlayTest::SetUp and closed after its TearDown. The
    // pictures are released first, while their surfaces and the scene still exist.
    m_pSession = std::make_unique<gfx_test::cGfxSession>(gfx_test::kDD32);
    cPlayTest::SetUp();
    Scene().m_ScrollX.m_dPos = 100.5;
    Scene().m_ScrollY.m_dPos = 40.0;
  }
  void TearDown() override {
    Scene().ReleasePictures();
    cPlayTest::TearDown();
    m_pSession.reset();
  }
  // A picture of a 33 x 21 image in colour kColour, its surface at the end of the list.
  cPicture& Show(const PICTURESETUP& setup) {
    // The surface and the parameter entry go at the end of their lists, and the picture at the end
    // of the scene's list, so each new picture pairs with the last surface.
    const std::string file = m_pSession->WriteBitmap8("pic.bmp", 33, 21, std::vector<std::uint8_t>(33 * 21, kColour));
    lstPictureSD.emplace_back();
    lstPictureParam.emplace_back().strFile = file;
    EXPECT_EQ(DDCreateSurfaceFromFile(&lstPictureSD.back(), file.c_str(), 1, nScreenBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    Scene().m_Pictures.emplace_back().Setup(setup);
    return Scene().m_Pictures.back();
  }

  std::unique_ptr<gfx_test::cGfxSession> m_pSession;
};

TEST_F(PictureTest, TheSizeIsTheImagesAtThePercentageRoundedHalfAway) {
  cPicture pic;
  pic.Setup(PicSetup(0, 0, 150));
  EXPECT_EQ(pic.m_nWidth, 50);  // 49.5
  EXPECT_EQ(pic.m_nHeight, 32);  // 31.5
  // Only the 150 percent set-up sets the scaled flag; at 100 percent the image's own size is kept.
  EXPECT_EQ(pic.m_bScaled, 1);
  pic.Setup(PicSetup(0, 0, 100));
  EXPECT_EQ(pic.m_nWidth, 33);
  EXPECT_EQ(pic.m_nHeight, 21);
  EXPECT_EQ(pic.m_bScaled, 0);
}

TEST_F(PictureTest, AnchorsAndUnitsPlaceThePicture) {
  // 50 x 32, offsets (3, -2), position (2, 1), view (100.5, 40).
  struct CASE {
    int nAnchor, nUnit, x, y;
  };
  const CASE cases[] = {
      {0, 0, 298, 222},
      {3, 0, 67, 30},     {3, 1, 5, -1},
      {4, 0, 58, 30},     {4, 1, -20, -17},
      {5, 0, 286, 310},   {5, 1, 224, 279},  // 387 - 100.5 and 324.5 - 100.5, truncated
      {6, 0, 277, 310},   {6, 1, 199, 263},
      {9, 0, 298, 222},   {-1, 0, 298, 222},  // kinds past the table sit as kind 0
      {3, 2, 5, -1},                          // any unit but cells counts dots
  };
  for (const CASE& c : cases) {
    PICTURESETUP s = PicSetup(c.nAnchor, c.nUnit);
    s.bFixOnScreen = c.nAnchor != 5 && c.nAnchor != 6;  // no pins here
    cPicture pic;
    pic.Setup(s);
    int x = 0, y = 0;
    pic.Place(x, y);
    EXPECT_EQ(x, c.x) << c.nAnchor << " " << c.nUnit;
    EXPECT_EQ(y, c.y) << c.nAnchor << " " << c.nUnit;
  }
}

TEST_F(PictureTest, ScreenAnchorsStayOnTheStageAndFixedStageAnchorsOnTheScreen) {
  cPicture centre;
  centre.Setup(PicSetup(0, 0));
  cPicture stage;
  PICTURESETUP s = PicSetup(5, 1);
  s.bFixOnScreen = 1;
  stage.Setup(s);
  int x = 0, y = 0;
  centre.Place(x, y);
  EXPECT_EQ(x, 298);
  stage.Place(x, y);
  EXPECT_EQ(x, 224);
  EXPECT_EQ(y, 279);
  // Moving the view shows the difference: the unfixed centre picture was pinned to the stage by
  // its first Place and now moves with the view. The screen-fixed stage picture keeps its screen
  // spot.
  Scene().m_ScrollX.m_dPos = 150.25;
  Scene().m_ScrollY.m_dPos = 10.0;
  centre.Place(x, y);
  EXPECT_EQ(x, 249);  // pinned at trunc(100.5 + 0.5 + 298) = 399; 399 - 149.75
  EXPECT_EQ(y, 252);  // trunc(40.5 + 222) = 262; 262 - 9.5
  stage.Place(x, y);
  EXPECT_EQ(x, 224);
  EXPECT_EQ(y, 279);
}

TEST_F(PictureTest, FollowingPicturesTakeTheBodyCentreAndKeepTheLastOne) {
  cNpc& chara = AddChara(NpcParam(), 200, 100);
  chara.m_nId = 3;
  PICTURESETUP s = PicSetup(1, 0);
  s.nTargetId = 3;
  cPicture pic;
  pic.Setup(s);
  std::int32_t x = 0, y = 0;
  pic.GetDrawPos(x, y);
  // The chara's body at (200, 100), 16 x 24, has its centre at (208, 112). Half the 50 x 32
  // picture and the offsets are taken from that.
  EXPECT_EQ(x, 186);  // trunc(208 - 25) + 3
  EXPECT_EQ(y, 94);   // trunc(112 - 16) - 2
  // With the followed chara gone, GetDrawPos keeps returning the last position it found.
  Scene().RemoveChara(Scene().m_World.m_lstChara.begin());
  x = y = 0;
  pic.GetDrawPos(x, y);
  EXPECT_EQ(x, 186);
  EXPECT_EQ(y, 94);
  // Drawn where the command worked it out, less the view; with the option, worked out anew.
  pic.m_nX = 500;
  pic.m_nY = 300;
  int sx = 0, sy = 0;
  pic.Place(sx, sy);
  EXPECT_EQ(sx, 400);
  EXPECT_EQ(sy, 260);
  // sysProject is rebuilt by cPlayTest::SetUp, so this option does not leak into other tests. With
  // it, the result is the follow position 186, 94 moved by the view, instead of m_nX and m_nY.
  sysProject.m_bCompat833 = 1;
  pic.Place(sx, sy);
  EXPECT_EQ(sx, 86);
  EXPECT_EQ(sy, 54);
  // Other anchors ignore the object.
  cPicture still;
  still.Setup(PicSetup(3, 0));
  x = y = 7;
  still.GetDrawPos(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
}

TEST_F(PictureTest, ATimedPictureKeepsItsTimeOnFrozenFramesUnlessItCountsThem) {
  ASSERT_TRUE(m_pSession->Opened());
  PICTURESETUP s = PicSetup(0, 0, 100);
  s.nCloseMode = kPictureClosesByTime;
  s.nFrames = 3;
  cPicture& pic = Show(s);
  DDSURFACEDATA* image = &lstPictureSD.back();
  // Frozen draws (third argument 1) never spend the picture's time, so ten of them leave m_nFrames
  // at 3.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(pic.Draw(&sdBackBuffer, image, 1), 0);
  EXPECT_EQ(pic.m_nFrames, 3);
  EXPECT_EQ(pic.Draw(&sdBackBuffer, image, 0), 0);
  EXPECT_EQ(pic.Draw(&sdBackBuffer, image, 0), 0);
  EXPECT_EQ(pic.Draw(&sdBackBuffer, image, 0), 0);
  // Three unfrozen draws use up the three frames; the fourth returns 1, meaning the picture is
  // finished.
  EXPECT_EQ(pic.Draw(&sdBackBuffer, image, 0), 1);

  s.bCountFrozen = 1;
  cPicture counting;
  counting.Setup(s);
  // With bCountFrozen, frozen draws spend time too, so the fourth frozen draw finishes it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(counting.Draw(&sdBackBuffer, image, 1), 0);
  EXPECT_EQ(counting.Draw(&sdBackBuffer, image, 1), 1);
  // Other closings never end by themselves.
  s.nCloseMode = 0;
  cPicture kept;
  kept.Setup(s);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kept.Draw(&sdBackBuffer, image, 0), 0);
}

TEST_F(PictureTest, ScaledPicturesStretchAndUnscaledOnesDoNot) {
  ASSERT_TRUE(m_pSession->Opened());
  const std::uint32_t colour = gfx_test::PalRaw(kColour);
  const std::uint32_t empty = gfx_test::PalRaw(0);
  for (int percent : {150, 100}) {
    PICTURESETUP s = PicSetup(3, 1, percent);
    s.nX = 10;
    s.nY = 20;
    s.nOffsetX = s.nOffsetY = 0;
    s.bFixOnScreen = 1;
    cPicture& pic = Show(s);
    DDFillPal(&sdBackBuffer, 0);
    pic.Draw(&sdBackBuffer, &lstPictureSD.back(), 0);
    const int w = percent == 150 ? 50 : 33, h = percent == 150 ? 32 : 21;
    // The first and last pixels of the stretched or plain size carry the image colour, and the
    // pixel just past each edge stays cleared. This shows 150 percent is drawn at 50 x 32, not at
    // 33 x 21.
    EXPECT_EQ(gfx_test::Raw(sdBackBuffer, 10, 20), colour) << percent;
    EXPECT_EQ(gfx_test::Raw(sdBackBuffer, 10 + w - 1, 20 + h - 1), colour) << percent;
    EXPECT_EQ(gfx_test::Raw(sdBackBuffer, 10 + w, 20), empty) << percent;
    EXPECT_EQ(gfx_test::Raw(sdBackBuffer, 10, 20 + h), empty) << percent;
  }
}

TEST_F(PictureTest, TheDrawingPassTakesAFinishedPictureOutWithItsSurface) {
  ASSERT_TRUE(m_pSession->Opened());
  PICTURESETUP front = PicSetup(0, 0, 100);
  front.nLayer = 1;
  front.nCloseMode = kPictureClosesByTime;
  PICTURESETUP back = PicSetup(0, 0, 100);
  back.nKeepId = 5;
  Show(front);
  Show(back);
  DDSURFACEDATA* kept = &lstPictureSD.back();
  // The pass with second argument 0 leaves the layer-1 timed picture as it is, and the frozen pass
  // keeps its time. Only the unfrozen pass with second argument 1 takes it out.
  Scene().DrawPictures(&sdBackBuffer, 0, 0);
  EXPECT_EQ(Scene().m_Pictures.size(), 2u);
  Scene().DrawPictures(&sdBackBuffer, 1, 1);  // frozen: the time stays
  EXPECT_EQ(Scene().m_Pictures.size(), 2u);
  Scene().DrawPictures(&sdBackBuffer, 1, 0);
  ASSERT_EQ(Scene().m_Pictures.size(), 1u);
  EXPECT_EQ(Scene().m_Pictures.front().m_nKeepId, 5);
  // The finished picture's surface and parameter entry go with it. The kept picture's surface
  // stays at the same address, so removal does not move the remaining entries.
  ASSERT_EQ(lstPictureSD.Count(), 1);
  EXPECT_EQ(lstPictureParam.Count(), 1);
  EXPECT_EQ(&lstPictureSD.front(), kept);
}

}  // namespace
