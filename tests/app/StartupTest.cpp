// Start-up and shutdown on this thread, on the sample project: the order of the 36 steps seen
// through what each step leaves for the next, the boot choice, the start file, the sounds, and
// the order in which shutdown writes the user files and releases the rest.
#include "app/InitApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/AppState.h"
#include "app/LifecycleObserver.h"
#include "app/MainWindow.h"
#include "app/RequestDialogs.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "media/Bgm.h"
#include "media/FontSet.h"
#include "media/Input.h"
#include "media/KeyConfig.h"
#include "media/Sound.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/SoftDevice.h"
#include "play/SceneMgr.h"
#include "project/BootData.h"
#include "project/Database.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "project/WorldMap.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"
#include "SampleProjectTest.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

// A surface counts as made once either of its two handles is set, whichever graphics library made
// it. The step facts and the shutdown hook use it to tell whether a bitmap, a font's work surface
// or a digit strip exists at that moment.
bool Made(const DDSURFACEDATA& sd) { return sd.lpDT || sd.lpDD; }

// Counts the boot dialogs it is asked for and answers each with its answer.
class cBootDialogs : public cRequestDialogs {
 public:
  // The answer is fixed when the object is made, but a test may change m_nAnswer between two
  // starts. With 0, start-up ends without a failure; with 1, it goes on with the stored choice.
  explicit cBootDialogs(int answer) : m_nAnswer(answer) {}
  // Each call counts as one question and returns the current answer. Tests read m_nAsked to prove
  // that start-up asked, or did not ask, for the boot dialog.
  int Boot(cBootData&) override {
    ++m_nAsked;
    return m_nAnswer;
  }
  int m_nAnswer;
  int m_nAsked = 0;
};

// What the steps leave behind: for each fact, the first step at whose entry it holds. A fact
// that holds from that entry on and never before shows that the step before made it, after
// every step that precedes it.
struct FACT {
  // Names the fact in a failure message.
  const char* pszWhat;
  // Counted from 1. The fact must be false at the entry of every earlier step and true at this
  // step's entry and every later one.
  int nFirstStep;
  // Called at the entry of each step. It reads the globals start-up fills, so it must not change
  // them.
  std::function<bool()> holds;
};

// A lifecycle observer that samples every fact at the entry of each start step and records each
// shutdown step. A test must install it with SetLifecycleObserver before InitApplication, and
// clear it before the recorder goes out of scope.
class cStepRecorder : public cLifecycleObserver {
 public:
  explicit cStepRecorder(const std::vector<FACT>& facts) : m_facts(facts) {}
  // Runs at the entry of step nStep, before that step's work. The row of booleans therefore shows
  // what the steps before it left behind.
  void OnStartStep(int nStep) override {
    m_vSteps.push_back(nStep);
    std::vector<bool> seen;
    for (const FACT& fact : m_facts) seen.push_back(fact.holds());
    m_vSeen.push_back(seen);
  }
  // The step is recorded before the hook runs, so the hook sees the state as this shutdown step
  // begins, with nothing yet released by it.
  void OnShutdownStep(eShutdownStep step) override {
    m_vShutdown.push_back(step);
    if (m_onShutdown) m_onShutdown(step);
  }

  // Held by reference, not copied. The facts vector must outlive the recorder, which is why each
  // test declares it first.
  const std::vector<FACT>& m_facts;
  std::vector<int> m_vSteps;
  std::vector<std::vector<bool>> m_vSeen;  // per step entered, per fact
  std::vector<eShutdownStep> m_vShutdown;
  // Empty unless a test sets it; an empty hook is skipped.
  std::function<void(eShutdownStep)> m_onShutdown;
};

// Each test runs in the copied sample with the project as its current folder, a fresh report file
// and a main window made before the start. TearDown puts the globals back so the next test starts
// from a clean state.
class StartupTest : public cSampleProjectTest {
 protected:
  void SetUp() override {
    // The sounds play on SDL's silent device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    cSampleProjectTest::SetUp();
    CopyDefaultData();
    // Makes relative paths resolve inside the copy, such as "user_data/free" in the facts and
    // "data\\WorldMap.dat".
    m_cwd = std::make_unique<cScopedCurrentDir>(Project());
    // Report() reads this file back, so the tests can look for start-up's messages in it.
    ASSERT_TRUE(ReportInit((Project() / "Report_Game.txt").c_str()));
    m_hWnd = CreateMainWindow();
    ASSERT_NE(m_hWnd, nullptr);
  }
  // Runs after the test body, when a recorder or dialog object local to the test is already gone.
  void TearDown() override {
    // The observer and dialogs are cleared before the shutdown below. Otherwise it would call into
    // those destroyed objects.
    SetLifecycleObserver(nullptr);
    SetRequestDialogs(nullptr);
    // Shuts down only if the test has not done so itself. A second shutdown of the same start is
    // avoided this way.
    if (!m_bShutDown) ShutdownApplication();
    CloseMainWindow(m_hWnd);
    // These globals outlive the test, and start-up reads them. The next test must not see a
    // started or failed program.
    hWndMain = nullptr;
    bAppStarted = 0;
    bFatalError = 0;
    // The next start has no command line and no scene behind it.
    bTestPlay = bEditorLaunch = bStartFilePlay = 0;
    strCmdLineStage.clear();
    // The scene manager is a global too. The next start must find the title current, with no scene
    // before it.
    smMain.m_nCurrentType = SCENE_TITLE;
    smMain.m_nPrevType = 0;
  }

  fs::path UserFile(const char* name) const { return Project() / "user_data" / name; }
  void WriteUserFile(const char* name, const Bytes& bytes) const {
    fs::create_directories(Project() / "user_data");
    WriteBytes(UserFile(name), bytes);
  }
  // Marks the start as shut down so TearDown skips its own shutdown. A test that starts again must
  // set m_bShutDown back to false, as the boot-dialog and fatal-error tests do.
  void ShutDown() {
    m_bShutDown = true;
    ShutdownApplication();
  }

  std::unique_ptr<cScopedCurrentDir> m_cwd;
  HWND m_hWnd = nullptr;
  bool m_bShutDown = false;
};

// Direct3D=2 makes start-up take the stored boot choice from Boot.dat. Replay_On=0 turns off
// replays and the title's replay item, Replay_PlaybackOrder=1 reaches the options, and FreeStage
// makes the start file play at once.
const char* const kSampleIni =
    "Direct3D=2\nWindowMode=1\nBpp=0\nVSync=0\nReplay_On=0\nReplay_PlaybackOrder=1\n"
    "FreeStage=data\\stg4\\Free01.stg4\nExit\n";

// Each fact proves one step's work. For example, "the main window" with 15 must be false at the
// entries of steps 1 to 14 and true at 15 to 36, so step 14 made the window.
TEST_F(StartupTest, TheThirtySixStepsRunInTheirOrder) {
  WriteIni(kSampleIni);
  // The user files are written before the start so the steps that load them have data. The facts
  // below check only what start-up takes from them.
  WriteUserFile("Boot.dat", Hex("DF 03 00 00 | 02 00 00 00 | 01 00 00 00 | 01 00 00 00 | 00 00 00 00"));
  WriteUserFile("Window.dat", Hex("DF 03 00 00 | 05 00 00 00 | 25 00 00 00 | 29 00 00 00 | 80 02 00 00 | E0 01 00 00"
                                  "| 00 00 00 00 | 00 00 00 00"));
  WriteUserFile("Free.dat", Hex("DF 03 00 00 | 02 00 00 00 | 03 00 00 00 | 00 00 00 00 | 01 00 00 00 | 02 00 00 00 78 00"));
  WriteUserFile("Option.dat", Hex("DF 03 00 00 | 08 00 00 00 | 01 00 00 00 | 00 00 00 00 | 07 00 00 00 | 03 00 00 00"
                                  "| 00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 15 00 00 00 | 01 00 00 00 | 04 00 00 00 61 61 61 00"));
  // Counted from a database of its own, loaded before the start, so the facts compare dbProject
  // and the sound tables against a number that start-up's loading cannot change.
  const int soundEntries = [] {
    cDatabase db;
    return db.Load() ? db.EntryCount(DB_SOUND) : 0;
  }();
  // At least two entries are needed, so the sound-table count cannot match by chance when empty.
  ASSERT_GT(soundEntries, 1);
  cWorldMap sampleMap;
  ASSERT_EQ(sampleMap.LoadFile("data\\WorldMap.dat"), 1);
  // The counts must differ before the start. Otherwise the world-map fact would already hold at
  // step 1 and prove nothing about step 34.
  ASSERT_NE(sampleMap.m_vPoint.Count(), wmProject.m_vPoint.Count());
  const std::vector<FACT> facts = {
      // The sample ships its replays and saves; the free-play folder is start-up's own.
      {"the working folders", 4, [] { return fs::is_directory("user_data/free"); }},
      {"the databases", 5, [=] { return dbProject.EntryCount(DB_SOUND) == soundEntries; }},
      {"System.dat", 7, [] { return sysProject.m_vSystemSound[0] == "wave\\System00.wav"; }},
      {"System.ini", 8, [] { return iniSystem.WindowMode == 1 && iniSystem.Replay[REPLAYINI_ON].bPresent; }},
      {"Replay_On 0", 9, [] { return !sysProject.m_vTitleMenu[4].m_bEnabled && !sysProject.m_bReplayOn; }},
      {"the boot choice", 10, [] { return iniSystem.Direct3D == 1; }},
      {"the scene manager", 12, [] { return smMain.m_nFps == 60 && smMain.m_nFadeStep == 10; }},
      {"key repeat", 13, [] { return vInput[0].m_nRepeatDelay == 18 && vInput[0].m_nRepeatInterval == 6; }},
      {"the display mode", 14, [] { return iniSystem.Bpp == 32; }},
      {"the main window", 15, [] { return hWndMain.load() != nullptr; }},
      {"the graphics library", 16, [] { return lpDTCon != nullptr; }},
      {"the redirects", 17, [] { return sdSystem[3].lpRedirect == &sdSystem[2]; }},
      {"Window.dat", 18, [] { return GetScreenWindowRect(hWndMain.load()).left == 37; }},
      {"the window shown", 19, [] { return IsScreenWindowVisible(hWndMain.load()); }},
      {"the palette", 20, [] { return palScreen[1].peRed || palScreen[1].peGreen || palScreen[1].peBlue; }},
      {"the loading screen", 22, [] { return Made(sdSystem[SYSBMP_LOADING]); }},
      {"images 1 and 51", 23, [] { return Made(sdSystem[1]) && Made(sdSystem[51]); }},
      {"the fonts", 24, [] { return Made(ftSystem[0].m_sdWork) && ftSystem[2].m_nLineHeight == 32; }},
      {"the digit strips", 25, [] { return sdDigit[0].nWidth == 100 && sdDigit[1].nWidth == 160 && sdDigit[2].nWidth == 320; }},
      {"the key configuration", 26, [] { return kcKeyConfig.nBindCount == kKeyBindCount; }},
      {"Free.dat and Option.dat", 27, [] { return flFree.m_nIndex == 3 && optUser.m_nSeVolume == 3; }},
      {"Replay_PlaybackOrder", 28, [] { return optUser.m_nReplayOrder == 1 && sysProject.m_vOptionMenu[7].m_bEnabled; }},
      {"the music", 30, [] { return bgmManager.IsInitialised(); }},
      {"the sound tables", 31, [=] { return vSoundSet.Count() == soundEntries + 17 && vSoundFile.Count() == soundEntries + 17; }},
      {"the sounds", 33, [] { return !vSoundSet.empty() && !vSoundSet[0].vBuffer.empty() && DS_GetVolume(vSoundSet[0], 0) == -1300; }},
      {"the world map", 34, [&] { return wmProject.m_vPoint.Count() == sampleMap.m_vPoint.Count(); }},
      {"the play record", 35, [] { return svPlay.m_vChallenge.Count() == 3; }},
      {"the start file", 36, [] { return smMain.m_nCurrentType == SCENE_GAME; }},
  };
  cStepRecorder recorder(facts);
  SetLifecycleObserver(&recorder);
  cBoxRecorder boxes;
  // cBoxRecorder collects any message box shown. The start is expected to show none.
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();

  std::vector<int> order;
  // Every step from 1 to kStartStepCount must be entered exactly once, in increasing order.
  for (int step = 1; step <= kStartStepCount; ++step) order.push_back(step);
  EXPECT_EQ(recorder.m_vSteps, order);
  // Entry index 0 is step 1, so entry + 1 is compared with nFirstStep.
  for (std::size_t f = 0; f < facts.size(); ++f)
    for (std::size_t entry = 0; entry < recorder.m_vSeen.size(); ++entry)
      EXPECT_EQ(recorder.m_vSeen[entry][f], static_cast<int>(entry) + 1 >= facts[f].nFirstStep)
          << facts[f].pszWhat << " at the entry of step " << entry + 1;
  EXPECT_TRUE(boxes.m_vTexts.empty());
  const std::string report = Report();
  EXPECT_EQ(report.find(Utf8(u8"失敗")), std::string::npos) << report;
  EXPECT_EQ(report.find("Err"), std::string::npos) << report;
  // Window mode with a 32-bit depth. Bpp=0 in System.ini became 32 at step 14, as the display-mode
  // fact shows.
  EXPECT_NE(report.find("Mode : Window\r\nBpp : 32\r\n"), std::string::npos) << report;
}

TEST_F(StartupTest, TheSoundTablesHoldTheSystemSoundsThenTheDatabase) {
  WriteIni("WindowMode=1\nDirect3D=0\nExit\n");
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  // The table holds 17 system sounds ahead of the database's entries.
  ASSERT_EQ(vSoundFile.Count(), dbProject.EntryCount(DB_SOUND) + 17);
  for (int i = 0; i < vSoundFile.Count(); ++i) {
    const cString& expected = i < 18 ? sysProject.m_vSystemSound[i] : dbProject.m_vSound[i - 17].m_strFile;
    EXPECT_EQ(vSoundFile[i].strPath, expected) << i;
    EXPECT_EQ(vSoundFile[i].nCopies, 1);
    EXPECT_EQ(vSoundFile[i].nVolume, 0);
    // Every sound of the sample loads, at the volume of the SE option (7 by default).
    ASSERT_FALSE(vSoundSet[i].vBuffer.empty()) << i;
    // -400 is the level for the default SE volume of 7. The first test's options set volume 3,
    // which gives -1300.
    EXPECT_EQ(DS_GetVolume(vSoundSet[i], 0), -400);
  }
  // The game side's sound requests are answered.
  for (int n = 0; n < vSoundSet.Count(); ++n) EXPECT_EQ(SendMessage(m_hWnd, WM_PLAYSE, static_cast<WPARAM>(n), 0), 0);
  // Playing every sound through the window's message must not raise the fatal flag.
  EXPECT_FALSE(bFatalError);
}

TEST_F(StartupTest, DirectThreeDTwoTakesTheStoredChoiceWithoutAsking) {
  WriteIni("Direct3D=2\nWindowMode=1\nExit\n");
  WriteUserFile("Boot.dat", Hex("DF 03 00 00 | 02 00 00 00 | 00 00 00 00 | 01 00 00 00 | 00 00 00 00"));
  cBootDialogs dialogs(0);
  SetRequestDialogs(&dialogs);
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  // With a stored choice present, Direct3D=2 takes it without asking. Here the stored choice gives
  // DirectDraw, so only lpDDCon is made.
  EXPECT_EQ(dialogs.m_nAsked, 0);
  EXPECT_EQ(iniSystem.Direct3D, 0);
  EXPECT_NE(lpDDCon, nullptr);
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_NE(Report().find("RR : "), std::string::npos);
}

// Direct3D that cannot start on the card falls back to DirectDraw with the same depth and
// vertical sync, the window shown before the second try; without DirectDraw the start fails
// without a box, the library's failing step in the report.
TEST_F(StartupTest, ADirect3DThatCannotStartFallsBackToDirectDraw) {
  // VSync=1 is given so the fallback can be seen keeping it, along with the 32-bit depth.
  WriteIni("Direct3D=1\nWindowMode=1\nVSync=1\nExit\n");
  // In the full run the window is shown at step 18. Here it is already shown at the entry of step
  // 16, which means the failed Direct3D try showed it before DirectDraw was tried.
  const std::vector<FACT> facts = {{"the window shown", 16, [] { return IsScreenWindowVisible(hWndMain.load()); }}};
  cStepRecorder recorder(facts);
  SetLifecycleObserver(&recorder);
  // Makes creating the Direct3D device fail, so start-up must fall back to DirectDraw.
  InjectSoftFault(SOFTFAULT_CREATE_DEVICE);
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  EXPECT_EQ(lpDTCon, nullptr);
  ASSERT_NE(lpDDCon, nullptr);
  EXPECT_EQ(iniSystem.Direct3D, 0);
  EXPECT_EQ(iniSystem.Bpp, 32);
  EXPECT_EQ(iniSystem.VSync, 1);
  for (std::size_t entry = 0; entry < recorder.m_vSeen.size(); ++entry)
    EXPECT_EQ(recorder.m_vSeen[entry][0], entry + 1 >= 16) << "at the entry of step " << entry + 1;
}

TEST_F(StartupTest, WithoutEitherLibraryTheStartFailsSilently) {
  WriteIni("Direct3D=1\nWindowMode=1\nExit\n");
  InjectSoftFault(SOFTFAULT_CREATE_DEVICE);
  // With DirectDraw failing as well, no graphics library can start.
  InjectSoftFault(SOFTFAULT_DIRECTDRAW);
  cBoxRecorder boxes;
  EXPECT_FALSE(InitApplication(SW_SHOWNORMAL));
  // A failed start ends the process with 1, without showing any box.
  EXPECT_EQ(FailedStartExitCode(), 1);
  EXPECT_TRUE(boxes.m_vTexts.empty());
  EXPECT_NE(Report().find("DirectDrawCreateEx Err\r\n"), std::string::npos) << Report();
  // The injected faults would otherwise stay in force for the tests that follow.
  ClearSoftFaults();
}

TEST_F(StartupTest, ACancelledBootDialogEndsTheStartWithoutAFailure) {
  WriteIni("Direct3D=2\nWindowMode=1\nExit\n");
  cBootDialogs dialogs(0);
  SetRequestDialogs(&dialogs);
  std::vector<FACT> none;
  cStepRecorder recorder(none);
  SetLifecycleObserver(&recorder);
  cBoxRecorder boxes;
  // Answer 0 cancels the start. Start-up stops after step 9 and reports the stop with exit code 0,
  // so the cancel is not a failure.
  EXPECT_FALSE(InitApplication(SW_SHOWNORMAL));
  EXPECT_EQ(dialogs.m_nAsked, 1);
  EXPECT_EQ(recorder.m_vSteps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(FailedStartExitCode(), 0);
  EXPECT_TRUE(boxes.m_vTexts.empty());
  // Shutting down after the cancel must not write the boot choice or the list position.
  ShutDown();
  EXPECT_FALSE(fs::exists(UserFile("Boot.dat")));
  EXPECT_FALSE(fs::exists(UserFile("Free.dat")));

  // Start is chosen: the stored choice, Direct3D, starts the program.
  dialogs.m_nAnswer = 1;
  // Lets TearDown shut this second start down.
  m_bShutDown = false;
  // The dialog is asked again, since the cancel stored no choice. Answer 1 takes the choice as it
  // stands, Direct3D, so lpDTCon is made.
  EXPECT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  EXPECT_EQ(dialogs.m_nAsked, 2);
  EXPECT_NE(lpDTCon, nullptr);
}

TEST_F(StartupTest, TheNewestNumberedStartFilePlaysAtOnce) {
  WriteIni("WindowMode=1\nFreeStage=data\\stg4\\Free01.stg4\nExit\n");
  // Adds a copy numbered _003 next to _001. The start file plays the highest-numbered one, not the
  // one named in System.ini.
  fs::copy_file(Project() / "data" / "stg4" / "Free01.stg4_001", Project() / "data" / "stg4" / "Free01.stg4_003");
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free01.stg4_003");
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_GAME);
  EXPECT_EQ(smMain.m_nPrevType, SCENE_TITLE);
  EXPECT_EQ(smMain.m_nPlayMode, PLAYMODE_FREE);
  EXPECT_EQ(smMain.m_nEntryItem, 3);
  EXPECT_EQ(smMain.m_bRanking, 1);  // the sample lets a start file rank
  EXPECT_EQ(bTestPlay, 1);
  EXPECT_EQ(bStartFilePlay, 0);
  EXPECT_EQ(svPlay.m_nStageNo, 1);
  EXPECT_EQ(svPlay.m_nLives, kUnlimitedLives);
  EXPECT_EQ(svPlay.m_bChain, 0);
  EXPECT_EQ(svPlay.m_strRankingName, "aaa");
}

// The first frames after start-up make the game scene of the start file, which fades in,
// shows its banner and plays.
TEST_F(StartupTest, TheStartFilePlaysInTheGameScene) {
  WriteIni("WindowMode=1\nFreeStage=data\\stg4\\Free01.stg4\nExit\n");
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  // Frame() runs the scenes only after these flags are set, as they would be once the program's
  // loop has begun.
  bAppStarted = 1;
  smMain.m_bUnpaced = 1;
  int frames = 0;
  // Gives the scene at most 600 frames to fade in and show its banner. Frame() must return 1 on
  // every one of them.
  while (frames < 600 && !(smMain.GameScene() && smMain.GameScene()->IsInPlayPhase())) {
    ASSERT_EQ(smMain.Frame(), 1);
    ++frames;
  }
  ASSERT_NE(smMain.GameScene(), nullptr);
  EXPECT_TRUE(smMain.GameScene()->IsInPlayPhase()) << frames << " frames";
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_GAME);
  EXPECT_FALSE(bFatalError);
  EXPECT_EQ(Report().find(Utf8(u8"失敗")), std::string::npos) << Report();
}

TEST_F(StartupTest, AStartFileThatNamesNoStageLeavesTheTitle) {
  // No file of this name exists, so start-up stays on the title and writes the failure to the
  // report instead of showing a box.
  WriteIni("WindowMode=1\nFreeStage=data\\stg4\\Nothing.stg4\nExit\n");
  cBoxRecorder boxes;
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_TITLE);
  EXPECT_EQ(bTestPlay, 0);
  EXPECT_TRUE(boxes.m_vTexts.empty());
  EXPECT_NE(Report().find(Utf8(u8"「data\\stg4\\Nothing.stg4」の読み込みに失敗しました！\r\n")), std::string::npos)
      << Report();
}

TEST_F(StartupTest, AnEditorTestPlayTakesItsOwnStage) {
  WriteIni("WindowMode=1\nFreeStage=data\\stg4\\Nothing.stg4\nExit\n");
  // An editor launch with a stage on the command line plays that stage, even though System.ini's
  // start file names a missing one.
  bEditorLaunch = 1;
  strCmdLineStage = "data\\stg4\\Free02.stg4_001";
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  EXPECT_EQ(stgPlay.m_strPath, "data\\stg4\\Free02.stg4_001");
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_GAME);
  EXPECT_EQ(smMain.m_bRanking, 1);
  EXPECT_EQ(bStartFilePlay, 0);
}

// Shutdown writes Replay.dat, then Free.dat, then the options a close left unsaved, and only
// then releases sound, music, scenes, fonts, digit strips, the graphics library and the pads.
TEST_F(StartupTest, ShutdownWritesTheUserFilesThenReleasesInReverse) {
  WriteIni("WindowMode=1\nExit\n");
  std::vector<FACT> none;
  cStepRecorder recorder(none);
  SetLifecycleObserver(&recorder);
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  bAppStarted = 1;
  // Each value is changed so that every file has something to write. The BGM volume makes the
  // options count as unsaved.
  flFree.m_nIndex = 2;
  rlReplay.m_nSortMode = 3;
  optUser.m_nBgmVolume = 4;
  // Makes sure a title scene exists, so the hook can see the scenes step release it.
  smMain.EnsureScene(SCENE_TITLE);
  std::vector<std::string> seen;
  recorder.m_onShutdown = [&](eShutdownStep step) {
    const bool replay = fs::exists(UserFile("Replay.dat")), free = fs::exists(UserFile("Free.dat")),
               options = fs::exists(UserFile("Option.dat"));
    // Three digits, one for each of Replay.dat, Free.dat and Option.dat existing, followed by the
    // resources still alive. For example, "110 …" at the entry of the options step means the two
    // list files are written and the options not yet.
    std::string state = std::to_string(replay) + std::to_string(free) + std::to_string(options);
    state += !vSoundSet[0].vBuffer.empty() ? " sound" : "";
    state += bgmManager.IsInitialised() ? " music" : "";
    state += smMain.Scene(SCENE_TITLE) ? " scene" : "";
    state += Made(ftSystem[1].m_sdWork) ? " fonts" : "";
    state += Made(sdDigit[1]) ? " digits" : "";
    state += lpDTCon ? " graphics" : "";
    seen.push_back(state);
    (void)step;
  };
  ShutDown();
  EXPECT_EQ(recorder.m_vShutdown,
            (std::vector<eShutdownStep>{SHUTDOWN_REPLAY_LIST, SHUTDOWN_FREE_LIST, SHUTDOWN_OPTIONS, SHUTDOWN_SOUND,
                                        SHUTDOWN_MUSIC, SHUTDOWN_SCENES, SHUTDOWN_FONTS, SHUTDOWN_DIGIT_STRIPS,
                                        SHUTDOWN_GRAPHICS, SHUTDOWN_INPUT}));
  // Each entry shows what the step before it did. The files appear one at a time, then the sound,
  // music, scenes, fonts, digit strips and graphics disappear in that order.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "000 sound music scene fonts digits graphics", "100 sound music scene fonts digits graphics",
                      "110 sound music scene fonts digits graphics", "111 sound music scene fonts digits graphics",
                      "111 music scene fonts digits graphics", "111 scene fonts digits graphics",
                      "111 fonts digits graphics", "111 digits graphics", "111 graphics", "111"}));
  // The written files load back with the values set before the shutdown.
  cFreeListPos free;
  ASSERT_EQ(free.LoadFile("user_data\\Free.dat"), 1);
  EXPECT_EQ(free.m_nIndex, 2);
  cReplayListPos replay;
  ASSERT_EQ(replay.LoadFile("user_data\\Replay.dat"), 1);
  EXPECT_EQ(replay.m_nSortMode, 3);
  cOptionData options;
  ASSERT_EQ(options.LoadFile("user_data\\Option.dat"), 1);
  EXPECT_EQ(options.m_nBgmVolume, 4);
}

// A user file that cannot be written is named with the reason, once, in the report and on
// standard error; the close goes on with the next one.
TEST_F(StartupTest, EachUserFileThatCannotBeWrittenIsNamedWithItsReason) {
  WriteIni("WindowMode=1\nExit\n");
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  bAppStarted = 1;
  optUser.m_nBgmVolume = 4;  // options a close left unsaved are written too
  const char* const kFiles[] = {"Replay.dat", "Free.dat", "Option.dat"};
  // A folder in each file's place: no file can be written there.
  for (const char* name : kFiles) fs::create_directories(UserFile(name));
  // The failures also go to standard error, which is captured around the shutdown alone.
  testing::internal::CaptureStderr();
  ShutDown();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string report = Report();
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const std::string line = Utf8(u8"user_data\\") + name + Utf8(u8" の書き込みに失敗しました！(Is a directory)");
    EXPECT_NE(err.find(line + "\n"), std::string::npos) << err;
    // The first and last places of the line in the report are the same, so each failure is named
    // only once.
    EXPECT_EQ(report.find(line + "\r\n"), report.rfind(line + "\r\n")) << report;
    EXPECT_NE(report.find(line + "\r\n"), std::string::npos) << report;
    EXPECT_TRUE(fs::is_directory(UserFile(name)));
  }
}

TEST_F(StartupTest, NothingIsWrittenAfterAFatalErrorOrWithUnchangedOptions) {
  WriteIni("WindowMode=1\nReplay_PlaybackOrder=1\nExit\n");
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  bAppStarted = 1;
  optUser.m_nBgmVolume = 4;
  // With the fatal flag set, shutdown writes no user file, not even the changed options.
  bFatalError = 1;
  ShutDown();
  EXPECT_FALSE(fs::exists(UserFile("Replay.dat")));
  EXPECT_FALSE(fs::exists(UserFile("Free.dat")));
  EXPECT_FALSE(fs::exists(UserFile("Option.dat")));

  // A good run with options as start-up set them (System.ini's replay order among them) writes
  // only the list positions.
  bFatalError = 0;
  m_bShutDown = false;
  // A fresh start takes the replay order from System.ini. That does not count as a change of the
  // options, so Option.dat stays unwritten.
  ASSERT_TRUE(InitApplication(SW_SHOWNORMAL)) << Report();
  ShutDown();
  EXPECT_TRUE(fs::exists(UserFile("Replay.dat")));
  EXPECT_TRUE(fs::exists(UserFile("Free.dat")));
  EXPECT_FALSE(fs::exists(UserFile("Option.dat")));
}

// A start that fails early leaves nothing made: shutdown releases what exists and writes
// nothing, and the process ends with 1.
TEST(FailedStartupTest, AnEmptyFolderFailsAtTheDataFolder) {
  // An empty folder has no data folder and no default data to make one from.
  cTempDir project;
  cScopedCurrentDir cwd(project.Path());
  ASSERT_TRUE(ReportInit((project / "Report_Game.txt").c_str()));
  const HWND hWnd = CreateMainWindow();
  std::vector<FACT> none;
  cStepRecorder recorder(none);
  SetLifecycleObserver(&recorder);
  cBoxRecorder boxes;
  EXPECT_FALSE(InitApplication(SW_SHOWNORMAL));
  // Start-up stops within step 2, so only steps 1 and 2 are entered.
  EXPECT_EQ(recorder.m_vSteps, (std::vector<int>{1, 2}));
  EXPECT_EQ(boxes.m_vTexts,
            std::vector<std::string>{Sjis(u8"「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。")});
  EXPECT_EQ(FailedStartExitCode(), 1);
  ShutdownApplication();
  // With the start failed, shutdown skips the user-file steps and begins at the sound. It still
  // releases whatever exists.
  EXPECT_EQ(recorder.m_vShutdown.front(), SHUTDOWN_SOUND);
  EXPECT_FALSE(fs::exists(project.Path() / "user_data"));
  // The recorder is cleared before it goes out of scope, because this test has no fixture to do
  // it.
  SetLifecycleObserver(nullptr);
  CloseMainWindow(hWnd);
}

}  // namespace
