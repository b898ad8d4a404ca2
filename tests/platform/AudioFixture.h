#pragma once
// Sounds made in the test and measures of rendered output, and offline output for a test.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace audio_fixture {

// Acquisitions give offline mixers at the rate while the object lives, and the device again
// after it, so that the next test of the process finds the output as the process started.
class cOfflineAudio {
 public:
  explicit cOfflineAudio(int rate) { UseOfflineAudioOutput(rate); }
  ~cOfflineAudio() { UseOfflineAudioOutput(0); }
  cOfflineAudio(const cOfflineAudio&) = delete;
  cOfflineAudio& operator=(const cOfflineAudio&) = delete;
};

// Acquisitions try the sound device through the SDL driver named, which fails (by default one
// that does not exist), while the object lives; after it the driver is as before and the device
// is tried again, so that the next test of the process can open it.
class cNoAudioDevice {
 public:
  explicit cNoAudioDevice(const char* driver = "no-such-driver") {
    if (const char* before = std::getenv("SDL_AUDIODRIVER")) m_strBefore = before;
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    UseOfflineAudioOutput(0);
  }
  ~cNoAudioDevice() {
    if (m_strBefore) ::setenv("SDL_AUDIODRIVER", m_strBefore->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    UseOfflineAudioOutput(0);
  }
  cNoAudioDevice(const cNoAudioDevice&) = delete;
  cNoAudioDevice& operator=(const cNoAudioDevice&) = delete;

 private:
  std::optional<std::string> m_strBefore;
};

// A 440 Hz tone at half scale, interleaved.
inline std::vector<float> Tone(int frames, int channels, int rate) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate)));
  return samples;
}

// Root mean square of samples [from, to); the whole vector when to is 0.
inline double Rms(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = 0) {
  if (to == 0) to = samples.size();
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace audio_fixture
