// The program's message boxes under Xvfb with openbox and no compositor: the quit question
// moved across the main window leaves the window's picture whole (its last frame at its scale),
// and the boxes that come before the main window carry the program's icon as the others do. The
// test starts itself again under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "SampleProjectTest.h"
#include "app/MainWindow.h"
#include "app/QuitQuestion.h"
#include "app/WindowIcon.h"
#include "foundation/FatalError.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
using namespace app_test;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kProgramBoxXvfbTests = XvfbOnly("QuitQuestionOverWindowTest.*:BoxBeforeWindowTest.*");

// Boxes come during a whole program's start.
constexpr int kDeadlineMs = kProgramStartMs;
// The screen xvfb-run gives the tests.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;

// A window's area on the root window with the frame that the window manager draws around it.
struct OUTER {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Meets(const OUTER& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const OUTER& area) {
  return out << area.left << "," << area.top << "-" << area.right << "," << area.bottom;
}

OUTER OuterOf(cXTestDriver& x, unsigned long window) {
  int cx = 0, cy = 0, width = 0, height = 0;
  if (!x.Geometry(window, cx, cy, width, height)) return OUTER{};
  const std::vector<std::uint32_t> frame = x.CardinalListProperty(window, "_NET_FRAME_EXTENTS");
  if (frame.size() != 4) return OUTER{cx, cy, cx + width, cy + height};
  return OUTER{cx - static_cast<int>(frame[0]), cy - static_cast<int>(frame[2]),
               cx + width + static_cast<int>(frame[1]), cy + height + static_cast<int>(frame[3])};
}

// The frame the main window shows: every pixel its own colour.
std::vector<std::uint32_t> Frame() {
  std::vector<std::uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame[y * 640 + x] = 0x400000u | static_cast<std::uint32_t>(y << 10 | x);
  return frame;
}

// The pixels of the picture that differ from the frame at that scale; -1 for a picture of
// another size.
int WrongPixels(const XPICTURE& shot, const std::vector<std::uint32_t>& frame, int scale) {
  if (shot.width != 640 * scale || shot.height != 480 * scale) return -1;
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      wrong += shot.pixels[static_cast<std::size_t>(y) * shot.width + x] != frame[y / scale * 640 + x / scale];
  return wrong;
}

// The main window of this process, whose thread (the test's) shows the quit question over it.
class QuitQuestionOverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pOpenbox = std::make_unique<cWindowManager>("openbox");
    ASSERT_TRUE(m_pOpenbox->Managing(kDeadlineMs));
    ASSERT_TRUE(m_x.IsOpen());
    // A person answers.
    ::unsetenv("VARNOKE_MSGBOX");
    InstallTermSignals();
    m_hWnd = CreateMainWindow();
    ASSERT_NE(m_hWnd, nullptr);
    hWndMain = m_hWnd;
  }
  void TearDown() override {
    if (m_hWnd) {
      CloseMainWindow(m_hWnd);
      hWndMain = nullptr;
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      }
    }
    InstallTermSignals();
  }
  // The events and messages so far, as the UI loop takes them.
  static void RunEvents() {
    PumpScreenEvents();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  std::unique_ptr<cWindowManager> m_pOpenbox;
  cXTestDriver m_x;
  HWND m_hWnd = nullptr;
};

// Without a compositor the X server keeps no picture of a covered window: what the box uncovers
// as it moves shows the box still until the window paints it again.
TEST_F(QuitQuestionOverWindowTest, TheWindowKeepsItsPictureWhileTheBoxMovesAcrossIt) {
  struct PAINTCASE {
    int scale;
    int x, y;  // the window's place
  };
  const PAINTCASE cases[] = {{1, 100, 100}, {2, 0, 0}};
  const std::vector<std::uint32_t> frame = Frame();
  for (const PAINTCASE& c : cases) {
    SCOPED_TRACE(c.scale);
    SetScreenWindowPlacement(m_hWnd, c.x, c.y, 640 * c.scale, 480 * c.scale);
    ShowScreenWindow(m_hWnd, SW_SHOWNORMAL);
    SubmitScreenFrame(m_hWnd, frame.data(), 640, 480, 640);
    const unsigned long window = GetScreenWindowXid(m_hWnd);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitUntil(
        "the window to be in its place and show the frame",
        [&] {
          RunEvents();
          const OUTER at = OuterOf(m_x, window);
          return at.left == c.x && at.top == c.y && WrongPixels(m_x.Capture(window), frame, c.scale) == 0;
        },
        kDeadlineMs));

    // A person moves the box across the window to a corner of the screen clear of it, and answers
    // the box once the window has its picture again.
    std::atomic<bool> answered{false};
    int wrongAfterMove = -2;
    std::thread person([&] {
      cXTestDriver x;
      unsigned long box = 0;
      // Framed by the window manager, with the keyboard.
      const auto ready = [&] {
        box = x.FindWindow(Utf8(u8"終了確認"));
        return box && x.HasFocus(box) && x.CardinalListProperty(box, "_NET_FRAME_EXTENTS").size() == 4;
      };
      const ::testing::AssertionResult shown = WaitUntil("the box to be framed, with the keyboard", ready, kDeadlineMs);
      EXPECT_TRUE(shown);
      if (shown) {
        const OUTER start = OuterOf(x, box), main = OuterOf(x, window);
        EXPECT_TRUE(start.Meets(main)) << "the box opens over the window";
        // Across the window in steps, each once the window manager has made the one before.
        const int dx = kScreenWidth - 40 - start.right, dy = kScreenHeight - 40 - start.bottom;
        constexpr int kSteps = 12;
        OUTER end = start;
        ::testing::AssertionResult moved = ::testing::AssertionSuccess();
        for (int step = 1; step <= kSteps && moved; ++step) {
          const int left = start.left + dx * step / kSteps, top = start.top + dy * step / kSteps;
          x.MoveFrame(box, left, top);
          moved = WaitUntil(
              "the window manager to move the box a step",
              [&] {
                end = OuterOf(x, box);
                return end.left == left && end.top == top;
              },
              kDeadlineMs);
        }
        EXPECT_TRUE(moved);
        const bool clear = moved && !end.Meets(main);
        EXPECT_TRUE(clear) << "the box was not moved off the window: from " << start << " to " << end
                           << ", the window " << main;
        if (clear) {
          EXPECT_TRUE(WaitUntil(
              "the window to paint what the box uncovered",
              [&] { return (wrongAfterMove = WrongPixels(x.Capture(window), frame, c.scale)) == 0; }, kDeadlineMs));
        }
        if (x.HasFocus(box)) {
          x.Key("Return");
          answered = true;
        }
      }
      // A box that this person could not answer ends as the program's close ends it.
      if (!answered) std::raise(SIGTERM);
    });
    const int quit = ConfirmQuit(m_hWnd, 0);
    person.join();
    EXPECT_EQ(wrongAfterMove, 0) << "pixels of the window that differ from the frame";
    EXPECT_TRUE(answered);
    EXPECT_EQ(quit, 1);
    ASSERT_FALSE(TakeTermSignal());
    RunEvents();
  }
}

// The whole program, on a copy of the sample project.
class BoxBeforeWindowTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    m_pOpenbox = std::make_unique<cWindowManager>("openbox");
    ASSERT_TRUE(m_pOpenbox->Managing(kDeadlineMs));
    cSampleProjectTest::SetUp();
    ASSERT_TRUE(m_x.IsOpen());
    // A person answers the program's boxes.
    ::unsetenv("VARNOKE_MSGBOX");
  }
  // Waits until the program shows the box, box; a failure with the program's output when it
  // ended or the time is up first.
  ::testing::AssertionResult BoxShown(cChildProcess& run, const char8_t* caption, unsigned long& box) {
    ::testing::AssertionResult shown =
        WaitUntil("the box " + Utf8(caption) + " to show",
                  [&] { return (box = m_x.FindWindow(Utf8(caption))) != 0 || !run.Running(); }, kDeadlineMs);
    if (shown && box) return shown;
    return ::testing::AssertionFailure() << (shown ? "the program ended" : shown.message()) << "\n"
                                         << run.Kill().strStderr;
  }
  // _NET_WM_ICON as the program's windows carry it: width, height, then the pixels.
  static std::vector<std::uint32_t> ProgramIcon() {
    std::vector<std::uint32_t> icon = {kWindowIconSize, kWindowIconSize};
    const std::vector<std::uint32_t> drawn = DrawWindowIcon();
    icon.insert(icon.end(), drawn.begin(), drawn.end());
    return icon;
  }
  // The exit code after the signal; a failure when the program does not end.
  static ::testing::AssertionResult EndsWithZeroAfter(cChildProcess& run, int signal) {
    const RUNRESULT result = run.EndAfter(signal, kDeadlineMs);
    if (result.nExitCode != 0)
      return ::testing::AssertionFailure() << "exit code " << result.nExitCode << "\n" << result.strStderr;
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<cWindowManager> m_pOpenbox;
  cXTestDriver m_x;
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const std::vector<std::string> m_env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
};

TEST_F(BoxBeforeWindowTest, TheFirstStartsQuestionCarriesTheProgramsIcon) {
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, m_env);
  unsigned long box = 0;
  ASSERT_TRUE(BoxShown(run, u8"デフォルトデータ作成の確認", box));
  EXPECT_EQ(m_x.CardinalListProperty(box, "_NET_WM_ICON"), ProgramIcon());
  EXPECT_TRUE(EndsWithZeroAfter(run, SIGTERM));
}

TEST_F(BoxBeforeWindowTest, TheSecondCopysQuestionCarriesTheProgramsIcon) {
  CopyDefaultData();
  WriteIni("WindowMode=1\nExit\n");
  cTempDir runtime;
  const std::string lockDir = "XDG_RUNTIME_DIR=" + runtime.Path().string();
  const std::filesystem::path lock = runtime / Utf8(u8"ゲーム.lock");
  cChildProcess first(VARNOKE_PROGRAM, {Project().string()}, {},
                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes", lockDir});
  ASSERT_TRUE(WaitUntil("the first copy to take its lock", [&] { return !ReadText(lock).empty() || !first.Running(); },
                        kDeadlineMs));

  std::vector<std::string> env = m_env;
  env.push_back(lockDir);
  cChildProcess second(VARNOKE_PROGRAM, {Project().string()}, {}, env);
  unsigned long box = 0;
  ASSERT_TRUE(BoxShown(second, u8"二重起動", box));
  EXPECT_EQ(m_x.CardinalListProperty(box, "_NET_WM_ICON"), ProgramIcon());
  EXPECT_TRUE(EndsWithZeroAfter(second, SIGINT));
  EXPECT_TRUE(EndsWithZeroAfter(first, SIGTERM));
}

TEST(ProgramBoxXvfbRunTest, RunsTheBoxTestsUnderXvfbWithOpenbox) {
  if (FindXvfbRun().empty() || FindOnPath("openbox").empty()) GTEST_SKIP() << "xvfb-run or openbox is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kProgramBoxXvfbTests,
                                         std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24");
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 3 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
