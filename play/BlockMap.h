#pragma once
// The cells of the block map, index = column + (row << shift). The cells are kept in small chunks
// of consecutive indices, and a chunk is made only when a block is put in one of its cells or one
// of them is asked for by reference; a cell of no chunk is empty. The chunks hang from pages of
// consecutive chunks, made with their first chunk, and the map's table holds only the pages. A
// map thus takes memory and time for its blocks and not for its size, a lone block no more than
// a page and a chunk, and what walks the cells walks only the kept chunks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "play/BlockCell.h"

class cBlockMap {
 public:
  static constexpr int kChunkShift = 2;
  static constexpr int kChunkCells = 1 << kChunkShift;
  static constexpr int kPageShift = 9;
  static constexpr int kPageCells = 1 << kPageShift;

  cBlockMap();

  // nCells empty cells; no chunk is kept. Throws std::bad_alloc when the table of pages cannot
  // be had.
  void Reset(std::size_t nCells);
  void clear();
  std::size_t size() const { return m_nCells; }
  int Count() const { return static_cast<int>(m_nCells); }

  // The cell at nIndex when its chunk is kept; null for a cell that is empty because no chunk
  // holds it, and for an index outside the map.
  cBlockCell* Find(int nIndex) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_nCells) return nullptr;
    const PAGE* page = m_vPage[static_cast<std::size_t>(nIndex) >> kPageShift].get();
    if (!page) return nullptr;
    CHUNK* chunk = page->apChunk[(nIndex & (kPageCells - 1)) >> kChunkShift].get();
    return chunk ? &chunk->aCell[nIndex & (kChunkCells - 1)] : nullptr;
  }
  const cBlockCell* Find(int nIndex) const { return const_cast<cBlockMap&>(*this).Find(nIndex); }
  // The cell at nIndex, its chunk made when needed: the same cell for the same index until the
  // next Reset. A bad index is reported and takes the fatal-error path, and cell 0 stands in for
  // it; a map without cells throws std::out_of_range.
  cBlockCell& operator[](int nIndex);
  // What every cell is until a block is put there.
  const cBlockCell& Empty() const { return m_Empty; }

  // The bytes the map takes now: its table, its pages and its chunks with their cells' heap.
  std::uint64_t Bytes() const { return m_qwBytes; }
  // The bytes that a map of nCells cells takes once the chunks of the cells at vIndex are kept (a
  // bad index keeps chunk 0, where cell 0 stands in for it).
  static std::uint64_t BytesNeeded(std::size_t nCells, const std::vector<int>& vIndex);

  // Calls f(first index, first cell, cell count) for every kept chunk, in index order.
  template <class F>
  void ForEachChunk(F&& f) const {
    for (const int chunk : KeptChunks()) {
      const cBlockCell* cells = Chunk(chunk).aCell.data();
      f(chunk << kChunkShift, cells, ChunkCount(chunk));
    }
  }
  // f may make chunks: they are not visited.
  template <class F>
  void ForEachChunk(F&& f) {
    const std::vector<int> kept = KeptChunks();
    for (const int chunk : kept) f(chunk << kChunkShift, Chunk(chunk).aCell.data(), ChunkCount(chunk));
  }

 private:
  static constexpr int kPageChunks = kPageCells / kChunkCells;

  struct CHUNK {
    explicit CHUNK(const cBlockCell& empty);
    std::array<cBlockCell, kChunkCells> aCell;
  };
  struct PAGE {
    std::array<std::unique_ptr<CHUNK>, kPageChunks> apChunk;
  };

  cBlockCell& Make(int nIndex);
  // The kept chunks in ascending order (sorted here when chunks were made out of order).
  const std::vector<int>& KeptChunks() const;
  // A kept chunk, by its number, and how many of its cells are inside the map.
  CHUNK& Chunk(int nChunk) const {
    return *m_vPage[static_cast<std::size_t>(nChunk) >> (kPageShift - kChunkShift)]->apChunk[nChunk & (kPageChunks - 1)];
  }
  int ChunkCount(int nChunk) const {
    const std::size_t left = m_nCells - (static_cast<std::size_t>(nChunk) << kChunkShift);
    return left < kChunkCells ? static_cast<int>(left) : kChunkCells;
  }
  static std::uint64_t TableBytes(std::size_t nCells);

  cBlockCell m_Empty;
  std::size_t m_nCells = 0;
  std::uint64_t m_qwBytes = 0;
  std::vector<std::unique_ptr<PAGE>> m_vPage;  // a page without chunks is not made
  mutable std::vector<int> m_vKept;             // the made chunks
  mutable bool m_bKeptSorted = true;
};
