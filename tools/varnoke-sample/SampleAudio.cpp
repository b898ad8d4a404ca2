/*
 * Builds chip-style sounds as float samples and packs them into a 16-bit mono PCM WAVE image with
 * little-endian fields, written with one stream call. Segments are synthesised in order into one
 * buffer. SampleDiskPath maps backslashed game paths onto the project folder.
 */
#include "SampleAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

namespace {

void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

void PutId(std::vector<std::uint8_t>& bytes, const char* id) { bytes.insert(bytes.end(), id, id + 4); }

}  // namespace

// The noise state and its held value carry on from segment to segment, while the phase restarts at
// 0 for each one. A segment of 100 ms at 22050 Hz gives 2205 samples, with an attack of 55 samples
// (rate / 400, at least 1).
std::vector<float> SynthesizeTones(const std::vector<TONESEGMENT>& segments, int rate) {
  std::vector<float> samples;
  std::uint32_t noise = 0x12345678;
  float noiseValue = 0;
  for (const TONESEGMENT& segment : segments) {
    const int count = segment.nMillis * rate / 1000;
    const int attack = std::max(1, rate / 400);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / count;
      const double freq = segment.dFreqFrom + (segment.dFreqTo - segment.dFreqFrom) * t;
      const double before = phase;
      phase += freq / rate;
      // Keeps the phase in [0, 1), so a drop below the previous value marks the start of a new
      // period.
      phase -= std::floor(phase);
      float value = 0;
      switch (segment.eWave) {
        case TONE_SQUARE:
          value = phase < 0.5 ? 1.0f : -1.0f;
          break;
        case TONE_TRIANGLE:
          // Rises from -1 at phase 0 to +1 at phase 0.5, then falls back.
          value = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
          break;
        case TONE_NOISE:
          if (phase < before) {  // a new noise value once per period, as chip noise does
            noise = noise * 1103515245u + 12345u;
            // Takes 15 bits of the state, 0 to 32767, and maps them onto -1 up to just under 1.
            noiseValue = static_cast<float>((noise >> 16) & 0x7FFF) / 16384.0f - 1.0f;
          }
          value = noiseValue;
          break;
      }
      // A linear ramp up over the attack, multiplied by a linear fall from 1 to 0 across the
      // segment.
      const float envelope = static_cast<float>(std::min(1.0, static_cast<double>(i) / attack) * (1.0 - t));
      samples.push_back(0.45f * value * envelope);
    }
  }
  return samples;
}

bool WriteWaveFile(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  std::vector<std::uint8_t> data;
  for (float sample : samples) {
    // Clamping first keeps the scaled value within int16, so 1.0 becomes 32767 and -1.0 becomes
    // -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Put16(data, static_cast<std::uint16_t>(value));
  }
  std::vector<std::uint8_t> file;
  PutId(file, "RIFF");
  // The RIFF size is the file length less its first 8 bytes: "WAVE", the format chunk header and
  // its 16-byte body, the data chunk header, and the data.
  Put32(file, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
  PutId(file, "WAVE");
  PutId(file, "fmt ");
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, static_cast<std::uint32_t>(rate));
  // Bytes per second for mono 16-bit audio is rate * 2; the next two fields are the 2-byte frame
  // size and the 16 bits per sample.
  Put32(file, static_cast<std::uint32_t>(rate) * 2);
  Put16(file, 2);
  Put16(file, 16);
  PutId(file, "data");
  Put32(file, static_cast<std::uint32_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) {
    std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

std::filesystem::path SampleDiskPath(const SAMPLECONTEXT& context, const char* gamePath) {
  std::string relative = gamePath;
  // Backslashes become separators, so "wave\x.wav" joins as a subfolder and file under the root.
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return context.root / relative;
}
