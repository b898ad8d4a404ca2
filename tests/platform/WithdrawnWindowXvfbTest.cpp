// The screen window in a real X window under Xvfb, shown, hidden and shown again at once, under a
// window manager that reads what reached it late: the manager clears the state of a window that it
// lets go (_NET_WM_STATE) after the program has shown the window again, or maps the window in a
// state that it read before the program showed the window again; the window still comes back in
// the state that the program showed it in last, maximised or not, for the manager, for SDL and for
// the program. The test starts itself again under xvfb-run.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "support/LateManager.h"
#include "support/TestSupport.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kWithdrawnWindowXvfbTests = XvfbOnly("WithdrawnWindowXvfbTest.*");

constexpr int kDeadlineMs = 60000;

HWND WithdrawnHandle() { return reinterpret_cast<HWND>(std::uintptr_t{0x5E}); }

class WithdrawnWindowXvfbTest : public ::testing::Test {
 protected:
  void TearDown() override { Close(); }
  // A new window under a new manager: the X server may give the new window the number of one
  // closed before.
  bool Open() {
    m_pManager.reset();
    m_pManager = std::make_unique<cLateManager>();
    if (!m_pManager->IsOpen() || !CreateScreenWindow(WithdrawnHandle(), 64, 48, 10, 10, 64, 48)) return false;
    m_xWindow = GetScreenWindowXid(WithdrawnHandle());
    return m_xWindow != 0;
  }
  void Close() {
    CloseScreenWindow(WithdrawnHandle());
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  static SDL_Window* Sdl() { return SDL_GetWindowFromID(GetScreenWindowEventId(WithdrawnHandle())); }
  // The manager has mapped the window and dealt with all that the program asked; the program has
  // read all of it, and what it asked SDL to read again.
  ::testing::AssertionResult Settled() {
    ::testing::AssertionResult shown = WaitUntil(
        "the manager to map the window and SDL to show it",
        [&] {
          m_pManager->CatchUp();
          PumpScreenEvents();
          return m_pManager->Mappings(m_xWindow) > 0 && (SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_SHOWN);
        },
        kDeadlineMs);
    m_pManager->CatchUp();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(Sdl(), &info)) return ::testing::AssertionFailure() << "SDL has no X window";
    XSync(info.info.x11.display, False);
    PumpScreenEvents();
    PumpScreenEvents();
    return shown;
  }
  // The window is maximised, or not, for the manager, for SDL and for the program.
  ::testing::AssertionResult Shown(bool bMaximised) {
    const std::vector<std::string> state = m_pManager->State(m_xWindow);
    const bool manager = std::count(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_VERT") == 1 &&
                         std::count(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_HORZ") == 1;
    const bool sdl = (SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_MAXIMIZED) != 0;
    const bool program = IsScreenWindowMaximized(WithdrawnHandle());
    if (manager == bMaximised && sdl == bMaximised && program == bMaximised) return ::testing::AssertionSuccess();
    const auto word = [](bool maximised) { return maximised ? "maximised" : "restored"; };
    return ::testing::AssertionFailure() << word(manager) << " for the manager, " << word(sdl) << " for SDL, "
                                         << word(program) << " for the program";
  }

  std::unique_ptr<cLateManager> m_pManager;
  unsigned long m_xWindow = 0;
};

// How far the first showing had gone when the program showed the window again.
enum eFirstShown {
  NOT_MAPPED,
  MAPPED_LATE,    // the manager mapped it after the program hid it, before it read that
  MAPPED_UNREAD,  // the manager mapped it before the program hid it, and the program had not read that
  MAPPED,
};

struct SHOWNAGAIN {
  const char* what;
  int nFirst;  // how the window was shown first
  eFirstShown first;
  bool bHidden;  // then the program hid it
  int nAgain;    // and showed it so, before the manager read the rest
};

TEST_F(WithdrawnWindowXvfbTest, AWindowShownAgainBeforeTheManagerReadsItComesBackAsShownLast) {
  const SHOWNAGAIN cases[] = {
      {"restored, hidden, then maximised", SW_SHOWNORMAL, MAPPED, true, SW_MAXIMIZE},
      {"maximised, hidden, then maximised again", SW_MAXIMIZE, MAPPED, true, SW_MAXIMIZE},
      {"maximised, hidden, then restored", SW_MAXIMIZE, MAPPED, true, SW_SHOWNORMAL},
      {"restored, hidden, then restored again", SW_SHOWNORMAL, MAPPED, true, SW_SHOWNORMAL},
      {"restored, hidden and maximised before the program read the mapping", SW_SHOWNORMAL, MAPPED_UNREAD, true,
       SW_MAXIMIZE},
      {"maximised, hidden and restored before the program read the mapping", SW_MAXIMIZE, MAPPED_UNREAD, true,
       SW_SHOWNORMAL},
      {"restored, hidden, mapped late, then maximised", SW_SHOWNORMAL, MAPPED_LATE, true, SW_MAXIMIZE},
      {"maximised, hidden, mapped late, then restored", SW_MAXIMIZE, MAPPED_LATE, true, SW_SHOWNORMAL},
      {"restored, hidden and maximised before the mapping", SW_SHOWNORMAL, NOT_MAPPED, true, SW_MAXIMIZE},
      {"maximised, hidden and restored before the mapping", SW_MAXIMIZE, NOT_MAPPED, true, SW_SHOWNORMAL},
      {"restored and maximised before the mapping", SW_SHOWNORMAL, NOT_MAPPED, false, SW_MAXIMIZE},
      {"maximised and restored before the mapping", SW_MAXIMIZE, NOT_MAPPED, false, SW_SHOWNORMAL},
  };
  for (const SHOWNAGAIN& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Open());
    ShowScreenWindow(WithdrawnHandle(), c.nFirst);
    if (c.first == MAPPED_UNREAD) {
      m_pManager->CatchUp();
      ASSERT_EQ(m_pManager->Mappings(m_xWindow), 1);
    } else if (c.first == MAPPED) {
      ASSERT_TRUE(Settled());
      ASSERT_TRUE(Shown(c.nFirst == SW_MAXIMIZE));
    }
    if (c.bHidden) ShowScreenWindow(WithdrawnHandle(), SW_HIDE);
    if (c.first == MAPPED_LATE) {
      ASSERT_TRUE(m_pManager->MapNext());
      ASSERT_EQ(m_pManager->Mappings(m_xWindow), 1);
    }
    ShowScreenWindow(WithdrawnHandle(), c.nAgain);
    EXPECT_TRUE(Settled());
    EXPECT_TRUE(Shown(c.nAgain == SW_MAXIMIZE));
    Close();
  }
}

TEST(WithdrawnWindowXvfbRunTest, RunsTheWindowTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kWithdrawnWindowXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 1 test"), std::string::npos) << run.strStdout;
}

}  // namespace
