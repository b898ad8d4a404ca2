/*
 * Builds the sparse block map's pages and chunks on demand and keeps a byte count in step with
 * them. Make is where pages and chunks are allocated: it makes the page, then a chunk of copies of
 * the empty cell, records the chunk's number and adds its bytes. Reset sizes only the page table,
 * clear frees everything, and BytesNeeded predicts what Bytes would reach for a set of indices by
 * using the same costs.
 */
#include "play/BlockMap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/IndexError.h"

namespace {

// A kept cell's share of the heap besides the cell itself: the block of its inherit flags.
constexpr std::uint64_t kCellHeapBytes = 32;

// Every cell a copy of empty: a copy registers no fields of its own, as a new record would.
template <std::size_t... I>
std::array<cBlockCell, sizeof...(I)> CopiesOf(const cBlockCell& empty, std::index_sequence<I...>) {
  // The comma expression drops each index and yields one copy of empty per element.
  return {((void)I, empty)...};
}

}  // namespace

cBlockMap::CHUNK::CHUNK(const cBlockCell& empty) : aCell(CopiesOf(empty, std::make_index_sequence<kChunkCells>())) {}

cBlockMap::cBlockMap() {
  m_Empty.m_nGraphic = 0;
  m_Empty.m_byHitType = 0;
}

void cBlockMap::Reset(std::size_t nCells) {
  clear();
  // Pages round up: 1000 cells need (1000 + 511) >> 9 = 2 page slots, each empty until Make fills
  // it.
  m_vPage.resize((nCells + kPageCells - 1) >> kPageShift);
  m_nCells = nCells;
  m_qwBytes = TableBytes(nCells);
}

void cBlockMap::clear() {
  m_vKept.clear();
  // shrink_to_fit gives the vectors' memory back, which keeps Bytes honest after clear.
  m_vKept.shrink_to_fit();
  m_bKeptSorted = true;
  m_vPage.clear();
  m_vPage.shrink_to_fit();
  m_nCells = 0;
  m_qwBytes = 0;
}

cBlockCell& cBlockMap::operator[](int nIndex) {
  if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_nCells) return Make(nIndex);
  ReportBadIndex('V', nIndex, m_nCells, sizeof(cBlockCell));
  if (m_nCells == 0) throw std::out_of_range("invalid vector<T> subscript");
  return Make(0);
}

cBlockCell& cBlockMap::Make(int nIndex) {
  // Index 1234 lands on page 1234 >> 9 = 2, chunk (1234 & 511) >> 2 = 52 of that page, cell 1234 &
  // 3 = 2.
  std::unique_ptr<PAGE>& page = m_vPage[static_cast<std::size_t>(nIndex) >> kPageShift];
  if (!page) {
    page = std::make_unique<PAGE>();
    m_qwBytes += sizeof(PAGE);
  }
  std::unique_ptr<CHUNK>& chunk = page->apChunk[(nIndex & (kPageCells - 1)) >> kChunkShift];
  if (!chunk) {
    // Made aside first, so that a failed allocation leaves the cells as they were.
    auto cells = std::make_unique<CHUNK>(m_Empty);
    const int number = nIndex >> kChunkShift;
    // A number below the last one marks the list unsorted, so KeptChunks sorts it later rather
    // than on every insert.
    if (!m_vKept.empty() && number < m_vKept.back()) m_bKeptSorted = false;
    m_vKept.push_back(number);
    chunk = std::move(cells);
    // The sizeof(int) pays for the chunk's entry in m_vKept.
    m_qwBytes += sizeof(CHUNK) + kChunkCells * kCellHeapBytes + sizeof(int);
  }
  return chunk->aCell[nIndex & (kChunkCells - 1)];
}

const std::vector<int>& cBlockMap::KeptChunks() const {
  if (!m_bKeptSorted) {
    std::sort(m_vKept.begin(), m_vKept.end());
    m_bKeptSorted = true;
  }
  return m_vKept;
}

std::uint64_t cBlockMap::TableBytes(std::size_t nCells) {
  return ((static_cast<std::uint64_t>(nCells) + kPageCells - 1) >> kPageShift) * sizeof(std::unique_ptr<PAGE>);
}

std::uint64_t cBlockMap::BytesNeeded(std::size_t nCells, const std::vector<int>& vIndex) {
  std::vector<int> chunks;
  chunks.reserve(vIndex.size());
  for (const int index : vIndex)
    chunks.push_back(index >= 0 && static_cast<std::size_t>(index) < nCells ? index >> kChunkShift : 0);
  std::sort(chunks.begin(), chunks.end());
  chunks.erase(std::unique(chunks.begin(), chunks.end()), chunks.end());
  std::uint64_t pages = 0;
  for (std::size_t i = 0; i < chunks.size(); ++i)
    if (i == 0 || chunks[i] >> (kPageShift - kChunkShift) != chunks[i - 1] >> (kPageShift - kChunkShift)) ++pages;
  const std::uint64_t chunkBytes = sizeof(CHUNK) + kChunkCells * kCellHeapBytes + sizeof(int);
  return TableBytes(nCells) + pages * sizeof(PAGE) + chunks.size() * chunkBytes;
}
