// The program on a machine without a sound device: the output is tried once, at start-up; the
// report says "DSInit Err" once and standard error one line, and the sound and music of every
// scene after it are silent, without trying the device again and without a word more.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FrontEndHarness.h"
#include "app/SceneTitle.h"
#include "platform/AudioOutput.h"
#include "play/SceneMgr.h"
#include "support/TestSupport.h"

using namespace app_test;
using namespace testing_support;

namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Acquisitions find the device through a driver that does not exist; the device is tried
// afresh after the test.
class NoSoundDeviceTest : public cFrontEndTest {
 protected:
  void SetUp() override {
    cFrontEndTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    UseOfflineAudioOutput(0);
  }
  void TearDown() override {
    cFrontEndTest::TearDown();
    UseOfflineAudioOutput(0);
  }
};

TEST_F(NoSoundDeviceTest, EveryScenesMusicIsSilentAndTheMissingOutputIsSaidOnce) {
  ::testing::internal::CaptureStderr();
  cFrontEndHarness& h = Start();
  h.m_bPlayMusic = true;
  EnterFromTitle(h, TITLE_CHALLENGE, SCENE_CHALLENGE);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EnterFromTitle(h, TITLE_FREE, SCENE_FREE);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  h.Shutdown();
  const std::vector<std::string> errors = Lines(::testing::internal::GetCapturedStderr());
  // The title's MIDI music three times, the challenge list's MIDI and the free list's Ogg music.
  EXPECT_EQ(h.m_vMusic.size(), 5u);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_EQ(errors[0].rfind("varnoke: no sound output (", 0), 0u) << errors[0];
  const std::string report = Report();
  EXPECT_EQ(Count(report, "DSInit Err\r\n"), 1) << report;
  EXPECT_EQ(Count(report, "Midi "), 0) << report;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(AcquireAudioOutput()) << "the device is not tried again";
}

// The whole program started and closed, with SDL playing through ALSA on a device that does not
// exist: ALSA's own lines stay off the terminal.
class NoSoundDeviceProgramTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    CopyDefaultData();
  }
};

TEST_F(NoSoundDeviceProgramTest, TheProgramSaysOnceThatItPlaysWithoutSound) {
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {},
                    {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa", "AUDIODEV=varnoke-no-such-device",
                     "VARNOKE_MSGBOX=yes"});
  ASSERT_TRUE(WaitUntil("the report to tell of the sound device's failure",
                        [&] { return Report().find("DSInit Err") != std::string::npos; }, kProgramStartMs))
      << Report();
  run.Signal(SIGTERM);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
  const std::vector<std::string> errors = Lines(result.strStderr);
  ASSERT_EQ(errors.size(), 1u) << result.strStderr;
  EXPECT_EQ(errors[0].rfind("varnoke: no sound output (", 0), 0u) << errors[0];
  const std::string report = Report();
  EXPECT_EQ(Count(report, "DSInit Err\r\n"), 1) << report;
  EXPECT_EQ(Count(report, "Midi "), 0) << report;
}

}  // namespace
