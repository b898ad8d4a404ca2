#include "platform/AudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AcquireAudioOutput());
}

}  // namespace
