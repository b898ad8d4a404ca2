/*
 * Walks sibling RIFF chunks in a borrowed byte span by their declared sizes, clamping each chunk's
 * end to its parent's end and to the bytes present. FindRiff searches the top level, FindChunk
 * searches a found chunk's children, and Data returns what is present.
 */
#include "platform/RiffReader.h"

#include <algorithm>

namespace {

constexpr DWORD kRiff = MakeFourCC('R', 'I', 'F', 'F');
constexpr DWORD kList = MakeFourCC('L', 'I', 'S', 'T');

}  // namespace

// Little-endian; the caller must keep offset + 4 within the bytes.
DWORD cRiffReader::Read32(std::size_t offset) const {
  return static_cast<DWORD>(m_bytes[offset]) | static_cast<DWORD>(m_bytes[offset + 1]) << 8 |
         static_cast<DWORD>(m_bytes[offset + 2]) << 16 | static_cast<DWORD>(m_bytes[offset + 3]) << 24;
}

bool cRiffReader::Find(std::size_t begin, std::size_t end, DWORD id, bool wantForm, DWORD formType,
                       RIFFCHUNK& out) const {
  end = std::min(end, m_bytes.size());
  std::size_t pos = begin;
  while (pos + 8 <= end) {
    RIFFCHUNK chunk;
    chunk.ckid = Read32(pos);
    chunk.cksize = Read32(pos + 4);
    const std::size_t dataStart = pos + 8;
    const std::size_t declaredEnd = dataStart + chunk.cksize;
    // A declared size past the parent or the buffer is cut to what is present.
    chunk.nEnd = std::min(declaredEnd, end);
    chunk.nData = dataStart;
    const bool hasForm = chunk.ckid == kRiff || chunk.ckid == kList;
    // The form type is read only when its four bytes are present.
    if (hasForm && dataStart + 4 <= chunk.nEnd) {
      chunk.fccType = Read32(dataStart);
      chunk.nData = dataStart + 4;
    }
    // A form search needs the form type to have been read.
    if (chunk.ckid == id && (!wantForm || (hasForm && chunk.nData == dataStart + 4 && chunk.fccType == formType))) {
      out = chunk;
      return true;
    }
    // Odd sizes are padded, so cksize 5 at pos puts the next chunk at pos + 14.
    pos = declaredEnd + (chunk.cksize & 1);
  }
  return false;
}

bool cRiffReader::FindRiff(DWORD formType, RIFFCHUNK& out) const {
  return Find(0, m_bytes.size(), kRiff, true, formType, out);
}

bool cRiffReader::FindChunk(const RIFFCHUNK& parent, DWORD id, RIFFCHUNK& out) const {
  return Find(parent.nData, parent.nEnd, id, false, 0, out);
}

std::span<const std::uint8_t> cRiffReader::Data(const RIFFCHUNK& chunk) const {
  // Empty when the chunk's header or form type fills all that is present.
  if (chunk.nData >= chunk.nEnd) return {};
  return m_bytes.subspan(chunk.nData, chunk.nEnd - chunk.nData);
}
