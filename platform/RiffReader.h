#pragma once
// Chunks of a RIFF file held in memory, found the way the Windows multimedia file functions
// descend into them: sibling chunks are walked by their sizes (padded to even), never past
// the parent's end or the bytes that are present.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/WinTypes.h"

constexpr DWORD MakeFourCC(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<std::uint8_t>(a)) | static_cast<DWORD>(static_cast<std::uint8_t>(b)) << 8 |
         static_cast<DWORD>(static_cast<std::uint8_t>(c)) << 16 | static_cast<DWORD>(static_cast<std::uint8_t>(d)) << 24;
}

struct RIFFCHUNK {
  DWORD ckid = 0;
  DWORD cksize = 0;    // as the file declares it
  DWORD fccType = 0;   // form type of a "RIFF" or "LIST" chunk
  std::size_t nData = 0;  // offset of the chunk's data (after the form type for RIFF and LIST)
  std::size_t nEnd = 0;   // end of the data that is present
};

class cRiffReader {
 public:
  explicit cRiffReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  // The first top-level "RIFF" chunk of that form type.
  bool FindRiff(DWORD formType, RIFFCHUNK& out) const;
  // The first chunk of that id among the children of parent.
  bool FindChunk(const RIFFCHUNK& parent, DWORD id, RIFFCHUNK& out) const;
  // The chunk's bytes that are present: fewer than its size when the file is cut short.
  std::span<const std::uint8_t> Data(const RIFFCHUNK& chunk) const;

 private:
  bool Find(std::size_t begin, std::size_t end, DWORD id, bool wantForm, DWORD formType, RIFFCHUNK& out) const;
  DWORD Read32(std::size_t offset) const;

  std::span<const std::uint8_t> m_bytes;
};
