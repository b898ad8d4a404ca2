// Drawing from the system sheets in DirectDraw and Direct3D: a block of every sheet kind with and
// without its icon cell, and the order in which the grouped chara layer draws its sources.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/GfxSource.h"
#include "play/Scroll.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

constexpr int kBackdrop = 3;  // what the back buffer holds before a pass
constexpr int kElsewhere = 30;  // every sheet pixel outside the cell drawn
constexpr int kIconColour = 60;
constexpr int kKey = 0;  // the transparent palette entry

class SheetDrawTest : public cPlayTest {
 protected:
  virtual const GFXMODE& Mode() const = 0;
  void SetUp() override {
    m_pSession = std::make_unique<cGfxSession>(Mode());
    cPlayTest::SetUp();
    ASSERT_TRUE(m_pSession->Opened());
    SelectWorkSurfaces();
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
    DDReleaseSurfaceVector(vCharaExcSD);
    vCharaExcSD.clear();
    vCharaExcParam.clear();
    cPlayTest::TearDown();
    m_pSession.reset();
  }
  static std::vector<std::uint8_t> Indices(int w, int h, const std::function<int(int, int)>& f) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) indices[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(f(x, y));
    return indices;
  }
  // System image rows made from palette indices f(x, y).
  void Image(std::initializer_list<int> rows, int w, int h, const std::function<int(int, int)>& f) {
    for (int row : rows)
      m_pSession->MakeImage(&sdSystem[row], ("row" + std::to_string(row) + ".bmp").c_str(), w, h, Indices(w, h, f));
  }
  // A special chara bitmap entry from palette indices f(x, y), drawn at its own scale when
  // nOwnScale > 0.
  void SpecialEntry(int nEntry, int w, int h, int nOwnScale, const std::function<int(int, int)>& f) {
    if (dbProject.m_vBmpCharaExc.Count() <= nEntry) dbProject.m_vBmpCharaExc.resize(nEntry + 1);
    cDbBmpCharaExc& entry = dbProject.m_vBmpCharaExc[nEntry];
    const std::string name = "exc" + std::to_string(nEntry) + ".bmp";
    entry.m_strFile = m_pSession->WriteBitmap8(name.c_str(), w, h, Indices(w, h, f));
    entry.m_bCustomCellSize = nOwnScale > 0 ? 1 : 0;
    entry.m_nCellSize = nOwnScale;
  }
  static std::uint32_t Colour(int i) { return ScreenRaw(TestPaletteRgb(i)); }

  std::unique_ptr<cGfxSession> m_pSession;
};

// A cell of colour c at (cx, cy), size n, on a sheet of colour kElsewhere, its top-left corner
// (a quarter of a scale-2 cell's dots each way) transparent.
std::function<int(int, int)> CellAt(int cx, int cy, int n, int c) {
  return [=](int x, int y) {
    if (x < cx || y < cy || x >= cx + n || y >= cy + n) return kElsewhere;
    return x - cx < n / 32 && y - cy < n / 32 ? kKey : c;
  };
}

class BlockDrawTest : public SheetDrawTest, public ::testing::WithParamInterface<GFXMODE> {
 protected:
  const GFXMODE& Mode() const override { return GetParam(); }
};

TEST_P(BlockDrawTest, ABlockOfEachSheetKindShowsItsCellAndItsIcon) {
  // Each kind's cell is a colour of its own, 40 + kind: block 16 at (32, 32); chara 16 (sheet 1)
  // frame 2 at (64, 32); item 16 at (64, 32); shot 31 at (64, 32) of the 32-dot sheet; special
  // bitmap 1 frame 5, three cells a row, at (64, 32); special bitmap 2, drawn at scale 2, frame 3,
  // two 64-dot cells a row, at (64, 64), shrunk into the block.
  Image({SYSBMP_BLOCK, SYSBMP_BLOCK + 1}, 64, 64, CellAt(32, 32, 32, 40));
  Image({SYSBMP_CHARA_FIRST + 2, SYSBMP_CHARA_FIRST + 2 + 18}, 96, 64, CellAt(64, 32, 32, 41));
  Image({SYSBMP_ITEM, SYSBMP_ITEM + 1}, 128, 64, CellAt(64, 32, 32, 42));
  Image({SYSBMP_SHOT32, SYSBMP_SHOT32_MIRROR}, 128, 64, CellAt(64, 32, 32, 43));
  SpecialEntry(1, 96, 64, 0, CellAt(64, 32, 32, 44));
  SpecialEntry(2, 128, 128, 2, CellAt(64, 64, 64, 44));
  Scene().LoadCharaExcImages();
  // Icon 16: one dot at (5, 3) of the mark sheet's cell (32, 32).
  Image({SYSBMP_MARK, SYSBMP_MARK + 1}, 64, 64, [](int x, int y) { return x == 37 && y == 35 ? kIconColour : kKey; });
  // The view 5 dots right and 2 down of the stage's corner: cell (2, 1) at (59, 30).
  Scene().m_ScrollX.m_dPos = kMapMarginDots + 5.75;
  Scene().m_ScrollY.m_dPos = kMapMarginDots + 2.5;
  constexpr int kX = 59, kY = 30;
  struct CASE {
    int nKind, nGraphic, nFrame, nIconFlag;
    int nColour;
  };
  const CASE cases[] = {
      {SHEET_BLOCK, 16, 0, 0, 40},   {SHEET_BLOCK, 16, 0, 1, 40},   {SHEET_BLOCK, 16, 0, 2, 40},
      {SHEET_CHARA, 16, 2, 0, 41},   {SHEET_CHARA, 16, 2, 1, 41},   {SHEET_ITEM, 16, 2, 0, 42},
      {SHEET_ITEM, 16, 2, 1, 42},    {SHEET_SHOT, 31, 2, 0, 43},    {SHEET_SHOT, 31, 2, 1, 43},
      {SHEET_SPECIAL, 1, 5, 0, 44},  {SHEET_SPECIAL, 1, 5, 1, 44},  {SHEET_SPECIAL, 2, 3, 0, 44},
      {SHEET_SPECIAL, 2, 3, 1, 44},
  };
  for (const CASE& c : cases) {
    cBlockCell& cell = PutBlock(2, 1);
    cell.m_byGraphicKind = static_cast<std::uint8_t>(c.nKind);
    cell.m_nGraphic = static_cast<std::int16_t>(c.nGraphic);
    cell.m_nGraphicFrame = static_cast<std::int16_t>(c.nFrame);
    cell.m_byOverlay = static_cast<std::uint8_t>(c.nIconFlag);
    cell.m_nOverlay = 16;
    DDFillPal(&sdBackBuffer, kBackdrop);
    Scene().DrawBlocks(&sdBackBuffer, 0);
    // The 32 x 32 cell and a dot of backdrop around it; only icon flag 1 shows the icon.
    std::vector<std::uint32_t> expected;
    for (int y = -1; y <= 32; ++y)
      for (int x = -1; x <= 32; ++x) {
        int colour = c.nColour;
        if (x < 0 || y < 0 || x == 32 || y == 32 || (x == 0 && y == 0)) colour = kBackdrop;
        if (c.nIconFlag == 1 && x == 5 && y == 3) colour = kIconColour;
        expected.push_back(Colour(colour));
      }
    EXPECT_EQ(RawRect(sdBackBuffer, kX - 1, kY - 1, 34, 34), expected)
        << "kind " << c.nKind << " graphic " << c.nGraphic << " icon flag " << c.nIconFlag;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BlockDrawTest, ::testing::Values(kDD32, kD3D32), ModeName);

// Layers are Direct3D's.
class CharaLayerTest : public SheetDrawTest {
 protected:
  const GFXMODE& Mode() const override { return kD3D32; }
};

TEST_F(CharaLayerTest, SourcesAreDrawnInTheirRegisteredOrder) {
  // The sources in their drawing order, each a different colour 100 + k at the dot drawn from.
  struct SOURCE {
    DDSURFACEDATA* pSurface;
    int sx, sy;
  };
  std::vector<SOURCE> order;
  const auto addRow = [&](int row) {
    const int colour = 100 + static_cast<int>(order.size());
    Image({row}, 1, 1, [=](int, int) { return colour; });
    order.push_back({&sdSystem[row], 0, 0});
  };
  addRow(SYSBMP_BLOCK);
  addRow(SYSBMP_BLOCK + 1);
  for (int entry : {1, 2}) {
    const int colour = 100 + static_cast<int>(order.size()) + entry - 1;
    SpecialEntry(entry, 32, 32, 0, [=](int, int) { return colour; });
  }
  Scene().LoadCharaExcImages();
  ASSERT_EQ(vCharaExcSD.Count(), 8);
  order.push_back({&vCharaExcSD[0], 0, 0});
  order.push_back({&vCharaExcSD[4], 0, 0});
  for (int i = 0; i < 16; ++i) addRow(SYSBMP_CHARA_FIRST + i);
  for (int row : {SYSBMP_SHOT, SYSBMP_SHOT32, SYSBMP_SHOT_MIRROR, SYSBMP_SHOT32_MIRROR, SYSBMP_ITEM, SYSBMP_MARK,
                  SYSBMP_ITEM_MINI})
    addRow(row);
  const int cells[][2] = {{0, 208}, {0, 210}, {0, 212}, {0, 214}, {0, 216},
                          {64, 208}, {64, 210}, {64, 212}, {64, 214}, {64, 216}};
  const int firstCell = static_cast<int>(order.size());
  Image({SYSBMP_ACCESSORY}, 65, 217, [&](int x, int y) {
    for (int k = 0; k < 10; ++k)
      if (x == cells[k][0] && y == cells[k][1]) return 100 + firstCell + k;
    return kElsewhere;
  });
  for (const auto& cell : cells) order.push_back({&sdSystem[SYSBMP_ACCESSORY], cell[0], cell[1]});
  // Source k covers the columns from k on, the sources blitted last first: with the order kept,
  // column k shows source k.
  const int n = static_cast<int>(order.size());
  DDFillPal(&sdBackBuffer, kBackdrop);
  cSceneGame::BeginCharaLayer();
  for (int k = n - 1; k >= 0; --k)
    DDBltStretch(&sdBackBuffer, k, 0, n - k, 1, order[k].pSurface, order[k].sx, order[k].sy, 1, 1, 1);
  DDEndLayer();
  std::vector<std::uint32_t> expected;
  for (int k = 0; k < n; ++k) expected.push_back(Colour(100 + k));
  EXPECT_EQ(RawRect(sdBackBuffer, 0, 0, n, 1), expected);
}

}  // namespace
