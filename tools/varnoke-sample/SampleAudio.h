#pragma once
// Sounds for the sample project, synthesised in code: chip-style tones and noise, and the
// WAVE files that hold them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "SampleStep.h"

enum eToneWave { TONE_SQUARE, TONE_TRIANGLE, TONE_NOISE };

// One part of a sound: a wave whose pitch glides from one frequency to another.
struct TONESEGMENT {
  eToneWave eWave;
  double dFreqFrom;
  double dFreqTo;
  int nMillis;
};

// The segments one after another, each with a short attack and a decay to silence; samples
// in -1 ... 1.
std::vector<float> SynthesizeTones(const std::vector<TONESEGMENT>& segments, int rate);

// A 16-bit mono PCM WAVE file; false with a message on standard error.
bool WriteWaveFile(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

// Where a game path of the sample ("wave\x.wav") lies under the project folder.
std::filesystem::path SampleDiskPath(const SAMPLECONTEXT& context, const char* gamePath);
