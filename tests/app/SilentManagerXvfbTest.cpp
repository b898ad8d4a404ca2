// The whole program under an X client that takes the root window's substructure redirection, as a
// window manager does, and never maps anything, as a window manager that drops what it is asked:
// the program does not wait for its window to be mapped, goes on past showing it (the report names
// the display mode, as a whole-program test sees a start), and a termination signal ends it with
// status 0. Once the client has gone, or a window manager has come in its place, the window shows
// the title. The test starts itself again under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SampleProjectTest.h"
#include "TitlePicture.h"
#include "platform/BmpFile.h"
#include "support/RedirectHolder.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
using namespace app_test;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kSilentManagerXvfbTests = XvfbOnly("SilentManagerXvfbTest.*");

class SilentManagerXvfbTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    CopyDefaultData();
    WriteIni("WindowMode=1\nDirect3D=0\nExit\n");
    ASSERT_TRUE(m_x.IsOpen());
    m_pSilent = std::make_unique<cRedirectHolder>();
    ASSERT_TRUE(m_pSilent->IsOpen());
  }
  // Waits until the program has gone on past showing its window, which is still unmapped: the
  // request for it went to the silent client. Its output when it did not.
  std::optional<std::string> GoesOnUnmapped(cChildProcess& run) {
    const ::testing::AssertionResult shown =
        WaitUntil("the report to name the display mode",
                  [&] { return Report().find("Bpp : ") != std::string::npos || !run.Running(); }, kProgramStartMs);
    if (!shown || !run.Running())
      return std::string(shown ? "the program ended" : shown.message()) + "\n" + Report() + run.Kill().strStderr;
    const ::testing::AssertionResult asked = WaitUntil(
        "the window to be asked to be mapped",
        [&] {
          for (const unsigned long window : m_pSilent->MapRequests())
            if (m_x.TextProperty(window, "_NET_WM_NAME") == Title()) return true;
          return false;
        },
        kProgramStartMs);
    if (!asked) return asked.message();
    if (m_x.FindWindow(Title())) return "the window was mapped past the client";
    return std::nullopt;
  }
  static std::string Title() { return Utf8(u8"サンプルゲーム"); }
  cXTestDriver m_x;
  std::unique_ptr<cRedirectHolder> m_pSilent;
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const std::vector<std::string> m_env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes",
                                          "ASAN_OPTIONS=detect_leaks=0"};
};

TEST_F(SilentManagerXvfbTest, TheProgramGoesOnAndEndsOnASignal) {
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, m_env);
  const std::optional<std::string> failure = GoesOnUnmapped(run);
  ASSERT_FALSE(failure) << *failure;
  const RUNRESULT ended = run.EndAfter(SIGTERM, kProgramStartMs);
  EXPECT_EQ(ended.nExitCode, 0) << ended.strStderr;
  EXPECT_EQ(ended.strStderr.find(Utf8(u8"[エラー]")), std::string::npos) << ended.strStderr;
}

// What comes after the client: nothing, or a window manager.
struct AFTERCASE {
  const char* what;
  const char* manager;  // null: none
};

TEST_F(SilentManagerXvfbTest, TheWindowShowsOnceTheClientHasGone) {
  const std::optional<BMPIMAGE> title = ReadBmpFile(Project() / "bmp" / "Title.bmp");
  ASSERT_TRUE(title);
  const AFTERCASE cases[] = {{"the client leaves", nullptr}, {"a window manager comes after it", "openbox"}};
  for (const AFTERCASE& c : cases) {
    SCOPED_TRACE(c.what);
    // One client holds the redirection at a time.
    m_pSilent.reset();
    m_pSilent = std::make_unique<cRedirectHolder>();
    ASSERT_TRUE(m_pSilent->IsOpen());
    cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, m_env);
    const std::optional<std::string> failure = GoesOnUnmapped(run);
    ASSERT_FALSE(failure) << *failure;
    m_pSilent->Leave();
    std::unique_ptr<cWindowManager> manager;
    if (c.manager) manager = std::make_unique<cWindowManager>(c.manager);
    unsigned long window = 0;
    EXPECT_TRUE(m_x.WaitForWindow(
        "the window to show the title", Title(), [&](unsigned long w) { return ShowsTheTitle(m_x, w, *title); },
        kProgramStartMs, window));
    if (c.manager) {
      const auto framed = [&](unsigned long w) {
        return m_x.CardinalListProperty(w, "_NET_FRAME_EXTENTS").size() == 4;
      };
      unsigned long framedWindow = 0;
      EXPECT_TRUE(m_x.WaitForWindow("the window manager to frame the window", Title(), framed, kProgramStartMs,
                                    framedWindow));
      EXPECT_EQ(framedWindow, window);
    }
    const RUNRESULT ended = run.EndAfter(SIGTERM, kProgramStartMs);
    EXPECT_EQ(ended.nExitCode, 0) << ended.strStderr;
  }
}

TEST(SilentManagerXvfbRunTest, RunsTheProgramUnderXvfb) {
  if (FindXvfbRun().empty() || FindOnPath("openbox").empty()) GTEST_SKIP() << "xvfb-run or openbox is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kSilentManagerXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 2 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
