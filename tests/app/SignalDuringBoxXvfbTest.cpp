// The program under Xvfb with a message box open before its window exists: a termination signal
// ends it as a confirmed close does, at once and with status 0, leaves nothing half made and
// tells of no failure.
// The test starts itself again under xvfb-run and watches the display for the box.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "SampleProjectTest.h"
#include "support/TestSupport.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kSignalDuringBoxXvfbTests = XvfbOnly("SignalDuringBoxXvfbTest.*");

// The boxes come during a whole program's start.
constexpr int kDeadlineMs = kProgramStartMs;

class SignalDuringBoxXvfbTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    cSampleProjectTest::SetUp();
    ASSERT_TRUE(m_x.IsOpen());
    // A person answers the program's boxes.
    ::unsetenv("VARNOKE_MSGBOX");
  }
  // Waits until the program shows the box; a failure with the program's output when it ended or
  // the time is up first.
  ::testing::AssertionResult BoxShown(cChildProcess& run, const char8_t* caption) {
    ::testing::AssertionResult shown = WaitUntil(
        "the box " + Utf8(caption) + " to show",
        [&] { return m_x.FindWindow(Utf8(caption)) != 0 || !run.Running(); }, kDeadlineMs);
    if (shown && m_x.FindWindow(Utf8(caption)) != 0) return shown;
    return ::testing::AssertionFailure() << (shown ? "the program ended" : shown.message()) << "\n"
                                         << run.Kill().strStderr;
  }

  cXTestDriver m_x;
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const std::vector<std::string> m_env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
};

TEST_F(SignalDuringBoxXvfbTest, TheFirstStartsQuestionEndsOnASignal) {
  cChildProcess run(VARNOKE_PROGRAM, {Project().string()}, {}, m_env);
  ASSERT_TRUE(BoxShown(run, u8"デフォルトデータ作成の確認"));
  const RUNRESULT ended = run.EndAfter(SIGTERM, kDeadlineMs);
  EXPECT_EQ(ended.nExitCode, 0) << ended.strStderr;
  // The box that nobody answered leaves its caption and text where they can still be read.
  EXPECT_NE(ended.strStderr.find(Utf8(u8"[デフォルトデータ作成の確認] データが存在しません！デフォルトデータを作成しますか？\n")),
            std::string::npos)
      << ended.strStderr;
  // The question answered by the signal is no failure to make the data folder.
  const std::string failure = Utf8(u8"「data」フォルダの作成に失敗");
  EXPECT_EQ(ended.strStderr.find(failure), std::string::npos) << ended.strStderr;
  EXPECT_EQ(Report().find(failure), std::string::npos) << Report();
  EXPECT_NE(Report().find("App : ver 991"), std::string::npos) << Report();
  EXPECT_FALSE(fs::exists(Project() / "data"));
  EXPECT_FALSE(fs::exists(Project() / ".data-copy"));
  EXPECT_TRUE(fs::is_directory(Project() / "default"));
}

TEST_F(SignalDuringBoxXvfbTest, TheSecondCopysQuestionEndsOnASignal) {
  CopyDefaultData();
  WriteIni("WindowMode=1\nExit\n");
  cTempDir runtime;
  const std::string lockDir = "XDG_RUNTIME_DIR=" + runtime.Path().string();
  const fs::path lock = runtime / Utf8(u8"ゲーム.lock");
  cChildProcess first(VARNOKE_PROGRAM, {Project().string()}, {},
                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VARNOKE_MSGBOX=yes", lockDir});
  ASSERT_TRUE(WaitUntil("the first copy to take its lock", [&] { return !ReadText(lock).empty() || !first.Running(); },
                        kDeadlineMs));
  const std::string firstPid = ReadText(lock);
  ASSERT_FALSE(firstPid.empty());

  std::vector<std::string> env = m_env;
  env.push_back(lockDir);
  cChildProcess second(VARNOKE_PROGRAM, {Project().string()}, {}, env);
  ASSERT_TRUE(BoxShown(second, u8"二重起動"));
  const RUNRESULT ended = second.EndAfter(SIGINT, kDeadlineMs);
  EXPECT_EQ(ended.nExitCode, 0) << ended.strStderr;
  EXPECT_NE(ended.strStderr.find(Utf8(u8"[二重起動] 既に起動しています。\n実行中のプログラムを閉じて再起動しますか？")),
            std::string::npos)
      << ended.strStderr;
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(ReadText(lock), firstPid);
  const RUNRESULT firstEnded = first.EndAfter(SIGTERM, kDeadlineMs);
  EXPECT_EQ(firstEnded.nExitCode, 0) << firstEnded.strStderr;
}

TEST(SignalDuringBoxXvfbRunTest, RunsTheProgramUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kSignalDuringBoxXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 2 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
