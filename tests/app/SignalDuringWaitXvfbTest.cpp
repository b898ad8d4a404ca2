// The whole program under Xvfb with openbox: a termination signal that comes while the game waits
// ends it as a confirmed close does, with status 0 and the user files written, whichever loop
// waits: a message, a choice played back from the replay list (the sample's own replay), a game
// wait, an effect, a picture, the extra-life notice, the ranking display, the ranking name, the
// pause menu and the title. Each wait is reached on its own, in a stage of the test's own made from
// the sample's guide (whose flow clears the stage once the wait is over) or in the sample's
// replay, and is known by the thread of its sub-loop ("pause", "ranking") or by the window's
// picture. The time from the signal to the end is printed: a loaded machine takes far longer than
// a quiet one, so it is not compared. The test starts itself again under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleProjectTest.h"
#include "app/DialogCanvas.h"
#include "app/SceneTitle.h"
#include "platform/Time.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/OptionData.h"
#include "project/ProjectStageDataHost.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kSignalDuringWaitXvfbTests = XvfbOnly("SignalDuringWaitXvfbTest.*");

constexpr int kWaitDeadlineMs = kProgramStartMs;
// How long the close after the signal may take: it takes a second or less on a quiet machine.
constexpr int kCloseDeadlineMs = 60000;
// How long one press of a key is held at most before it is let go and pressed again: the scene
// that takes it may still be fading in.
constexpr int kPressMs = 10000;

// The sample's stage "メッセージ": its guide (entry 1 of the stage's palette) waits a second, asks,
// waits, gives points, tells so and clears the stage, in this order of its commands.
constexpr const char* kGuideStage = "data\\stg4\\Free09.stg4_001";
constexpr int kGuide = 1;
enum eGuideCommand { GUIDE_WAIT, GUIDE_CHOICE, GUIDE_GAME_WAIT, GUIDE_CODE, GUIDE_MESSAGE, GUIDE_CLEAR };
// The stage each case writes, first in the free list.
constexpr const char* kWaitStage = "data\\stg4\\0Wait.stg4";
// The sample's replay of "メッセージ", which asks the viewer to answer the guide.
constexpr const char* kGuideReplay = "2026_0101_121000_Free09_CLEAR_.rpl4_991";

// Parameters of the effect and picture commands.
enum { EP_EFFECT = 0, EP_PERCENT = 7, EP_STOP = 8 };
enum { PP_PICTURE = 0, PP_PERCENT = 7, PP_CLOSE_MODE = 8, PP_STOP_GAME = 10 };
constexpr int kPictureClosesByKey = 0;

// How the wait is reached.
enum eWay {
  WAY_START_FILE,   // "FreeStage" in System.ini plays the stage at once
  WAY_FREE_LIST,    // the title's only item "フリー", then the list's first row
  WAY_REPLAY_LIST,  // the title's only item "リプレイ", then the list's only replay
  WAY_TITLE,        // the title itself
};

// The colour of a pixel of the game's 640 x 480 frame, at any scale of the window.
std::uint32_t PixelAt(const XPICTURE& picture, int x, int y) {
  const int scale = picture.width / 640;
  if (scale < 1 || picture.height < 480 * scale) return 0;
  return picture.pixels[static_cast<std::size_t>(y * scale) * picture.width + x * scale];
}
int Red(std::uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>(c & 0xFF); }

// The sample's title in full light: the sky at the top, the grass below the menu.
bool ShowsTheFullTitle(const XPICTURE& picture) {
  const std::uint32_t sky = PixelAt(picture, 20, 20), grass = PixelAt(picture, 320, 470);
  return Red(sky) > 0x90 && Green(sky) > 0xB0 && Blue(sky) > 0xE0 && Green(grass) > Red(grass) + 0x40 &&
         Green(grass) > Blue(grass) + 0x30;
}

// The sample's list screens in full light: deep blue from top to bottom.
bool ShowsAList(const XPICTURE& picture) {
  const std::uint32_t top = PixelAt(picture, 20, 20), bottom = PixelAt(picture, 320, 470);
  return Blue(top) > 0xA0 && Red(top) < 0x50 && Green(top) < 0x60 && Blue(bottom) > 0x50 && Red(bottom) < 0x30;
}

// The pause menu in the middle of the game's screen: a box of the sample's deep blue, under its
// three rows of text.
bool ShowsThePauseMenu(const XPICTURE& picture) {
  int box = 0, all = 0;
  for (int y = 275; y < 320; ++y) {
    for (int x = 280; x < 360; ++x, ++all) {
      const std::uint32_t pixel = PixelAt(picture, x, y);
      box += Blue(pixel) > 0xA0 && Red(pixel) < 0x50 && Green(pixel) < 0x60;
    }
  }
  return box * 3 > all;
}

// A dialog over the game: a good part of the window in the dialogs' face colour.
bool ShowsADialog(const XPICTURE& picture) {
  std::size_t face = 0;
  for (const std::uint32_t pixel : picture.pixels) face += pixel == kDlgFace;
  return picture.width > 0 && face * 50 > picture.pixels.size();
}

class cWaitProject;

// In place of a signal: the person closes the window with Esc and answers the quit question Yes.
constexpr int kUserQuits = 0;

struct WAITCASE {
  const char* pszWait;
  int nSignal;  // or kUserQuits
  eWay way;
  // The project's changes for the case (its folder is the current one).
  std::function<void(cWaitProject&)> prepare;
  // The thread whose start tells that the wait has begun; null: the picture tells it.
  const char* pszThread;
  std::function<bool(const XPICTURE&)> shows;
  // A key held from the start until the wait has begun, for the game to take when it comes to it.
  const char* pszHeldKey;
};

// A copy of the sample whose data the case changes with the program's own records.
class cWaitProject {
 public:
  explicit cWaitProject(const fs::path& dir) : m_cwd(dir) {
    LoadProjectDataFolder(dir / "data");
    EXPECT_EQ(m_guideStage.LoadFile(kGuideStage), 1);
  }
  // The guide's command, as the sample's stage has it.
  cFlowCommand Guide(eGuideCommand n) const { return GuideFlow().m_vCommand[n]; }
  // A command of the chara set with its parameters set as given, the others as a new one has them.
  static cFlowCommand Command(int type, const std::vector<std::pair<int, std::int32_t>>& params) {
    cFlowCommand command;
    command.m_byCmdSet = CMDSET_CHARA;
    command.m_byType = static_cast<std::int8_t>(type);
    command.Validate();
    for (const auto& [index, value] : params) command.m_vParam[index] = value;
    return command;
  }
  // The wait stage: the sample's, whose guide runs these commands, with its score ranked.
  void WriteStage(std::vector<cFlowCommand> commands) {
    cStage stage = m_guideStage;
    stage.m_pltStage.m_vChara[kGuide].m_vFlow[0].m_vCommand.assign(commands.begin(), commands.end());
    stage.m_vRankingKind[0] = 1;
    ASSERT_EQ(stage.SaveFile((std::string(kWaitStage) + "_001").c_str()), 1);
  }
  void PlayAsStartFile() const {
    const std::string ini = "Direct3D=1\nWindowMode=1\nFreeStage=" + std::string(kWaitStage) + "\nExit\n";
    WriteBytes("System.ini", Bytes(ini.begin(), ini.end()));
  }
  // The title shows this item alone.
  void OnlyTitleItem(int item) const {
    for (int i = 0; i < sysProject.m_vTitleMenu.Count(); ++i) sysProject.m_vTitleMenu[i].m_bEnabled = i == item;
    ASSERT_EQ(sysProject.SaveFile("data\\System.dat"), 1);
  }
  // Free play counts lives and gives one for every point.
  void ExtraLifeForEveryPoint() const {
    sysProject.m_vInfiniteLives[PLAYMODE_FREE] = 0;
    sysProject.m_vStartLives[PLAYMODE_FREE] = 3;
    sysProject.m_bExtraLife = 1;
    sysProject.m_nExtraLifeScore = 1;
    ASSERT_EQ(sysProject.SaveFile("data\\System.dat"), 1);
  }
  // Effect 1 plays for minutes.
  void LongEffect() const {
    for (cDbEffectFrame& frame : dbProject.m_vEffect[1].m_vFrame) frame.m_nSecond = 3000;
    ASSERT_EQ(dbProject.SaveList(DB_EFFECT, DatabasePath(DB_EFFECT)), 1);
  }
  void RankingEntry(int mode) const {
    cOptionData options;
    options.m_nRankingMode = mode;
    ASSERT_EQ(options.SaveFile("user_data\\Option.dat"), 1);
  }
  // The replay list holds the sample's replay of the guide alone.
  void OnlyTheGuidesReplay() const {
    for (const auto& entry : fs::directory_iterator("user_data/rpl4"))
      if (entry.path().filename() != kGuideReplay) fs::remove(entry.path());
  }

 private:
  const cFlow& GuideFlow() const { return m_guideStage.m_pltStage.m_vChara[kGuide].m_vFlow[0]; }

  cScopedCurrentDir m_cwd;
  cStage m_guideStage;
};

class SignalDuringWaitXvfbTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    m_pOpenbox = std::make_unique<cWindowManager>("openbox");
    ASSERT_TRUE(m_pOpenbox->Managing(kWaitDeadlineMs));
    cSampleProjectTest::SetUp();
    CopyDefaultData();
    ASSERT_TRUE(m_x.IsOpen());
    // A person would answer the program's boxes.
    ::unsetenv("VARNOKE_MSGBOX");
  }
  // Waits until the main window of the run, window, has the keyboard; a failure with the run's
  // output when it ended or the time is up first.
  ::testing::AssertionResult MainWindow(cChildProcess& run, unsigned long& window) {
    ::testing::AssertionResult shown = WaitUntil(
        "the main window to show with the keyboard",
        [&] {
          window = m_x.FindWindow(Utf8(u8"サンプルゲーム"));
          return (window && m_x.HasFocus(window)) || !run.Running();
        },
        kWaitDeadlineMs);
    if (shown && run.Running()) return shown;
    return Stopped(run, shown);
  }
  // The failure of a wait for the run, which is killed if it still runs, with its output: it ended
  // when the wait held.
  static ::testing::AssertionResult Stopped(cChildProcess& run, const ::testing::AssertionResult& wait) {
    return ::testing::AssertionFailure() << (wait ? "the program ended" : wait.message()) << "\n"
                                         << run.Kill().strStderr;
  }
  bool Shows(unsigned long window, const std::function<bool(const XPICTURE&)>& shows) {
    return shows(m_x.Capture(window));
  }
  // Holds the key until the picture no longer shows what it showed, pressing it again while a
  // press goes unanswered (the run may also end).
  ::testing::AssertionResult PressUntilGone(cChildProcess& run, unsigned long window, const char* keysym,
                                            const std::function<bool(const XPICTURE&)>& shows,
                                            const std::string& what) {
    const cWaitDeadline deadline(kWaitDeadlineMs);
    while (!deadline.Passed()) {
      m_x.KeyDown(keysym);
      const bool gone = static_cast<bool>(
          WaitUntil(what, [&] { return !Shows(window, shows) || !run.Running(); }, std::min(kPressMs, deadline.LeftMs())));
      m_x.KeyUp(keysym);
      if (gone) return ::testing::AssertionSuccess();
    }
    return deadline.GaveUp(what + ", pressing " + keysym);
  }
  // From the title through its only item and the list's first row to the play (the run may also
  // end).
  ::testing::AssertionResult ThroughTheList(cChildProcess& run, unsigned long window) {
    ::testing::AssertionResult step = WaitUntil(
        "the title in full light", [&] { return Shows(window, ShowsTheFullTitle) || !run.Running(); }, kWaitDeadlineMs);
    if (step) step = PressUntilGone(run, window, "z", ShowsTheFullTitle, "the title to go");
    if (step) {
      step = WaitUntil("the list in full light", [&] { return Shows(window, ShowsAList) || !run.Running(); },
                       kWaitDeadlineMs);
    }
    if (step) step = PressUntilGone(run, window, "z", ShowsAList, "the list to go");
    return step;
  }
  // Runs the case to its wait and ends the run with its signal.
  void RunCase(const WAITCASE& c, const fs::path& dir) {
    cChildProcess run(VARNOKE_PROGRAM, {dir.string()}, {}, m_env);
    unsigned long window = 0;
    ASSERT_TRUE(MainWindow(run, window));
    if (c.pszHeldKey) m_x.KeyDown(c.pszHeldKey);
    ::testing::AssertionResult reached = ::testing::AssertionSuccess();
    if (c.way == WAY_FREE_LIST || c.way == WAY_REPLAY_LIST) reached = ThroughTheList(run, window);
    if (reached) {
      reached = WaitUntil(
          std::string("the wait to begin (") + (c.pszThread ? "its thread" : "its picture") + ")",
          [&] {
            const bool begun = c.pszThread ? run.HasThread(c.pszThread) : Shows(window, c.shows);
            return begun || !run.Running();
          },
          kWaitDeadlineMs);
    }
    if (c.pszHeldKey) m_x.KeyUp(c.pszHeldKey);
    if (!reached || !run.Running()) FAIL() << "the wait was never reached: " << Stopped(run, reached).message();

    DWORD signalled = timeGetTime();
    if (c.nSignal == kUserQuits) {
      m_x.Key("Escape");
      unsigned long box = 0;
      const ::testing::AssertionResult asked = WaitUntil(
          "the quit question with the keyboard",
          [&] {
            box = m_x.FindWindow(Utf8(u8"終了確認"));
            return (box && m_x.HasFocus(box)) || !run.Running();
          },
          kWaitDeadlineMs);
      if (!asked || !run.Running()) FAIL() << Stopped(run, asked).message();
      signalled = timeGetTime();
      m_x.Key("Return");
    } else {
      run.Signal(c.nSignal);
    }
    ASSERT_TRUE(WaitUntil("the program to end after the signal", [&] { return !run.Running(); }, kCloseDeadlineMs));
    std::printf("[ signal   ] %s: ended %u ms after the signal\n", c.pszWait,
                static_cast<unsigned>(timeGetTime() - signalled));
    const RUNRESULT result = run.Wait();
    EXPECT_EQ(result.nExitCode, 0) << result.strStderr;
    // A close is no failure: no message was left on standard error.
    EXPECT_EQ(result.strStderr, "");
    for (const char* file : {"Window.dat", "Replay.dat", "Free.dat"})
      EXPECT_TRUE(fs::exists(dir / "user_data" / file)) << file;
  }
  static int Failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }
  void RunCases(const std::vector<WAITCASE>& cases) {
    int n = 0;
    for (const WAITCASE& c : cases) {
      SCOPED_TRACE(c.pszWait);
      const fs::path dir = m_dir / ("case" + std::to_string(++n));
      fs::copy(Project(), dir, fs::copy_options::recursive);
      const int failures = Failures();
      {
        ResetProgramState();
        cWaitProject project(dir);
        c.prepare(project);
        ResetProgramState();
      }
      // A case whose project could not be made is not run; the others are.
      if (Failures() == failures) RunCase(c, dir);
    }
  }

  std::unique_ptr<cWindowManager> m_pOpenbox;
  cXTestDriver m_x;
  // libX11 and libdbus, which SDL's X11 driver opens, keep memory until the process ends.
  const std::vector<std::string> m_env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
};

// The person's own close during a message that the stage's clear follows: the answer closes the
// program at once, though the game never comes back to play to ask for the close again.
TEST_F(SignalDuringWaitXvfbTest, AQuitAnsweredYesDuringAMessageCloses) {
  const std::vector<WAITCASE> cases = {
      {"a message closed by a key, then Esc and Yes", kUserQuits, WAY_FREE_LIST,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT), p.Guide(GUIDE_MESSAGE), p.Guide(GUIDE_CLEAR)});
         p.OnlyTitleItem(TITLE_FREE);
       },
       "pause", nullptr, nullptr},
  };
  RunCases(cases);
}

// The waits of the pause sub-loop, which the guide's flow follows with the stage's clear.
TEST_F(SignalDuringWaitXvfbTest, TheSubLoopsWaitsEndOnASignal) {
  const std::vector<WAITCASE> cases = {
      {"a message closed by a key", SIGTERM, WAY_START_FILE,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT), p.Guide(GUIDE_MESSAGE), p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
       },
       "pause", nullptr, nullptr},
      {"a choice played back from the replay list", SIGTERM, WAY_REPLAY_LIST,
       [](cWaitProject& p) {
         p.OnlyTitleItem(TITLE_REPLAY);
         p.OnlyTheGuidesReplay();
       },
       "pause", nullptr, nullptr},
      {"a game wait", SIGINT, WAY_START_FILE,
       [](cWaitProject& p) {
         cFlowCommand wait = p.Guide(GUIDE_GAME_WAIT);
         wait.m_vParam[0] = 30000;
         p.WriteStage({p.Guide(GUIDE_WAIT), wait, p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
       },
       "pause", nullptr, nullptr},
      {"an effect", SIGHUP, WAY_START_FILE,
       [](cWaitProject& p) {
         p.LongEffect();
         p.WriteStage({p.Guide(GUIDE_WAIT),
                       cWaitProject::Command(CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}, {EP_STOP, 1}}),
                       p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
       },
       "pause", nullptr, nullptr},
      {"a picture closed by a key", SIGTERM, WAY_START_FILE,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT),
                       cWaitProject::Command(CMD_PICTURE, {{PP_PICTURE, 1},
                                                           {PP_PERCENT, 100},
                                                           {PP_CLOSE_MODE, kPictureClosesByKey},
                                                           {PP_STOP_GAME, 1}}),
                       p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
       },
       "pause", nullptr, nullptr},
  };
  RunCases(cases);
}

// The waits of the stage's end, the pause menu and the title.
TEST_F(SignalDuringWaitXvfbTest, TheStageEndsThePauseMenusAndTheTitlesWaitsEndOnASignal) {
  const std::vector<WAITCASE> cases = {
      {"the extra-life notice", SIGTERM, WAY_FREE_LIST,
       [](cWaitProject& p) {
         cFlowCommand points = p.Guide(GUIDE_CODE);
         points.m_strText = "score = score + 100000";
         p.WriteStage({p.Guide(GUIDE_WAIT), points, p.Guide(GUIDE_CLEAR)});
         p.ExtraLifeForEveryPoint();
         p.OnlyTitleItem(TITLE_FREE);
       },
       "pause", nullptr, nullptr},
      {"the ranking display", SIGINT, WAY_START_FILE,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT), p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
         p.RankingEntry(1);
       },
       "ranking", nullptr, "F3"},
      {"the ranking name", SIGHUP, WAY_START_FILE,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT), p.Guide(GUIDE_CLEAR)});
         p.PlayAsStartFile();
         p.RankingEntry(0);
       },
       nullptr, ShowsADialog, "F3"},
      {"the pause menu", SIGINT, WAY_START_FILE,
       [](cWaitProject& p) {
         p.WriteStage({p.Guide(GUIDE_WAIT)});
         p.PlayAsStartFile();
       },
       nullptr, ShowsThePauseMenu, "space"},
      {"the title", SIGTERM, WAY_TITLE, [](cWaitProject&) {}, nullptr, ShowsTheFullTitle, nullptr},
  };
  RunCases(cases);
}

TEST(SignalDuringWaitXvfbRunTest, RunsTheProgramUnderXvfbWithOpenbox) {
  if (FindXvfbRun().empty() || FindOnPath("openbox").empty()) GTEST_SKIP() << "xvfb-run or openbox is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kSignalDuringWaitXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 3 tests"), std::string::npos) << run.strStdout;
}

}  // namespace
