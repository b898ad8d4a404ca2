#include "platform/OggPlayer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "AudioFixture.h"
#include "platform/AudioOutput.h"
#include "platform/OggEncoder.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace audio_fixture;

namespace {

// The file with another rate in its identification header, and its first page's checksum made
// again to match.
Bytes WithRate(Bytes ogg, std::uint32_t rate) {
  const std::size_t segments = ogg[26];
  std::size_t pageEnd = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) pageEnd += ogg[27 + i];
  std::memcpy(&ogg[27 + segments + 12], &rate, 4);  // after the type, "vorbis", version, channels
  std::fill(ogg.begin() + 22, ogg.begin() + 26, 0);
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < pageEnd; ++i) {
    crc ^= static_cast<std::uint32_t>(ogg[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  std::memcpy(&ogg[22], &crc, 4);
  return ogg;
}

class OggPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_mixer = AcquireAudioOutput();
    ASSERT_TRUE(WriteOggVorbis(m_dir / "tone.ogg", Tone(5512, 1, 22050), 1, 22050, 0.4f));
  }
  std::vector<float> Render(int frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    m_mixer->Render(out.data(), frames);
    return out;
  }
  cOfflineAudio m_offline{22050};
  cTempDir m_dir;
  std::shared_ptr<cAudioMixer> m_mixer;
};

TEST_F(OggPlayerTest, PlaysOnceThenFallsSilent) {
  auto player = CreateVox();
  ASSERT_TRUE(player->Load(m_dir / "tone.ogg"));
  EXPECT_EQ(Rms(Render(1000), 0, 2000), 0) << "loaded, not playing";
  player->SetLoopCount(0);
  player->Play();
  const std::vector<float> out = Render(8000);
  EXPECT_NEAR(Rms(out, 2000, 8000), 0.5 / std::sqrt(2.0), 0.02);  // the tone on both channels
  EXPECT_EQ(Rms(out, 2 * 5600, 2 * 8000), 0) << "a quarter of a second, then nothing";
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(OggPlayerTest, LoopsPlayOnPastTheEnd) {
  auto player = CreateVox();
  ASSERT_TRUE(player->Load(m_dir / "tone.ogg"));
  player->SetLoopCount(kOggLoopForever);
  player->Play();
  const std::vector<float> out = Render(5512 * 3);
  EXPECT_NEAR(Rms(out, 2 * 5600, 2 * 5512 * 3), 0.5 / std::sqrt(2.0), 0.02);
  // The second pass repeats the first.
  for (int i = 1000; i < 1100; ++i) EXPECT_NEAR(out[2 * (5512 + i)], out[2 * i], 1e-3) << i;
  EXPECT_TRUE(player->IsPlaying());
  player->SetLoopCount(1);  // one more start at the end, then silence
  Render(5512 * 2 + 200);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(OggPlayerTest, VolumeScalesAndCloseRestoresIt) {
  auto player = CreateVox();
  ASSERT_TRUE(player->Load(m_dir / "tone.ogg"));
  player->Play();
  const std::vector<float> full = Render(2000);
  player->Close();
  EXPECT_FALSE(player->IsPlaying());
  ASSERT_TRUE(player->Load(m_dir / "tone.ogg"));
  player->SetVolume(0.5f);
  player->Play();
  const std::vector<float> half = Render(2000);
  for (std::size_t i = 0; i < full.size(); ++i) ASSERT_EQ(half[i], full[i] * 0.5f) << i;
  player->Close();
  ASSERT_TRUE(player->Load(m_dir / "tone.ogg"));
  player->Play();
  EXPECT_EQ(Render(2000), full) << "back to full volume after a close";
}

TEST_F(OggPlayerTest, OtherRatesAndChannelsAreMixedIn) {
  ASSERT_TRUE(WriteOggVorbis(m_dir / "stereo.ogg", Tone(11025, 2, 44100), 2, 44100, 0.4f));
  auto player = CreateVox();
  ASSERT_TRUE(player->Load(m_dir / "stereo.ogg"));
  player->Play();
  const std::vector<float> out = Render(8000);
  EXPECT_NEAR(Rms(out, 0, 2 * 5400), 0.5 / std::sqrt(2.0), 0.03);
  EXPECT_EQ(Rms(out, 2 * 5600, 2 * 8000), 0) << "11025 frames at 44100 Hz last 5512 frames at 22050";
}

TEST_F(OggPlayerTest, RatesOutsideWhatASoundBufferPlaysAreRefused) {
  const Bytes tone = ReadBytes(m_dir / "tone.ogg");
  auto player = CreateVox();
  for (const std::uint32_t rate : {99u, 200001u, 0x7FFFFFFFu, 4000000000u}) {
    WriteBytes(m_dir / "rate.ogg", WithRate(tone, rate));
    EXPECT_FALSE(player->Load(m_dir / "rate.ogg")) << rate;
  }
  for (const std::uint32_t rate : {100u, 200000u}) {
    WriteBytes(m_dir / "rate.ogg", WithRate(tone, rate));
    ASSERT_TRUE(player->Load(m_dir / "rate.ogg")) << rate;
    player->Play();
    EXPECT_GT(Rms(Render(1000)), 0) << rate;
  }
}

TEST_F(OggPlayerTest, ARenderStopsDecodingAtItsBudget) {
  // Eight frames that loop forever, at the highest rate: a render of 2000 frames would need
  // over two thousand passes; it gets as many decodes as its frames could need of a sound
  // stream, then the rest of it is silent and the music plays on.
  ASSERT_TRUE(WriteOggVorbis(m_dir / "short.ogg", Tone(8, 1, 22050), 1, 22050, 0.4f));
  WriteBytes(m_dir / "short.ogg", WithRate(ReadBytes(m_dir / "short.ogg"), 200000));
  auto player = CreateVox();
  ASSERT_TRUE(player->Load(m_dir / "short.ogg"));
  player->SetLoopCount(kOggLoopForever);
  player->Play();
  for (int pass = 0; pass < 3; ++pass) {
    const std::vector<float> out = Render(2000);
    EXPECT_GT(Rms(out, 0, 200), 0) << pass;
    EXPECT_EQ(Rms(out, 2 * 1800, 2 * 2000), 0) << pass;
    EXPECT_TRUE(player->IsPlaying());
  }
}

TEST_F(OggPlayerTest, FilesThatAreNotOggVorbisAreRefused) {
  auto player = CreateVox();
  WriteBytes(m_dir / "x.ogg", Hex("4F 67 67 53 00 00"));
  EXPECT_FALSE(player->Load(m_dir / "x.ogg"));
  EXPECT_FALSE(player->Load(m_dir / "missing.ogg"));
  // A folder or a pipe of the name is no file; opening the pipe would wait for a writer.
  std::filesystem::create_directory(m_dir / "folder.ogg");
  ASSERT_EQ(::mkfifo((m_dir / "pipe.ogg").c_str(), 0600), 0);
  EXPECT_FALSE(player->Load(m_dir / "folder.ogg"));
  EXPECT_FALSE(player->Load(m_dir / "pipe.ogg"));
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(Rms(Render(100), 0, 200), 0);
  EXPECT_FALSE(WriteOggVorbis(m_dir / "no" / "such.ogg", Tone(100, 1, 22050), 1, 22050, 0.4f));
}

}  // namespace
