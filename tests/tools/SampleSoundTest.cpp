/*
 * Loads every system and ordinary sound effect of the manifest as a playable 22050 Hz wave. Each
 * must be short but not silent, and no two may share the same bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "media/WaveFile.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;

namespace {

TEST(SampleSoundTest, EverySoundEffectOfTheManifestIsAPlayableWave) {
  cScopedCurrentDir cd(SampleProject());
  std::vector<const char*> paths(std::begin(sample::kSystemSounds), std::end(sample::kSystemSounds));
  paths.insert(paths.end(), std::begin(sample::kSounds), std::end(sample::kSounds));
  std::vector<std::vector<std::uint8_t>> seen;
  for (const char* path : paths) {
    WAVEDATA wave;
    ASSERT_TRUE(DS_LoadWaveFile(path, wave)) << path;
    EXPECT_EQ(wave.format.nSamplesPerSec, 22050u) << path;
    EXPECT_TRUE(IsPlayableWaveFormat(wave.format)) << path;
    // Short, and not silent.
    const std::size_t samples = wave.vData.size() / 2;
    // The bounds count 16-bit values. The lower bound is 22050 / 50 = 441, which is 20 ms at the
    // rate checked above; the upper bound is one second.
    EXPECT_GT(samples, 22050u / 50) << path;
    EXPECT_LT(samples, 22050u) << path;
    int peak = 0;
    // Each value is read little-endian and cast to int16 before taking its size. For example,
    // bytes 0x40 0x1F give 8000, which fails the peak check.
    for (std::size_t i = 0; i < samples; ++i)
      peak = std::max(peak, std::abs(static_cast<std::int16_t>(wave.vData[2 * i] | (wave.vData[2 * i + 1] << 8))));
    EXPECT_GT(peak, 8000) << path;
    seen.push_back(wave.vData);
  }
  // Compares every pair once, n(n-1)/2 comparisons in all, so no two effects can be the same
  // sound.
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << paths[i] << " " << paths[j];
}

}  // namespace
