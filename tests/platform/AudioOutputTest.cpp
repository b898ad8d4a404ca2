#include "platform/AudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "AudioFixture.h"

namespace {

TEST(AudioOutputTest, OfflineOutputIsSharedWhileHeld) {
  const audio_fixture::cOfflineAudio offline(22050);
  auto first = AcquireAudioOutput();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Rate(), 22050);
  auto second = AcquireAudioOutput();
  EXPECT_EQ(first.get(), second.get());
  first.reset();
  second.reset();
  UseOfflineAudioOutput(11025);
  EXPECT_EQ(AcquireAudioOutput()->Rate(), 11025);
}

TEST(AudioOutputTest, TheDummyDeviceOpensHeadless) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = AcquireAudioOutput();
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->Rate(), kAudioOutputRate);
  EXPECT_EQ(AcquireAudioOutput().get(), mixer.get());
}

TEST(AudioOutputTest, WithoutADeviceThereIsNoOutput) {
  const audio_fixture::cNoAudioDevice none;
  EXPECT_FALSE(AcquireAudioOutput());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The device is tried once: its failure is one line on standard error (ALSA's own lines are
// not written), and every later acquisition gives no output at once, even when the device would
// open by then; going back to the device tries it again.
TEST(AudioOutputTest, AFailedOpenIsSaidOnceAndNotTriedAgain) {
  struct CASE {
    const char* driver;
    const char* device;  // the ALSA device SDL opens; null: its default
  };
  const CASE cases[] = {{"no-such-driver", nullptr}, {"alsa", "varnoke-no-such-device"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.driver);
    const audio_fixture::cNoAudioDevice none(c.driver);
    if (c.device) ::setenv("AUDIODEV", c.device, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AcquireAudioOutput());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("AUDIODEV");
    EXPECT_FALSE(AcquireAudioOutput());
    EXPECT_FALSE(AcquireAudioOutput());
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("varnoke: no sound output (", 0), 0u) << lines[0];
    UseOfflineAudioOutput(0);
    EXPECT_TRUE(AcquireAudioOutput());
  }
}

}  // namespace
