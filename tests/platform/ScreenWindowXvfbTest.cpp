// The screen window in a real X window under Xvfb, with a client that holds the root window's
// redirection and maps a window only when the test says so, as a window manager that maps late:
// showing the window does not wait for the mapping; a window hidden before its late mapping is
// hidden again, one restored before it loses the maximised state that it was to be mapped with,
// and one mapped maximised stays so; a request about a window that has gone does not end the
// program. The test starts itself again under xvfb-run.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "support/RedirectHolder.h"
#include "support/TestSupport.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kScreenWindowXvfbTests = XvfbOnly("ScreenWindowXvfbTest.*");

constexpr int kMappingDeadlineMs = 60000;

HWND MappedLateHandle() { return reinterpret_cast<HWND>(std::uintptr_t{0x5D}); }

class ScreenWindowXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_x.IsOpen());
    m_pHolder = std::make_unique<cRedirectHolder>();
    ASSERT_TRUE(m_pHolder->IsOpen());
    ASSERT_TRUE(CreateScreenWindow(MappedLateHandle(), 64, 48, 10, 10, 64, 48));
    m_xWindow = GetScreenWindowXid(MappedLateHandle());
    ASSERT_NE(m_xWindow, 0u);
  }
  void TearDown() override {
    CloseScreenWindow(MappedLateHandle());
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // The window asked the holder to map it.
  bool MapAsked() {
    const std::vector<unsigned long>& asked = m_pHolder->MapRequests();
    return std::find(asked.begin(), asked.end(), m_xWindow) != asked.end();
  }
  bool Viewable() { return !m_x.Capture(m_xWindow).pixels.empty(); }
  // The condition once the window's events so far have been taken, as the UI loop takes them.
  static ::testing::AssertionResult AfterEvents(std::string_view what, const std::function<bool()>& holds) {
    return WaitUntil(
        what,
        [&] {
          PumpScreenEvents();
          return holds();
        },
        kMappingDeadlineMs);
  }
  static Uint32 SdlFlags() {
    return SDL_GetWindowFlags(SDL_GetWindowFromID(GetScreenWindowEventId(MappedLateHandle())));
  }
  bool HasState(const char* state) {
    const std::vector<std::string> states = m_x.AtomListProperty(m_xWindow, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), state) != states.end();
  }

  cXTestDriver m_x;
  std::unique_ptr<cRedirectHolder> m_pHolder;
  unsigned long m_xWindow = 0;
};

TEST_F(ScreenWindowXvfbTest, TheWindowShowsOnceItIsMappedLate) {
  ShowScreenWindow(MappedLateHandle(), SW_SHOWNORMAL);
  EXPECT_TRUE(IsScreenWindowVisible(MappedLateHandle()));
  ASSERT_TRUE(AfterEvents("the window to ask to be mapped", [&] { return MapAsked(); }));
  EXPECT_FALSE(SdlFlags() & SDL_WINDOW_SHOWN);
  m_pHolder->Map(m_xWindow);
  EXPECT_TRUE(AfterEvents("the window to show", [&] { return (SdlFlags() & SDL_WINDOW_SHOWN) && Viewable(); }));
}

TEST_F(ScreenWindowXvfbTest, AWindowHiddenBeforeItsLateMappingIsHiddenAgain) {
  ShowScreenWindow(MappedLateHandle(), SW_SHOWNORMAL);
  ASSERT_TRUE(AfterEvents("the window to ask to be mapped", [&] { return MapAsked(); }));
  ShowScreenWindow(MappedLateHandle(), SW_HIDE);
  EXPECT_FALSE(IsScreenWindowVisible(MappedLateHandle()));
  m_pHolder->Map(m_xWindow);
  EXPECT_TRUE(AfterEvents("the window to be hidden again", [&] { return !Viewable(); }));
  EXPECT_FALSE(IsScreenWindowMinimized(MappedLateHandle()));
}

TEST_F(ScreenWindowXvfbTest, AWindowRestoredBeforeItIsMappedIsMappedRestored) {
  ShowScreenWindow(MappedLateHandle(), SW_MAXIMIZE);
  ASSERT_TRUE(AfterEvents("the window to ask to be mapped", [&] { return MapAsked(); }));
  EXPECT_TRUE(HasState("_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_TRUE(HasState("_NET_WM_STATE_MAXIMIZED_HORZ"));
  ShowScreenWindow(MappedLateHandle(), SW_RESTORE);
  EXPECT_FALSE(IsScreenWindowMaximized(MappedLateHandle()));
  EXPECT_FALSE(HasState("_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_FALSE(HasState("_NET_WM_STATE_MAXIMIZED_HORZ"));
  m_pHolder->Map(m_xWindow);
  EXPECT_TRUE(AfterEvents("the window to show restored",
                          [&] { return Viewable() && !(SdlFlags() & SDL_WINDOW_MAXIMIZED); }));
  EXPECT_FALSE(IsScreenWindowMaximized(MappedLateHandle()));
}

// The holder maps what it was asked and leaves the maximised state be: the window is mapped
// maximised, which SDL first takes for a restore.
TEST_F(ScreenWindowXvfbTest, AWindowMappedMaximisedStaysMaximised) {
  ShowScreenWindow(MappedLateHandle(), SW_MAXIMIZE);
  ASSERT_TRUE(AfterEvents("the window to ask to be mapped", [&] { return MapAsked(); }));
  m_pHolder->Map(m_xWindow);
  EXPECT_TRUE(AfterEvents("the window to show maximised",
                          [&] { return Viewable() && (SdlFlags() & SDL_WINDOW_MAXIMIZED); }));
  EXPECT_TRUE(IsScreenWindowMaximized(MappedLateHandle()));
}

// A request about a window that has gone, as SDL makes when a window manager destroys the frame
// around the window while SDL asks about it, does not end the program.
TEST_F(ScreenWindowXvfbTest, ARequestAboutAWindowThatHasGoneDoesNotEndTheProgram) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(GetScreenWindowEventId(MappedLateHandle())), &info));
  Display* display = info.info.x11.display;
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window gone = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(other, gone);
  XCloseDisplay(other);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, gone, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  XSync(display, False);
  ShowScreenWindow(MappedLateHandle(), SW_SHOWNORMAL);
  EXPECT_TRUE(AfterEvents("the window to ask to be mapped", [&] { return MapAsked(); }));
}

TEST(ScreenWindowXvfbRunTest, RunsTheWindowTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kScreenWindowXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 5 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
