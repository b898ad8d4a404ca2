/*
 * Checks how cWorldMap lays out, writes, reads and checks its map file. Image writes a file the
 * way a kit of a given format version would, with the global nVersion swapped in for the record
 * writers. Read feeds such bytes to ReadChecked after taking nFileVersion from the first word, as
 * LoadFile does. Cells are stored row by row on a power-of-two pitch at least as wide as the map,
 * so CellIndex(x, y) also reaches padding columns past the width. Reading clears cells outside the
 * chip range, moves points and the start back into the grid, upgrades older versions, and refuses
 * damaged bytes while leaving the map as it was.
 */
#include "project/WorldMap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/FatalError.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// The file of a map as a kit of format version v wrote it, exactly as the map holds it (without
// the normalisation of Write).
Bytes Image(cWorldMap& map, std::int32_t v = kFormatVersion) {
  // The record writers consult nVersion for the fields of that version; it is put back afterwards
  // so later code sees the current version.
  const std::int32_t current = nVersion;
  nVersion = v;
  cRecordFile file = cRecordFile::Writer();
  // The first word is the version itself, which Read takes back out.
  file.WriteInt32(v);
  // The base Write gives the registered fields; the vectors follow in file order: chips, cells,
  // points, second points.
  map.cRecord::Write(file);
  WriteRecordVector(map.m_vChip, file);
  WriteValueVector(map.m_vCell, file);
  WriteRecordVector(map.m_vPoint, file);
  WriteRecordVector(map.m_vSecondPoint, file);
  nVersion = current;
  return file.Bytes();
}

// The version word and the registered body of a map, for files put together by hand.
Bytes Head(cWorldMap& map) {
  cRecordFile file = cRecordFile::Writer();
  file.WriteInt32(kFormatVersion);
  map.cRecord::Write(file);
  return file.Bytes();
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Ints(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (std::int32_t v : values) AppendInt32(bytes, v);
  return bytes;
}

// Reads a file image as LoadFile does; false when it is refused.
bool Read(cWorldMap& map, const Bytes& bytes) {
  // The bytes must hold at least the four-byte version word, which is copied without a size check;
  // the reader starts at offset 4.
  std::int32_t version;
  std::memcpy(&version, bytes.data(), 4);
  nFileVersion = version;
  cRecordFile file = cRecordFile::Reader(bytes, 4);
  return map.ReadChecked(file);
}

cMapPoint PointAt(int x, int y, const char* name = "") {
  cMapPoint point;
  point.m_nX = x;
  point.m_nY = y;
  point.m_strName = name;
  return point;
}

cMapStage Entry(int kind, const char* stageFile, int variation = 0, int number = 1, int value = 0) {
  cMapStage stage;
  stage.m_nKind = kind;
  stage.m_strStageFile = stageFile;
  stage.m_bVariation = variation;
  stage.m_nVariationNumber = number;
  stage.m_nVariationValue = value;
  return stage;
}

cVector<cMapChip> Chips(int count) {
  cVector<cMapChip> chips(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Chip i gets spare 100 + i and image 40 + i and alternates impassable, so a read can tell
    // kept chips from filled-in defaults.
    chips[i].m_nSpare = 100 + i;
    chips[i].m_bImpassable = i % 2;
    chips[i].m_nImage = 40 + i;
    chips[i].m_strName = "chip";
    chips[i].m_strMemo = "memo";
  }
  return chips;
}

// A map with something in every part, small enough to cut at every length.
cWorldMap SmallMap() {
  cWorldMap map;
  // A width of 3 takes pitch 4, so cell (2, 1) is index 2 + 4 x 1 = 6; cell value 1 is valid with
  // the two chips.
  map.SetSize(3, 2);
  map.m_vChip = Chips(2);
  map.m_vCell[map.CellIndex(2, 1)] = 1;
  map.m_nStartX = 1;
  map.m_nStartY = 1;
  map.m_strBackPicture = "bmp\\Sea.bmp";
  map.m_vPoint = {PointAt(1, 1, "p")};
  map.m_vPoint[0].m_vStage.push_back(Entry(MAPSTAGE_ROAD, ""));
  map.m_vPoint[0].m_vStage[0].m_strCaption = "caption";
  map.m_vPoint[0].m_vStage[0].m_strStageFile = "data\\stg4\\A.stg4_001";
  return map;
}

class WorldMapTest : public ::testing::Test {
 protected:
  // Each test starts at the current format version with carriage-return stripping on and no fatal
  // error.
  void SetUp() override {
    nVersion = kFormatVersion;
    bStripCR = 1;
    bFatalError = 0;
  }
  void TearDown() override {
    nVersion = kFormatVersion;
    bFatalError = 0;
  }
  cTempDir m_dir;
};

TEST_F(WorldMapTest, ANewMapIsWrittenAsTheWorkedExample) {
  cWorldMap map;
  // A new map is 20 x 15 on a pitch of 32 (shift 5), so it holds 32 x 15 = 480 cells.
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  EXPECT_EQ(map.m_nPitch, 32);
  EXPECT_EQ(map.m_nPitchShift, 5);
  EXPECT_EQ(map.m_vCell, cVector<std::int32_t>(480, 0));
  EXPECT_TRUE(map.m_vChip.empty());
  EXPECT_TRUE(map.m_vPoint.empty());
  // A new map starts with one second-list point holding one stage entry with variation number 1.
  ASSERT_EQ(map.m_vSecondPoint.size(), 1u);
  ASSERT_EQ(map.m_vSecondPoint[0].m_vStage.size(), 1u);
  EXPECT_EQ(map.m_vSecondPoint[0].m_vStage[0].m_nVariationNumber, 1);

  ASSERT_EQ(map.SaveFile(m_dir.Game("WorldMap.dat").c_str()), 1);
  const Bytes expected =
      Hex("DF 03 00 00 | 08 00 00 00 | 14 00 00 00 | 0F 00 00 00 | 20 00 00 00 | 05 00 00 00 | 09 00 00 00"
          "| 07 00 00 00 | 10 00 00 00 | 00 00 00 00 | 02 00 00 00 | 09 00 00 00 83 8F 81 5B 83 8B 83 68 00"
          "| 01 00 00 00 | 00 00 00 00 | E0 01 00 00") +
      Bytes(480 * 4, 0) +
      Hex("00 00 00 00 | 01 00 00 00 | 02 00 00 00 00 00 00 00 00 00 00 00 | 01 00 00 00"
          "| 0B 00 00 00 83 66 83 74 83 48 83 8B 83 67 00 | 01 00 00 00 | 0E 00 00 00") +
      Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}) + Ints({2, 1, 1});
  const Bytes written = ReadBytes(m_dir / "WorldMap.dat");
  // 2104 bytes in all, 1920 of them the 480 zero cells; comparing as hex text shows where a
  // mismatch lies.
  EXPECT_EQ(written.size(), 2104u);
  EXPECT_EQ(ToHex(written), ToHex(expected));
}

TEST_F(WorldMapTest, AFullMapComesBackByteForByte) {
  cWorldMap map = SmallMap();
  // A width of 40 takes pitch 64, leaving columns 40 to 63 as padding.
  map.SetSize(40, 30);
  map.m_vChip = Chips(12);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) map.m_vCell[map.CellIndex(x, y)] = (x * 7 + y) % 12;
  map.m_vCell[map.CellIndex(40, 3)] = -5;  // padding is carried as it is
  // A point at x = -1 survives reading, as the grid test shows, so the round trip stays exact.
  map.m_vPoint.push_back(PointAt(-1, 29));
  map.m_vPoint.back().m_vStage = {Entry(MAPSTAGE_WORLD, "x", 1, 2, 3), Entry(MAPSTAGE_WALL, "")};
  // Second-list points are not moved into the grid: (500, 500) is kept.
  map.m_vSecondPoint.push_back(PointAt(500, 500, "second"));
  const Bytes image = Image(map);

  cWorldMap read;
  ASSERT_TRUE(Read(read, image));
  EXPECT_EQ(read.m_vCell[read.CellIndex(40, 3)], -5);
  EXPECT_EQ(read.m_vSecondPoint.size(), 2u);
  // Writing the read map again must give the same bytes.
  EXPECT_EQ(ToHex(Image(read)), ToHex(image));
}

TEST_F(WorldMapTest, Version811BringsTheChipsToTen) {
  // Files of version 811 or older get exactly ten chips: existing chips keep their spare value,
  // every chip gets image i, and the first five are impassable with their own name; 14 chips are
  // cut to ten and 0 chips become ten.
  for (int count : {0, 3, 14}) {
    cWorldMap map;
    map.m_vChip = Chips(count);
    cWorldMap read;
    ASSERT_TRUE(Read(read, Image(map, 811))) << count;
    ASSERT_EQ(read.m_vChip.size(), 10u) << count;
    for (int i = 0; i < 10; ++i) {
      const cMapChip& chip = read.m_vChip[i];
      EXPECT_EQ(chip.m_nSpare, i < count ? 100 + i : 0) << count << " " << i;
      EXPECT_EQ(chip.m_nImage, i);
      EXPECT_EQ(chip.m_bImpassable, i < 5 ? 1 : 0);
      EXPECT_EQ(chip.m_strName, i < 5 ? "移動不可" : "移動可");
      EXPECT_EQ(chip.m_strMemo, "");
    }
  }

  // From 812 the chips stand as written.
  cWorldMap map;
  map.m_vChip = Chips(3);
  cWorldMap read;
  ASSERT_TRUE(Read(read, Image(map, 812)));
  ASSERT_EQ(read.m_vChip.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read.m_vChip[i].m_nImage, 40 + i);
    EXPECT_EQ(read.m_vChip[i].m_bImpassable, i % 2);
    EXPECT_EQ(read.m_vChip[i].m_strMemo, "memo");
  }
}

TEST_F(WorldMapTest, ReadingBringsTheDataIntoTheGrid) {
  cWorldMap map;
  map.m_vChip = Chips(3);
  // With three chips only values 0 to 2 are valid: 3 and -1 are cleared, 7 at (19, 14) in the grid
  // is cleared, and 7 at (20, 14) in padding is kept.
  map.m_vCell[0] = 2;
  map.m_vCell[1] = 3;
  map.m_vCell[2] = -1;
  map.m_vCell[map.CellIndex(19, 14)] = 7;
  map.m_vCell[map.CellIndex(20, 14)] = 7;  // padding is not examined
  // Points at or past the width or height (c, d, g) are dropped; negative coordinates (e at x =
  // -1, f at y = -9) are kept.
  map.m_vPoint = {PointAt(0, 0, "a"), PointAt(1, 1, "b"), PointAt(20, 0, "c"), PointAt(0, 15, "d"),
                  PointAt(-1, 3, "e"), PointAt(19, -9, "f"), PointAt(20, 20, "g")};
  map.m_vSecondPoint.push_back(PointAt(99, 99, "kept"));
  // The start is moved back only from above: x 25 becomes 19 and y -4 stays.
  map.m_nStartX = 25;
  map.m_nStartY = -4;

  cWorldMap read;
  ASSERT_TRUE(Read(read, Image(map)));
  EXPECT_EQ(read.m_vCell[0], 2);
  EXPECT_EQ(read.m_vCell[1], 0);
  EXPECT_EQ(read.m_vCell[2], 0);
  EXPECT_EQ(read.m_vCell[read.CellIndex(19, 14)], 0);
  EXPECT_EQ(read.m_vCell[read.CellIndex(20, 14)], 7);
  std::string names;
  for (const cMapPoint& point : read.m_vPoint) names += point.m_strName;
  EXPECT_EQ(names, "abef");
  EXPECT_EQ(read.m_vSecondPoint.size(), 2u);
  EXPECT_EQ(read.m_nStartX, 19);
  EXPECT_EQ(read.m_nStartY, -4);

  // y 15 becomes 14, and with no chips no cell value is valid.
  map.m_nStartX = 3;
  map.m_nStartY = 15;
  map.m_vChip.clear();
  ASSERT_TRUE(Read(read, Image(map)));
  EXPECT_EQ(read.m_nStartY, 14);
  EXPECT_EQ(read.m_vCell[0], 0);  // without chips every cell is 0
}

TEST_F(WorldMapTest, StageEntriesOfOlderVersionsGetTheirDefaults) {
  cWorldMap map;
  // Before 209 the minimum total reads as 0, and before 758 the variation flag, number and value
  // take 0, 1 and 0; the compare type and the stage file come through at every version.
  cMapStage stage = Entry(MAPSTAGE_WORLD, "data\\stg4\\A.stg4_001", 1, 5, 6);
  stage.m_nCompareType = 4;
  stage.m_nMinTotal = 300;
  map.m_vPoint = {PointAt(2, 2)};
  map.m_vPoint[0].m_vStage = {stage};

  struct {
    std::int32_t nVersion, nMinTotal, nVariation, nNumber, nValue;
  } const cases[] = {{208, 0, 0, 1, 0}, {209, 300, 0, 1, 0}, {757, 300, 0, 1, 0}, {758, 300, 1, 5, 6}};
  for (const auto& c : cases) {
    cWorldMap read;
    ASSERT_TRUE(Read(read, Image(map, c.nVersion))) << c.nVersion;
    ASSERT_EQ(read.m_vPoint.size(), 1u);
    const cMapStage& entry = read.m_vPoint[0].m_vStage[0];
    EXPECT_EQ(entry.m_nCompareType, 4) << c.nVersion;
    EXPECT_EQ(entry.m_nMinTotal, c.nMinTotal) << c.nVersion;
    EXPECT_EQ(entry.m_bVariation, c.nVariation) << c.nVersion;
    EXPECT_EQ(entry.m_nVariationNumber, c.nNumber) << c.nVersion;
    EXPECT_EQ(entry.m_nVariationValue, c.nValue) << c.nVersion;
    EXPECT_EQ(entry.m_strStageFile, "data\\stg4\\A.stg4_001");
  }
}

TEST_F(WorldMapTest, ACellCountOfZeroOrLessKeepsTheCells) {
  cWorldMap map;
  map.m_vChip = Chips(4);
  cRecordFile chips = cRecordFile::Writer();
  WriteRecordVector(map.m_vChip, chips);
  // Head, the chips, then the cell count and two zero counts for the point lists; a count of 0 or
  // below reads no cells and keeps the existing vector, cell 5 = 3 included.
  for (std::int32_t count : {0, -1, INT32_MIN}) {
    cWorldMap read;
    read.m_vChip = Chips(4);
    read.m_vCell[5] = 3;
    ASSERT_TRUE(Read(read, Head(map) + chips.Bytes() + Ints({count, 0, 0}))) << count;
    EXPECT_EQ(read.m_vCell.size(), 480u);
    EXPECT_EQ(read.m_vCell[5], 3) << count;
  }
}

TEST_F(WorldMapTest, DamagedFilesAreRefusedAndChangeNothing) {
  cWorldMap grid;  // 20 x 15
  cWorldMap wide;
  wide.m_nWidth = 30;  // 14 rows of 32 and 30: 478 cells
  cWorldMap tall;
  tall.m_nHeight = 16;  // 15 rows of 32 and 20: 500 cells
  cWorldMap flat;
  flat.m_nHeight = 0;
  cWorldMap narrow;
  narrow.m_nWidth = -20;
  cWorldMap shifted;
  shifted.m_nPitchShift = 31;
  const Bytes point = Ints({2, 0, 0, 1}) + Ints({1});  // x, y, an empty name
  // A cell count of 0 keeps the map's own 480 cells, so these cases check the grid against those.
  const Bytes noCells = Ints({0});
  // The last row needs only its width: for 20 x 15 on pitch 32, 14 x 32 + 20 = 468 cells are
  // enough and 467 are not.
  const struct {
    const char* pName;
    Bytes file;
    bool bRead;
  } cases[] = {
      {"negative chip count", Head(grid) + Ints({-1}) + noCells + Ints({0, 0}), false},
      {"chip count past the end", Head(grid) + Ints({100}) + noCells + Ints({0, 0}), false},
      {"negative point count", Head(grid) + Ints({0}) + noCells + Ints({-1, 0}), false},
      {"negative second list count", Head(grid) + Ints({0}) + noCells + Ints({0, -2}), false},
      {"negative stage-entry count", Head(grid) + Ints({0}) + noCells + Ints({1}) + point + Ints({-1, 0}), false},
      {"stage-entry count past the end", Head(grid) + Ints({0}) + noCells + Ints({1}) + point + Ints({50, 0}), false},
      {"cell count past the end", Head(grid) + Ints({0, 500}) + Bytes(480 * 4, 0) + Ints({0, 0}), false},
      {"one cell short of the grid", Head(grid) + Ints({0, 467}) + Bytes(467 * 4, 0) + Ints({0, 0}), false},
      {"exactly the cells of the grid", Head(grid) + Ints({0, 468}) + Bytes(468 * 4, 0) + Ints({0, 0}), true},
      {"wider grid within the kept cells", Head(wide) + Ints({0}) + noCells + Ints({0, 0}), true},
      {"taller grid than the kept cells", Head(tall) + Ints({0}) + noCells + Ints({0, 0}), false},
      {"no rows", Head(flat) + Ints({0}) + noCells + Ints({0, 0}), false},
      {"negative width", Head(narrow) + Ints({0}) + noCells + Ints({0, 0}), false},
      {"row shift of 31", Head(shifted) + Ints({0}) + noCells + Ints({0, 0}), false},
      {"missing second list", Head(grid) + Ints({0}) + noCells + Ints({0}), false},
  };
  // Each case reads into a map that holds content; a refused file must leave its Image unchanged.
  for (const auto& c : cases) {
    cWorldMap map;
    map.m_vChip = Chips(2);
    map.m_vCell[3] = 1;
    map.m_vPoint = {PointAt(1, 1, "p")};
    const Bytes before = Image(map);
    EXPECT_EQ(Read(map, c.file), c.bRead) << c.pName;
    if (!c.bRead) {
      EXPECT_EQ(ToHex(Image(map)), ToHex(before)) << c.pName;
    }
  }
  // A refusal shows only in the return value and never sets bFatalError.
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(WorldMapTest, AFileCutShortAnywhereIsRefused) {
  cWorldMap small = SmallMap();
  const Bytes whole = Image(small);
  cWorldMap map;
  const Bytes before = Image(map);
  // Every prefix, from the version word alone up to one byte short, is refused and leaves the map
  // as it was; the whole image reads and writes back identically.
  for (std::size_t size = 4; size < whole.size(); ++size) {
    EXPECT_FALSE(Read(map, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)))) << size;
    ASSERT_EQ(Image(map), before) << size;
  }
  EXPECT_TRUE(Read(map, whole));
  EXPECT_EQ(Image(map), whole);
}

TEST_F(WorldMapTest, LoadFileReadsWhatSaveFileWrote) {
  cWorldMap map = SmallMap();
  ASSERT_EQ(map.SaveFile(m_dir.Game("WorldMap.dat").c_str()), 1);
  cWorldMap read;
  ASSERT_EQ(read.LoadFile(m_dir.Game("WorldMap.dat").c_str()), 1);
  EXPECT_EQ(Image(read), Image(map));
  // A missing file gives 0.
  EXPECT_EQ(read.LoadFile(m_dir.Game("Missing.dat").c_str()), 0);
}

TEST_F(WorldMapTest, SetSizeKeepsTheOverlap) {
  cWorldMap map;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) map.m_vCell[map.CellIndex(x, y)] = 100 * y + x + 1;
  // A width of 10 takes pitch 16 (shift 4), so 4 rows need 64 cells; the overlapping 10 x 4 corner
  // keeps its values and padding columns 10 to 15 are zero.
  ASSERT_EQ(map.SetSize(10, 4), 1);
  EXPECT_EQ(map.m_nWidth, 10);
  EXPECT_EQ(map.m_nHeight, 4);
  EXPECT_EQ(map.m_nPitch, 16);
  EXPECT_EQ(map.m_nPitchShift, 4);
  ASSERT_EQ(map.m_vCell.size(), 64u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(map.m_vCell[x + 16 * y], x < 10 ? 100 * y + x + 1 : 0) << x << "," << y;

  // A width of 33 takes pitch 64; (9, 3) keeps 100 x 3 + 9 + 1 = 310, while (10, 3) and row 4 lay
  // outside the 10 x 4 map and are 0.
  ASSERT_EQ(map.SetSize(33, 5), 1);
  EXPECT_EQ(map.m_nPitch, 64);
  ASSERT_EQ(map.m_vCell.size(), 320u);
  EXPECT_EQ(map.m_vCell[9 + 64 * 3], 310);
  EXPECT_EQ(map.m_vCell[10 + 64 * 3], 0);
  EXPECT_EQ(map.m_vCell[64 * 4], 0);
}

TEST_F(WorldMapTest, SetSizeRefusesSizesBelowOne) {
  cWorldMap map;
  map.m_vCell[7] = 3;
  // A width or height below 1 is refused, and so is INT32_MAX wide; each refusal leaves the size,
  // the pitch and the cells as they were.
  const std::pair<int, int> refused[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -7}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 1}};
  for (const auto& size : refused) {
    EXPECT_EQ(map.SetSize(size.first, size.second), 0) << size.first << " x " << size.second;
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 15);
    EXPECT_EQ(map.m_nPitch, 32);
    EXPECT_EQ(map.m_vCell.size(), 480u);
    EXPECT_EQ(map.m_vCell[7], 3);
  }

  const struct {
    int nWidth, nShift;
  } pitches[] = {{1, 0}, {2, 1}, {3, 2}, {16, 4}, {17, 5}, {20, 5}, {64, 6}, {65, 7}};
  for (const auto& p : pitches) {
    ASSERT_EQ(map.SetSize(p.nWidth, 2), 1);
    EXPECT_EQ(map.m_nPitchShift, p.nShift) << p.nWidth;
    EXPECT_EQ(map.m_nPitch, 1 << p.nShift) << p.nWidth;
    EXPECT_EQ(map.m_vCell.size(), 2u << p.nShift) << p.nWidth;
  }
}

TEST_F(WorldMapTest, HasStageComparesTheStageKey) {
  cWorldMap map;
  map.m_vPoint = {PointAt(0, 0), PointAt(1, 0)};
  map.m_vPoint[0].m_vStage = {Entry(MAPSTAGE_WORLD, "data\\stg4\\Forest-1.stg4_002"),
                              Entry(MAPSTAGE_ROAD, "data\\stg4\\Road.stg4_001"),
                              Entry(MAPSTAGE_WALL, "data\\stg4\\Wall.stg4_001")};
  map.m_vPoint[1].m_vStage = {Entry(MAPSTAGE_WORLD, "data\\stg4\\Cave.stg4_001"), Entry(MAPSTAGE_WORLD, "A-1-1"),
                              Entry(MAPSTAGE_WORLD, "data\\stg4\\Var.stg4_001", 1, 2, 3)};
  map.m_vSecondPoint[0].m_vStage = {Entry(MAPSTAGE_WORLD, "data\\stg4\\Second.stg4_001")};

  // Only world entries of the first list count. Their key is the stage file cut before its
  // extension, less a trailing "-number", plus a dot: Forest-1.stg4_002 answers to "Forest." and
  // A-1-1 to "A-1.". Case matters, and the variation flag, number and value must all match the
  // entry.
  const struct {
    const char* pKey;
    int nFlag, nNumber, nValue, nFound;
  } cases[] = {
      {"data\\stg4\\Forest.", 0, 0, 0, 1},   {"data\\stg4\\Forest-1.", 0, 0, 0, 0},
      {"data\\stg4\\forest.", 0, 0, 0, 0},   {"data\\stg4\\Cave.", 0, 0, 0, 1},
      {"data\\stg4\\Cave", 0, 0, 0, 0},      {"data\\stg4\\Road.", 0, 0, 0, 0},
      {"data\\stg4\\Wall.", 0, 0, 0, 0},     {"A-1.", 0, 0, 0, 1},
      {"A.", 0, 0, 0, 0},                    {"data\\stg4\\Cave.", 1, 1, 0, 0},
      {"data\\stg4\\Var.", 1, 2, 3, 1},      {"data\\stg4\\Var.", 1, 2, 4, 0},
      {"data\\stg4\\Var.", 1, 1, 3, 0},      {"data\\stg4\\Var.", 0, 2, 3, 0},
      {"data\\stg4\\Second.", 0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(map.HasStage(c.pKey, c.nFlag, c.nNumber, c.nValue), c.nFound) << c.pKey << " " << c.nFlag;
}

TEST_F(WorldMapTest, FindPointAtGivesTheFirstPointOnTheCell) {
  // Only the first list is searched, in order; the second-list point at (7, 0) is not found.
  cWorldMap map;
  map.m_vPoint = {PointAt(3, 4, "first"), PointAt(5, 4, "other"), PointAt(3, 4, "second")};
  map.m_vSecondPoint[0].m_nX = 7;
  const cWorldMap& view = map;
  ASSERT_NE(view.FindPointAt(3, 4), nullptr);
  EXPECT_EQ(view.FindPointAt(3, 4)->m_strName, "first");
  EXPECT_EQ(map.FindPointAt(5, 4), &map.m_vPoint[1]);
  EXPECT_EQ(map.FindPointAt(4, 3), nullptr);
  EXPECT_EQ(map.FindPointAt(7, 0), nullptr);
}

}  // namespace
