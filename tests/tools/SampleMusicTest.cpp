/*
 * Plays each music file of the sample manifest, and the title music, through the music manager
 * into the audio output acquired in SetUp, and checks that the rendered sound is loud enough. A
 * MIDI file must also parse to an image of more than 500 bytes, and at least one listed file must
 * be an Ogg file.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "../platform/AudioFixture.h"
#include "media/Bgm.h"
#include "platform/AudioOutput.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
using namespace audio_fixture;

namespace {

class SampleMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_mixer = AcquireAudioOutput();
  }
  void TearDown() override { m_bgm.Release(); }
  // Plays a music file of the sample through the music manager for a few seconds.
  std::vector<float> Play(const char* path, int frames) {
    OGGENTRY ogg[kBgmSlotCount];
    MIDIENTRY midi[kBgmSlotCount];
    m_bgm.Init(1, ogg, midi, kBgmSlotCount, 0);
    EXPECT_EQ(m_bgm.Register(0, path, 100), 1) << path;
    EXPECT_EQ(m_bgm.Play(0, 0, 1, 0, 1), 1) << path;
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    // Renders in blocks of at most 1024 frames into interleaved stereo, so frame done starts at
    // float 2 * done. Two seconds is 88200 frames: 86 full blocks, then a last block of 136
    // frames. After each block it waits on slot 0's MIDI stream when there is one.
    for (int done = 0; done < frames; done += 1024) {
      m_mixer->Render(out.data() + 2 * done, std::min(1024, frames - done));
      if (cMidiStream* stream = m_bgm.Stream(0)) stream->WaitIdle();
    }
    m_bgm.Release();
    return out;
  }
  cOfflineAudio m_offline{44100};
  std::shared_ptr<cAudioMixer> m_mixer;
  cBgm m_bgm;
};

TEST_F(SampleMusicTest, EveryMusicFileOfTheManifestPlays) {
  cScopedCurrentDir cd(SampleProject());
  std::vector<const char*> paths(std::begin(sample::kMusic), std::end(sample::kMusic));
  paths.push_back(sample::kTitleMusic);
  bool anyOgg = false;
  for (const char* path : paths) {
    const std::string name = path;
    if (name.ends_with(".mid")) {
      const cMidiFile midi(path);
      ASSERT_TRUE(midi.HasImage()) << path;
      EXPECT_GT(midi.Image().size(), 500u) << path;
    }
    anyOgg = anyOgg || name.ends_with(".ogg");
    const std::vector<float> out = Play(path, 44100 * 2);
    EXPECT_GT(Rms(out), 0.02) << path;
  }
  EXPECT_TRUE(anyOgg);
}

}  // namespace
