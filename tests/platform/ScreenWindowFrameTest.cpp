// The frame a window shows last, positions between the client area and the frame, the mouse
// wheel and double clicks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

namespace {

// A constant handle value that serves only as the key of the screen window.
HWND Handle() { return reinterpret_cast<HWND>(std::uintptr_t{0x77}); }

TEST(ScreenWindowFrameTest, TheLastFrameIsKeptForTheDialogsAndPositionsFollowTheScale) {
  // A 4 by 3 frame in a 10 by 7 client area takes the largest whole scale, 2, for an 8 by 6 image.
  // That leaves (10 − 8) / 2 = 1 column on the left and (7 − 6) / 2 = 0 rows above.
  ASSERT_TRUE(CreateScreenWindow(Handle(), 4, 3, 0, 0, 10, 7));  // scale 2, centred: 1 left, 0 top
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  // Nothing has been submitted yet, so there is no frame to return.
  EXPECT_FALSE(GetScreenWindowFrame(Handle(), pixels, w, h));
  const std::vector<std::uint32_t> frame(12, 0x123456);
  SubmitScreenFrame(Handle(), frame.data(), 4, 3, 4);
  ASSERT_TRUE(GetScreenWindowFrame(Handle(), pixels, w, h));
  EXPECT_EQ(pixels, frame);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  // Client point (8, 5) minus the offset (1, 0), divided by the scale 2, gives frame point (3, 2).
  const POINT inside = ScreenWindowToFrame(Handle(), 8, 5);
  EXPECT_EQ(inside.x, 3);
  EXPECT_EQ(inside.y, 2);
  // (0 − 1) / 2 rounds down to −1; rounding toward zero would give 0, which lies inside the frame.
  const POINT left = ScreenWindowToFrame(Handle(), 0, 0);
  EXPECT_EQ(left.x, -1);  // left of the frame stays outside it
  // Each frame edge is multiplied by 2 and offset: left 1 × 2 + 1 = 3, top 1 × 2 + 0 = 2, right 2
  // × 2 + 1 = 5, bottom 3 × 2 + 0 = 6.
  const RECT r = FrameToScreenWindow(Handle(), RECT{1, 1, 2, 3});
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, 6);
  CloseScreenWindow(Handle());
}

TEST(ScreenWindowFrameTest, WheelAndDoubleClicksBecomeTheirMessages) {
  std::vector<MSG> seen;
  // The window procedure records every message it is handed.
  const HWND hWnd = CreateMessageWindow([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    seen.push_back(MSG{nullptr, msg, wParam, lParam});
    return 0;
  });
  ASSERT_TRUE(CreateScreenWindow(hWnd, 64, 48, 0, 0, 64, 48));
  // Clears events already queued, so only the two pushed here are pumped.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = GetScreenWindowEventId(hWnd);
  e.button.button = SDL_BUTTON_LEFT;
  // clicks = 2 marks the second press of a double click.
  e.button.clicks = 2;
  e.button.x = 5;
  e.button.y = 6;
  SDL_PushEvent(&e);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = GetScreenWindowEventId(hWnd);
  wheel.wheel.y = -1;
  SDL_PushEvent(&wheel);
  // A limit of 1 handles only the button event; the next call takes the wheel.
  EXPECT_EQ(PumpScreenEvents(1), 1);  // one at a time when asked
  PumpScreenEvents();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  std::vector<std::pair<UINT, WPARAM>> mouse;
  for (const MSG& m : seen)
    if (m.message == WM_LBUTTONDBLCLK || m.message == WM_MOUSEWHEEL) mouse.push_back({m.message, m.wParam});
  // The wheel's high word 0xFF88 is −120, one notch down in the usual unit of 120 per notch. The
  // low words, which hold the key flags, are 0.
  EXPECT_EQ(mouse, (std::vector<std::pair<UINT, WPARAM>>{{WM_LBUTTONDBLCLK, 0}, {WM_MOUSEWHEEL, 0xFF880000u}}));
  CloseScreenWindow(hWnd);
  DestroyMessageWindow(hWnd);
}

}  // namespace
