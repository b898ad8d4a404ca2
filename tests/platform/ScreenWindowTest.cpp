#include "platform/ScreenWindow.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A window handle for the screen window only; no message window is needed.
HWND Handle() { return reinterpret_cast<HWND>(std::uintptr_t{0x5C}); }

TEST(ScreenWindowTest, ShowsFramesScaledByWholeMultiples) {
  ASSERT_TRUE(OpenScreenWindow(Handle(), 4, 3, false));
  EXPECT_TRUE(IsScreenWindowOpen(Handle()));
  EXPECT_FALSE(IsScreenWindowFullScreen(Handle()));
  SetScreenWindowScale(Handle(), 2);
  EXPECT_EQ(GetScreenWindowScale(Handle()), 2);
  std::vector<std::uint32_t> frame(4 * 3);
  for (int i = 0; i < 12; ++i) frame[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
  SubmitScreenFrame(Handle(), frame.data(), 4, 3, 4);
  EXPECT_FALSE(ShowScreenFrame(Handle()));  // shown at once on the window's own thread
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(CaptureScreenWindow(Handle(), shot, w, h));
  ASSERT_EQ(w, 8);
  ASSERT_EQ(h, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shot[y * 8 + x] & 0xFFFFFF, frame[(y / 2) * 4 + x / 2]) << x << "," << y;
  CloseScreenWindow(Handle());
  EXPECT_FALSE(IsScreenWindowOpen(Handle()));
  EXPECT_FALSE(CaptureScreenWindow(Handle(), shot, w, h));
}

TEST(ScreenWindowTest, FramesFromAnotherThreadWaitForTheWindowsThread) {
  ASSERT_TRUE(OpenScreenWindow(Handle(), 2, 1, false));
  const std::vector<std::uint32_t> frame = {0xABCDEF, 0x123456};
  std::thread([&] { SubmitScreenFrame(Handle(), frame.data(), 2, 1, 2); }).join();
  EXPECT_TRUE(ShowScreenFrame(Handle()));
  EXPECT_FALSE(ShowScreenFrame(Handle()));  // nothing new
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(CaptureScreenWindow(Handle(), shot, w, h));
  ASSERT_EQ(shot.size(), 2u);
  EXPECT_EQ(shot[0] & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(shot[1] & 0xFFFFFF, 0x123456u);
  CloseScreenWindow(Handle());
}

}  // namespace
