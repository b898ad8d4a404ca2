// The block map: filling, block summons with their protections, placing charas and items, and
// the floor effects and item blocks under the hero.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "fuzz/HeapPeak.h"
#include "platform/MemoryCeiling.h"
#include "play/Hero.h"
#include "play/PlayTrace.h"
#include "project/SystemData.h"
#include "stagedata/EdShot.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

namespace {

using namespace play_fixture;

constexpr double kMapOrigin = kMapMarginDots;

// Builds a block record with only its graphic and hit type set; the hit type defaults to 1 and the
// position stays at its default until the caller sets m_nX and m_nY. Both values are narrowed to
// the record's 16-bit and 8-bit fields.
cBlockParam Block(int graphic, int hitType = 1) {
  cBlockParam block;
  block.m_nGraphic = static_cast<std::int16_t>(graphic);
  block.m_byHitType = static_cast<std::uint8_t>(hitType);
  return block;
}

// Builds a summon with only its mode set. The tests below use mode 0 (put), 1, and 2, which
// toggles the cell at most once per command.
cEdShot Summon(int mode) {
  cEdShot summon;
  summon.m_bySummonMode = static_cast<std::uint8_t>(mode);
  return summon;
}

class BlockMapTest : public cPlayTest {
 protected:
  // The map cell under a summon at stage dots (x, y).
  cBlockCell& CellAtDots(double x, double y) {
    // The 16.5-dot offset follows the rounding shown in the summon test below: x = 15.4 reaches
    // 31.9 and stays in cell 0, while 47.5 reaches 64 and lands in cell 2.
    return *Scene().CellAt(Scene().CellIndex(static_cast<int>(x + 16.5), static_cast<int>(y + 16.5)));
  }
};

TEST_F(BlockMapTest, RowsArePowerOfTwoPitchesAndPlacedBlocksLandInTheirCells) {
  // Block (2,1) is found at column 12 and row 11, so the margin is 10 cells on each side. Width 12
  // plus both margins is exactly 32, so the pitch is 32. Width 13 needs 33 and rounds up to 64.
  // Height 4 plus margins gives the 24 rows counted below.
  for (const auto& [width, pitch] : {std::pair{12, 32}, std::pair{13, 64}}) {
    stgPlay.m_nWidth = width;
    stgPlay.m_nHeight = 4;
    Scene().m_ScrollX.Setup(SCROLL_X, width, width * 32);
    cBlockParam first = Block(3);
    first.m_nX = 2;
    first.m_nY = 1;
    cBlockParam second = Block(4);
    second.m_nX = 2;
    second.m_nY = 1;
    stgPlay.m_vBlock = {first, second};
    // Both blocks sit on the same cell, and FillBlockMap still reports success (1); the later
    // record overwrites the earlier one.
    ASSERT_EQ(Scene().FillBlockMap(stgPlay), 1);
    EXPECT_EQ(Scene().m_BlockMap.Count(), pitch * 24);
    // A map index is column + (row << m_nShift), so rows are a power-of-two pitch apart.
    const cBlockCell& cell = Scene().m_BlockMap[12 + (11 << Scene().m_ScrollX.m_nShift)];
    EXPECT_EQ(cell.m_nGraphic, 4);  // the later block wins
    EXPECT_EQ(cell.m_nLatch, 0);
    // Cell 0 lies in the margin, where no block was placed, so it reads as blank: graphic 0 and
    // hit type 0.
    EXPECT_EQ(Scene().m_BlockMap[0].m_nGraphic, 0);
    EXPECT_EQ(Scene().m_BlockMap[0].m_byHitType, 0);
  }
}

// Cells are made on the first operator[] call. Before that, Find returns null and reads fall back
// to the shared Empty() cell, whose pass group is 255 rather than 0. Once made, a cell keeps its
// address, so later lookups return the same object.
TEST(BlockMapStoreTest, ACellIsEmptyUntilMadeAndThenTheSameCellEveryTime) {
  constexpr int kCells = 3003;  // the last chunk and the last page are short
  // The count is deliberately not a multiple of either size, so the short last chunk and page are
  // exercised.
  static_assert(kCells % cBlockMap::kChunkCells != 0 && kCells % cBlockMap::kPageCells != 0);
  cBlockMap map;
  map.Reset(kCells);
  EXPECT_EQ(map.Count(), kCells);
  EXPECT_EQ(map.Find(10), nullptr);
  EXPECT_EQ(map.Empty().m_nGraphic, 0);
  EXPECT_EQ(map.Empty().m_byHitType, 0);
  EXPECT_EQ(map.Empty().m_byPassGroup, 255);
  cBlockCell& cell = map[10];
  EXPECT_EQ(&map[10], &cell);
  EXPECT_EQ(map.Find(10), &cell);
  EXPECT_EQ(cell.m_nGraphic, 0);
  EXPECT_EQ(cell.m_byHitType, 0);
  EXPECT_EQ(cell.m_byPassGroup, 255);
  EXPECT_NE(&map[11], &cell);
  // Making cell 10 makes only its own chunk. Cells in other chunks of the same page, and in other
  // pages, stay unmade.
  EXPECT_EQ(map.Find(cBlockMap::kChunkCells + 10), nullptr);    // another chunk of the same page
  EXPECT_EQ(map.Find(cBlockMap::kPageCells + 10), nullptr);     // another page
  map[kCells - 1].m_nGraphic = 4;
  EXPECT_EQ(map.Find(kCells - 1)->m_nGraphic, 4);
  // Made after a later one: the walk is still in index order.
  map[cBlockMap::kPageCells + 10].m_nGraphic = 5;
  EXPECT_EQ(map.Find(cBlockMap::kPageCells + 10)->m_nGraphic, 5);
  EXPECT_EQ(map.Find(cBlockMap::kPageCells + 10 + cBlockMap::kChunkCells), nullptr);
  std::vector<int> firsts, counts;
  std::vector<const cBlockCell*> cells;
  // ForEachChunk visits each made chunk once. It passes the chunk's first index, a pointer to its
  // first cell and its cell count.
  map.ForEachChunk([&](int first, const cBlockCell* c, int n) {
    firsts.push_back(first);
    counts.push_back(n);
    cells.push_back(c);
  });
  auto chunkOf = [](int index) { return index / cBlockMap::kChunkCells * cBlockMap::kChunkCells; };
  const int last = chunkOf(kCells - 1);
  EXPECT_EQ(firsts, (std::vector<int>{chunkOf(10), chunkOf(cBlockMap::kPageCells + 10), last}));
  // The last chunk reports only the kCells - last cells that exist, fewer than kChunkCells.
  EXPECT_EQ(counts, (std::vector<int>{cBlockMap::kChunkCells, cBlockMap::kChunkCells, kCells - last}));
  ASSERT_EQ(cells.size(), 3u);
  // Cells of a chunk are contiguous: the chunk's base pointer plus an offset is the same address
  // that operator[] and Find give.
  EXPECT_EQ(cells[0] + 10 - chunkOf(10), &cell);
  EXPECT_EQ(cells[2] + (kCells - 1 - last), map.Find(kCells - 1));
  // Reset keeps the cell count but drops every made chunk, so earlier cells read as unmade again.
  map.Reset(kCells);
  EXPECT_EQ(map.Find(kCells - 1), nullptr);
  EXPECT_EQ(map.Find(10), nullptr);
}

TEST(BlockMapStoreTest, AWalkThatMakesChunksDoesNotVisitThem) {
  cBlockMap map;
  map.Reset(4 * cBlockMap::kPageCells);
  // This is the only chunk made before the walk, so the walk below may visit only it.
  map[cBlockMap::kPageCells + 3];
  std::vector<int> firsts;
  map.ForEachChunk([&](int first, cBlockCell*, int) {
    firsts.push_back(first);
    // These three calls make chunks after the current one, in a later page and in an earlier page.
    // None of them is visited by the walk in progress.
    map[first + cBlockMap::kChunkCells];  // later in the same page
    map[3 * cBlockMap::kPageCells];       // a later page
    map[0];                               // an earlier page
  });
  EXPECT_EQ(firsts, std::vector<int>{cBlockMap::kPageCells});
  firsts.clear();
  // A fresh walk sees every chunk made so far, in index order, including page 0 made during the
  // first walk.
  map.ForEachChunk([&](int first, const cBlockCell*, int) { firsts.push_back(first); });
  EXPECT_EQ(firsts, (std::vector<int>{0, cBlockMap::kPageCells, cBlockMap::kPageCells + cBlockMap::kChunkCells,
                                      3 * cBlockMap::kPageCells}));
}

// For an out-of-range index, Find returns null, while operator[] raises bFatalError and hands back
// cell 0. A map never Reset has no cell 0 at all, so operator[] throws std::out_of_range instead.
TEST(BlockMapStoreTest, ABadIndexIsReportedAndCellZeroStandsIn) {
  bFatalError = 0;
  cBlockMap map;
  map.Reset(100);
  EXPECT_EQ(map.Find(-1), nullptr);
  EXPECT_EQ(map.Find(100), nullptr);
  EXPECT_EQ(&map[100], &map[0]);
  EXPECT_EQ(bFatalError, 1);
  bFatalError = 0;
  cBlockMap none;
  EXPECT_THROW(none[0], std::out_of_range);
  bFatalError = 0;
}

TEST(BlockMapStoreTest, TheBytesNeededGrowWithTheChunksOfTheBlocksNotWithTheSize) {
  // 2^30 cells: a table sized by the cell count alone must still stay under 32 MiB, as checked
  // below.
  constexpr std::size_t kCells = std::size_t{1} << 30;
  constexpr int kChunk = cBlockMap::kChunkCells, kPage = cBlockMap::kPageCells;
  // BytesNeeded reckons a fixed table for the cell count, plus one page for each distinct page
  // touched and one chunk for each distinct chunk. The three calls isolate each part: the table
  // from no indexes, one page plus one chunk from index 1, and one extra chunk from index kChunk.
  const std::uint64_t table = cBlockMap::BytesNeeded(kCells, {});
  const std::uint64_t one = cBlockMap::BytesNeeded(kCells, {1});
  const std::uint64_t chunk = cBlockMap::BytesNeeded(kCells, {1, kChunk}) - one;
  const std::uint64_t page = one - table - chunk;
  EXPECT_GE(chunk, kChunk * sizeof(cBlockCell));
  EXPECT_GT(page, 0u);
  // A lone block takes a page and a chunk: a few kilobytes.
  EXPECT_LT(page + chunk, std::uint64_t{4} << 10);
  EXPECT_LT(table, std::uint64_t{32} << 20);
  // Indexes that share a chunk are counted once.
  EXPECT_EQ(cBlockMap::BytesNeeded(kCells, {1, 2, kChunk - 1}), one);
  // kPage opens a second page with its own chunk, so the cost is the table plus two pages and two
  // chunks.
  EXPECT_EQ(cBlockMap::BytesNeeded(kCells, {1, kPage}), table + 2 * (page + chunk));
  // Order and repeats do not matter; only distinct pages and chunks count.
  EXPECT_EQ(cBlockMap::BytesNeeded(kCells, {kPage, 1, kPage + 1, 1}), table + 2 * (page + chunk));
  // 1, kChunk and kPage - 1 fall in three chunks of the same page.
  EXPECT_EQ(cBlockMap::BytesNeeded(kCells, {1, kChunk, kPage - 1}), table + page + 3 * chunk);
  // A bad index keeps chunk 0, where cell 0 stands in for it.
  EXPECT_EQ(cBlockMap::BytesNeeded(kCells, {-7, 1}), one);
  // Index 100 equals the count, so it is out of range and is reckoned as index 0.
  EXPECT_EQ(cBlockMap::BytesNeeded(100, {100}), cBlockMap::BytesNeeded(100, {0}));
}

// Bytes() follows the real allocations and matches BytesNeeded for the same indexes. This holds
// even for the out-of-range ones (cells and -1), which land in chunk 0. Touching index 3 again
// adds nothing; Reset returns to the table alone, and clear returns to zero.
TEST(BlockMapStoreTest, TheMapKeepsTheBytesThatSetUpReckonedForIt) {
  bFatalError = 0;
  const std::size_t cells = 5 * cBlockMap::kPageCells + 7;
  const std::vector<int> at = {3, 3 * cBlockMap::kPageCells, 4, 5 * cBlockMap::kPageCells + 6, 2 * cBlockMap::kChunkCells,
                               static_cast<int>(cells), -1};
  cBlockMap map;
  EXPECT_EQ(map.Bytes(), 0u);
  map.Reset(cells);
  EXPECT_EQ(map.Bytes(), cBlockMap::BytesNeeded(cells, {}));
  for (const int index : at) map[index];
  EXPECT_EQ(map.Bytes(), cBlockMap::BytesNeeded(cells, at));
  map[3];
  EXPECT_EQ(map.Bytes(), cBlockMap::BytesNeeded(cells, at));
  map.Reset(cells);
  EXPECT_EQ(map.Bytes(), cBlockMap::BytesNeeded(cells, {}));
  map.clear();
  EXPECT_EQ(map.Bytes(), 0u);
  bFatalError = 0;
}

// Stages far larger than their blocks: each has ground under its first columns and one block in
// its far corner.
struct HUGESTAGE {
  // Stage width in cells.
  int nWidth;
  // Stage height in cells.
  int nHeight;
};
// A square stage, the widest one with 15 rows, and a tall narrow one. 32767 is the largest value
// the 16-bit block coordinates can hold.
const HUGESTAGE kHugeStages[] = {{4000, 4000}, {32767, 15}, {60, 32767}};

// Puts 60 ground blocks along the bottom row from column 0, then one block with graphic 2 in the
// top-right cell.
cStage SparseStage(const HUGESTAGE& size) {
  cStage stage;
  stage.m_nWidth = size.nWidth;
  stage.m_nHeight = size.nHeight;
  for (int x = 0; x < 60; ++x) {
    cBlockParam ground = Block(1);
    ground.m_nX = static_cast<std::int16_t>(x);
    ground.m_nY = static_cast<std::int16_t>(size.nHeight - 1);
    stage.m_vBlock.push_back(ground);
  }
  cBlockParam corner = Block(2);
  corner.m_nX = static_cast<std::int16_t>(size.nWidth - 1);
  corner.m_nY = 0;
  stage.m_vBlock.push_back(corner);
  return stage;
}

TEST_F(BlockMapTest, AHugeMapTakesMemoryForItsBlocksAndNotForItsSize) {
  for (const HUGESTAGE& size : kHugeStages) {
    stgPlay = SparseStage(size);
    Scene().m_ScrollX.Setup(SCROLL_X, size.nWidth, size.nWidth * 32);
    // The map is cleared before the heap peak starts, so the previous stage's map is freed and the
    // peak covers only this fill.
    Scene().m_BlockMap.clear();
    const cHeapPeak peak;
    ASSERT_EQ(Scene().FillBlockMap(stgPlay, kNoMemoryLimit), 1) << size.nWidth << " x " << size.nHeight;
    EXPECT_LT(peak.Bytes(), std::size_t{4} << 20) << size.nWidth << " x " << size.nHeight;
    // The size counts every row, both margins included, at the padded pitch, even though almost
    // none of these cells are made.
    const std::int64_t rows = size.nHeight + 2 * kMapMarginCells;
    EXPECT_EQ(Scene().m_BlockMap.size(), static_cast<std::size_t>(Scene().m_ScrollX.m_nPitch * rows));
    const int bottom = kMapMarginCells + size.nHeight - 1;
    // Column 59 holds the last ground block; column 60, checked below, has none, so its hit type
    // is 0.
    EXPECT_EQ(Scene().FindBlockCell(kMapMarginCells + 59, bottom)->m_nGraphic, 1);
    EXPECT_EQ(Scene().FindBlockCell(kMapMarginCells + size.nWidth - 1, kMapMarginCells)->m_nGraphic, 2);
    EXPECT_EQ(Scene().GetCellHitType(kMapMarginCells + 60, bottom, 0), 0);
    // The middle of the stage was never touched, so KeptBlockCell finds no made cell there.
    EXPECT_EQ(Scene().KeptBlockCell(kMapMarginCells + size.nWidth / 2, kMapMarginCells + size.nHeight / 2), nullptr);
  }
  EXPECT_EQ(bFatalError, 0);
}

// FillBlockMap refuses a ceiling too small for the table plus the blocks' pages and chunks. It
// shows the out-of-memory message once, sets bFatalError, and leaves an empty map. With an 8 MiB
// ceiling the same stage fits.
TEST_F(BlockMapTest, AMapBeyondTheCeilingIsRefusedWithTheOutOfMemoryMessage) {
  testing_support::cBoxRecorder boxes;
  stgPlay = SparseStage({32767, 15});
  Scene().m_ScrollX.Setup(SCROLL_X, 32767, 32767 * 32);
  const std::size_t cells = static_cast<std::size_t>(Scene().m_ScrollX.m_nPitch) * (15 + 2 * kMapMarginCells);
  const cHeapPeak peak;
  EXPECT_EQ(Scene().FillBlockMap(stgPlay, cBlockMap::BytesNeeded(cells, {})), 0);  // the table alone fits
  EXPECT_LT(peak.Bytes(), std::size_t{1} << 20);  // refused before anything large is made
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{"メモリ不足により、ステージの初期設定に失敗しました！"});
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(Scene().m_BlockMap.Count(), 0);
  bFatalError = 0;
  EXPECT_EQ(Scene().FillBlockMap(stgPlay, 8 << 20), 1);
  EXPECT_EQ(bFatalError, 0);
  // The process ceiling itself must exceed 8 MiB, or the successful fill above would prove
  // nothing.
  EXPECT_GT(ProcessMemoryCeiling(), std::uint64_t{8} << 20);
}

// The 4000 x 4000 stage with 4,000 blocks spread over it, each alone in its own stretch of 1,024
// consecutive map cells: four to a row, a row apart.
constexpr int kSpreadBlocks = 4000;

// i % 4 picks column 500, 1500, 2500 or 3500, and i / 4 picks the row from 100 to 1099. The
// graphics cycle through 1, 2 and 3. For example, i = 5 gives column 1500, row 101 and graphic 3.
cStage SpreadStage() {
  cStage stage;
  stage.m_nWidth = 4000;
  stage.m_nHeight = 4000;
  for (int i = 0; i < kSpreadBlocks; ++i) {
    cBlockParam block = Block(1 + i % 3);
    block.m_nX = static_cast<std::int16_t>(500 + 1000 * (i % 4));
    block.m_nY = static_cast<std::int16_t>(100 + i / 4);
    stage.m_vBlock.push_back(block);
  }
  return stage;
}

// The map cells of a stage's blocks, as set-up puts them.
std::vector<int> BlockIndexes(const cStage& stage, int nShift) {
  // Adds the margin to both coordinates and shifts the row by the pitch's shift, the same index
  // the block map uses.
  std::vector<int> at;
  for (const cBlockParam& block : stage.m_vBlock)
    at.push_back((block.m_nX + kMapMarginCells) + ((block.m_nY + kMapMarginCells) << nShift));
  return at;
}

TEST_F(BlockMapTest, SpreadBlocksTakeMemoryInProportionToTheirCount) {
  stgPlay = SpreadStage();
  Scene().m_ScrollX.Setup(SCROLL_X, 4000, 4000 * 32);
  const std::size_t cells = static_cast<std::size_t>(Scene().m_ScrollX.m_nPitch) * (4000 + 2 * kMapMarginCells);
  const std::vector<int> at = BlockIndexes(stgPlay, Scene().m_ScrollX.m_nShift);
  const std::uint64_t table = cBlockMap::BytesNeeded(cells, {});
  const std::uint64_t needed = cBlockMap::BytesNeeded(cells, at);
  // Each block's share of the memory beyond the table stays under 4 KiB.
  EXPECT_LT((needed - table) / kSpreadBlocks, std::uint64_t{4} << 10);
  // Set-up fits well under a ceiling that the map's size alone would not suggest.
  const cHeapPeak peak;
  ASSERT_EQ(Scene().FillBlockMap(stgPlay, std::uint64_t{32} << 20), 1);
  EXPECT_LT(peak.Bytes(), std::size_t{32} << 20);
  EXPECT_EQ(bFatalError, 0);
  // The filled map holds exactly the bytes reckoned for these blocks' indexes.
  EXPECT_EQ(Scene().m_BlockMap.Bytes(), needed);
  // 397 leaves remainder 1 when divided by both 4 and 3, so the sampled blocks step through every
  // column and every graphic.
  for (int i = 0; i < kSpreadBlocks; i += 397) {
    const cBlockParam& block = stgPlay.m_vBlock[i];
    EXPECT_EQ(Scene().KeptBlockCell(block.m_nX + kMapMarginCells, block.m_nY + kMapMarginCells)->m_nGraphic,
              block.m_nGraphic);
    EXPECT_EQ(Scene().GetCellHitType(block.m_nX + kMapMarginCells + 1, block.m_nY + kMapMarginCells, 0), 0);
  }
  EXPECT_EQ(Scene().CountActiveBlocks(), kSpreadBlocks);
}

// The block map's part of the state hash as a plain walk over every cell would give it.
std::uint64_t HashOfEveryCell(std::uint64_t hash, cBlockMap& map) {
  // Each byte is xored into the hash, which is then multiplied by the 64-bit FNV prime, in the
  // FNV-1a manner.
  auto bytes = [&hash](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 0x100000001B3ull;
    }
  };
  // Unmade cells are hashed as Empty(). Each cell contributes its graphic, hit type and latch in
  // that order.
  for (int i = 0; i < map.Count(); ++i) {
    const cBlockCell* kept = map.Find(i);
    const cBlockCell& cell = kept ? *kept : map.Empty();
    bytes(&cell.m_nGraphic, sizeof cell.m_nGraphic);
    bytes(&cell.m_byHitType, sizeof cell.m_byHitType);
    bytes(&cell.m_nLatch, sizeof cell.m_nLatch);
  }
  return hash;
}

TEST_F(BlockMapTest, TheStateHashCoversEveryCellWhetherKeptOrNot) {
  const std::size_t cells = Scene().m_BlockMap.size();
  // With no cells, HashPlayState gives the hash of everything before the cells, since they come
  // last. That value seeds the walk below.
  Scene().m_BlockMap.Reset(0);
  const std::uint64_t before = HashPlayState(Scene());  // the cells come last
  Scene().m_BlockMap.Reset(cells);
  EXPECT_EQ(HashPlayState(Scene()), HashOfEveryCell(before, Scene().m_BlockMap));
  PutBlock(3, 4).m_nGraphic = 0x1234;
  // The latch has bytes set at both ends, so every byte of the field has to reach the hash.
  Cell(29, 14).m_nLatch = 0x01000001;
  const std::uint64_t some = HashPlayState(Scene());
  EXPECT_EQ(some, HashOfEveryCell(before, Scene().m_BlockMap));
  // Making blank chunks changes nothing: a kept blank cell hashes like Empty().
  for (int i = 0; i < Scene().m_BlockMap.Count(); i += cBlockMap::kChunkCells) Scene().m_BlockMap[i];
  EXPECT_EQ(HashPlayState(Scene()), some);
}

TEST_F(BlockMapTest, OnlyBlocksInsideTheStageAreCounted) {
  // These three cells are just outside the stage (left margin, past the last column, past the last
  // row), so they are not counted. PutBlock below sets the last column and the last row inside it.
  Scene().FindBlockCell(kMapMarginCells - 1, kMapMarginCells)->m_nGraphic = 1;
  Scene().FindBlockCell(kMapMarginCells + 30, kMapMarginCells)->m_nGraphic = 1;
  Scene().FindBlockCell(kMapMarginCells, kMapMarginCells + 15)->m_nGraphic = 1;
  EXPECT_EQ(Scene().CountActiveBlocks(), 0);
  PutBlock(29, 0);
  PutBlock(0, 14);
  EXPECT_EQ(Scene().CountActiveBlocks(), 2);
}

TEST_F(BlockMapTest, SummonTakesTheCellUnderTheRoundedPoint) {
  const double y = kMapOrigin + 64;
  // Only 15.4 rounds into cell 0; 15.5 + 32 rounds into cell 2, leaving cell 1 empty.
  Scene().SummonBlock(15.4, y, Summon(0), Block(7));
  Scene().SummonBlock(15.5 + 32, y, Summon(0), Block(8));
  EXPECT_EQ(Scene().FindBlockCell(0, 12)->m_nGraphic, 7);
  EXPECT_EQ(Scene().FindBlockCell(1, 12)->m_nGraphic, 0);
  EXPECT_EQ(Scene().FindBlockCell(2, 12)->m_nGraphic, 8);
  // Past the map's end nothing happens.
  Scene().SummonBlock(1e7, 1e7, Summon(0), Block(9));
  // Points far outside the map are ignored without raising bFatalError.
  Scene().SummonBlock(-100, -100, Summon(0), Block(9));
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(BlockMapTest, EraseAndToggleOncePerCommand) {
  const double x = kMapOrigin + 64, y = kMapOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  // In mode 2, the first summon of a command fills the empty cell, and the cell is recorded in
  // m_vToggledCells.
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);  // toggled already by this command
  Scene().m_vToggledCells.clear();
  // Clearing the list starts a new command. The toggle then turns the cell into the first common
  // palette block.
  Scene().SummonBlock(x, y, Summon(2), Block(5));
  EXPECT_EQ(cell.m_nGraphic, pltCommon.m_vBlock[0].m_nGraphic);
  Scene().SummonBlock(x, y, Summon(0), Block(6));
  // In this same command, the put and mode-1 summons leave the toggled cell as it was.
  Scene().SummonBlock(x, y, Summon(1), Block(6));
  EXPECT_EQ(cell.m_nGraphic, pltCommon.m_vBlock[0].m_nGraphic);
}

TEST_F(BlockMapTest, ProtectedSummonKeepsTheCellAndGivesCrushGrace) {
  // The hero overlaps the summoned cell, 8 dots right of and 4 dots below its corner.
  cHero& hero = MakeHero(NpcParam(), kMapOrigin + 64 + 8, kMapOrigin + 64 + 4);
  cEdShot summon = Summon(0);
  summon.m_byHeroGuard = 1;
  const double x = kMapOrigin + 64, y = kMapOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  cell.m_nGraphic = 2;  // an old block without hit
  // With m_byHeroGuard set, the old hitless block stays. The hero still gets a resize countdown of
  // 2.
  Scene().SummonBlock(x, y, summon, Block(5));
  EXPECT_EQ(cell.m_nGraphic, 2);
  EXPECT_EQ(hero.m_nResizeCountdown, 2);
  // Without the protection the block goes in and the hero still gets the grace.
  hero.m_nResizeCountdown = 0;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  EXPECT_EQ(hero.m_nResizeCountdown, 2);
}

TEST_F(BlockMapTest, SummonProofCells) {
  const double x = kMapOrigin + 64, y = kMapOrigin + 64;
  cBlockCell& cell = CellAtDots(x, y);
  // An empty summon-proof cell is protected only under the strict rule.
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(1), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 5);
  sysProject.m_bCompat637 = 1;
  // Rebuilds the cell as blank with hit type 0. Under m_bCompat637, the flag then keeps the summon
  // out.
  cell = cBlockCell(Block(0, 0));
  cell.m_byFlag18 = 1;
  Scene().SummonBlock(x, y, Summon(0), Block(5));
  EXPECT_EQ(cell.m_nGraphic, 0);
}

TEST_F(BlockMapTest, PlacedCopiesTakeConsecutiveIds) {
  struct CASE {
    std::uint8_t copies;
    int placed;
  };
  // m_byExtraCopies of 0xFF places nothing, 0 places one chara and 2 places three. The id counter
  // advances by one per chara placed.
  for (const CASE c : {CASE{0xFF, 0}, CASE{0, 1}, CASE{2, 3}}) {
    cCharaParam record = NpcParam();
    record.m_byExtraCopies = c.copies;
    record.m_nCopyXStep = 40;
    Scene().m_World.m_lstChara.clear();
    std::int32_t id = 5;
    Scene().PlaceChara(Scene().m_World.m_lstChara, 3, 4, id, record, nullptr);
    ASSERT_EQ(Scene().m_World.m_lstChara.size(), static_cast<std::size_t>(c.placed));
    EXPECT_EQ(id, 5 + c.placed);
    int expected = 5;
    double left = 0;
    for (const cNpc& chara : Scene().m_World.m_lstChara) {
      EXPECT_EQ(chara.m_nId, expected);
      if (expected > 5) {
        // Each copy is placed m_nCopyXStep (40) dots right of the one before it.
        EXPECT_DOUBLE_EQ(chara.m_rcBody.dLeft - left, 40.0);
      }
      left = chara.m_rcBody.dLeft;
      ++expected;
    }
  }
}

TEST_F(BlockMapTest, CopiesOutsideTheMapAreDroppedWithoutAnId) {
  cCharaParam record = NpcParam();
  record.m_byExtraCopies = 2;
  // From column 0, copies 400 and 800 dots further left are off the map. They are dropped, so only
  // the first chara is placed and the id ends at 1.
  record.m_nCopyXStep = -400;  // the second copy lands 400 dots left of the first
  std::int32_t id = 0;
  Scene().PlaceChara(Scene().m_World.m_lstChara, 0, 0, id, record, nullptr);
  EXPECT_EQ(Scene().m_World.m_lstChara.size(), 1u);
  EXPECT_EQ(id, 1);
}

TEST_F(BlockMapTest, PlacedItemsSitOnTheirCell) {
  cItemParam record;
  record.m_nGraphic = 1;
  record.m_nOffsetX = 3;
  std::int32_t id = 0;
  stgPlay.m_nItemW = 28;
  stgPlay.m_nItemH = 28;
  Scene().PlaceItem(Scene().m_World.m_lstItem, 2, 2, id, record);
  ASSERT_EQ(Scene().m_World.m_lstItem.size(), 1u);
  // Column 2 starts 64 dots into the stage; the expected left edge adds 2, then 0.5, then the
  // record's m_nOffsetX of 3.
  EXPECT_DOUBLE_EQ(Scene().m_World.m_lstItem.front().m_rcBody.dLeft, kMapOrigin + 64 + 2 + 0.5 + 3);
  EXPECT_EQ(id, 1);
}

class HeroBlockTest : public BlockMapTest {
 protected:
  void SetUp() override {
    BlockMapTest::SetUp();
    // An item is appended to the common palette; TearDown pops it off, so later tests see the
    // palette unchanged.
    cItemParam& item = pltCommon.m_vItem.emplace_back();
    item.m_nGraphic = 1;
    item.m_nPickUpSound = 3;
    m_nItem = pltCommon.m_vItem.Count() - 1;
    m_pHero = &MakeHero(NpcParam(), kMapOrigin + 64, kMapOrigin + 64);
    m_pHero->m_bAirborne = 0;
  }
  void TearDown() override {
    pltCommon.m_vItem.pop_back();
    BlockMapTest::TearDown();
  }
  cBlockCell& ItemBlock(int col) {
    // Item blocks go on row 3; the item kind is 1 and the item is the one appended in SetUp.
    cBlockCell& cell = PutBlock(col, 3);
    cell.m_byItemKind = 1;
    cell.m_nItem = static_cast<std::int16_t>(m_nItem);
    return cell;
  }
  // One sub-step of standing on cell: the hero's foot cells and the item block check.
  int Stand(cBlockCell& cell) {
    // The previous foot cell must be remembered before both pointers move to the new cell; the
    // item check compares the two.
    m_pHero->RememberFootCell();
    m_pHero->m_pFootCell = m_pHero->m_pLastFootCell = &cell;
    return Scene().CheckHeroItemBlock(*m_pHero);
  }
  int Gifts() const {
    int count = 0;
    // Counts sounds numbered 3 + 17. The tests treat each one as one gift of the appended item,
    // whose pick-up sound is 3.
    for (int sound : m_vSounds) count += sound == 3 + 17;
    return count;
  }

  int m_nItem = 0;
  cHero* m_pHero = nullptr;
};

TEST_F(HeroBlockTest, ItemBlockGivesOnceAgainAfterASecondOrOnANewCell) {
  MakeStage(30, 15, 2);  // two sub-steps a frame: a second is 120 sub-steps
  cBlockCell& first = ItemBlock(2);
  cBlockCell& second = ItemBlock(3);
  // The first stand gives at once. The next 119 sub-steps on the same cell give nothing, and the
  // 120th gives again.
  Stand(first);
  EXPECT_EQ(Gifts(), 1);
  for (int i = 1; i < 120; ++i) Stand(first);
  EXPECT_EQ(Gifts(), 1);
  Stand(first);
  EXPECT_EQ(Gifts(), 2);
  // A new cell re-arms the block at once.
  Stand(second);
  EXPECT_EQ(Gifts(), 2);
  Stand(second);
  EXPECT_EQ(Gifts(), 3);
  // Leaving the ground re-arms it too.
  m_pHero->m_bAirborne = 1;
  // A sub-step in the air re-arms the block, so the next grounded stand gives.
  Stand(second);
  m_pHero->m_bAirborne = 0;
  Stand(second);
  EXPECT_EQ(Gifts(), 4);
}

TEST_F(HeroBlockTest, PlainBlockNeverArmsTheCounter) {
  cBlockCell& plain = PutBlock(2, 3);
  Stand(plain);
  // A block without an item kind leaves m_nItemBlockWait at 0 and gives nothing.
  EXPECT_EQ(m_pHero->m_nItemBlockWait, 0);
  EXPECT_EQ(Gifts(), 0);
}

TEST_F(HeroBlockTest, SpringLaunchesAndGivesItsItemInTheSameSubStep) {
  cBlockCell& spring = ItemBlock(2);
  spring.m_byEffect = FLOOR_SPRING;
  spring.m_nEffectValue = 4;
  m_pHero->m_pFootCell = &spring;
  // The spring returns 0, sends the hero upward with both jump flags set, and plays sound 11
  // first. The item is given in the same call.
  EXPECT_EQ(Scene().ApplyHeroBlockEffect(*m_pHero), 0);
  EXPECT_LT(m_pHero->m_dSpeedY, 0.0);
  EXPECT_EQ(m_pHero->m_bJumping, 1);
  EXPECT_EQ(m_pHero->m_bJumpRise, 1);
  EXPECT_EQ(m_vSounds.front(), 11);
  EXPECT_EQ(Gifts(), 1);
}

TEST_F(HeroBlockTest, ConveyorsAndSpeedFloors) {
  MakeStage(30, 15, 2);
  cBlockCell& belt = PutBlock(2, 3);
  belt.m_byEffect = FLOOR_LEFT;
  // A value of 10 moves the hero 0.5 dots per sub-step at two sub-steps a frame. The belt also
  // clears the inertia and counts one floor sub-step.
  belt.m_nEffectValue = 10;  // one dot a frame
  m_pHero->m_pFootCell = &belt;
  m_pHero->m_dInertiaX = 0.7;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_DOUBLE_EQ(m_pHero->m_dSpeedX, -0.5);
  EXPECT_EQ(m_pHero->m_dInertiaX, 0.0);
  EXPECT_EQ(m_pHero->m_nFloorTime, 1);
  belt.m_byEffect = FLOOR_NO_JUMP;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  // While the belt still runs, the changed effect is not read; the following call reads the
  // no-jump floor.
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 0);  // the belt still runs: no new floor is read
  Scene().ApplyHeroBlockEffect(*m_pHero);
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 1);
  belt.m_byEffect = FLOOR_SPEED;
  belt.m_nEffectValue = 50;
  m_pHero->m_dSpeedX = 2.0;
  Scene().ApplyHeroBlockEffect(*m_pHero);
  // A speed floor with value 50 takes a speed of 2.0 down to 1.0. Reading it also clears the
  // no-jump flag.
  EXPECT_DOUBLE_EQ(m_pHero->m_dSpeedX, 1.0);
  EXPECT_EQ(m_pHero->m_bNoJumpFloor, 0);
}

}  // namespace
