#pragma once
// The cells of the block map, index = column + (row << shift). The cells are kept in chunks of
// consecutive indices, and a chunk is made only when a block is put in one of its cells or one of
// them is asked for by reference; a cell of no chunk is empty. A map thus takes memory and time
// for its blocks and not for its size, and what walks the cells walks only the kept chunks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/BlockCell.h"

class cBlockMap {
 public:
  static constexpr int kChunkShift = 10;
  static constexpr int kChunkCells = 1 << kChunkShift;

  cBlockMap();

  // nCells empty cells; no chunk is kept. Throws std::bad_alloc when the table of chunks cannot
  // be had.
  void Reset(std::size_t nCells);
  void clear();
  std::size_t size() const { return m_nCells; }
  int Count() const { return static_cast<int>(m_nCells); }

  // The cell at nIndex when its chunk is kept; null for a cell that is empty because no chunk
  // holds it, and for an index outside the map.
  cBlockCell* Find(int nIndex);
  const cBlockCell* Find(int nIndex) const;
  // The cell at nIndex, its chunk made when needed: the same cell for the same index until the
  // next Reset. A bad index is reported and takes the fatal-error path, and cell 0 stands in for
  // it; a map without cells throws std::out_of_range.
  cBlockCell& operator[](int nIndex);
  // What every cell is until a block is put there.
  const cBlockCell& Empty() const { return m_Empty; }

  // The bytes that a map of nCells cells takes once the chunks of the cells at vIndex are kept (a
  // bad index keeps chunk 0, where cell 0 stands in for it).
  static std::uint64_t BytesNeeded(std::size_t nCells, const std::vector<int>& vIndex);

  // Calls f(first index, first cell, cell count) for every kept chunk, in index order.
  template <class F>
  void ForEachChunk(F&& f) const {
    for (const int chunk : m_vKept) {
      const std::vector<cBlockCell>& cells = m_vChunk[chunk];
      f(chunk << kChunkShift, cells.data(), static_cast<int>(cells.size()));
    }
  }
  // f may make chunks: they are not visited.
  template <class F>
  void ForEachChunk(F&& f) {
    const std::vector<int> kept = m_vKept;
    for (const int chunk : kept) {
      std::vector<cBlockCell>& cells = m_vChunk[chunk];
      f(chunk << kChunkShift, cells.data(), static_cast<int>(cells.size()));
    }
  }

 private:
  cBlockCell& Make(int nIndex);

  cBlockCell m_Empty;
  std::size_t m_nCells = 0;
  std::vector<std::vector<cBlockCell>> m_vChunk;  // a chunk without cells is not kept
  std::vector<int> m_vKept;                       // the kept chunks, ascending
};
