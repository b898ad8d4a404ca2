/*
 * Tests cAudioMixer, which takes PCM buffers described by WAVEFORMATEX, plays, stops, loops and
 * rewinds them, and mixes them with added streams into interleaved stereo float output at the
 * mixer's rate. Buffers are named by SOUNDBUFFER handles, with 0 for a refused one. Left renders
 * and scales the left channel back to 16-bit steps, so most expectations read as sample values.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

WAVEFORMATEX Format(WORD channels, WORD bits, DWORD rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = bits;
  // For example, 2 channels of 16 bits at 22050 give 4 and 88200.
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  return format;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t s : samples) {
    bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return bytes;
}

// Left channel of a render, in 16-bit steps.
std::vector<float> Left(cAudioMixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<std::size_t>(frames));
  mixer.Render(out.data(), frames);
  std::vector<float> left;
  // Even indices hold the left channel; times 32768 turns 1000/32768 back into exactly 1000.
  for (int i = 0; i < frames; ++i) left.push_back(out[2 * i] * 32768.0f);
  return left;
}

TEST(AudioMixerTest, RefusesWhatABufferCannotPlay) {
  cAudioMixer mixer(22050);
  const std::vector<std::uint8_t> bytes(8, 0x80);
  struct CASE {
    WAVEFORMATEX format;
    const char* what;
  } cases[] = {
      {Format(1, 24, 22050), "24 bits"}, {Format(3, 16, 22050), "3 channels"}, {Format(0, 8, 22050), "no channel"},
      {Format(1, 8, 0), "rate 0"},
  };
  for (CASE c : cases) EXPECT_EQ(mixer.CreateBuffer(c.format, bytes), 0u) << c.what;
  WAVEFORMATEX notPcm = Format(1, 16, 22050);
  notPcm.wFormatTag = 3;
  EXPECT_EQ(mixer.CreateBuffer(notPcm, bytes), 0u);
  // A stereo 16-bit frame takes 4 bytes, so 3 bytes hold none, while one byte is a whole 8-bit
  // mono frame.
  EXPECT_EQ(mixer.CreateBuffer(Format(2, 16, 22050), {1, 2, 3}), 0u) << "no whole frame";
  EXPECT_NE(mixer.CreateBuffer(Format(1, 8, 22050), {0x80}), 0u);
}

TEST(AudioMixerTest, PlaysSamplesOnceAndStopsAtTheEnd) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({1000, -2000, 3000}));
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0, 0})) << "a new buffer is stopped";
  ASSERT_TRUE(mixer.Play(buffer, 0));
  std::vector<float> out(10);
  mixer.Render(out.data(), 5);
  // A mono buffer goes to both channels; past its three frames the output is silence.
  EXPECT_EQ(out, (std::vector<float>{1000 / 32768.0f, 1000 / 32768.0f, -2000 / 32768.0f, -2000 / 32768.0f,
                                     3000 / 32768.0f, 3000 / 32768.0f, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(buffer));
  // Played to its end, the buffer starts over on the next play.
  mixer.Play(buffer, 0);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{1000}));
}

TEST(AudioMixerTest, EightBitStereoIsUnsignedPerChannel) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(2, 8, 22050), {0x80, 0xC0, 0x00, 0xFF});
  mixer.Play(buffer, 0);
  std::vector<float> out(4);
  mixer.Render(out.data(), 2);
  // 8-bit samples are unsigned around 0x80: 0xC0 is 64/128 = 0.5, 0x00 is -1 and 0xFF is 127/128,
  // each channel on its own.
  EXPECT_EQ(out, (std::vector<float>{0.0f, 0.5f, -1.0f, 127 / 128.0f}));
}

TEST(AudioMixerTest, VolumeIsInHundredthsOfADecibel) {
  EXPECT_EQ(VolumeToGain(0), 1.0f);
  EXPECT_EQ(VolumeToGain(-10000), 0.0f);
  EXPECT_EQ(VolumeToGain(-20000), 0.0f);
  // Gain is ten to the power of volume over 2000: -600 gives about 0.50119 and -2000 gives 0.1;
  // -10000 and below give 0.
  EXPECT_NEAR(VolumeToGain(-600), 0.50119, 1e-5);
  EXPECT_NEAR(VolumeToGain(-2000), 0.1, 1e-6);

  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({10000, 10000}));
  EXPECT_TRUE(mixer.SetVolume(buffer, -2000));
  EXPECT_EQ(mixer.GetVolume(buffer), -2000);
  mixer.Play(buffer, 0);
  // 10000 at gain 0.1 renders as 1000.
  EXPECT_NEAR(Left(mixer, 1)[0], 1000, 0.01);
  mixer.SetVolume(buffer, -12000);
  // Volumes are clamped to -10000..0, so -12000 reads back as -10000 and 300 as 0.
  EXPECT_EQ(mixer.GetVolume(buffer), -10000);
  EXPECT_EQ(Left(mixer, 1)[0], 0);
  mixer.SetVolume(buffer, 300);
  EXPECT_EQ(mixer.GetVolume(buffer), 0);
  // An unknown handle is refused by SetVolume and reads as volume 0.
  EXPECT_FALSE(mixer.SetVolume(999, 0));
  EXPECT_EQ(mixer.GetVolume(999), 0);
}

TEST(AudioMixerTest, TwoVoicesAddUpAndTheSumIsClamped) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER a = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({1000, 20000, 30000}));
  const SOUNDBUFFER b = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({-300, 20000}));
  mixer.Play(a, 0);
  mixer.Play(b, 0);
  const std::vector<float> left = Left(mixer, 3);
  // 1000 - 300 = 700; 20000 + 20000 is clamped to full scale, 32768 after scaling; on the third
  // frame b has ended and a plays alone.
  EXPECT_EQ(left[0], 700);
  EXPECT_EQ(left[1], 32768) << "clamped to full scale";
  EXPECT_EQ(left[2], 30000);
}

TEST(AudioMixerTest, DuplicatesShareSamplesButNotPositionOrVolume) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER original = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({100, 200, 300, 400}));
  mixer.SetVolume(original, -1000);
  const SOUNDBUFFER copy = mixer.DuplicateBuffer(original);
  ASSERT_NE(copy, 0u);
  // The duplicate starts at volume 0, not at the original's -1000.
  EXPECT_EQ(mixer.GetVolume(copy), 0);
  mixer.Play(original, 0);
  Left(mixer, 2);
  mixer.ReleaseBuffer(original);  // the samples live on in the duplicate
  EXPECT_FALSE(mixer.Play(original, 0));
  mixer.Play(copy, 0);
  // The copy plays from frame 0, though the original had played two frames, so positions are
  // separate.
  EXPECT_EQ(Left(mixer, 4), (std::vector<float>{100, 200, 300, 400}));
  EXPECT_EQ(mixer.DuplicateBuffer(original), 0u);
}

TEST(AudioMixerTest, PlayDuringPlayGoesOnAndARewindRestarts) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({1, 2, 3, 4, 5, 6}));
  mixer.Play(buffer, 0);
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{1, 2}));
  // Play on a playing buffer neither restarts it nor plays it twice; it goes on with frame 3.
  mixer.Play(buffer, 0);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{3}));
  mixer.Stop(buffer);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{0}));
  mixer.Play(buffer, 0);
  EXPECT_EQ(Left(mixer, 1), (std::vector<float>{4})) << "a stopped buffer keeps its position";
  // The sound effects' play: stop, rewind, play.
  mixer.Stop(buffer);
  mixer.SetCurrentPosition(buffer, 0);
  mixer.Play(buffer, 0);
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{1, 2}));
  mixer.SetCurrentPosition(buffer, 10);  // byte 10 is frame 5
  // After frame 6 the unlooped buffer has ended, giving 0.
  EXPECT_EQ(Left(mixer, 2), (std::vector<float>{6, 0}));
}

TEST(AudioMixerTest, LoopingPlaysOnFromTheStart) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 22050), Pcm16({7, 8, 9}));
  mixer.Play(buffer, DSBPLAY_LOOPING);
  EXPECT_EQ(Left(mixer, 7), (std::vector<float>{7, 8, 9, 7, 8, 9, 7}));
  EXPECT_TRUE(mixer.IsPlaying(buffer));
}

TEST(AudioMixerTest, OtherRatesAreInterpolated) {
  cAudioMixer mixer(22050);
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 11025), Pcm16({0, 1000, 3000}));
  mixer.Play(buffer, 0);
  // At half the mixer's rate each output frame moves half a source frame: 0, 500, 1000, 2000,
  // 3000, then 3000 again at 2.5 past the last sample, then 0.
  EXPECT_EQ(Left(mixer, 7), (std::vector<float>{0, 500, 1000, 2000, 3000, 3000, 0}));
}

class cConstantStream : public cAudioStream {
 public:
  void Render(float* out, int frames, int rate) override {
    m_nRate = rate;
    // Adds rather than writes, so the expectations below hold only if the mixer zeroes the output
    // before mixing.
    for (int i = 0; i < 2 * frames; ++i) out[i] += 0.25f;
  }
  int m_nRate = 0;
};

TEST(AudioMixerTest, StreamsRenderIntoTheSameOutput) {
  cAudioMixer mixer(48000);
  cConstantStream stream;
  mixer.AddStream(&stream);
  mixer.AddStream(&stream);  // once only
  const SOUNDBUFFER buffer = mixer.CreateBuffer(Format(1, 16, 48000), Pcm16({8192}));
  mixer.Play(buffer, 0);
  std::vector<float> out(4);
  mixer.Render(out.data(), 2);
  // 8192 is 0.25 of full scale, plus 0.25 from the stream registered once gives 0.5 on frame 0;
  // frame 1 has the stream alone.
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
  EXPECT_EQ(stream.m_nRate, 48000);
  mixer.RemoveStream(&stream);
  mixer.Render(out.data(), 2);
  // out still held the last render, so all zeros show Render clears it and the removed stream adds
  // nothing.
  EXPECT_EQ(out, (std::vector<float>(4, 0.0f)));
}

}  // namespace
