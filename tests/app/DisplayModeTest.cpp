/*
 * Table-driven checks of the display-mode choice: each case gives ChooseDisplayMode a
 * DISPLAYCHOICE and compares the depth it returns, then either the exact error text or the sync,
 * thick-frame and window flags. A second table checks ChooseCopyPresent, with its last argument
 * fixed at 60, against the expected copy result.
 */
#include "app/DisplayMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compared by value with mode.pszError; this text is expected only for the 16-bit depth on a
// 32-bit desktop, and kSettings for the other refused combinations.
const std::string kWindowDepth = "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const std::string kSettings = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

struct MODECASE {
  const char* what;
  DISPLAYCHOICE choice;
  int bpp, vsync, thickFrame;
  // Points at the expected message, or is null when the combination must be accepted; vsync and
  // thickFrame are checked only in that case.
  const std::string* error;
};

TEST(DisplayModeTest, ChoosesDepthAndSyncOrRefusesTheCombination) {
  const MODECASE cases[] = {
      {"D3D window takes the desktop depth", {1, 1, 0, 2, 32, 0, 0, 0}, 32, 1, 0, nullptr},
      {"D3D window mode 2 is sized freely", {1, 2, 0, 0, 32, 0, 0, 0}, 32, 0, 1, nullptr},
      {"DD window never syncs", {0, 1, 0, 1, 32, 0, 0, 0}, 32, 0, 0, nullptr},
      {"DD window mode 2 keeps its frame", {0, 2, 0, 0, 32, 0, 0, 0}, 32, 0, 0, nullptr},
      {"D3D full screen depth choice 1", {1, 0, 0, 2, 32, 0, 1, 0}, 16, 1, 0, nullptr},
      {"D3D full screen depth choice 0", {1, 0, 0, 0, 32, 0, 0, 0}, 32, 0, 0, nullptr},
      {"DD full screen palette project", {0, 0, 0, 2, 32, 0, 0, 2}, 8, 0, 0, nullptr},
      {"DD full screen choice 1", {0, 0, 0, 1, 32, 0, 0, 1}, 16, 1, 0, nullptr},
      {"DD full screen fixed key, choice 2", {0, 0, 0, 0, 32, 1, 0, 2}, 32, 0, 0, nullptr},
      {"DD full screen fixed key, choice 1", {0, 0, 0, 0, 32, 1, 0, 1}, 16, 0, 0, nullptr},
      {"Bpp 24 full screen D3D", {1, 0, 24, 0, 32, 0, 0, 0}, 24, 0, 0, &kSettings},
      {"Bpp 24 full screen DD", {0, 0, 24, 0, 32, 0, 0, 0}, 24, 0, 0, &kSettings},
      {"Bpp 24 windowed", {1, 1, 24, 0, 24, 0, 0, 0}, 24, 0, 0, &kSettings},
      {"Bpp 16 on a 32-bit desktop", {1, 1, 16, 0, 32, 0, 0, 0}, 16, 0, 0, &kWindowDepth},
      {"Bpp 8 windowed", {0, 1, 8, 0, 32, 0, 0, 0}, 8, 0, 0, &kSettings},
      {"Bpp 8 for Direct3D", {1, 0, 8, 0, 32, 0, 0, 0}, 8, 0, 0, &kSettings},
      {"Bpp 8 with a fixed key", {0, 0, 8, 0, 32, 1, 0, 0}, 8, 0, 0, &kSettings},
  };
  for (const MODECASE& c : cases) {
    const DISPLAYMODE mode = ChooseDisplayMode(c.choice);
    // A refused case still reports the depth it was asked for, so the depth is checked before
    // branching on the error.
    EXPECT_EQ(mode.nBpp, c.bpp) << c.what;
    if (c.error) {
      // The ASSERT ends the test on a null error, so the comparison with a std::string never reads
      // through a null pointer.
      ASSERT_NE(mode.pszError, nullptr) << c.what;
      EXPECT_EQ(mode.pszError, *c.error) << c.what;
      continue;
    }
    EXPECT_EQ(mode.pszError, nullptr) << c.what;
    EXPECT_EQ(mode.nVSync, c.vsync) << c.what;
    EXPECT_EQ(mode.bThickFrame, c.thickFrame) << c.what;
    // Both window modes 1 and 2 must come back windowed.
    EXPECT_EQ(mode.bWindow, c.choice.nWindowMode != 0) << c.what;
  }
}

// DirectDraw flips only in full screen with vertical sync on a display as fast as the frames.
TEST(DisplayModeTest, DirectDrawCopiesUnlessAFlipKeepsPace) {
  struct PRESENTCASE {
    bool bDirect3D, bWindow;
    int nVSync, nFrequency, nCopy;
  };
  const PRESENTCASE cases[] = {
      {true, false, 1, 60, 0},  {true, true, 0, 0, 0},     {false, true, 1, 60, 1},  {false, false, 1, 60, 0},
      {false, false, 1, 144, 0}, {false, false, 1, 59, 1}, {false, false, 0, 60, 1}, {false, false, 1, 0, 1},
  };
  // In the table, every DirectDraw case copies when windowed, without sync, at 59 Hz or at a rate
  // of 0, while 60 and 144 Hz flip; both Direct3D cases give 0.
  for (const PRESENTCASE& c : cases)
    EXPECT_EQ(ChooseCopyPresent(c.bDirect3D, c.bWindow, c.nVSync, c.nFrequency, 60), c.nCopy)
        << c.bDirect3D << c.bWindow << " vsync " << c.nVSync << " at " << c.nFrequency;
}

}  // namespace

