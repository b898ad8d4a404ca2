#include <gtest/gtest.h>

#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(SampleSystemIniTest, SampleSettingsReadWithTheSampleKeyRows) {
  const fs::path game = SampleProject();
  EXPECT_EQ(ReadText(game / "System.ini"), "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n");

  cSystemData data;
  ASSERT_EQ(data.LoadFile((game / "default" / "System.dat").c_str()), 1);
  cScopedCurrentDir here(game);
  SYSTEMINI ini{};
  ASSERT_EQ(LoadSystemIni(ini, data.m_vIniKey), 1);
  EXPECT_EQ(ini.Direct3D, 1);
  EXPECT_EQ(ini.WindowMode, 1);
  EXPECT_EQ(ini.Bpp, 0);
  EXPECT_EQ(ini.VSync, 0);
  // The frame-rate box would cover the bottom-right corner of every screen.
  EXPECT_EQ(ini.ShowFps, 0);
  EXPECT_EQ(ini.DD_FontCache, 1);
  EXPECT_EQ(ini.Midi_DirectMusic, 1);
  EXPECT_STREQ(ini.FreeStage, "");
  for (const REPLAYINIKEY& replay : ini.Replay) EXPECT_EQ(replay.bPresent, 0);
}

// Without "System.ini" the key rows' defaults hold: the sample ships the frame rate hidden there
// too.
TEST(SampleSystemIniTest, WithoutTheFileTheFrameRateStaysHidden) {
  cSystemData data;
  ASSERT_EQ(data.LoadFile((SampleProject() / "default" / "System.dat").c_str()), 1);
  SYSTEMINI ini{};
  SetSystemIniDefaults(ini, data.m_vIniKey);
  EXPECT_EQ(ini.ShowFps, 0);
}

}  // namespace
