// The program on the sample project, headless: start-up, the report, the close on a termination
// signal, the single-instance rule and the editor's notices.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <regex>

#include "SampleProjectTest.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

class SampleStartTest : public cSampleProjectTest {
 protected:
  // Waits until start-up has shown the display.
  ::testing::AssertionResult Started() const {
    return WaitUntil("the report to name the display mode",
                     [&] { return Report().find("Bpp : ") != std::string::npos; }, kProgramStartMs);
  }
  std::vector<std::string> Env(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> env = kHeadless;
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }
};

const std::regex kSystemLines(
    "App : ver 991\r\nOS : .+ PID 2 Build 0\r\nCPU : .*\r\nMem Total : .*MB\r\nMem Free : .*MB\r\nVir Total : .*MB\r\n"
    "Vir Free : .*MB\r\nHD Free : .*MB\r\nDisplay : \\([0-9]+,[0-9]+\\)\r\nSystem Font : .*\r\n"
    "(.|\r|\n)*");

TEST_F(SampleStartTest, TheSampleProjectStartsCleanly) {
  WriteIni("WindowMode=1\nDirect3D=1\nExit\n");
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, Env());
  ASSERT_TRUE(Started()) << Report();
  run.Signal(SIGTERM);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_TRUE(fs::is_regular_file(Project() / "data" / "System.dat"));
  const std::string report = Report();
  EXPECT_TRUE(std::regex_match(report, kSystemLines)) << report;
  EXPECT_NE(report.find("Mode : Window\r\nBpp : 32\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find(Utf8(u8"失敗")), std::string::npos) << report;
  EXPECT_EQ(result.strStderr.find(Utf8(u8"[エラー]")), std::string::npos) << result.strStderr;
  // The placement of the window is kept for the next start.
  EXPECT_EQ(ReadBytes(Project() / "user_data" / "Window.dat").size(), 32u);
}

TEST_F(SampleStartTest, DirectDrawReportsItsRefreshRate) {
  WriteIni("WindowMode=1\nDirect3D=0\nExit\n");
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, Env());
  ASSERT_TRUE(Started()) << Report();
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait().nExitCode, 0);
  EXPECT_NE(Report().find("Mode : Window\r\nBpp : 32\r\nVRAM Total : 0.000MB\r\nVRAM Free : 0.000MB\r\nRR : 60\r\n"),
            std::string::npos)
      << Report();
}

TEST_F(SampleStartTest, ASecondCopyEndsTheFirstOnlyWhenTheUserSaysYes) {
  WriteIni("WindowMode=1\nExit\n");
  cTempDir runtime;
  const std::string lockDir = "XDG_RUNTIME_DIR=" + runtime.Path().string();
  const fs::path lock = runtime / Utf8(u8"ゲーム.lock");
  cChildProcess first(VARNOKE_PROGRAM, {Project().string()}, {}, Env({lockDir}));
  // Past start-up, so that its close writes the user files.
  ASSERT_TRUE(WaitUntil("the first copy's game thread", [&] { return first.HasThread("game") || !first.Running(); },
                        kProgramStartMs));
  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(WaitUntil("the first copy to take its lock", [&] { return !ReadText(lock).empty(); }, kProgramStartMs));
  const std::string firstPid = ReadText(lock);

  const RUNRESULT refused = RunProgram(VARNOKE_PROGRAM, {Project().string()}, {}, Env({lockDir, "VARNOKE_MSGBOX=no"}));
  EXPECT_EQ(refused.nExitCode, 0);
  EXPECT_NE(refused.strStderr.find(Utf8(u8"[二重起動] 既に起動しています。")), std::string::npos) << refused.strStderr;
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(ReadText(lock), firstPid);

  // The first copy closes as on a termination signal: what a close writes is written, before
  // the second copy, which has not closed yet, could write any of it.
  cChildProcess second(VARNOKE_PROGRAM, {Project().string()}, {}, Env({lockDir, "VARNOKE_MSGBOX=yes"}));
  EXPECT_EQ(first.Wait().nExitCode, 0);
  for (const char* file : {"Window.dat", "Replay.dat", "Free.dat"})
    EXPECT_TRUE(fs::exists(Project() / "user_data" / file)) << file;
  ASSERT_TRUE(WaitUntil("the second copy to take the lock",
                        [&] { return ReadText(lock) != firstPid && !ReadText(lock).empty(); }, kProgramStartMs));
  ASSERT_TRUE(Started());
  second.Signal(SIGTERM);
  EXPECT_EQ(second.Wait().nExitCode, 0);
}

// In a real X window under Xvfb: the display the report names is Xvfb's screen.
TEST_F(SampleStartTest, UnderXvfbTheProgramRunsInARealWindow) {
  const fs::path xvfbRun = FindXvfbRun();
  if (xvfbRun.empty()) GTEST_SKIP() << "xvfb-run is not installed";
  cTempDir runtime;
  std::vector<std::string> args = XvfbRunArgs("1600x1200x24");
  args.insert(args.end(), {VARNOKE_PROGRAM, Project().string()});
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  cChildProcess run(xvfbRun.string(), args, {},
                    {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes", "ASAN_OPTIONS=detect_leaks=0",
                     "XDG_RUNTIME_DIR=" + runtime.Path().string()});
  // Under Xvfb the program may also end early; its output then says why.
  const ::testing::AssertionResult started =
      WaitUntil("the report to name the display mode",
                [&] { return Report().find("Bpp : ") != std::string::npos || !run.Running(); }, kProgramStartMs);
  if (!started || !run.Running())
    FAIL() << (started ? "the program ended" : started.message()) << "\n" << Report() << run.Kill().strStderr;
  // xvfb-run waits for the program; the program's own process id is in its lock file.
  const fs::path lock = runtime / Utf8(u8"ゲーム.lock");
  ASSERT_TRUE(WaitUntil("the program to take its lock", [&] { return !ReadText(lock).empty(); }, kProgramStartMs));
  ::kill(std::stoi(ReadText(lock)), SIGTERM);
  EXPECT_EQ(run.Wait().nExitCode, 0);
  const std::string report = Report();
  EXPECT_TRUE(std::regex_match(report, kSystemLines)) << report;
  EXPECT_NE(report.find("Display : (1600,1200)\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Mode : Window\r\nBpp : 32\r\n"), std::string::npos) << report;
}

TEST_F(SampleStartTest, ATestPlayWithoutAStageTellsTheEditorItsStartAndEnd) {
  WriteIni("WindowMode=1\nExit\n");
  cDatagramSocket editor(m_dir / "editor");
  cChildProcess run(VARNOKE_PROGRAM, {"--editor-notify", editor.Path(), "--test-play", "", Project().string()}, {},
                    Env());
  ASSERT_TRUE(Started());
  run.Signal(SIGHUP);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0);
  EXPECT_EQ(result.strStderr.find(Utf8(u8"終了確認")), std::string::npos);
  EXPECT_EQ(editor.Received(), (std::vector<Bytes>{Hex("01000000 04000000 01000000"), Hex("00000000 04000000 01000000")}));
}

// The editor's stage, named by its full path, starts at once instead of "FreeStage".
TEST_F(SampleStartTest, ATestPlayStartsTheEditorsStage) {
  WriteIni("WindowMode=1\nFreeStage=data\\stg4\\Missing.stg4\nExit\n");
  cDatagramSocket editor(m_dir / "editor");
  const std::string stage = (Project() / "default" / "stg4" / "Free01.stg4_001").string();
  cChildProcess run(VARNOKE_PROGRAM, {"--editor-notify", editor.Path(), "--test-play", stage, Project().string()}, {},
                    Env());
  ASSERT_TRUE(Started());
  run.Signal(SIGHUP);
  const RUNRESULT result = run.Wait();
  EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
  EXPECT_EQ(result.strStderr.find(Utf8(u8"[エラー]")), std::string::npos) << result.strStderr;
  EXPECT_EQ(Report().find(Utf8(u8"失敗")), std::string::npos) << Report();
  EXPECT_EQ(editor.Received(), (std::vector<Bytes>{Hex("01000000 04000000 01000000"), Hex("00000000 04000000 01000000")}));
}

// Window.dat may hold any size: the window takes no more than the desktop, as a window manager
// gives it, and the close keeps the size it had.
TEST_F(SampleStartTest, AWindowDatLargerThanTheDesktopIsHeldToIt) {
  struct SIZECASE {
    int nWindowMode;
    std::int32_t nWidth;
    std::int32_t nHeight;
  };
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  const SIZECASE cases[] = {
      {2, 640, 268435680},  // a whole multiple of 640 x 480
      {2, kMost, kMost},
      {1, 640, 268435680},
  };
  const auto field = [](const Bytes& file, std::size_t at) {
    return file.size() < at + 4 ? -1 : static_cast<int>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  for (const SIZECASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.nWidth) + " x " + std::to_string(c.nHeight) + " in window mode " +
                 std::to_string(c.nWindowMode));
    WriteIni("WindowMode=" + std::to_string(c.nWindowMode) + "\nDirect3D=1\nExit\n");
    Bytes kept = Hex("DF030000 05000000");
    for (std::int32_t value : {0, 0, c.nWidth, c.nHeight, 0, 0}) AppendInt32(kept, value);
    fs::create_directories(Project() / "user_data");
    WriteBytes(Project() / "user_data" / "Window.dat", kept);
    fs::remove(Project() / "Report_Game.txt");
    cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, Env());
    ASSERT_TRUE(WaitUntil("the report to name the display mode",
                          [&] { return Report().find("Bpp : ") != std::string::npos || !run.Running(); },
                          kProgramStartMs));
    run.Signal(SIGTERM);
    const RUNRESULT result = run.Wait();
    ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
    std::smatch display;
    const std::string report = Report();
    ASSERT_TRUE(std::regex_search(report, display, std::regex("Display : \\(([0-9]+),([0-9]+)\\)"))) << report;
    const int desktopWidth = std::stoi(display[1]), desktopHeight = std::stoi(display[2]);
    const Bytes closed = ReadBytes(Project() / "user_data" / "Window.dat");
    const int width = field(closed, 16), height = field(closed, 20);
    if (c.nWindowMode == 2) {
      EXPECT_EQ(width, std::min(c.nWidth, desktopWidth));
      EXPECT_EQ(height, std::min(c.nHeight, desktopHeight));
    } else {
      // No whole multiple once held to the desktop: the largest multiple that fits.
      const int scale = std::min(desktopWidth / 640, desktopHeight / 480);
      EXPECT_EQ(width, 640 * scale);
      EXPECT_EQ(height, 480 * scale);
    }
  }
}

// The notice carries the end code 0; the process ends with status 1.
TEST(EditorNoticeRunTest, AStartThatFailsEndsWithCodeZero) {
  cTempDir project;
  cDatagramSocket editor(project / "editor");
  const RUNRESULT run = RunProgram(VARNOKE_PROGRAM, {"--editor-notify", editor.Path(), "--test-play", "", project.Path().string()},
                                   {}, kHeadless);
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_EQ(editor.Received(), (std::vector<Bytes>{Hex("01000000 04000000 01000000"), Hex("00000000 04000000 00000000")}));
}

}  // namespace
