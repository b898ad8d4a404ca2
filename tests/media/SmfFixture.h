/*
 * Builds Standard MIDI File bytes in memory for tests. Chunk wraps data in a four-character id and
 * a 32-bit length, Header fills the MThd chunk, Track turns hex text into an MTrk chunk, and Smf
 * puts a header before the given chunks in order.
 */
#pragma once
// Standard MIDI files built in the test.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace smf_fixture {

using testing_support::Bytes;

inline void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

inline Bytes Chunk(const std::string& id, const Bytes& data) {
  Bytes bytes(id.begin(), id.end());
  const auto size = static_cast<std::uint32_t>(data.size());
  // The length is written high byte first, so a 6-byte body gives 00 00 00 06 after the id.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(size >> shift));
  Append(bytes, data);
  return bytes;
}

inline Bytes Header(int format, int tracks, int division) {
  // Format takes one byte after a leading zero; tracks and division are each cut to 16 bits, high
  // byte first.
  return Chunk("MThd", {0, static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(tracks >> 8),
                        static_cast<std::uint8_t>(tracks), static_cast<std::uint8_t>(division >> 8),
                        static_cast<std::uint8_t>(division)});
}

// A file: the header, then the chunks as given.
inline Bytes Smf(int format, int division, std::initializer_list<Bytes> chunks, int tracks = -1) {
  // The default of -1 counts the chunks given; a value of 0 or more replaces that count, so the
  // header can name a different number of tracks than follow.
  Bytes file = Header(format, tracks >= 0 ? tracks : static_cast<int>(chunks.size()), division);
  for (const Bytes& chunk : chunks) Append(file, chunk);
  return file;
}

inline Bytes Track(const std::string& hex) { return Chunk("MTrk", testing_support::Hex(hex)); }

}  // namespace smf_fixture
