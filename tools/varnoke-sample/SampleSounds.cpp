// The sample project's sound effects: the 18 system sounds and the Sound database's entries,
// short chip-style blips at 22050 Hz.
#include <iterator>

#include "SampleAudio.h"
#include "SampleManifest.h"

namespace {

constexpr int kRate = 22050;

// What each system sound is used for: 0 cursor, 1 decide, 2 cancel, 3 refused, 4 pause,
// 7 damage, 8 a hit without damage, 9 the hero's death, 10 a chara's death, 11 an item.
const std::vector<TONESEGMENT> kSystemSoundTones[18] = {
    {{TONE_SQUARE, 880, 880, 40}},
    {{TONE_SQUARE, 660, 660, 50}, {TONE_SQUARE, 990, 990, 80}},
    {{TONE_SQUARE, 660, 660, 50}, {TONE_SQUARE, 440, 440, 80}},
    {{TONE_SQUARE, 110, 110, 160}},
    {{TONE_TRIANGLE, 523, 523, 50}, {TONE_TRIANGLE, 784, 784, 50}, {TONE_TRIANGLE, 1046, 1046, 90}},
    {{TONE_SQUARE, 523, 523, 45}, {TONE_SQUARE, 659, 659, 45}, {TONE_SQUARE, 784, 784, 45}, {TONE_SQUARE, 1046, 1046, 120}},
    {{TONE_TRIANGLE, 600, 100, 500}},
    {{TONE_NOISE, 3000, 1000, 120}, {TONE_SQUARE, 180, 120, 60}},
    {{TONE_SQUARE, 1500, 1500, 30}},
    {{TONE_SQUARE, 800, 80, 700}},
    {{TONE_NOISE, 2000, 400, 220}},
    {{TONE_SQUARE, 1046, 1046, 60}, {TONE_SQUARE, 1318, 1318, 140}},
    {{TONE_SQUARE, 300, 900, 150}},
    {{TONE_TRIANGLE, 392, 392, 80}},
    {{TONE_TRIANGLE, 440, 880, 120}},
    {{TONE_SQUARE, 1200, 600, 90}},
    {{TONE_NOISE, 6000, 6000, 80}},
    {{TONE_SQUARE, 784, 784, 60}, {TONE_SQUARE, 1568, 1568, 60}},
};

// Jump, Shot, Coin.
const std::vector<TONESEGMENT> kSoundTones[] = {
    {{TONE_SQUARE, 300, 700, 140}},
    {{TONE_NOISE, 8000, 2000, 90}},
    {{TONE_SQUARE, 988, 988, 50}, {TONE_SQUARE, 1318, 1318, 200}},
};
static_assert(std::size(kSoundTones) == std::size(sample::kSounds));

bool WriteSoundEffects(const SAMPLECONTEXT& context) {
  for (int i = 0; i < 18; ++i)
    if (!WriteWaveFile(SampleDiskPath(context, sample::kSystemSounds[i]), SynthesizeTones(kSystemSoundTones[i], kRate), kRate))
      return false;
  for (std::size_t i = 0; i < std::size(sample::kSounds); ++i)
    if (!WriteWaveFile(SampleDiskPath(context, sample::kSounds[i]), SynthesizeTones(kSoundTones[i], kRate), kRate))
      return false;
  return true;
}

const bool sampleSoundsRegistered = RegisterSampleStep({40, "sound effects", WriteSoundEffects});

}  // namespace
