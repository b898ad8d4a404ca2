// The sound mix runs in the audio callback: one block of 1024 frames must take far less than
// its 23 ms of playing time.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/AudioMixer.h"

namespace {

void BM_MixSixteenSoundEffects(benchmark::State& state) {
  cAudioMixer mixer(44100);
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  std::vector<std::uint8_t> samples(2 * 22050);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(i * 7);
  const SOUNDBUFFER original = mixer.CreateBuffer(format, samples);
  std::vector<SOUNDBUFFER> voices = {original};
  for (int i = 1; i < 16; ++i) voices.push_back(mixer.DuplicateBuffer(original));
  for (SOUNDBUFFER voice : voices) {
    mixer.SetVolume(voice, -600);
    mixer.Play(voice, DSBPLAY_LOOPING);
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixSixteenSoundEffects);

}  // namespace
