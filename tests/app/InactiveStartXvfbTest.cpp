// The whole program made inactive before its first picture: an X client that holds the root
// window's substructure redirection, as a window manager does, takes the program's request to map
// its window, and the program is stopped there, in the midst of its start-up. Its window is then
// mapped and given the focus, as a window manager gives it to a window it maps, and the focus is
// taken away again before the program goes on: another window takes it, as when the player clicks
// another program during the start, or a window manager starts and takes it, as openbox does (it
// gives none to a window it finds at its start). The window shows the title all the same, and the
// focus stays where it went. The test starts itself again under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleProjectTest.h"
#include "TitlePicture.h"
#include "platform/BmpFile.h"
#include "support/FocusWindow.h"
#include "support/RedirectHolder.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
using namespace app_test;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kInactiveStartXvfbTests = XvfbOnly("InactiveStartXvfbTest.*");

class InactiveStartXvfbTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    CopyDefaultData();
    WriteIni("WindowMode=1\nDirect3D=0\nExit\n");
    ASSERT_TRUE(m_x.IsOpen());
  }
  static std::string Title() { return Utf8(u8"サンプルゲーム"); }
  // The window that the program asks to be mapped; 0 when it asks for none in time.
  static unsigned long AskedToMap(cRedirectHolder& holder, cXTestDriver& x) {
    unsigned long asked = 0;
    (void)WaitUntil(
        "the program to ask for its window to be mapped",
        [&] {
          for (const unsigned long window : holder.MapRequests())
            if (x.TextProperty(window, "_NET_WM_NAME") == Title()) asked = window;
          return asked != 0;
        },
        kProgramStartMs);
    return asked;
  }

  cXTestDriver m_x;
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const std::vector<std::string> m_env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes",
                                          "ASAN_OPTIONS=detect_leaks=0"};
};

// What takes the focus from the window: another window, or a window manager that starts.
struct DEACTIVATION {
  const char* what;
  const char* manager;  // null: another window
};

TEST_F(InactiveStartXvfbTest, TheWindowShowsTheTitleWhenTheFocusWentBeforeIt) {
  const std::optional<BMPIMAGE> title = ReadBmpFile(Project() / "bmp" / "Title.bmp");
  ASSERT_TRUE(title);
  const DEACTIVATION cases[] = {{"another window takes the focus", nullptr},
                                {"a window manager starts", "openbox"}};
  for (const DEACTIVATION& c : cases) {
    SCOPED_TRACE(c.what);
    // Mapped before the redirection is held, which would keep it unmapped.
    cFocusWindow other;
    ASSERT_TRUE(other.IsOpen());
    auto holder = std::make_unique<cRedirectHolder>();
    ASSERT_TRUE(holder->IsOpen());
    cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, m_env);
    const unsigned long window = AskedToMap(*holder, m_x);
    run.Signal(SIGSTOP);
    ASSERT_NE(window, 0u) << "the window was never asked to be mapped";
    ASSERT_TRUE(WaitUntil("the program to stop", [&] { return ProcessState(run.Pid()) == 'T'; }, kProgramStartMs));

    holder->Map(window);
    ASSERT_TRUE(other.GiveFocus(window));
    std::unique_ptr<cWindowManager> manager;
    if (c.manager) {
      holder.reset();
      manager = std::make_unique<cWindowManager>(c.manager);
      ASSERT_TRUE(manager->Managing(kProgramStartMs));
      EXPECT_TRUE(WaitUntil("the window manager to take the focus from the window",
                            [&] { return !m_x.HasFocus(window); }, kProgramStartMs));
    } else {
      ASSERT_TRUE(other.TakeFocus());
    }
    run.Signal(SIGCONT);

    unsigned long shown = 0;
    EXPECT_TRUE(m_x.WaitForWindow(
        "the window to show the title", Title(), [&](unsigned long w) { return ShowsTheTitle(m_x, w, *title); },
        kProgramStartMs, shown));
    EXPECT_EQ(shown, window);
    EXPECT_FALSE(m_x.HasFocus(window));
    const RUNRESULT ended = run.EndAfter(SIGTERM, kProgramStartMs);
    EXPECT_EQ(ended.nExitCode, 0) << ended.strStderr;
  }
}

TEST(InactiveStartXvfbRunTest, RunsTheProgramUnderXvfb) {
  if (FindXvfbRun().empty() || FindOnPath("openbox").empty()) GTEST_SKIP() << "xvfb-run or openbox is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kInactiveStartXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 1 test."), std::string::npos) << run.strStdout;
}

}  // namespace
