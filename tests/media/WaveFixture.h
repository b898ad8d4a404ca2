/*
 * Builds WAVE files in memory: WaveBytes lays out a RIFF header, a format chunk cut or padded to
 * the chosen size, and a data chunk, writing numbers little-endian through Put16 and Put32.
 */
#pragma once
// WAVE files built in the test.
#include <cstdint>
#include <string>

#include "support/TestSupport.h"

namespace wave_fixture {

using testing_support::Bytes;

struct WAVESPEC {
  std::uint16_t wTag = 1;
  std::uint16_t wChannels = 1;
  std::uint32_t dwRate = 22050;
  std::uint16_t wBits = 16;
  std::uint32_t dwFmtSize = 16;  // 14, 16, 18 or 40 (extensible, extension size 22)
  std::uint16_t wExtension = 0;  // written from an 18-byte chunk on
};

// Low byte first, as RIFF stores numbers; only the low 16 bits of value are written.
inline void Put16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void Put32(Bytes& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}
inline void PutId(Bytes& bytes, const char* id) { bytes.insert(bytes.end(), id, id + 4); }

inline Bytes WaveBytes(const WAVESPEC& spec, const Bytes& samples) {
  Bytes fmt;
  Put16(fmt, spec.wTag);
  Put16(fmt, spec.wChannels);
  Put32(fmt, spec.dwRate);
  // For example, 2 channels of 16 bits give 4 bytes, and 8-bit mono gives 1.
  const std::uint32_t align = spec.wChannels * spec.wBits / 8u;
  Put32(fmt, spec.dwRate * align);
  Put16(fmt, align);
  Put16(fmt, spec.wBits);
  // The fields come to 18 bytes; resizing drops the tail for 14 or 16 (14 also loses the bits
  // field) or pads zeros up to 40.
  Put16(fmt, spec.wExtension);
  fmt.resize(spec.dwFmtSize, 0);
  Bytes body;
  PutId(body, "WAVE");
  PutId(body, "fmt ");
  Put32(body, spec.dwFmtSize);
  body.insert(body.end(), fmt.begin(), fmt.end());
  PutId(body, "data");
  Put32(body, static_cast<std::uint32_t>(samples.size()));
  body.insert(body.end(), samples.begin(), samples.end());
  // The pad byte is counted in the RIFF size but not in the data chunk's size.
  if (samples.size() % 2) body.push_back(0);
  Bytes file;
  PutId(file, "RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

inline Bytes Pcm16(std::initializer_list<std::int16_t> values) {
  Bytes bytes;
  for (std::int16_t v : values) Put16(bytes, static_cast<std::uint16_t>(v));
  return bytes;
}

}  // namespace wave_fixture
