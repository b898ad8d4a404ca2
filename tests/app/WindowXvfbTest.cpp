// The main window in a real X window under Xvfb: Alt+Space opens its menu of sizes, and the
// size chosen resizes the same X window; the desktop knows the window by its class, icon and
// title, and a maximised start asks the window manager for it before the window is mapped. The
// test starts itself again under xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "XWindowFacts.h"
#include "app/MainWindow.h"
#include "app/WindowIcon.h"
#include "foundation/FatalError.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "support/TestSupport.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kWindowXvfbTests = XvfbOnly("WindowXvfbTest.*");

class WindowXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = CreateMainWindow();
    ASSERT_NE(m_hWnd, nullptr);
    hWndMain = m_hWnd;
    lpDTCon = std::make_unique<DTCONTEXT>();
    bWindow = 1;
  }
  void TearDown() override {
    if (!m_hWnd) return;
    lpDTCon.reset();
    CloseMainWindow(m_hWnd);
    hWndMain = nullptr;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = GetScreenWindowEventId(m_hWnd);
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  // The events made so far, as the UI loop takes them.
  void RunEvents() {
    PumpScreenEvents();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  XWINDOWFACTS Facts() const { return ReadXWindowFacts(GetScreenWindowEventId(m_hWnd)); }

  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
  HWND m_hWnd = nullptr;
};

TEST_F(WindowXvfbTest, TheMenusSecondSizeResizesTheSameWindow) {
  ShowScreenWindow(m_hWnd, SW_SHOWNORMAL);
  const XWINDOWFACTS before = Facts();
  ASSERT_NE(before.window, 0u);
  EXPECT_EQ(before.width, 640);
  RunEvents();
  Key(SDL_SCANCODE_LALT, true);
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  Key(SDL_SCANCODE_LALT, false);
  Key(SDL_SCANCODE_DOWN, true);
  Key(SDL_SCANCODE_DOWN, false);
  Key(SDL_SCANCODE_RETURN, true);
  Key(SDL_SCANCODE_RETURN, false);
  RunEvents();
  const XWINDOWFACTS after = Facts();
  EXPECT_EQ(after.window, before.window);
  EXPECT_EQ(after.width, 1280);
  EXPECT_EQ(after.height, 960);
}

TEST_F(WindowXvfbTest, TheDesktopKnowsTheWindowByItsClassAndIcon) {
  const XWINDOWFACTS facts = Facts();
  ASSERT_NE(facts.window, 0u);
  EXPECT_EQ(facts.instance, "varnoke");
  EXPECT_EQ(facts.cls, "Varnoke");
  std::vector<std::uint32_t> icon = {kWindowIconSize, kWindowIconSize};
  const std::vector<std::uint32_t> drawn = DrawWindowIcon();
  icon.insert(icon.end(), drawn.begin(), drawn.end());
  EXPECT_EQ(facts.icon, icon);
}

// The style's maximise box makes the window one the window manager may maximise, and so size:
// window managers maximise only a window they may size. A start in the maximised state asks for
// it before the window is mapped.
TEST_F(WindowXvfbTest, AMaximisedStartAsksBeforeTheWindowIsMapped) {
  XWINDOWFACTS facts = Facts();
  ASSERT_NE(facts.window, 0u);
  EXPECT_FALSE(facts.fixedSize) << "a window of a fixed size cannot be maximised";
  ASSERT_EQ(facts.motif.size(), 5u);
  EXPECT_EQ(facts.motif[1] & 16, 16) << "maximise";
  EXPECT_EQ(facts.motif[1] & 2, 2) << "size";
  ShowScreenWindow(m_hWnd, SW_MAXIMIZE);
  facts = Facts();
  for (const char* state : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
    EXPECT_NE(std::find(facts.states.begin(), facts.states.end(), state), facts.states.end()) << state;
}

// DirectDraw shows the screen unscaled: once it has started, the window manager may size and
// maximise the window only between 100 x 100 and 640 x 480.
TEST_F(WindowXvfbTest, DirectDrawsSizeLimitsReachTheWindowManager) {
  lpDTCon.reset();
  lpDDCon = std::make_unique<DDCONTEXT>();
  wndMain.ApplySizing();
  const XWINDOWFACTS facts = Facts();
  lpDDCon.reset();
  EXPECT_EQ(facts.minSize, (XAREA{0, 0, 100, 100}));
  EXPECT_EQ(facts.maxSize, (XAREA{0, 0, 640, 480}));
  ASSERT_EQ(facts.motif.size(), 5u);
  EXPECT_EQ(facts.motif[1] & 18, 18) << "size and maximise";
}

// WM_NAME, which tools that know no _NET_WM_NAME read, holds the title as X text: Latin-1 as a
// STRING, other text as COMPOUND_TEXT, in this process's C locale; a window made anew for
// another mode keeps it.
TEST_F(WindowXvfbTest, TheLegacyNameHoldsTheTitleAsXText) {
  const struct {
    const char8_t* title;
    const char* type;
  } cases[] = {{u8"サンプルゲーム", "COMPOUND_TEXT"}, {u8"Caf\xC3\xA9 ①", "COMPOUND_TEXT"}, {u8"Caf\xC3\xA9", "STRING"}};
  for (const auto& c : cases) {
    SetScreenWindowTitle(m_hWnd, Utf8(c.title).c_str());
    const XWINDOWFACTS facts = Facts();
    EXPECT_EQ(facts.name, Utf8(c.title));
    EXPECT_EQ(facts.nameType, c.type);
  }
  ASSERT_TRUE(OpenScreenWindow(m_hWnd, 640, 480, true));
  ASSERT_TRUE(OpenScreenWindow(m_hWnd, 640, 480, false));
  EXPECT_EQ(Facts().name, Utf8(u8"Caf\xC3\xA9"));
}

TEST(WindowXvfbRunTest, RunsTheRealWindowTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kWindowXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 5 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
