#include "play/BlockMap.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/IndexError.h"

namespace {

// A kept cell's share of the heap besides the cell itself: the block of its inherit flags.
constexpr std::uint64_t kCellHeapBytes = 32;

}  // namespace

cBlockMap::cBlockMap() {
  m_Empty.m_nGraphic = 0;
  m_Empty.m_byHitType = 0;
}

void cBlockMap::Reset(std::size_t nCells) {
  clear();
  m_vChunk.resize((nCells + kChunkCells - 1) >> kChunkShift);
  m_nCells = nCells;
}

void cBlockMap::clear() {
  m_vKept.clear();
  m_vChunk.clear();
  m_vChunk.shrink_to_fit();
  m_nCells = 0;
}

cBlockCell* cBlockMap::Find(int nIndex) {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_nCells) return nullptr;
  std::vector<cBlockCell>& chunk = m_vChunk[static_cast<std::size_t>(nIndex) >> kChunkShift];
  return chunk.empty() ? nullptr : &chunk[nIndex & (kChunkCells - 1)];
}

const cBlockCell* cBlockMap::Find(int nIndex) const { return const_cast<cBlockMap&>(*this).Find(nIndex); }

cBlockCell& cBlockMap::operator[](int nIndex) {
  if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_nCells) return Make(nIndex);
  ReportBadIndex('V', nIndex, m_nCells, sizeof(cBlockCell));
  if (m_nCells == 0) throw std::out_of_range("invalid vector<T> subscript");
  return Make(0);
}

cBlockCell& cBlockMap::Make(int nIndex) {
  const int number = nIndex >> kChunkShift;
  std::vector<cBlockCell>& chunk = m_vChunk[number];
  if (chunk.empty()) {
    // Made aside first, so that a failed allocation leaves the map as it was.
    const std::size_t first = static_cast<std::size_t>(number) << kChunkShift;
    std::vector<cBlockCell> cells(std::min<std::size_t>(kChunkCells, m_nCells - first), m_Empty);
    m_vKept.insert(std::lower_bound(m_vKept.begin(), m_vKept.end(), number), number);
    chunk.swap(cells);
  }
  return chunk[nIndex & (kChunkCells - 1)];
}

std::uint64_t cBlockMap::BytesNeeded(std::size_t nCells, const std::vector<int>& vIndex) {
  const std::uint64_t chunks = (static_cast<std::uint64_t>(nCells) + kChunkCells - 1) >> kChunkShift;
  std::vector<int> kept;
  kept.reserve(vIndex.size());
  for (const int index : vIndex)
    kept.push_back(index >= 0 && static_cast<std::size_t>(index) < nCells ? index >> kChunkShift : 0);
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  const std::uint64_t chunkBytes = kChunkCells * (sizeof(cBlockCell) + kCellHeapBytes);
  return chunks * sizeof(std::vector<cBlockCell>) + kept.size() * chunkBytes;
}
