// The tests' own X clients and a window that goes after they found it, as the program's windows
// go when it closes them or makes them anew: the drivers say the window has gone instead of
// ending the test process, and their waits find the window that took its place. The test
// starts itself again under xvfb-run.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XWindowFacts.h"
#include "support/TestSupport.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kVanishedWindowXvfbTests = XvfbOnly("VanishedWindowXvfbTest.*");

constexpr int kDeadlineMs = 60000;

// Another client of the display, which makes and destroys top-level windows as a program does.
class VanishedWindowXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr);
  }
  void TearDown() override {
    if (m_display) XCloseDisplay(m_display);
  }
  // A mapped window with that title and WM_CLASS class.
  Window Make(const std::string& title, const char* cls = "Scratch") {
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 64, 48, 0, 0, 0);
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False),
                    XInternAtom(m_display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XClassHint hint{const_cast<char*>("scratch"), const_cast<char*>(cls)};
    XSetClassHint(m_display, window, &hint);
    XMapWindow(m_display, window);
    XSync(m_display, False);
    return window;
  }
  void Destroy(Window window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
  }
  // The window manager's list of client windows, oldest first, as this client sets it in the
  // place of one.
  void ListClients(const std::vector<Window>& windows) {
    std::vector<long> items(windows.begin(), windows.end());
    XChangeProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_NET_CLIENT_LIST", False),
                    XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    XSync(m_display, False);
  }

  Display* m_display = nullptr;
};

TEST_F(VanishedWindowXvfbTest, TheDriverSaysTheWindowHasGone) {
  cXTestDriver x;
  ASSERT_TRUE(x.IsOpen());
  const Window window = Make("Gone");
  unsigned long found = 0;
  ASSERT_TRUE(x.WaitForWindow("the window to show", "Gone", [](unsigned long) { return true; }, kDeadlineMs, found));
  ASSERT_EQ(found, window);
  Destroy(window);
  int left = 0, top = 0, width = 0, height = 0;
  EXPECT_FALSE(x.Geometry(window, left, top, width, height));
  EXPECT_TRUE(x.Capture(window).pixels.empty());
  EXPECT_EQ(x.TextProperty(window, "_NET_WM_NAME"), "");
  EXPECT_FALSE(x.AskToClose(window));
  EXPECT_FALSE(x.RepeatKey(window, "Return"));
  EXPECT_EQ(x.FindWindow("Gone"), 0u);
  // A window that is there is not taken for gone.
  const Window other = Make("Here");
  EXPECT_TRUE(x.AskToClose(other));
  EXPECT_TRUE(x.RepeatKey(other, "Return"));
}

TEST_F(VanishedWindowXvfbTest, TheDriversWaitFindsTheWindowMadeAnew) {
  cXTestDriver x;
  ASSERT_TRUE(x.IsOpen());
  const Window first = Make("Again");
  unsigned long found = 0;
  ASSERT_TRUE(x.WaitForWindow("the window to show", "Again", [](unsigned long) { return true; }, kDeadlineMs, found));
  ASSERT_EQ(found, first);
  Destroy(first);
  const Window second = Make("Again");
  int left = 0, top = 0, width = 0, height = 0;
  EXPECT_TRUE(x.WaitForWindow(
      "the window made anew to have a geometry", "Again",
      [&](unsigned long window) { return x.Geometry(window, left, top, width, height); }, kDeadlineMs, found));
  EXPECT_EQ(found, second);
}

TEST_F(VanishedWindowXvfbTest, TheWatcherReadsTheWindowAsGone) {
  cXWatch watch;
  ASSERT_TRUE(watch.IsOpen());
  const Window window = Make("Watched");
  watch.Watch(window);
  EXPECT_FALSE(watch.Facts(window).gone);
  EXPECT_EQ(watch.Facts(window).cls, "Scratch");
  Destroy(window);
  const XWINDOWFACTS facts = watch.Facts(window);
  EXPECT_TRUE(facts.gone);
  EXPECT_EQ(facts.window, window);
  EXPECT_TRUE(facts.cls.empty());
  EXPECT_FALSE(watch.RoundTrip(window));
  EXPECT_FALSE(watch.Ping(window));
}

// The newest window of the class that is still there, whatever the list still holds.
TEST_F(VanishedWindowXvfbTest, TheWatcherFindsTheNewestClientOfTheClass) {
  cXWatch watch;
  ASSERT_TRUE(watch.IsOpen());
  const Window old = Make("Client", "Program");
  const Window other = Make("Other", "Another");
  ListClients({old, other});
  EXPECT_EQ(watch.ClientFacts("Program").window, old);
  const Window anew = Make("Client", "Program");
  Destroy(old);
  const Window gone = Make("Client", "Program");
  Destroy(gone);
  ListClients({old, anew, other, gone});
  const XWINDOWFACTS facts = watch.ClientFacts("Program");
  EXPECT_EQ(facts.window, anew);
  EXPECT_FALSE(facts.gone);
  EXPECT_EQ(watch.ClientFacts("Missing").window, 0u);
}

TEST(VanishedWindowXvfbRunTest, RunsTheTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kVanishedWindowXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 4 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
