/*
 * Exercises the screen window through its handle-keyed functions: opening and scaling, frames
 * submitted on the window's thread or another, captures, placement and show states, and a fixed
 * desktop. It also covers how SDL events become messages posted to a message window.
 * RecordingWindow pairs a message window with a screen window and clears the global posted, which
 * its procedure then fills. DispatchAll drains the queue so the messages arrive. Each test closes
 * its screen window and destroys any message window it made, because the same handle values are
 * reused and CreateScreenWindow refuses a second window on one handle.
 */
#include "platform/ScreenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "platform/KeyState.h"
#include "platform/MessageQueue.h"

namespace {

// A window handle for the screen window only; no message window is needed.
HWND ScreenHandle() { return reinterpret_cast<HWND>(std::uintptr_t{0x5C}); }

TEST(ScreenWindowTest, ShowsFramesScaledByWholeMultiples) {
  ASSERT_TRUE(OpenScreenWindow(ScreenHandle(), 4, 3, false));
  EXPECT_TRUE(IsScreenWindowOpen(ScreenHandle()));
  EXPECT_FALSE(IsScreenWindowFullScreen(ScreenHandle()));
  SetScreenWindowScale(ScreenHandle(), 2);
  EXPECT_EQ(GetScreenWindowScale(ScreenHandle()), 2);
  std::vector<std::uint32_t> frame(4 * 3);
  // Distinct pixels, so a wrong source pixel in the capture shows up.
  for (int i = 0; i < 12; ++i) frame[i] = 0x010203u * static_cast<std::uint32_t>(i + 1);
  SubmitScreenFrame(ScreenHandle(), frame.data(), 4, 3, 4);
  // A frame submitted on the window's own thread is already shown, leaving nothing for
  // ShowScreenFrame to do.
  EXPECT_FALSE(ShowScreenFrame(ScreenHandle()));  // shown at once on the window's own thread
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(CaptureScreenWindow(ScreenHandle(), shot, w, h));
  ASSERT_EQ(w, 8);
  ASSERT_EQ(h, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shot[y * 8 + x] & 0xFFFFFF, frame[(y / 2) * 4 + x / 2]) << x << "," << y;
  CloseScreenWindow(ScreenHandle());
  EXPECT_FALSE(IsScreenWindowOpen(ScreenHandle()));
  // A closed window has nothing to capture.
  EXPECT_FALSE(CaptureScreenWindow(ScreenHandle(), shot, w, h));
}

TEST(ScreenWindowTest, FramesFromAnotherThreadWaitForTheWindowsThread) {
  ASSERT_TRUE(OpenScreenWindow(ScreenHandle(), 2, 1, false));
  const std::vector<std::uint32_t> frame = {0xABCDEF, 0x123456};
  // The frame comes from another thread, joined here, so it waits until this thread calls
  // ShowScreenFrame.
  std::thread([&] { SubmitScreenFrame(ScreenHandle(), frame.data(), 2, 1, 2); }).join();
  EXPECT_TRUE(ShowScreenFrame(ScreenHandle()));
  EXPECT_FALSE(ShowScreenFrame(ScreenHandle()));  // nothing new
  std::vector<std::uint32_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(CaptureScreenWindow(ScreenHandle(), shot, w, h));
  ASSERT_EQ(shot.size(), 2u);
  EXPECT_EQ(shot[0] & 0xFFFFFF, 0xABCDEFu);
  EXPECT_EQ(shot[1] & 0xFFFFFF, 0x123456u);
  CloseScreenWindow(ScreenHandle());
}

}  // namespace

namespace {

TEST(ScreenWindowPlacementTest, AHiddenWindowKeepsItsPlaceSizeAndState) {
  const HWND hWnd = ScreenHandle();
  // An 8 by 6 client area for a 4 by 3 frame gives scale 2, and the window starts hidden.
  ASSERT_TRUE(CreateScreenWindow(hWnd, 4, 3, 100, 50, 8, 6));
  EXPECT_FALSE(IsScreenWindowVisible(hWnd));
  RECT r = GetScreenWindowRect(hWnd);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 8);  // no frame: the outer size is the client size
  EXPECT_EQ(r.bottom - r.top, 6);
  EXPECT_EQ(GetScreenWindowScale(hWnd), 2);
  // A 12 by 9 client area gives scale 3.
  SetScreenWindowPlacement(hWnd, 30, 40, 12, 9);
  // The client rectangle reaches 30 + 12 = 42 and 40 + 9 = 49.
  r = GetScreenWindowClientRect(hWnd);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 42);
  EXPECT_EQ(r.bottom, 49);
  EXPECT_EQ(GetScreenWindowScale(hWnd), 3);
  // Each show command sets its state, and the restore clears both minimised and maximised.
  ShowScreenWindow(hWnd, SW_SHOWNORMAL);
  EXPECT_TRUE(IsScreenWindowVisible(hWnd));
  ShowScreenWindow(hWnd, SW_MAXIMIZE);
  EXPECT_TRUE(IsScreenWindowMaximized(hWnd));
  ShowScreenWindow(hWnd, SW_MINIMIZE);
  EXPECT_TRUE(IsScreenWindowMinimized(hWnd));
  ShowScreenWindow(hWnd, SW_RESTORE);
  EXPECT_FALSE(IsScreenWindowMinimized(hWnd));
  EXPECT_FALSE(IsScreenWindowMaximized(hWnd));
  EXPECT_FALSE(CreateScreenWindow(hWnd, 4, 3, 0, 0, 4, 3));  // one window per handle
  CloseScreenWindow(hWnd);
}

// A new size or scale keeps the window the desktop knows (its focus, its task-bar entry).
TEST(ScreenWindowPlacementTest, ANewSizeResizesTheSameWindow) {
  const HWND hWnd = ScreenHandle();
  ASSERT_TRUE(CreateScreenWindow(hWnd, 4, 3, 100, 50, 4, 3));
  ShowScreenWindow(hWnd, SW_SHOWNORMAL);
  // The nonzero SDL window id shows that the same window survives each change.
  const std::uint32_t id = GetScreenWindowEventId(hWnd);
  ASSERT_NE(id, 0u);
  SetScreenWindowPlacement(hWnd, 30, 40, 12, 9);
  EXPECT_EQ(GetScreenWindowEventId(hWnd), id);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(id), &w, &h);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 9);
  // Scale 2 on the 4 by 3 frame makes the client area 8 by 6.
  SetScreenWindowScale(hWnd, 2);
  EXPECT_EQ(GetScreenWindowEventId(hWnd), id);
  SDL_GetWindowSize(SDL_GetWindowFromID(id), &w, &h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 6);
  EXPECT_TRUE(IsScreenWindowVisible(hWnd));
  CloseScreenWindow(hWnd);
}

TEST(ScreenWindowPlacementTest, TestsFixTheDesktopAndItsWorkArea) {
  const RECT desktop{0, 0, 1920, 1080}, work{0, 0, 1920, 1040};
  // Fixes the desktop and work area so the results do not depend on the display in use.
  OverrideScreenDesktop(&desktop, &work);
  RECT d, w;
  ASSERT_TRUE(GetScreenDesktop(d, w));
  EXPECT_EQ(d.right, 1920);
  EXPECT_EQ(w.bottom, 1040);
  // Passing nulls goes back to the real desktop, so later tests see real values again. With real
  // values only plausible bounds can be checked.
  OverrideScreenDesktop(nullptr, nullptr);
  ASSERT_TRUE(GetScreenDesktop(d, w));
  EXPECT_GT(d.right, 0);
  EXPECT_LE(w.bottom - w.top, d.bottom - d.top);
}

struct POSTED {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by RecordingWindow's procedure and the tests that read it.
std::vector<POSTED> posted;

// A screen window whose messages are kept in posted.
HWND RecordingWindow() {
  // Cleared so that each test sees only its own messages.
  posted.clear();
  const HWND hWnd = CreateMessageWindow([](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    posted.push_back({msg, wParam, lParam});
    return 0;
  });
  // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(CreateScreenWindow(hWnd, 4, 3, 0, 0, 4, 3));
  return hWnd;
}

// Dispatches every queued message, which is when RecordingWindow's procedure records them.
void DispatchAll() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

std::vector<UINT> PostedMessages() {
  std::vector<UINT> messages;
  for (const POSTED& p : posted) messages.push_back(p.message);
  return messages;
}

TEST(ScreenWindowEventsTest, SdlEventsBecomeMessagesOfTheirWindow) {
  const HWND hWnd = RecordingWindow();
  // The window's SDL id, from an event that names it.
  SDL_Window* window = SDL_GetWindowFromID(1);
  Uint32 id = 1;
  // Searches ids 1 to 63 for the first SDL window present and takes it as this test's window.
  for (; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  const Uint32 windowId = SDL_GetWindowID(window);
  // Pumps and drops the events SDL already holds, such as those from creating the window, so only
  // the pushed events follow.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  for (Uint8 kind : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_FOCUS_GAINED), Uint8(SDL_WINDOWEVENT_CLOSE)}) {
    e.window.event = kind;
    SDL_PushEvent(&e);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = windowId;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  // At least the four pushed events are handled; SDL may add its own.
  EXPECT_GE(PumpScreenEvents(), 4);
  DispatchAll();
  // Focus lost and focus gained both become WM_ACTIVATEAPP, told apart by wParam 0 and 1. Close
  // becomes WM_CLOSE, and the Escape scancode becomes WM_KEYDOWN with VK_ESCAPE.
  EXPECT_EQ(PostedMessages(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATEAPP, WM_CLOSE, WM_KEYDOWN}));
  ASSERT_EQ(posted.size(), 4u);
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(posted[1].wParam, 1u);
  EXPECT_EQ(posted[3].wParam, static_cast<WPARAM>(VK_ESCAPE));
  // The key press also sets the async key state.
  EXPECT_TRUE(GetAsyncKeyState(VK_ESCAPE) & 0x8000);
  // Releases Escape so later tests do not find it held.
  ReleaseAllKeys();
  CloseScreenWindow(hWnd);
  DestroyMessageWindow(hWnd);
}

// The UI thread sleeps in the window system's wait; a message from another thread wakes it, and
// the wake itself becomes no message.
TEST(ScreenWindowEventsTest, AMessageFromAnotherThreadWakesTheEventWait) {
  const HWND hWnd = RecordingWindow();
  // Takes the events from creating the window first.
  PumpScreenEvents();
  for (const UINT message : {WM_USER + 1, WM_USER + 2}) {
    // The thread is joined before the wait, so the message is already queued when WaitScreenEvents
    // starts. 600000 ms is ten minutes, so a prompt return comes from the wake, not the timeout.
    std::thread([&] { PostMessage(hWnd, message, 7, 0); }).join();
    WaitScreenEvents(600000);
    PumpScreenEvents();
    DispatchAll();
  }
  // Only the two posted messages arrive; the wake added none.
  EXPECT_EQ(PostedMessages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // A message sent from another thread wakes the wait as well, and is answered by the next read.
  std::atomic<LRESULT> answer{0};
  // SendMessage blocks the sender until the message is handled. The procedure returns 0, so answer
  // becomes 1.
  std::thread sender([&] { answer = SendMessage(hWnd, WM_USER + 3, 0, 0) + 1; });
  WaitScreenEvents(600000);
  MSG msg;
  // Reading the queue handles the sent message and lets SendMessage return.
  PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
  // Joined only after the read, since until then the sender is waiting on it.
  sender.join();
  EXPECT_EQ(answer, 1);
  CloseScreenWindow(hWnd);
  DestroyMessageWindow(hWnd);
}

// Alt held at a key is told in the message, as the key state was at that key.
TEST(ScreenWindowEventsTest, KeysHeldWithAltSaySo) {
  const HWND hWnd = RecordingWindow();
  // Space is pressed and released alone, then again while left Alt is held.
  for (const auto& [scancode, down] : std::vector<std::pair<SDL_Scancode, bool>>{
           {SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}, {SDL_SCANCODE_LALT, true},
           {SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}, {SDL_SCANCODE_LALT, false}}) {
    SDL_Event key{};
    key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    key.key.windowID = GetScreenWindowEventId(hWnd);
    key.key.keysym.scancode = scancode;
    SDL_PushEvent(&key);
  }
  PumpScreenEvents();
  DispatchAll();
  std::vector<LPARAM> keyData;
  for (const POSTED& p : posted)
    if (p.message == WM_KEYDOWN) keyData.push_back(p.lParam);
  // KF_ALTDOWN sits in the high word of a key message's lParam.
  const LPARAM alt = static_cast<LPARAM>(KF_ALTDOWN) << 16;
  // There are three key-downs: space alone has no flag, the Alt press itself already carries it,
  // and space under Alt carries it.
  EXPECT_EQ(keyData, (std::vector<LPARAM>{0, alt, alt}));
  ReleaseAllKeys();
  CloseScreenWindow(hWnd);
  DestroyMessageWindow(hWnd);
}

TEST(ScreenWindowEventsTest, TheUiWaitEndsWithAMessageOrItsTime) {
  // A message window whose procedure ignores everything, there only so a message can be posted to
  // it.
  const HWND hWnd = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  // With the queue empty, the wait ends when its 1 ms runs out and reports false.
  EXPECT_FALSE(WaitMessageTimeout(1));
  PostMessage(hWnd, WM_NULL, 0, 0);
  EXPECT_TRUE(WaitMessageTimeout(1000));
  MSG msg;
  // The wait leaves the message queued for the read.
  EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyMessageWindow(hWnd);
}

}  // namespace
