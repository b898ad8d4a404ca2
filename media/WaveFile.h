#pragma once
// Sound-effect files: uncompressed PCM WAVE files read into memory.
#include <cstdint>
#include <vector>

#include "platform/AudioMixer.h"

struct WAVEDATA {
  std::vector<std::uint8_t> vData;  // the sample bytes
  WAVEFORMATEX format;
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE file (a game path). Files that are not
// RIFF WAVE, or whose format a sound buffer cannot play, are reported and refused; a file
// that cannot be opened or has no samples is refused silently. A file cut short keeps the
// samples that are present.
bool DS_LoadWaveFile(const char* path, WAVEDATA& wave);
void DS_FreeWaveData(WAVEDATA& wave);
