// Object graphics: the sheet cell of each sheet kind, the chara draw modes on small surfaces,
// and how drawing ends chara effects and death displays.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/SoftRaster.h"
#include "play/CharaDrawModes.h"
#include "play/EffectTables.h"
#include "play/GfxSource.h"
#include "play/Npc.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "stagedata/BlockParam.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

using Pixels = std::vector<std::uint32_t>;

cDbCharaEffect EffectRow(int kind, std::array<int, 5> params) {
  cDbCharaEffect row;
  row.m_nKind = kind;
  for (int i = 0; i < 5; ++i) row.m_anParam[i] = params[i];
  return row;
}

// Chara effect numbers of the fixture.
enum { FX_NONE, FX_BURST, FX_BLINK, FX_ENLARGE, FX_HALF, FX_KIND0 };

class CharaGraphicsTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    dbProject.m_vCharaEffect = {EffectRow(0, {}),
                                EffectRow(1, {5, 0, 32, 0, 0}),
                                EffectRow(6, {100, 3, 0, 0, 0}),
                                EffectRow(11, {1, 36, 36, 0, 0}),
                                EffectRow(14, {100, 3, 0, 0, 0}),
                                EffectRow(0, {10, 0, 32, 0, 0})};
    PrepareDatabaseTables();
    m_pChara = &AddChara(NpcParam(), 64, 64);
  }
  void TearDown() override {
    vCharaEffect.clear();
    vCharaEffectRev.clear();
    cPlayTest::TearDown();
  }
  // The chara's graphic on the screen: n x n dots at (x, y), scale 1.
  void Place(int x, int y, int n) {
    HITBOX& box = m_pChara->m_HitBox;
    box.nLeft = x;
    box.nTop = y;
    box.nWidth = box.nBaseWidth = n;
    box.nHeight = box.nBaseHeight = n;
  }
  int DrawMode(int mode, DDSURFACEDATA* target, const GFXSRC& src, int bFrozen = 0) {
    return pfnCharaDrawMode[mode](*m_pChara, target, src, bFrozen, 1);
  }

  cNpc* m_pChara = nullptr;
};

TEST_F(CharaGraphicsTest, SheetCellsOfEachKind) {
  // The second copies are drawn from outside DirectDraw's video-memory stretching.
  for (int row : {24, 25}) {
    sdSystem[row].nWidth = 256;
    sdSystem[row].nHeight = 480;
  }
  struct CASE {
    int nUse, nKind, a, b, c, bFacingRight;
    const DDSURFACEDATA* pNormal;
    const DDSURFACEDATA* pMirror;
    int nX, nY;
  };
  const CASE cases[] = {
      {GFXUSE_PLAIN, SHEET_BLOCK, 17, 0, 0, 0, &sdSystem[3], &sdSystem[3], 32, 64},
      {GFXUSE_PLAIN, SHEET_CHARA, 16, 2, 0, 0, &sdSystem[24], &sdSystem[25], 64, 32},
      // Plain use: frames from 20 on come from the mirrored image.
      {GFXUSE_PLAIN, SHEET_CHARA, 16, 21, 0, 0, &sdSystem[25], &sdSystem[24], 32, 32},
      {GFXUSE_FACING, SHEET_CHARA, 16, 2, 1, 0, &sdSystem[24], &sdSystem[25], 96, 32},
      {GFXUSE_FACING, SHEET_CHARA, 16, 2, 1, 1, &sdSystem[25], &sdSystem[24], 96, 32},
      // Beyond the sheet's width, on a sheet that is not loaded, or past the eighth sheet: the
      // first cell of the first sheet.
      {GFXUSE_PLAIN, SHEET_CHARA, 16, 8, 0, 0, &sdSystem[22], &sdSystem[23], 0, 0},
      {GFXUSE_PLAIN, SHEET_CHARA, 31, 0, 0, 0, &sdSystem[22], &sdSystem[23], 0, 0},
      {GFXUSE_PLAIN, SHEET_CHARA, 120, 0, 0, 0, &sdSystem[22], &sdSystem[23], 0, 0},
      {GFXUSE_ITEM, SHEET_ITEM, 16, 0, 1, 0, &sdSystem[41], &sdSystem[41], 96, 32},
      {GFXUSE_PLAIN, SHEET_ITEM, 16, 0, 1, 0, &sdSystem[41], &sdSystem[41], 64, 32},
      {GFXUSE_FACING, SHEET_SHOT, 31, 0, 0, 0, &sdSystem[64], &sdSystem[65], 64, 32},
      {GFXUSE_FACING, SHEET_SHOT, 31, 0, 0, 1, &sdSystem[65], &sdSystem[64], 64, 32},
  };
  for (const CASE& c : cases) {
    m_pChara->m_nFacing = c.bFacingRight;
    GFXSRC src;
    GetGfxSource(src, c.nUse, c.nKind, c.a, c.b, m_pChara, c.c);
    EXPECT_EQ(src.pNormal, c.pNormal) << c.nKind << " " << c.a << " " << c.b;
    EXPECT_EQ(src.pMirror, c.pMirror) << c.nKind << " " << c.a << " " << c.b;
    EXPECT_EQ(src.nX, c.nX) << c.nKind << " " << c.a << " " << c.b;
    EXPECT_EQ(src.nY, c.nY) << c.nKind << " " << c.a << " " << c.b;
    EXPECT_EQ(src.bOwnScale, 0);
  }
  for (int row : {24, 25}) sdSystem[row].nWidth = sdSystem[row].nHeight = 0;
}

TEST_F(CharaGraphicsTest, SpecialBitmapCells) {
  dbProject.m_vBmpCharaExc.resize(3);
  dbProject.m_vBmpCharaExc[1].m_bCustomCellSize = 1;
  dbProject.m_vBmpCharaExc[1].m_nCellSize = 2;
  vCharaExcSD.clear();
  vCharaExcSD.resize(8);
  vCharaExcSD[2].nWidth = vCharaExcSD[3].nWidth = 256;
  vCharaExcSD[6].nWidth = vCharaExcSD[7].nWidth = 96;
  struct CASE {
    int a, b, c, bFacingRight, bFixedLayout;
    const DDSURFACEDATA* pNormal;
    int nX, nY, nScale;
  };
  const CASE cases[] = {
      // 64-dot cells, four to a row of the image, or eight to a row of the fixed layout.
      {1, 5, 0, 0, 0, &vCharaExcSD[2], 64, 64, 2},
      {1, 5, 0, 0, 1, &vCharaExcSD[2], 320, 0, 2},
      {1, 4, 1, 1, 0, &vCharaExcSD[3], 64, 64, 2},
      // 32-dot cells, three to a row of the image.
      {2, 4, 0, 0, 0, &vCharaExcSD[6], 32, 32, 1},
      {2, 4, 0, 0, 1, &vCharaExcSD[6], 128, 0, 1},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat986 = c.bFixedLayout;
    m_pChara->m_nFacing = c.bFacingRight;
    GFXSRC src;
    GetGfxSource(src, GFXUSE_FACING, SHEET_SPECIAL, c.a, c.b, m_pChara, c.c);
    EXPECT_EQ(src.pNormal, c.pNormal) << c.a << " " << c.b;
    EXPECT_EQ(src.nX, c.nX) << c.a << " " << c.b;
    EXPECT_EQ(src.nY, c.nY) << c.a << " " << c.b;
    EXPECT_EQ(src.byScale, c.nScale);
    EXPECT_EQ(src.bOwnScale, c.nScale > 1 ? 1 : 0);
  }
  // Entry 0 and entries past the list have no image.
  for (int a : {0, 3, -1}) {
    GFXSRC src;
    GetGfxSource(src, GFXUSE_PLAIN, SHEET_SPECIAL, a, 0, nullptr, 0);
    EXPECT_EQ(src.pNormal, &sdSystem[22]);
    EXPECT_EQ(src.nX, 0);
  }
  vCharaExcSD.clear();
  dbProject.m_vBmpCharaExc.resize(1);
}

// A 4 x 4 cell at (4, 0) of an 8 x 4 sheet: pixel i is (i + 1) x 0x0F0F0F, its top-left pixel
// transparent; a 10 x 10 screen of colour 0x000011.
class DrawModePixelTest : public CharaGraphicsTest {
 protected:
  static constexpr std::uint32_t kBackground = 0x000011;
  static constexpr std::uint32_t kKey = 0xFF00FF;
  static std::uint32_t Cell(int i) { return i == 0 ? kKey : static_cast<std::uint32_t>(i + 1) * 0x0F0F0F; }

  void SetUp() override {
    CharaGraphicsTest::SetUp();
    m_pSession = std::make_unique<cGfxSession>(kDD32);
    ASSERT_TRUE(m_pSession->Opened());
    Pixels sheet(8 * 4, 0x123456);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) sheet[y * 8 + 4 + x] = Cell(y * 4 + x);
    MakeRawSurface(&m_Sheet, 8, 4, sheet);
    MakeRawSurface(&m_Screen, 10, 10, Pixels(100, kBackground));
    m_Src.pNormal = m_Src.pNormal2 = m_Src.pMirror = m_Src.pMirror2 = &m_Sheet;
    m_Src.nX = 4;
    Place(3, 2, 4);
  }
  void TearDown() override {
    DDReleaseSurface(&m_Sheet);
    DDReleaseSurface(&m_Screen);
    m_pSession.reset();
    CharaGraphicsTest::TearDown();
  }
  void Clear() {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) m_Screen.Surface()->SetPixel(x, y, kBackground);
  }
  Pixels Screen() const { return RawRect(m_Screen, 0, 0, 10, 10); }
  // The screen with the cell drawn at (3, 2), each drawn pixel passed through f.
  template <class F>
  Pixels CellAt(F f) const {
    Pixels expected(100, kBackground);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (y * 4 + x != 0) expected[(2 + y) * 10 + 3 + x] = f(Cell(y * 4 + x));
    return expected;
  }

  std::unique_ptr<cGfxSession> m_pSession;
  DDSURFACEDATA m_Sheet;
  DDSURFACEDATA m_Screen;
  GFXSRC m_Src;
};

TEST_F(DrawModePixelTest, PlainDrawingLeavesTheTransparentPixelOut) {
  const Pixels plain = CellAt([](std::uint32_t p) { return p; });
  EXPECT_EQ(DrawMode(0, &m_Screen, m_Src), 0);
  EXPECT_EQ(Screen(), plain);
  // A burst that has not spread yet draws the same, and advances its effect.
  Clear();
  m_pChara->StartEffect(FX_BURST, 0, 0);
  EXPECT_EQ(DrawMode(1, &m_Screen, m_Src), 0);
  EXPECT_EQ(Screen(), plain);
  EXPECT_DOUBLE_EQ(m_pChara->m_Effect.m_dValue, 32.0 / 30);
  // A frozen frame draws without advancing.
  EXPECT_EQ(DrawMode(1, &m_Screen, m_Src, 1), 0);
  EXPECT_DOUBLE_EQ(m_pChara->m_Effect.m_dValue, 32.0 / 30);
}

TEST_F(DrawModePixelTest, EnlargementGrowsAboutTheCentre) {
  // Value 36: four dots more, two on each side.
  m_pChara->StartEffect(FX_ENLARGE, 0, 0);
  EXPECT_EQ(DrawMode(11, &m_Screen, m_Src), 0);
  Pixels expected(100, kBackground);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int i = (y / 2) * 4 + x / 2;
      if (i != 0) expected[(0 + y) * 10 + 1 + x] = Cell(i);
    }
  EXPECT_EQ(Screen(), expected);
}

TEST_F(DrawModePixelTest, HalfTransparencyBlinksFourThreeThree) {
  // Each colour byte the mean of the cell's and the screen's, rounded down.
  const Pixels half = CellAt([](std::uint32_t p) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 24; shift += 8)
      mixed |= ((((p >> shift) & 0xFF) + ((kBackground >> shift) & 0xFF)) >> 1) << shift;
    return mixed;
  });
  m_pChara->StartEffect(FX_HALF, 0, 0);
  std::vector<int> drawn;
  for (int frame = 0; frame < 13; ++frame) {
    Clear();
    DrawMode(14, &m_Screen, m_Src);
    const Pixels screen = Screen();
    if (screen == half)
      drawn.push_back(1);
    else if (screen == Pixels(100, kBackground))
      drawn.push_back(0);
    else
      drawn.push_back(-1);
  }
  EXPECT_EQ(drawn, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}));
}

TEST_F(DrawModePixelTest, BlinkStartsHiddenForFourFrames) {
  const Pixels plain = CellAt([](std::uint32_t p) { return p; });
  m_pChara->StartEffect(FX_BLINK, 0, 0);
  std::vector<int> shown;
  for (int frame = 0; frame < 13; ++frame) {
    Clear();
    DrawMode(6, &m_Screen, m_Src);
    shown.push_back(Screen() == plain ? 1 : 0);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}));
}

TEST_F(DrawModePixelTest, TheIconCellGoesOverTheGraphic) {
  DDSURFACEDATA mark;
  Pixels marks(32 * 64, kKey);
  marks[32 * 32 + 1] = 0x00AA00;  // cell 1, dot (1, 0)
  MakeRawSurface(&mark, 32, 64, marks);
  DDSURFACEDATA* const kept = pMarkSurface;
  pMarkSurface = &mark;
  m_pChara->m_Param.m_byMarkDisplay = 1;
  m_pChara->m_Param.m_nMark = 1;
  m_pChara->m_Param.m_byGraphicKind = SHEET_CHARA;
  m_pChara->m_Param.m_nAnimeSet = 0;
  m_pChara->m_bDispXSet = m_pChara->m_bDispYSet = 1;
  m_pChara->m_nDispX = 3;
  m_pChara->m_nDispY = 2;
  m_pChara->Draw(&m_Screen, 0);
  EXPECT_EQ(Raw(m_Screen, 4, 2), 0x00AA00u);
  EXPECT_EQ(Raw(m_Screen, 5, 2), kBackground);
  pMarkSurface = kept;
  DDReleaseSurface(&mark);
}

TEST_F(CharaGraphicsTest, AHiddenCharaStillEndsItsEffect) {
  m_pChara->m_Param.m_byTransparent = 1;
  m_pChara->StartEffect(FX_BURST, 0, 0);
  int frames = 0;
  while (m_pChara->m_Effect.m_nNumber != 0 && frames < 100) {
    m_pChara->Draw(nullptr, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  // A frozen frame does not advance it.
  m_pChara->StartEffect(FX_BURST, 0, 0);
  for (int i = 0; i < 40; ++i) m_pChara->Draw(nullptr, 1);
  EXPECT_EQ(m_pChara->m_Effect.m_nNumber, FX_BURST);
}

TEST_F(CharaGraphicsTest, AnEffectOfKindZeroNeverEnds) {
  m_pChara->StartEffect(FX_KIND0, 0, 0);
  for (int i = 0; i < 1000; ++i) m_pChara->StepEffectOnly(0);
  EXPECT_EQ(m_pChara->m_Effect.m_nNumber, FX_KIND0);
}

TEST_F(CharaGraphicsTest, DeathDisplays) {
  // A computer chara without a death effect is done at once; with one, when the effect ends.
  EXPECT_EQ(m_pChara->DrawDeath(nullptr, 0), 1);
  m_pChara->m_Param.m_byTransparent = 0;
  m_pChara->StartEffect(FX_BURST, 0, 0);
  int frames = 1;
  while (!m_pChara->DrawDeath(nullptr, 0) && frames < 100) ++frames;
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(m_pChara->m_Effect.m_nNumber, 0);
  // The player's chara: a second of frames at 60 frames per second, the 61st ends it.
  smMain.m_nFps = 60;
  m_pChara->m_nControl = CONTROL_PLAYER;
  m_pChara->m_nDeathFrames = 0;
  frames = 1;
  while (!m_pChara->DrawDeath(nullptr, 0) && frames < 100) ++frames;
  EXPECT_EQ(frames, 61);
  // With an effect it waits for the effect and then for the frames.
  m_pChara->m_nDeathFrames = 0;
  m_pChara->StartEffect(FX_BURST, 0, 0);
  frames = 1;
  while (!m_pChara->DrawDeath(nullptr, 0) && frames < 200) ++frames;
  EXPECT_EQ(frames, 31 + 61);
}

TEST_F(DrawModePixelTest, SmallIconsComeFromTheCellOfTheirKind) {
  struct CASE {
    int nKind, nCell, nFrame, nRow;  // nRow: the system sheet drawn from
    int nSX, nSY, nSize;             // the cell on it
  };
  // The block icon steps 64 dots per column; items come from the 16-dot sheet unscaled.
  const CASE cases[] = {
      {SHEET_BLOCK, 16, 0, 3, 64, 32, 32},
      {SHEET_CHARA, 16, 1, 24, 32, 32, 32},
      {SHEET_ITEM, 16, 0, 42, 32, 16, 16},
      {SHEET_SHOT, 31, 0, 64, 64, 32, 32},
  };
  constexpr std::uint32_t kIconColour = 0x00AA00;
  for (const CASE& c : cases) {
    Pixels sheet(128 * 96, 0x111111);
    for (int y = 0; y < c.nSize; ++y)
      for (int x = 0; x < c.nSize; ++x) sheet[(c.nSY + y) * 128 + c.nSX + x] = kIconColour;
    MakeRawSurface(&sdSystem[c.nRow], 128, 96, sheet);
    DDSURFACEDATA screen;
    MakeRawSurface(&screen, 20, 20, Pixels(400, kBackground));
    DrawIconSmall(&screen, 2, 3, c.nKind, c.nCell, c.nFrame);
    Pixels expected(400, kBackground);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) expected[(3 + y) * 20 + 2 + x] = kIconColour;
    EXPECT_EQ(RawRect(screen, 0, 0, 20, 20), expected) << c.nKind;
    DDReleaseSurface(&screen);
    DDReleaseSurface(&sdSystem[c.nRow]);
  }
  // Kinds without a sheet draw nothing.
  DDSURFACEDATA screen;
  MakeRawSurface(&screen, 4, 4, Pixels(16, kBackground));
  DrawIconSmall(&screen, 0, 0, 5, 1, 0);
  EXPECT_EQ(RawRect(screen, 0, 0, 4, 4), Pixels(16, kBackground));
  DDReleaseSurface(&screen);
}

TEST_F(DrawModePixelTest, BlockIconWithItsMark) {
  // Block 16 at (32, 32) of the block sheet, mark 1 at (0, 32) of the mark sheet: one dot.
  Pixels blocks(128 * 96, 0x111111);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) blocks[(32 + y) * 128 + 32 + x] = 0x0000CC;
  MakeRawSurface(&sdSystem[3], 128, 96, blocks);
  DDSURFACEDATA mark;
  Pixels marks(32 * 64, kKey);
  marks[32 * 32 + 5] = 0xEE0000;
  MakeRawSurface(&mark, 32, 64, marks);
  DDSURFACEDATA* const kept = pMarkSurface;
  pMarkSurface = &mark;
  DDSURFACEDATA screen;
  MakeRawSurface(&screen, 40, 40, Pixels(1600, kBackground));
  cBlockParam block;
  block.m_nGraphic = 16;
  block.m_nOverlay = 1;
  for (int overlay : {0, 1}) {
    block.m_byOverlay = static_cast<std::uint8_t>(overlay);
    DrawBlockIcon(block, &screen, 4, 4);
    EXPECT_EQ(Raw(screen, 4, 4), 0x0000CCu);
    EXPECT_EQ(Raw(screen, 35, 35), 0x0000CCu);
    EXPECT_EQ(Raw(screen, 9, 4), overlay ? 0xEE0000u : 0x0000CCu);
    EXPECT_EQ(Raw(screen, 36, 36), kBackground);
  }
  pMarkSurface = kept;
  DDReleaseSurface(&screen);
  DDReleaseSurface(&mark);
  DDReleaseSurface(&sdSystem[3]);
}

TEST_F(DrawModePixelTest, TheHeldItemSignShowsOn33Of96Frames) {
  Pixels mini(64 * 64, 0x00AA00);
  MakeRawSurface(&sdSystem[42], 64, 64, mini);
  struct CASE {
    int bHeld, nShow;
    int nShown;
  };
  const CASE cases[] = {{1, 1, 66}, {0, 1, 0}, {1, 0, 0}};
  for (const CASE& c : cases) {
    cNpc& chara = *m_pChara;
    chara.m_nHeldMarkCount = 0;
    chara.m_HeldItem.m_bHeld = c.bHeld;
    chara.m_HeldItem.m_Param.m_nGraphic = 1;
    chara.m_HeldItem.m_Param.m_byGraphicKind = SHEET_ITEM;
    chara.m_HeldItem.m_HitBox.nWidth = chara.m_HeldItem.m_HitBox.nHeight = 4;
    chara.m_Param.m_byParam49 = static_cast<std::uint8_t>(c.nShow);
    chara.m_bOnScreen = 1;
    std::vector<int> shownAt;
    for (int call = 1; call <= 192; ++call) {
      Clear();
      chara.DrawHeldItemMark(&m_Screen);
      // Above the graphic's centre: x 5 - 4 / 4, y 2 - 4 / 2.
      if (Raw(m_Screen, 4, 0) == 0x00AA00u) shownAt.push_back(call);
    }
    ASSERT_EQ(static_cast<int>(shownAt.size()), c.nShown) << c.bHeld << c.nShow;
    if (c.nShown) {
      EXPECT_EQ(shownAt.front(), 64);
      EXPECT_EQ(shownAt[32], 96);
      EXPECT_EQ(shownAt[33], 160);
    }
  }
  DDReleaseSurface(&sdSystem[42]);
}

// Direct3D: an 8 x 8 cell at (8, 0) of a 16 x 8 sheet, pixel i grey 0x40 + 2i, its top-left
// pixel transparent; a 20 x 20 screen.
class LensTintTest : public CharaGraphicsTest {
 protected:
  static constexpr std::uint32_t kBackground = 0xFF000011;
  static constexpr std::uint32_t kTint = 0x202020;

  void SetUp() override {
    CharaGraphicsTest::SetUp();
    m_pSession = std::make_unique<cGfxSession>(kD3D32);
    ASSERT_TRUE(m_pSession->Opened());
    Pixels sheet(16 * 8, 0xFF123456);
    for (int i = 1; i < 64; ++i) sheet[i / 8 * 16 + 8 + i % 8] = 0xFF000000u | (0x40u + 2 * i) * 0x010101u;
    sheet[8] = 0;
    MakeRawSurface(&m_Sheet, 16, 8, sheet);
    MakeRawSurface(&m_Screen, 20, 20, Pixels(400, kBackground));
    MakeRawSurface(&m_EffectWork, 32, 32, Pixels(32 * 32, 0));
    MakeRawSurface(&m_LargeWork, 32, 32, Pixels(32 * 32, 0));
    m_pKeptEffect = pEffectWork;
    m_pKeptLarge = pLargeWork;
    pEffectWork = &m_EffectWork;
    pLargeWork = &m_LargeWork;
    m_Src.pNormal = m_Src.pNormal2 = m_Src.pMirror = m_Src.pMirror2 = &m_Sheet;
    m_Src.nX = 8;
    Place(3, 2, 8);
  }
  void TearDown() override {
    pEffectWork = m_pKeptEffect;
    pLargeWork = m_pKeptLarge;
    for (DDSURFACEDATA* sd : {&m_Sheet, &m_Screen, &m_EffectWork, &m_LargeWork}) DDReleaseSurface(sd);
    m_pSession.reset();
    CharaGraphicsTest::TearDown();
  }
  // The screen after one frame of the lens (strength 3, centred on the graphic) from src.
  Pixels Lens(const GFXSRC& src) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) m_Screen.Surface()->SetPixel(x, y, kBackground);
    m_pChara->StartEffect(kLensEffect, 0, 0);
    DrawMode(12, &m_Screen, src);
    return RawRect(m_Screen, 0, 0, 20, 20);
  }

  static constexpr std::int16_t kLensEffect = 6;
  std::unique_ptr<cGfxSession> m_pSession;
  DDSURFACEDATA m_Sheet, m_Screen, m_EffectWork, m_LargeWork;
  DDSURFACEDATA* m_pKeptEffect = nullptr;
  DDSURFACEDATA* m_pKeptLarge = nullptr;
  GFXSRC m_Src;
};

// The lens itself only adds a colour: a tint of another operation shows only when the tinted
// graphic is composed before the lens.
TEST_F(LensTintTest, ATintedGraphicIsComposedBeforeTheLens) {
  dbProject.m_vCharaEffect.push_back(EffectRow(12, {10, 3, 3, 0, 0}));
  PrepareDatabaseTables();
  const Pixels plain = Lens(m_Src);
  // The lens of radius trunc(sqrt(2) x 4) = 5 shows the graphic's centre under its own centre.
  ASSERT_EQ(plain[(2 + 4) * 20 + 3 + 4], 0xFF000000u | (0x40u + 2 * 36) * 0x010101u);
  GFXSRC tinted = m_Src;
  tinted.bBlend = 1;
  tinted.nBlendColor = static_cast<int>(kTint);
  tinted.nColorOp = D3DTOP_SUBTRACT;
  Pixels expected = plain;
  for (std::uint32_t& p : expected)
    if (p != kBackground) p -= kTint;
  EXPECT_EQ(Lens(tinted), expected);
}

// Every draw mode in each drawing mode, scaled and not: the effect advances one frame per drawn
// frame and the picture stays inside the screen it was drawn on.
class AllDrawModesTest : public CharaGraphicsTest, public ::testing::WithParamInterface<GFXMODE> {};

TEST_P(AllDrawModesTest, EachModeDrawsAndAdvances) {
  cGfxSession session(GetParam());
  ASSERT_TRUE(session.Opened());
  dbProject.m_vCharaEffect.resize(1);
  for (int kind = 1; kind < kCharaDrawModes; ++kind)
    dbProject.m_vCharaEffect.push_back(EffectRow(kind, {10, 1, 3, 2, 2}));
  PrepareDatabaseTables();
  DDSURFACEDATA sheet, screen, effectWork, largeWork;
  MakeRawSurface(&sheet, 64, 64, Pixels(64 * 64, 0x336699));
  MakeRawSurface(&screen, 96, 96, Pixels(96 * 96, 0x000011));
  MakeRawSurface(&effectWork, 128, 128, Pixels(128 * 128, 0));
  MakeRawSurface(&largeWork, 256, 256, Pixels(256 * 256, 0));
  DDSURFACEDATA* const keptEffect = pEffectWork;
  DDSURFACEDATA* const keptLarge = pLargeWork;
  pEffectWork = &effectWork;
  pLargeWork = &largeWork;
  GFXSRC src;
  src.pNormal = src.pNormal2 = src.pMirror = src.pMirror2 = &sheet;
  for (int scale : {1, 2}) {
    m_pChara->m_Param.m_byScale = static_cast<std::uint8_t>(scale);
    Place(20, 20, 32 * scale);
    m_pChara->m_HitBox.nBaseWidth = m_pChara->m_HitBox.nBaseHeight = 32;
    for (int mode = 1; mode < kCharaDrawModes; ++mode) {
      m_pChara->StartEffect(static_cast<std::int16_t>(mode), 0, 0);
      const double before = m_pChara->m_Effect.m_dValue;
      EXPECT_EQ(DrawMode(mode, &screen, src), 0) << mode << " x" << scale;
      EXPECT_GT(m_pChara->m_Effect.m_dValue, before) << mode << " x" << scale;
    }
  }
  pEffectWork = keptEffect;
  pLargeWork = keptLarge;
  for (DDSURFACEDATA* sd : {&sheet, &screen, &effectWork, &largeWork}) DDReleaseSurface(sd);
}

INSTANTIATE_TEST_SUITE_P(Modes, AllDrawModesTest, ::testing::Values(kDD32, kDD8, kD3D32), ModeName);

}  // namespace
