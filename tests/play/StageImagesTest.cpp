// The images of the databases made at scene start (special chara bitmaps, swords, effects) with
// their copies, mirrors and redirects, and the picture and message surfaces that a stage set-up
// drops.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/MsgWnd.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "stagedata/Stage.h"

using namespace play_fixture;

namespace {

// Each test runs once for each mode in the instantiation below. SetUp opens the graphics session
// before the play fixture, then writes two 8-bit bitmaps: a.bmp (64x32, every pixel index 3) and
// b.bmp (32x16, index 4).
class StageImagesTest : public cPlayTest, public ::testing::WithParamInterface<gfx_test::GFXMODE> {
 protected:
  void SetUp() override {
    m_pSession = std::make_unique<gfx_test::cGfxSession>(GetParam());
    cPlayTest::SetUp();
    m_strA = m_pSession->WriteBitmap8("a.bmp", 64, 32, std::vector<std::uint8_t>(64 * 32, 3));
    m_strB = m_pSession->WriteBitmap8("b.bmp", 32, 16, std::vector<std::uint8_t>(32 * 16, 4));
  }
  void TearDown() override {
    // Releases and empties the three scene-start surface tables and their parameter lists, so no
    // test sees another's images.
    for (auto* v : {&vCharaExcSD, &vSwordSD, &vEffectSD}) {
      DDReleaseSurfaceVector(*v);
      v->clear();
    }
    vCharaExcParam.clear();
    vSwordParam.clear();
    vEffectParam.clear();
    Scene().ReleasePictures();
    cPlayTest::TearDown();
    // The session goes last, after every surface above has been released, the reverse of SetUp.
    m_pSession.reset();
  }
  // Only the mode with bUseD3D set expects bRedirect on the copies.
  bool D3D() const { return GetParam().bUseD3D != 0; }

  std::unique_ptr<gfx_test::cGfxSession> m_pSession;
  std::string m_strA, m_strB;
};

TEST_P(StageImagesTest, SpecialCharaBitmapsHaveFourCopiesFromEntryOne) {
  ASSERT_TRUE(m_pSession->Opened());
  // Entry 0 only: nothing is made.
  dbProject.m_vBmpCharaExc.resize(1);
  // Loading starts at entry 1, so a list holding only entry 0 makes no images.
  Scene().LoadCharaExcImages();
  EXPECT_EQ(vCharaExcSD.Count(), 0);
  EXPECT_EQ(vCharaExcParam.Count(), 0);
  // An empty list makes nothing either.
  dbProject.m_vBmpCharaExc.clear();
  Scene().LoadCharaExcImages();
  EXPECT_EQ(vCharaExcSD.Count(), 0);

  dbProject.m_vBmpCharaExc.resize(3);
  dbProject.m_vBmpCharaExc[1].m_strFile = m_strA;
  dbProject.m_vBmpCharaExc[1].m_bCustomCellSize = 1;
  dbProject.m_vBmpCharaExc[1].m_nCellSize = 2;
  dbProject.m_vBmpCharaExc[2].m_strFile = "bmp\\absent.bmp";
  Scene().LoadCharaExcImages();
  // Two entries from index 1, four copies each: 2 × 4 = 8 slots, even though entry 2's file is
  // missing.
  ASSERT_EQ(vCharaExcSD.Count(), 8);
  ASSERT_EQ(vCharaExcParam.Count(), 8);
  // Copies 0 and 1 use memory type 0 and copies 2 and 3 use type 1. Copies 1 and 3 carry a mirror
  // width, 64 here for entry 1 with its large-cell flag.
  const int memory[] = {0, 0, 1, 1};
  const int mirror[] = {0, 64, 0, 64};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(vCharaExcParam[k].strFile, m_strA) << k;
    EXPECT_EQ(vCharaExcParam[k].nDDMemoryType, memory[k]) << k;
    EXPECT_EQ(vCharaExcParam[k].nMirrorWidth, mirror[k]) << k;
    EXPECT_EQ(vCharaExcParam[k].bRedirect, D3D() && k > 0 ? 1 : 0) << k;
    // Copies 1 to 3 point back at copy 0 in both modes. Only the bRedirect flag differs by mode.
    EXPECT_EQ(vCharaExcSD[k].lpRedirect, k > 0 ? &vCharaExcSD[0] : nullptr) << k;
    EXPECT_EQ(vCharaExcSD[k].nWidth, 64) << k;
  }
  // A cell size without the large-cell flag is 32; a missing file leaves its images out.
  EXPECT_EQ(vCharaExcParam[5].nMirrorWidth, 32);
  // The absent file leaves entry 2's four slots without a surface and raises no fatal error.
  for (int k = 4; k < 8; ++k) EXPECT_EQ(vCharaExcSD[k].Surface(), nullptr) << k;
  EXPECT_EQ(bFatalError.load(), 0);
}

TEST_P(StageImagesTest, SwordsHaveTheirTwoFilesTwiceFromEntryZero) {
  ASSERT_TRUE(m_pSession->Opened());
  dbProject.m_vSwordType.resize(2);
  for (cDbSwordType& sword : dbProject.m_vSwordType) {
    sword.m_strFileRight = m_strA;
    sword.m_strFileLeft = m_strB;
  }
  Scene().LoadSwordImages();
  // Swords start at entry 0: two entries × four copies = 8. The copy order is right, left, right,
  // left, and copies 2 and 3 redirect to 0 and 1.
  ASSERT_EQ(vSwordSD.Count(), 8);
  for (int e = 0; e < 2; ++e) {
    const int base = 4 * e;
    const char* files[] = {m_strA.c_str(), m_strB.c_str(), m_strA.c_str(), m_strB.c_str()};
    const int memory[] = {0, 0, 1, 1};
    DDSURFACEDATA* redirect[] = {nullptr, nullptr, &vSwordSD[base], &vSwordSD[base + 1]};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(vSwordParam[base + k].strFile, files[k]) << k;
      EXPECT_EQ(vSwordParam[base + k].nDDMemoryType, memory[k]) << k;
      EXPECT_EQ(vSwordParam[base + k].bRedirect, D3D() && k >= 2 ? 1 : 0) << k;
      EXPECT_EQ(vSwordSD[base + k].lpRedirect, redirect[k]) << k;
    }
    // Each file's first copy has an image of its own in either mode.
    EXPECT_EQ(vSwordSD[base + 1].nWidth, 32);
    EXPECT_NE(vSwordSD[base + 1].Surface(), nullptr);
  }
}

TEST_P(StageImagesTest, EffectsHaveTwoCopiesFromEntryOne) {
  ASSERT_TRUE(m_pSession->Opened());
  dbProject.m_vEffect.resize(3);
  dbProject.m_vEffect[1].m_strFile = m_strB;
  dbProject.m_vEffect[2].m_strFile = m_strA;
  Scene().LoadEffectImages();
  // Entries 1 and 2 give two copies each. Entry 2 fills slots 2 and 3: an optional first copy, and
  // a second in memory type 1 that redirects to it.
  ASSERT_EQ(vEffectSD.Count(), 4);
  EXPECT_EQ(vEffectParam[2].strFile, m_strA);
  EXPECT_EQ(vEffectParam[2].bOptional, 1);
  EXPECT_EQ(vEffectParam[3].bOptional, 0);
  EXPECT_EQ(vEffectParam[3].nDDMemoryType, 1);
  EXPECT_EQ(vEffectParam[3].bRedirect, D3D() ? 1 : 0);
  EXPECT_EQ(vEffectSD[3].lpRedirect, &vEffectSD[2]);
  EXPECT_EQ(vEffectSD[2].nWidth, 64);
  // Loading again replaces what was there.
  dbProject.m_vEffect.resize(2);
  Scene().LoadEffectImages();
  EXPECT_EQ(vEffectSD.Count(), 2);
}

TEST_P(StageImagesTest, ARestartDropsEveryPictureAndMessageSurface) {
  ASSERT_TRUE(m_pSession->Opened());
  // Two pictures are made from b.bmp, each with its param and a scene picture. A message surface
  // and one effect follow, so every list the set-up drops starts non-empty.
  for (int i = 0; i < 2; ++i) {
    lstPictureSD.emplace_back();
    lstPictureParam.emplace_back().strFile = m_strB;
    ASSERT_EQ(DDCreateSurfaceFromFile(&lstPictureSD.back(), m_strB.c_str(), 1, nScreenBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    Scene().m_Pictures.emplace_back();
  }
  ASSERT_TRUE(DDAddSurfaceList(lstMsgSD, lstMsgParam, 16, 16, 1, 0, 0, 0));
  BuildEffectPatterns(vEffectPattern);
  Scene().m_lstEffect.emplace_back(0, 0.0, 0.0, 32, 32, 0, 0);
  // The stage, its header copy, the hero param and a fresh save give SetupStage a stage to build.
  cStage stage = GroundStage(20, 15);
  stgPlay = stage;
  stgInitial.CopyHeader(stgPlay);
  prmHero = stgPlay.m_vChara[0];
  svPlay = cSaveData();
  Scene().SetupStage(1, 0);
  EXPECT_TRUE(Scene().m_Pictures.empty());
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  EXPECT_EQ(lstPictureSD.Count(), 0);
  EXPECT_EQ(lstPictureParam.Count(), 0);
  EXPECT_EQ(lstMsgSD.Count(), 0);
  EXPECT_EQ(lstMsgParam.Count(), 0);
}

// The kDD32 and kD3D32 modes, each named by ModeName.
INSTANTIATE_TEST_SUITE_P(Modes, StageImagesTest, ::testing::Values(gfx_test::kDD32, gfx_test::kD3D32),
                         gfx_test::ModeName);

}  // namespace
