/*
 * Checks the sample project's world map both through cWorldMap and through the varnoke-data tool.
 * The first test loads the shipped WorldMap.dat and checks its chips, its start cell, the flag
 * chain through the story stages, the count of each entry kind and that every stage file exists.
 * It then expects fixed lines from "info" and a byte-identical "roundtrip". The other tests check
 * that places get distinct icon rows in WorldEvent.bmp, that a file saved at version 700 comes
 * back at 991 and then stays stable, and that a truncated file makes the tool fail without writing
 * output. The global nVersion decides the version SaveFile writes, so a test that lowers it
 * restores kFormatVersion before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/Record.h"
#include "platform/BmpFile.h"
#include "platform/TextCodec.h"
#include "project/WorldMap.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The key the story save files a stage entry under.
cString StageKey(const cString& stageFile) {
  // Drops the extension, then everything from the last "-1", and adds a dot:
  // "data\stg4\A-1.stg4_001" becomes "data\stg4\A-1" and then "data\stg4\A."; a name with no "-1"
  // only loses its extension.
  cString key = stageFile.substr(0, stageFile.rfind('.'));
  const std::size_t dashOne = key.rfind("-1");
  if (dashOne != cString::npos) key.erase(dashOne);
  return key + ".";
}

// Returns pointers into the map's own vectors, in point order and then in stage order within each
// point; they stay valid only while the map is not changed.
std::vector<const cMapStage*> Entries(const cWorldMap& map, int kind) {
  std::vector<const cMapStage*> entries;
  for (const cMapPoint& point : map.m_vPoint)
    for (const cMapStage& stage : point.m_vStage)
      if (stage.m_nKind == kind) entries.push_back(&stage);
  return entries;
}

// Matches the full path under "data\stg4\" and skips variation entries, so a stage with variations
// yields its base entry; returns null when no base entry plays that file.
const cMapStage* EntryFor(const cWorldMap& map, const char* stageFile) {
  for (const cMapStage* stage : Entries(map, MAPSTAGE_WORLD))
    if (stage->m_strStageFile == std::string("data\\stg4\\") + stageFile && !stage->m_bVariation) return stage;
  return nullptr;
}

TEST(WorldMapToolTest, SampleWorldMapLeadsThroughTheStoryStages) {
  // Loading runs at the current format, because another test in this file lowers the global
  // version while saving.
  nVersion = kFormatVersion;
  cTempDir dir;
  const fs::path game = SampleProject();
  const fs::path file = game / "default" / "WorldMap.dat";
  cWorldMap map;
  // LoadFile returns 1 on success and leaves the version it read in nFileVersion.
  ASSERT_EQ(map.LoadFile(file.c_str()), 1);
  EXPECT_EQ(nFileVersion, 991);

  ASSERT_EQ(map.m_vChip.size(), 10u);
  // Some chips block movement, but not all ten.
  const auto impassable = std::count_if(map.m_vChip.begin(), map.m_vChip.end(),
                                        [](const cMapChip& chip) { return chip.m_bImpassable != 0; });
  EXPECT_GT(impassable, 0);
  EXPECT_LT(impassable, 10);
  // The hero starts on a passable chip where no map point stands.
  const std::int32_t startChip = map.m_vCell[map.CellIndex(map.m_nStartX, map.m_nStartY)];
  EXPECT_EQ(map.m_vChip[startChip].m_bImpassable, 0);
  EXPECT_EQ(map.FindPointAt(map.m_nStartX, map.m_nStartY), nullptr);

  // The story stages open one after the other.
  const cMapStage* first = EntryFor(map, sample::kStoryStages[0]);
  const cMapStage* second = EntryFor(map, sample::kStoryStages[1]);
  const cMapStage* third = EntryFor(map, sample::kStoryStages[2]);
  // Asserted before any dereference below, since EntryFor returns null for a missing entry.
  ASSERT_TRUE(first && second && third);
  // Each story stage requires the clear flag of the one before it, and the first needs no flag (0
  // or below), so clearing them in order opens them in order; the last one sends the player to the
  // next round.
  EXPECT_LE(first->m_nRequiredFlag, 0);
  EXPECT_GT(first->m_nClearFlag, 0);
  EXPECT_EQ(second->m_nRequiredFlag, first->m_nClearFlag);
  EXPECT_EQ(third->m_nRequiredFlag, second->m_nClearFlag);
  EXPECT_EQ(third->m_nAfterClear, MAPCLEAR_NEXT_ROUND);

  // The tower, the story's series, is open from the start and named by its first part.
  const cMapStage* tower = EntryFor(map, sample::kStorySeries[0]);
  ASSERT_TRUE(tower);
  EXPECT_LE(tower->m_nRequiredFlag, 0);
  EXPECT_GT(tower->m_nClearFlag, 0);

  // The whole map has exactly one road entry and exactly one wall entry.
  EXPECT_EQ(Entries(map, MAPSTAGE_ROAD).size(), 1u);
  EXPECT_EQ(Entries(map, MAPSTAGE_WALL).size(), 1u);
  // A wall shows its icon as not cleared: stage number 0 counts as cleared from the start.
  for (const cMapStage* wall : Entries(map, MAPSTAGE_WALL)) EXPECT_NE(wall->m_nClearFlag, 0);
  // Among the world entries, just one is a variation, one is passed through, and one (the third
  // story stage above) leads to the next round.
  const std::vector<const cMapStage*> stages = Entries(map, MAPSTAGE_WORLD);
  EXPECT_EQ(std::count_if(stages.begin(), stages.end(), [](const cMapStage* s) { return s->m_bVariation != 0; }), 1);
  EXPECT_EQ(std::count_if(stages.begin(), stages.end(), [](const cMapStage* s) { return s->m_bPassThrough != 0; }), 1);
  EXPECT_EQ(std::count_if(stages.begin(), stages.end(),
                          [](const cMapStage* s) { return s->m_nAfterClear == MAPCLEAR_NEXT_ROUND; }),
            1);

  // Every stage the map names ships with the sample ("data\" is made from "default\"), and the
  // story save finds it on the map.
  for (const cMapStage* stage : stages) {
    const std::string path = stage->m_strStageFile;
    // rfind with position 0 tests the prefix; substr(10) strips its ten characters ("data", "\",
    // "stg4", "\") to get the name inside the sample's "default\stg4".
    ASSERT_EQ(path.rfind("data\\stg4\\", 0), 0u) << path;
    EXPECT_TRUE(fs::is_regular_file(game / "default" / "stg4" / path.substr(10))) << path;
    // The key that StageKey builds, together with the entry's variation fields, must find the
    // stage on the map.
    EXPECT_EQ(map.HasStage(StageKey(stage->m_strStageFile), stage->m_bVariation, stage->m_nVariationNumber,
                           stage->m_nVariationValue),
              1)
        << path;
  }
  // Looking a point up by its own coordinates must give back that very object.
  for (const cMapPoint& point : map.m_vPoint) {
    EXPECT_GE(point.m_nX, 0);
    EXPECT_GE(point.m_nY, 0);
    EXPECT_EQ(map.FindPointAt(point.m_nX, point.m_nY), &point);
  }

  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", file.string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  // Each expected line is searched for anywhere in the output, so their order and any extra lines
  // do not matter.
  for (const char* line : {"kind: world map\n", "version: 991\n", "size: 36 x 23\n", "chips: 10\n", "cells: 1472\n",
                           "points: 7\n", "stage entries: 8\n", "second list points: 1\n"})
    EXPECT_NE(info.strStdout.find(line), std::string::npos) << line << info.strStdout;
  // A file already at the current version must survive load and save byte for byte.
  const RUNRESULT roundtrip = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", file.string(), (dir / "WorldMap.dat").string()});
  ASSERT_EQ(roundtrip.nExitCode, 0) << roundtrip.strStderr;
  EXPECT_EQ(ReadBytes(dir / "WorldMap.dat"), ReadBytes(file));
}

// Each place of the story shows its own icon: entries share an icon row only when they play the
// same stage (a variation of it), and the rows of different places differ in "bmp\WorldEvent.bmp"
// both open and cleared.
TEST(WorldMapToolTest, EachPlaceOnTheMapHasAnIconOfItsOwn) {
  const fs::path game = SampleProject();
  cWorldMap map;
  ASSERT_EQ(map.LoadFile((game / "default" / "WorldMap.dat").c_str()), 1);
  const auto icons = ReadBmpFile(game / "bmp" / "WorldEvent.bmp");
  ASSERT_TRUE(icons);
  ASSERT_EQ(icons->nWidth, 64);
  const std::vector<const cMapStage*> stages = Entries(map, MAPSTAGE_WORLD);
  ASSERT_GE(stages.size(), 2u);
  // Copies the 32 rows of 64 pixels that make icon row r: row 2 covers y 64 to 95, which is pixel
  // indices 4096 to 6143.
  const auto iconPixels = [&](int row) {
    std::vector<std::uint32_t> pixels;
    for (int y = row * 32; y < row * 32 + 32; ++y)
      pixels.insert(pixels.end(), icons->pixels.begin() + y * 64, icons->pixels.begin() + (y + 1) * 64);
    return pixels;
  };
  for (const cMapStage* a : stages) {
    ASSERT_GE(a->m_nIconRow, 0);
    // The row must lie wholly inside the bitmap before its pixels are copied.
    ASSERT_LE((a->m_nIconRow + 1) * 32, icons->nHeight) << SjisToUtf8(a->m_strCaption);
    for (const cMapStage* b : stages) {
      // Entries playing the same stage file (variations) may share a row; every other pair needs
      // different rows and different pixels.
      if (a == b || a->m_strStageFile == b->m_strStageFile) continue;
      EXPECT_NE(a->m_nIconRow, b->m_nIconRow) << SjisToUtf8(a->m_strCaption) << " and " << SjisToUtf8(b->m_strCaption);
      // The pixel check runs only when the rows differ, since equal rows would compare a block
      // with itself.
      if (a->m_nIconRow != b->m_nIconRow) {
        EXPECT_NE(iconPixels(a->m_nIconRow), iconPixels(b->m_nIconRow));
      }
    }
  }
}

TEST(WorldMapToolTest, OlderFileIsWrittenBackAtTheCurrentVersion) {
  cTempDir dir;
  cWorldMap map;
  // A minimal map: three chips and one point whose first stage entry names a file.
  map.m_vChip.resize(3);
  map.m_vPoint.resize(1);
  map.m_vPoint[0].m_vStage[0].m_strStageFile = "data\\stg4\\A.stg4_001";
  // SaveFile writes at the global version, here the older 700; it is put back at once so that
  // later loads read at the current format.
  nVersion = 700;
  ASSERT_EQ(map.SaveFile(dir.Game("WorldMap.dat").c_str()), 1);
  nVersion = kFormatVersion;

  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "WorldMap.dat").string()});
  EXPECT_NE(info.strStdout.find("version: 700\n"), std::string::npos) << info.strStdout;
  // Ten chips are reported although three were saved, so reading a version 700 file yields ten
  // chips.
  EXPECT_NE(info.strStdout.find("chips: 10\n"), std::string::npos) << info.strStdout;
  fs::create_directory(dir / "out");
  const fs::path out = dir / "out" / "WorldMap.dat";
  // Roundtrip reads the old file and writes it at 991, with the first entry's variation number set
  // to 1.
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "WorldMap.dat").string(), out.string()}).nExitCode, 0);
  cWorldMap upgraded;
  ASSERT_EQ(upgraded.LoadFile(out.c_str()), 1);
  EXPECT_EQ(nFileVersion, 991);
  EXPECT_EQ(upgraded.m_vChip.size(), 10u);
  EXPECT_EQ(upgraded.m_vPoint[0].m_vStage[0].m_nVariationNumber, 1);
  // Writing the upgraded file back again must give identical bytes, so the upgrade is stable after
  // one pass.
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", out.string(), (dir / "WorldMap.dat").string()}).nExitCode, 0);
  EXPECT_EQ(ReadBytes(dir / "WorldMap.dat"), ReadBytes(out));
}

TEST(WorldMapToolTest, DamagedFileGivesTheLoadFailureMessage) {
  cTempDir dir;
  cWorldMap map;
  ASSERT_EQ(map.SaveFile(dir.Game("WorldMap.dat").c_str()), 1);
  // Cutting off the last byte makes the default map unreadable.
  Bytes bytes = ReadBytes(dir / "WorldMap.dat");
  bytes.resize(bytes.size() - 1);
  WriteBytes(dir / "WorldMap.dat", bytes);
  const RUNRESULT run =
      RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "WorldMap.dat").string(), (dir / "x.dat").string()});
  // The tool exits with 1, prints the world map's "ロードに失敗" message rather than
  // StandardLoadFailure's wording, and creates no output file.
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find(Utf8(u8"WorldMap.dat のロードに失敗！")), std::string::npos) << run.strStderr;
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
}

}  // namespace
