// The sample's world map, "default\WorldMap.dat": an island in the open sea, crossed by a road
// from the start to the castle. The three story stages open one after the other; a wall keeps the cave shut until
// the meadow is cleared, a forest path opens once the cave is cleared, a side stage may be passed
// by, and a harder meadow waits up a branch. A path south of the start leads to the tower, a
// series of floors. Clearing the castle starts the next round.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "SampleManifest.h"
#include "SamplePalette.h"
#include "SampleSheets.h"
#include "SampleStep.h"
#include "SampleWorldMap.h"
#include "platform/TextCodec.h"
#include "project/Paths.h"
#include "project/WorldMap.h"

namespace {

using namespace sample;

enum eSampleChip { GRASS, ROAD_H, ROAD_V, CROSSING, BRIDGE, CAVE, CASTLE, WATER, FOREST, MOUNTAIN, SAMPLE_CHIPS };

struct SAMPLECHIP {
  int nImage;
  bool bImpassable;
  const char* pName;
};

constexpr SAMPLECHIP kChips[SAMPLE_CHIPS] = {
    {CHIP_GRASS, false, "草原"},  {CHIP_ROAD_H, false, "道"}, {CHIP_ROAD_V, false, "道"},
    {CHIP_CROSSING, false, "十字路"}, {CHIP_BRIDGE, false, "橋"}, {CHIP_CAVE, false, "洞窟"},
    {CHIP_CASTLE, false, "城"},   {CHIP_WATER, true, "海"},   {CHIP_FOREST, true, "森"},
    {CHIP_MOUNTAIN, true, "山"},
};

// The island, one letter a cell, with the sea around it: . grass, - and | road, + crossing, = bridge, C cave, K castle,
// ~ water, F forest, M mountain.
constexpr const char* kRows[15] = {
    "~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~",
    "~MMMMMMMMMMM~MMMMM~~",
    "~M...F.F.M.M~F...M~~",
    "~M....|..M.M~F...M~~",
    "~M..F.|.FM.M~F...M~~",
    "~M....|..M.M~F...M~~",
    "~.+-.-+-C-.==F--K.~~",
    "~M|F.....M.M~F...M~~",
    "~M.......M.M~F...M~~",
    "~MMMMMMMMMMM~MMMMM~~",
    "~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~",
};

int ChipOf(char cell) {
  switch (cell) {
    case '-': return ROAD_H;
    case '|': return ROAD_V;
    case '+': return CROSSING;
    case '=': return BRIDGE;
    case 'C': return CAVE;
    case 'K': return CASTLE;
    case '~': return WATER;
    case 'F': return FOREST;
    case 'M': return MOUNTAIN;
    default: return GRASS;
  }
}

std::string StagePath(const char* fileName) { return strPath[PATH_STAGE_FOLDER] + fileName; }

cMapStage Stage(const char* fileName, int icon, int clearFlag, int requiredFlag, const char* caption) {
  cMapStage stage;
  stage.m_nKind = MAPSTAGE_WORLD;
  stage.m_nIconRow = icon;
  stage.m_nClearFlag = clearFlag;
  stage.m_nRequiredFlag = requiredFlag;
  stage.m_bReplayable = 1;
  stage.m_strCaption = caption;
  stage.m_strStageFile = StagePath(fileName);
  return stage;
}

cMapStage Passage(int kind, int icon, int requiredFlag) {
  cMapStage stage;
  stage.m_nKind = kind;
  stage.m_nIconRow = icon;
  stage.m_nRequiredFlag = requiredFlag;
  return stage;
}

// A point on island cell (x, y).
cMapPoint Point(int x, int y, std::initializer_list<cMapStage> stages) {
  cMapPoint point;
  point.m_nX = x + kIslandX;
  point.m_nY = y + kIslandY;
  point.m_vStage.assign(stages);
  return point;
}

cWorldMap SampleWorldMap() {
  cWorldMap map;
  map.m_strWorldName = "サンプル島";
  map.m_nBackColor = Shade(HUE_BLUE, 3);  // the deep sea of the background picture
  map.m_bBackPicture = 1;
  map.m_strBackPicture = "bmp\\WorldBack.bmp";
  for (const SAMPLECHIP& spec : kChips) {
    cMapChip chip;
    chip.m_nImage = spec.nImage;
    chip.m_bImpassable = spec.bImpassable ? 1 : 0;
    chip.m_strName = spec.pName;
    map.m_vChip.push_back(chip);
  }
  constexpr int kIslandWidth = 20, kIslandHeight = 15;
  map.SetSize(kIslandWidth + 2 * kIslandX, kIslandHeight + 2 * kIslandY);
  map.m_vCell.Fill(WATER);
  for (int y = 0; y < kIslandHeight; ++y)
    for (int x = 0; x < kIslandWidth; ++x) map.m_vCell[map.CellIndex(x + kIslandX, y + kIslandY)] = ChipOf(kRows[y][x]);
  // West of the meadow, at the end of the road.
  map.m_nStartX = 1 + kIslandX;
  map.m_nStartY = kMeadowY + kIslandY;

  cMapStage sideStage = Stage(kFreeStages[0], MAPICON_SIGNPOST, 5, 0, "寄り道");
  sideStage.m_bPassThrough = 1;
  cMapStage hardMeadow = Stage(kStoryStages[0], MAPICON_STAGE, 4, 1, "草原（強化）");
  hardMeadow.m_bVariation = 1;
  hardMeadow.m_nVariationNumber = 1;
  hardMeadow.m_nVariationValue = 2;
  // The shut cave takes the cave's stage number, so that it shows the cave not yet cleared:
  // number 0 always counts as cleared.
  cMapStage caveWall = Passage(MAPSTAGE_WALL, MAPICON_CAVE, 0);
  caveWall.m_nClearFlag = 2;
  cMapStage castle = Stage(kStoryStages[2], MAPICON_CASTLE, 3, 2, "城");
  castle.m_nAfterClear = MAPCLEAR_NEXT_ROUND;
  // The tower is named by its first floor; the floors follow from the clears.
  const cMapStage tower = Stage(kStorySeries[0], MAPICON_TOWER, 6, 0, "塔");

  map.m_vPoint = {
      Point(kMeadowX, kMeadowY, {Stage(kStoryStages[0], MAPICON_STAGE, 1, 0, "草原")}),
      Point(6, 3, {hardMeadow}),
      Point(8, 7, {Stage(kStoryStages[1], MAPICON_CAVE, 2, 1, "洞窟"), caveWall}),
      Point(10, 7, {sideStage}),
      Point(13, 7, {Passage(MAPSTAGE_ROAD, MAPICON_TOWER, 2)}),
      Point(16, 7, {castle}),
      Point(kTowerX, kTowerY, {tower}),
  };
  return map;
}

bool WriteWorldMap(const SAMPLECONTEXT& context) {
  cWorldMap map = SampleWorldMap();
  const std::filesystem::path path = context.root / "default" / "WorldMap.dat";
  if (map.SaveFile(Utf8ToSjis(path.string()).c_str()) == 1) return true;
  std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
  return false;
}

const bool sampleWorldMapRegistered = RegisterSampleStep({44, "world map", WriteWorldMap});

}  // namespace
