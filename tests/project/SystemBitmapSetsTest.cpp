/*
 * Checks which system bitmap rows each eSystemBitmapSet names, and how stage and world-map
 * settings fill the bdSystem rows that sdSystem surfaces are loaded from. The load tests build a
 * temporary directory of 8-bit BMPs, one wider than 640, one taller than 480 and one exactly 640
 * by 480. Each test starts DDInit with a 640x480 display, points the background slots at these
 * files, loads them, and then calls DDRelease. The fixture saves the affected bdSystem rows and
 * puts them back afterwards, because those rows are global.
 */
#include "project/SystemBitmapSets.h"

#include <gtest/gtest.h>

#include <vector>

#include "media/gfx/DDInit.h"
#include "media/gfx/SurfaceTable.h"
#include "platform/BmpFile.h"
#include "project/SystemBitmaps.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// Copies the span into a vector so whole lists can be compared with EXPECT_EQ.
std::vector<int> Rows(eSystemBitmapSet set) {
  const std::span<const int> rows = SystemBitmapRows(set);
  return {rows.begin(), rows.end()};
}

// Inclusive at both ends: Range(56, 63) gives the eight background rows.
std::vector<int> Range(int first, int last) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) rows.push_back(row);
  return rows;
}

TEST(SystemBitmapSetsTest, EachCallerLoadsItsRows) {
  EXPECT_EQ(Rows(SYSBMPSET_START), (std::vector<int>{1, 51, 45}));
  EXPECT_EQ(Rows(SYSBMPSET_TITLE), (std::vector<int>{48, 49, 50, 46}));
  EXPECT_EQ(Rows(SYSBMPSET_WORLD_MAP), (std::vector<int>{55, 53, 54, 50, 46, 68}));
  EXPECT_EQ(Rows(SYSBMPSET_MAP_MENU), (std::vector<int>{46, 50}));
  EXPECT_EQ(Rows(SYSBMPSET_FRONT_END), (std::vector<int>{50, 46}));
  std::vector<int> game = Range(2, 44);
  game.insert(game.end(), {46, 47, 48, 50, 52});
  const std::vector<int> backgrounds = Range(56, 71);
  game.insert(game.end(), backgrounds.begin(), backgrounds.end());
  // 43 rows from 2 to 44, plus 5 single rows, plus 16 rows from 56 to 71, gives 64.
  EXPECT_EQ(game.size(), 64u);
  EXPECT_EQ(Rows(SYSBMPSET_GAME), game);
  EXPECT_EQ(Rows(SYSBMPSET_STAGE_BACKGROUNDS), Range(56, 63));
}

class SystemBitmapSetsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // m_aSaved holds nine entries, so this range must span exactly nine rows: the world back row
    // plus eight background slots.
    for (int row = SYSBMP_WORLD_BACK; row <= SYSBMP_BACKGROUND_FIRST + 7; ++row) m_aSaved[row - SYSBMP_WORLD_BACK] = bdSystem[row];
    std::filesystem::create_directory(m_dir / "bmp");
    WriteBitmap("wide.bmp", 641, 8);
    WriteBitmap("tall.bmp", 16, 481);
    WriteBitmap("screen.bmp", 640, 480);
  }
  void TearDown() override {
    for (int row = SYSBMP_WORLD_BACK; row <= SYSBMP_BACKGROUND_FIRST + 7; ++row) bdSystem[row] = m_aSaved[row - SYSBMP_WORLD_BACK];
  }
  // Writes a 256-colour table and fills every pixel with index 7; only the width and height matter
  // to these tests.
  void WriteBitmap(const char* name, int width, int height) {
    const std::vector<RGBQUAD> table(256, RGBQUAD{1, 2, 3, 0});
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 7);
    WriteBytes(m_dir / "bmp" / name, EncodeBmp8(width, height, table, pixels));
  }
  // A stage whose layers show: a fill, wide.bmp, tall.bmp, screen.bmp, a fill, a missing file.
  static cStage Layered() {
    cStage stage;
    stage.m_vBackground.resize(6);
    // Layers 0 and 4 name wide.bmp but are marked as fills, so their slots should end up with no
    // file.
    const char* images[] = {"bmp\\wide.bmp", "bmp\\wide.bmp", "bmp\\tall.bmp", "bmp\\screen.bmp", "bmp\\wide.bmp",
                            "bmp\\absent.bmp"};
    for (int i = 0; i < 6; ++i) stage.m_vBackground[i].m_strImage = images[i];
    stage.m_vBackground[0].m_bFill = 1;
    stage.m_vBackground[4].m_bFill = 1;
    return stage;
  }

  cTempDir m_dir;
  // Declared after m_dir so the directory exists before the working directory moves into it. It is
  // also destroyed first, so the old directory is restored before the temporary one is removed.
  cScopedCurrentDir m_cwd{m_dir.Path()};
  DDSURFACEPARAM m_aSaved[9];
};

// Each slot shows its layer's image unless the layer is a fill or missing; in DirectDraw mode
// an image larger than the screen goes to system memory.
TEST_F(SystemBitmapSetsLoadTest, StageBackgroundSlotsTakeTheLayersImages) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
  // Presets every slot to 5, so the test can tell which slots SetStageBackgroundBitmaps rewrites.
  for (int slot = 0; slot < 8; ++slot) bdSystem[SYSBMP_BACKGROUND_FIRST + slot].nDDMemoryType = 5;
  SetStageBackgroundBitmaps(Layered());
  const char* files[] = {"", "bmp\\wide.bmp", "bmp\\tall.bmp", "bmp\\screen.bmp", "", "bmp\\absent.bmp", "", ""};
  // Image slots get 1 when the file is larger than the 640x480 screen (wide and tall) and 0
  // otherwise, including the missing file. Fill and unused slots keep the preset 5.
  const int memory[] = {5, 1, 1, 0, 5, 0, 5, 5};
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + slot].strFile, files[slot]) << slot;
    EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + slot].nDDMemoryType, memory[slot]) << slot;
  }
  // The optional rows make what they can and leave the others without an image.
  EXPECT_TRUE(LoadSystemBitmapSet(SYSBMPSET_STAGE_BACKGROUNDS));
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(sdSystem[SYSBMP_BACKGROUND_FIRST + slot].Surface() != nullptr, slot >= 1 && slot <= 3) << slot;
  // A width of 641 shows the wide image was loaded at full size, not cut to the screen.
  EXPECT_EQ(sdSystem[SYSBMP_BACKGROUND_FIRST + 1].nWidth, 641);

  // A stage without layers empties every slot.
  cStage bare;
  // Clears the layers explicitly, so the stage has none whatever a default cStage holds.
  bare.m_vBackground.clear();
  SetStageBackgroundBitmaps(bare);
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + slot].strFile, "") << slot;
  EXPECT_TRUE(LoadSystemBitmapSet(SYSBMPSET_STAGE_BACKGROUNDS));
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(sdSystem[SYSBMP_BACKGROUND_FIRST + slot].Surface(), nullptr) << slot;
  DDRelease();
}

// Three layers, the second a fill: slots 0 and 2 take their images, the others none.
TEST_F(SystemBitmapSetsLoadTest, AFillLayerLeavesItsSlotEmpty) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
  // Fills the slots with a placeholder file first, so the test can show that slots with no layer
  // are cleared.
  for (int slot = 0; slot < 8; ++slot) bdSystem[SYSBMP_BACKGROUND_FIRST + slot].strFile = "old.bmp";
  cStage stage;
  stage.m_vBackground.assign(3, cBackground());
  stage.m_vBackground[0].m_strImage = "bmp\\wide.bmp";
  stage.m_vBackground[1].m_strImage = "bmp\\tall.bmp";
  stage.m_vBackground[1].m_bFill = 1;
  stage.m_vBackground[2].m_strImage = "bmp\\screen.bmp";
  SetStageBackgroundBitmaps(stage);
  const char* files[] = {"bmp\\wide.bmp", "", "bmp\\screen.bmp", "", "", "", "", ""};
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + slot].strFile, files[slot]) << slot;
  DDRelease();
}

TEST_F(SystemBitmapSetsLoadTest, Direct3DKeepsTheMemoryTypes) {
  // A first argument of 1 starts Direct3D mode, where the size rule that moves large images to
  // system memory does not apply.
  ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
  for (int slot = 0; slot < 8; ++slot) bdSystem[SYSBMP_BACKGROUND_FIRST + slot].nDDMemoryType = 5;
  SetStageBackgroundBitmaps(Layered());
  EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + 1].strFile, "bmp\\wide.bmp");
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(bdSystem[SYSBMP_BACKGROUND_FIRST + slot].nDDMemoryType, 5) << slot;
  DDRelease();
}

TEST_F(SystemBitmapSetsLoadTest, WorldBackgroundTakesTheMapsPicture) {
  ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, sdSystem, bdSystem, kSystemBitmapCount));
  SetWorldBackBitmap("bmp\\screen.bmp");
  EXPECT_EQ(bdSystem[SYSBMP_WORLD_BACK].strFile, "bmp\\screen.bmp");
  const int row = SYSBMP_WORLD_BACK;
  // Loads only this one row, so the height of 480 comes from screen.bmp.
  EXPECT_TRUE(DDLoadSurfaceTable(sdSystem, &row, 1));
  EXPECT_EQ(sdSystem[SYSBMP_WORLD_BACK].nHeight, 480);
  // An empty name clears the row, so loading it again succeeds with no surface.
  SetWorldBackBitmap("");
  EXPECT_TRUE(DDLoadSurfaceTable(sdSystem, &row, 1));
  EXPECT_EQ(sdSystem[SYSBMP_WORLD_BACK].Surface(), nullptr);
  DDRelease();
}

}  // namespace
