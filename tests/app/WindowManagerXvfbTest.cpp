// The main window under a real window manager, openbox and xfwm4, each started by the test in an
// Xvfb of its own: the window manager maximises the window and restores it when asked as wmctrl
// asks, and the maximised window shows the frame at the largest whole multiple that fits,
// centred on black; the right button and the size items of the window's menu restore a
// maximised window, then size it, and the window manager leaves it so; a window shown maximised
// stays maximised for the program until it restores it, also when the window manager reads only
// then that the program had hidden it; the whole program started maximised from
// Window.dat restores to the size kept there and keeps its state for the next start. The tests
// start themselves again under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XWindowFacts.h"
#include "app/MainWindow.h"
#include "foundation/FatalError.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kWindowManagerXvfbTests = XvfbOnly("Managers/*");

constexpr const char* kVert = "_NET_WM_STATE_MAXIMIZED_VERT";
constexpr const char* kHorz = "_NET_WM_STATE_MAXIMIZED_HORZ";

class WindowManagerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    m_pManager = std::make_unique<cWindowManager>(GetParam());
    cXWatch root;
    ASSERT_TRUE(root.IsOpen());
    ASSERT_TRUE(root.WaitFor("the window manager to show its check window and work area",
                             [&] { return root.WindowManagerRuns() || !m_pManager->Running(); }));
    ASSERT_TRUE(m_pManager->Running()) << GetParam() << " ended at its start";
    // It drops the windows mapped before it takes them.
    ASSERT_TRUE(m_pManager->Managing(kProgramStartMs)) << GetParam() << " takes no windows";
  }

  std::unique_ptr<cWindowManager> m_pManager;
  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
};

// The frame the tests show: every pixel its own colour, none black.
std::vector<std::uint32_t> Pattern() {
  std::vector<std::uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = 0x800000u | static_cast<std::uint32_t>(x << 9 | y);
  return frame;
}

// The main window of this process, as WindowXvfbTest makes it, under the window manager.
class MainWindowManagedTest : public WindowManagerTest {
 protected:
  void SetUp() override {
    WindowManagerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_hWnd = CreateMainWindow();
    ASSERT_NE(m_hWnd, nullptr);
    hWndMain = m_hWnd;
    lpDTCon = std::make_unique<DTCONTEXT>();
    bWindow = 1;
    m_pWatch = std::make_unique<cXWatch>(GetScreenWindowEventId(m_hWnd), [this] { RunEvents(); });
    ShowScreenWindow(m_hWnd, SW_SHOWNORMAL);
    // Managed: framed, and its allowed actions are known.
    ASSERT_TRUE(W().WaitFor("the window to be framed with its allowed actions",
                            [&] { return Facts().frame.size() == 4 && !Facts().actions.empty(); }));
  }
  void TearDown() override {
    m_pWatch.reset();
    if (!m_hWnd) return;
    lpDTCon.reset();
    CloseMainWindow(m_hWnd);
    hWndMain = nullptr;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  void RunEvents() {
    PumpScreenEvents();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  cXWatch& W() { return *m_pWatch; }
  // The program's X window as it is now: one made anew is watched from then on.
  unsigned long XWindow() {
    const unsigned long window = XWindowOf(GetScreenWindowEventId(m_hWnd));
    if (window != m_xWindow) W().Watch(m_xWindow = window);
    return window;
  }
  XWINDOWFACTS Facts() { return W().Facts(XWindow()); }
  // The client area as the program holds it.
  XAREA ProgramClient() const {
    const RECT r = GetScreenWindowClientRect(m_hWnd);
    return XAREA{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  // The window manager has maximised the window to the work area, and the program knows it.
  bool Maximised() {
    const XWINDOWFACTS facts = Facts();
    return facts.Maximised() && facts.Fills(W().WorkArea()) && IsScreenWindowMaximized(m_hWnd) &&
           ProgramClient() == facts.client;
  }
  ::testing::AssertionResult Maximise() {
    W().ChangeState(XWindow(), true, kVert, kHorz);
    return W().WaitFor("the window to be maximised", [&] { return Maximised(); });
  }
  // The window is not maximised and its client area has that size, for the window manager and
  // for the program.
  bool Normal(int width, int height) {
    const XWINDOWFACTS facts = Facts();
    return !facts.Maximised() && !IsScreenWindowMaximized(m_hWnd) && facts.client.width == width &&
           facts.client.height == height && ProgramClient() == facts.client;
  }

  HWND m_hWnd = nullptr;
  std::unique_ptr<cXWatch> m_pWatch;
  unsigned long m_xWindow = 0;  // watched
};

TEST_P(MainWindowManagedTest, MaximisedAsWmctrlAsksItShowsTheFrameScaledOnBlackAndRestoresItsSize) {
  const XWINDOWFACTS before = Facts();
  for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
    ASSERT_TRUE(before.Has(before.actions, action)) << action;
  const std::vector<std::uint32_t> frame = Pattern();
  SubmitScreenFrame(m_hWnd, frame.data(), 640, 480, 640);

  ASSERT_TRUE(Maximise()) << Facts().client.width << "x" << Facts().client.height;
  std::vector<std::uint32_t> shot;
  int width = 0, height = 0;
  ASSERT_TRUE(CaptureScreenWindow(m_hWnd, shot, width, height));
  ASSERT_EQ(width, Facts().client.width);
  ASSERT_EQ(height, Facts().client.height);
  const int scale = std::min(width / 640, height / 480);
  EXPECT_GE(scale, 2);
  const int left = (width - 640 * scale) / 2, top = (height - 480 * scale) / 2;
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= left && x < left + 640 * scale && y >= top && y < top + 480 * scale;
      const std::uint32_t want = inside ? frame[(y - top) / scale * 640 + (x - left) / scale] : 0;
      if ((shot[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) != want) ++wrong;
    }
  EXPECT_EQ(wrong, 0);

  W().ChangeState(XWindow(), false, kVert, kHorz);
  ASSERT_TRUE(W().WaitFor("the window to be restored to its place",
                          [&] { return Normal(640, 480) && Facts().client == before.client; }))
      << Facts().client.x << "," << Facts().client.y << " " << Facts().client.width << "x" << Facts().client.height;
}

// Each way restores the maximised window first and then sizes the window it restored: the
// right button steps from the restored size, and the window manager leaves the new size be.
TEST_P(MainWindowManagedTest, TheRightButtonAndTheMenusSizesRestoreThenSize) {
  struct SIZECASE {
    const char* what;
    int nFrom;   // the scale before the window was maximised
    int nItem;   // the menu's size item; 0: the right button
    int nTo;
  };
  // The work area of 1600 x 1200 holds twice the screen at most.
  const SIZECASE cases[] = {
      {"the right button steps up", 1, 0, 2},
      {"the right button wraps past the largest", 2, 0, 1},
      {"the menu's 100%", 2, 1, 1},
      {"the menu's 200%", 1, 2, 2},
  };
  for (const SIZECASE& c : cases) {
    SCOPED_TRACE(c.what);
    SendMessage(m_hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(c.nFrom), 0);
    ASSERT_TRUE(W().WaitFor("the window to take its first size", [&] { return Normal(640 * c.nFrom, 480 * c.nFrom); }));
    ASSERT_TRUE(Maximise());
    if (c.nItem) SendMessage(m_hWnd, WM_SYSCOMMAND, static_cast<WPARAM>(c.nItem), 0);
    else PostMessage(m_hWnd, WM_RBUTTONDOWN, 0, 0);
    ASSERT_TRUE(W().WaitFor("the window to be restored and sized", [&] { return Normal(640 * c.nTo, 480 * c.nTo); }))
        << Facts().client.width << "x" << Facts().client.height << (Facts().Maximised() ? " maximised" : "");
    ASSERT_TRUE(W().RoundTrip(XWindow()));
    RunEvents();
    EXPECT_TRUE(Normal(640 * c.nTo, 480 * c.nTo))
        << Facts().client.width << "x" << Facts().client.height << (Facts().Maximised() ? " maximised" : "");
  }
}

// A window maximised while hidden opens maximised, and the program holds it maximised once the
// window manager has mapped it (SDL first takes that mapping for a restore); the program's restore
// then gives it its size again.
TEST_P(MainWindowManagedTest, AWindowShownMaximisedStaysMaximisedUntilTheProgramRestoresIt) {
  ShowScreenWindow(m_hWnd, SW_HIDE);
  ASSERT_TRUE(W().WaitFor("the window to be hidden", [&] { return !Facts().viewable; }));
  ShowScreenWindow(m_hWnd, SW_MAXIMIZE);
  ASSERT_TRUE(W().WaitFor("the window to show maximised", [&] { return Facts().viewable && Maximised(); }))
      << Facts().client.width << "x" << Facts().client.height << (IsScreenWindowMaximized(m_hWnd) ? "" : " restored");
  // What the window manager did and the program read of it, all of it.
  ASSERT_TRUE(W().RoundTrip(XWindow()));
  ASSERT_TRUE(W().Ping(XWindow()));
  RunEvents();
  EXPECT_TRUE(Maximised()) << (IsScreenWindowMaximized(m_hWnd) ? "" : "the program holds the window restored");
  ShowScreenWindow(m_hWnd, SW_RESTORE);
  EXPECT_TRUE(W().WaitFor("the window to be restored", [&] { return Normal(640, 480); }))
      << Facts().client.width << "x" << Facts().client.height << (Facts().Maximised() ? " maximised" : "");
}

// A window manager that reads late that the window was hidden lets go of it only then, and forgets
// the state of the window that it lets go (openbox and xfwm4 clear _NET_WM_STATE), by when the
// program has asked for the window again, maximised.
TEST_P(MainWindowManagedTest, AWindowShownMaximisedBeforeTheManagerReadsThatItWasHiddenComesUpMaximised) {
  struct LATEHIDE {
    const char* what;
    bool bMaximised;  // before it was hidden
  };
  const LATEHIDE cases[] = {{"restored before", false}, {"maximised before", true}};
  for (const LATEHIDE& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bMaximised) {
      ASSERT_TRUE(Maximise());
    }
    // The window manager has dealt with all that came before.
    ASSERT_TRUE(W().RoundTrip(XWindow()));
    m_pManager->Pause();
    ShowScreenWindow(m_hWnd, SW_HIDE);
    const ::testing::AssertionResult hidden = W().WaitFor("the window to be hidden", [&] { return !Facts().viewable; });
    ShowScreenWindow(m_hWnd, SW_MAXIMIZE);
    m_pManager->Resume();
    ASSERT_TRUE(hidden);
    ASSERT_TRUE(W().WaitFor("the window to show maximised", [&] { return Facts().viewable && Maximised(); }))
        << Facts().client.width << "x" << Facts().client.height << (Facts().Maximised() ? " maximised" : " restored")
        << " for the manager, " << (IsScreenWindowMaximized(m_hWnd) ? "maximised" : "restored") << " for the program";
    ASSERT_TRUE(W().RoundTrip(XWindow()));
    ASSERT_TRUE(W().Ping(XWindow()));
    RunEvents();
    EXPECT_TRUE(Maximised()) << (IsScreenWindowMaximized(m_hWnd) ? "" : "the program holds the window restored");
  }
}

Bytes WindowDat(int x, int y, int width, int height, int maximised) {
  Bytes bytes = Hex("DF030000 05000000");
  for (int value : {x, y, width, height, maximised}) AppendInt32(bytes, value);
  AppendInt32(bytes, 0);
  return bytes;
}

// The whole program: Window.dat says maximised, and 1280 x 960 at 200, 150 when not.
TEST_P(WindowManagerTest, AMaximisedStartRestoresToTheKeptPlaceAndKeepsItForTheNextStart) {
  const fs::path project = m_dir / "game";
  CopySampleProject(project);
  fs::copy(project / "default", project / "data", fs::copy_options::recursive);
  const std::string ini = "WindowMode=1\nDirect3D=1\nExit\n";
  WriteBytes(project / "System.ini", Bytes(ini.begin(), ini.end()));
  fs::create_directories(project / "user_data");
  const Bytes kept = WindowDat(200, 150, 1280, 960, 1);
  WriteBytes(project / "user_data" / "Window.dat", kept);

  cXWatch watch;
  cChildProcess run(VARNOKE_PROGRAM, {project.string()}, {},
                    {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes", "ASAN_OPTIONS=detect_leaks=0"});
  // The program's window as the window manager lists it at each look: start-up makes the window
  // anew when the drawing library starts.
  XWINDOWFACTS facts;
  const auto look = [&] { return (facts = watch.ClientFacts("Varnoke")).window != 0; };
  const ::testing::AssertionResult shown = watch.WaitFor(
      "the program's window to show maximised",
      [&] { return (look() && facts.Maximised() && facts.Fills(watch.WorkArea())) || !run.Running(); },
      kProgramStartMs);
  if (!shown || !run.Running())
    FAIL() << (shown ? "the program ended before its window showed maximised" : shown.message()) << "\n"
           << run.Kill().strStderr;
  // Read by now: what the close leaves there is written anew.
  fs::remove(project / "user_data" / "Window.dat");

  watch.ChangeState(facts.window, false, kVert, kHorz);
  ASSERT_TRUE(watch.WaitFor("the window to be restored to the kept size", [&] {
    return look() && !facts.Maximised() && facts.client.width == 1280 && facts.client.height == 960;
  })) << facts.client.width << "x" << facts.client.height;
  // The window manager and then the program have dealt with the restore.
  ASSERT_TRUE(watch.RoundTrip(facts.window));
  ASSERT_TRUE(watch.Ping(facts.window));
  // Window managers differ in how they frame the place of a window that was mapped maximised:
  // the kept place lies within the window's frame.
  ASSERT_TRUE(look());
  const XWINDOWFACTS restored = facts;
  ASSERT_EQ(restored.frame.size(), 4u);
  EXPECT_LE(std::abs(restored.OuterLeft() - 200), restored.frame[0]);
  EXPECT_LE(std::abs(restored.OuterTop() - 150), restored.frame[2]);

  watch.ChangeState(facts.window, true, kVert, kHorz);
  ASSERT_TRUE(watch.WaitFor("the window to be maximised again",
                            [&] { return look() && facts.Maximised() && facts.Fills(watch.WorkArea()); }));
  ASSERT_TRUE(watch.RoundTrip(facts.window));
  ASSERT_TRUE(watch.Ping(facts.window));
  ASSERT_TRUE(look());
  const XWINDOWFACTS maximised = facts;
  run.Signal(SIGTERM);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
  // Kept: the place and the client size the window has, maximised, and that state.
  EXPECT_EQ(ToHex(ReadBytes(project / "user_data" / "Window.dat")),
            ToHex(WindowDat(maximised.OuterLeft(), maximised.OuterTop(), maximised.client.width,
                            maximised.client.height, 1)));
}

// The program on the window managers' own packages.
const char* const kManagers[] = {"openbox", "xfwm4"};
std::string ManagerName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerTest, ::testing::ValuesIn(kManagers), ManagerName);
INSTANTIATE_TEST_SUITE_P(Managers, MainWindowManagedTest, ::testing::ValuesIn(kManagers), ManagerName);

TEST(WindowManagerXvfbRunTest, RunsTheWindowManagerTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  for (const char* manager : kManagers) {
    SCOPED_TRACE(manager);
    const RUNRESULT run = RunSelfUnderXvfb(std::string(kWindowManagerXvfbTests) + "/" + manager);
    EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
    EXPECT_NE(run.strStdout.find("[  PASSED  ] 5 tests"), std::string::npos) << run.strStdout;
  }
}

}  // namespace
