// The main window's handler on this thread: the close and its question, the saved placement,
// the window sizes of the right button and the size commands, the idle step and the requests.
#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppState.h"
#include "app/RequestDialogs.h"
#include "app/WindowScale.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "foundation/WorkerThreads.h"
#include "media/Bgm.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/OptionData.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// A game scene that counts its aborts; nAborts is static so a test can read it after the scene
// manager has taken the scene. The other members give fixed answers.
class cGameLinkScene : public cScene, public cGameSceneLink {
 public:
  cGameLinkScene() : cScene(SCENE_GAME) {}
  int StageFrameRate() const override { return 60; }
  void SetMeasuredFps(int) override {}
  bool IsInPlayPhase() const override { return false; }
  void Abort() override { ++nAborts; }
  cString& RankingName() override { return m_strName; }
  static int nAborts;
  cString m_strName;
};
int cGameLinkScene::nAborts = 0;

std::unique_ptr<cScene> MakeGameLink() { return std::make_unique<cGameLinkScene>(); }

class MainWindowTest : public ::testing::Test {
 protected:
  // The desktop is fixed at 1920 x 1080 with a work area 1040 high, so that the scale tests have
  // known bounds; the window starts as a 640 x 480 client at (100, 100).
  void SetUp() override {
    std::filesystem::create_directories(m_dir / "user_data");
    nVersion = kFormatVersion;
    const RECT desktop{0, 0, 1920, 1080}, work{0, 0, 1920, 1040};
    OverrideScreenDesktop(&desktop, &work);
    m_hWnd = CreateMessageWindow(MainWndProc);
    wndMain.SetLayout(640, 480, 0, 0, 0, 0, WS_CAPTION);
    ASSERT_TRUE(CreateScreenWindow(m_hWnd, 640, 480, 100, 100, 640, 480));
    SendMessage(m_hWnd, WM_CREATE, 0, 0);
    hWndMain = m_hWnd;
    bWindowMode = 1;
    bWindow = 1;
    bAppStarted = 1;
    bTestPlay = 0;
    bEditorLaunch = 0;
    bFatalError = 0;
    iniSystem.English = 0;
    // SCENE_FREE is not the title, so a close asks its question unless a test sets another scene.
    smMain.m_nCurrentType = SCENE_FREE;
    // The message box takes its answer from VARNOKE_MSGBOX; "yes" is the default, so a question a
    // test does not expect still lets the window close.
    Answer("yes");
  }
  // The window is destroyed only when the test did not close it, and the queue is drained so that
  // a leftover WM_CLOSE or WM_QUIT never reaches the next test.
  void TearDown() override {
    if (IsWindow(m_hWnd)) DestroyMessageWindow(m_hWnd);
    CloseScreenWindow(m_hWnd);
    OverrideScreenDesktop(nullptr, nullptr);
    hWndMain = nullptr;
    bFatalError = 0;
    smMain.DeleteAll();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  static void Answer(const char* answer) { ::setenv("VARNOKE_MSGBOX", answer, 1); }
  // Sends WM_CLOSE; the message box text it showed (empty: none).
  std::string Close() {
    ::testing::internal::CaptureStderr();
    // The question is written to stderr, so the captured text shows whether a box was shown and
    // what it asked.
    SendMessage(m_hWnd, WM_CLOSE, 0, 0);
    return ::testing::internal::GetCapturedStderr();
  }
  // A close counts only when the window is gone and hWndMain has been cleared as well.
  bool Closed() const { return !IsWindow(m_hWnd) && hWndMain.load() == nullptr; }
  // Every message in the queue is removed on the way, including those before a WM_QUIT.
  bool QuitPosted() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      if (msg.message == WM_QUIT) return true;
    return false;
  }
  std::filesystem::path WindowDat() const { return m_dir / "user_data" / "Window.dat"; }
  RECT Client() const { return GetScreenWindowClientRect(m_hWnd); }

  cTempDir m_dir;
  // The temporary folder is made current, so user_data/Window.dat is written inside it.
  cScopedCurrentDir m_cwd{m_dir.Path()};
  HWND m_hWnd = nullptr;
};

TEST_F(MainWindowTest, OnTheTitleTheCloseAsksNothing) {
  smMain.m_nCurrentType = SCENE_TITLE;
  EXPECT_EQ(Close(), "");
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(QuitPosted());
  // A close from the title writes the 32-byte placement file.
  EXPECT_EQ(ReadBytes(WindowDat()).size(), 32u);
}

TEST_F(MainWindowTest, ElsewhereTheUserConfirms) {
  Answer("no");
  const std::string asked = Close();
  EXPECT_NE(asked.find(Utf8(u8"[終了確認] 終了しますか？")), std::string::npos) << asked;
  // A "No" keeps the window open and writes no placement.
  EXPECT_FALSE(Closed());
  EXPECT_FALSE(std::filesystem::exists(WindowDat()));
  Answer("yes");
  EXPECT_NE(Close(), "");
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(QuitPosted());
  // The exact 32 bytes written for the window as SetUp placed it.
  const Bytes expected = Hex("DF030000 05000000 64000000 64000000 80020000 E0010000 00000000 00000000");
  EXPECT_EQ(ReadBytes(WindowDat()), expected);
}

TEST_F(MainWindowTest, TheQuestionFollowsTheEnglishSetting) {
  iniSystem.English = 1;
  Answer("no");
  const std::string asked = Close();
  EXPECT_NE(asked.find("[End confirmation] Would you like to quit?"), std::string::npos) << asked;
}

TEST_F(MainWindowTest, NoQuestionInATestPlayFullScreenOrAfterAConfirmedClose) {
  Answer("no");
  bTestPlay = 1;
  EXPECT_EQ(Close(), "");
  EXPECT_TRUE(Closed());
}

TEST_F(MainWindowTest, FullScreenAsksNothingAndKeepsNoPlacement) {
  Answer("no");
  bWindowMode = 0;
  EXPECT_EQ(Close(), "");
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(std::filesystem::exists(WindowDat()));
}

TEST_F(MainWindowTest, ATerminationSignalClosesWithoutTheQuestion) {
  Answer("no");
  // The posted close skips the question; its messages are dispatched until WM_QUIT, and the empty
  // stderr shows that no box was shown.
  wndMain.PostConfirmedClose();
  MSG msg;
  ::testing::internal::CaptureStderr();
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) DispatchMessage(&msg);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Closed());
  EXPECT_EQ(ReadBytes(WindowDat()).size(), 32u);
}

TEST_F(MainWindowTest, AMinimisedWindowClosesWithoutWritingItsPlacement) {
  ShowScreenWindow(m_hWnd, SW_MINIMIZE);
  Close();
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(std::filesystem::exists(WindowDat()));
}

TEST_F(MainWindowTest, AfterAFatalErrorTheCloseAsksAndWritesNothing) {
  Answer("no");
  bFatalError = 1;
  EXPECT_EQ(Close(), "");
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(std::filesystem::exists(WindowDat()));
}

// While a message or a wait holds the game, a close the user confirms, a close that asks nothing
// (a termination signal, a test play) ends the sub-loop with the other threads and the window
// closes at once: the game scene, which may never reach play again (a stage clear after the
// message, say), is not left to ask for it. A "No" leaves the sub-loop running.
TEST_F(MainWindowTest, WhileThePauseLoopRunsAConfirmedCloseEndsItAndCloses) {
  struct PAUSECLOSECASE {
    const char* pszName;
    const char* pszAnswer;
    bool bSignal;
    bool bTestPlay;
    bool bCloses;
  };
  const PAUSECLOSECASE cases[] = {
      {"the user says yes", "yes", false, false, true},
      {"a termination signal", "no", true, false, true},
      {"a test play", "no", false, true, true},
      {"the user says no", "no", false, false, false},
  };
  for (const PAUSECLOSECASE& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A case that closed destroys the window, so the fixture is built again before the next case.
    if (!IsWindow(m_hWnd)) {
      TearDown();
      SetUp();
    }
    smMain.RegisterScene(SCENE_GAME, MakeGameLink);
    smMain.EnsureScene(SCENE_GAME);
    smMain.m_nCurrentType = SCENE_GAME;
    bTestPlay = c.bTestPlay ? 1 : 0;
    Answer(c.pszAnswer);
    cGameLinkScene::nAborts = 0;
    // The thread only pumps messages until WM_QUIT, so IsRunning shows whether the close ended the
    // sub-loop.
    ASSERT_EQ(thPause.Start([](void*) -> unsigned {
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0) {
      }
      return 0;
    }, nullptr), 1);
    thPause.PostStartMessage(0);
    if (c.bSignal) {
      wndMain.PostConfirmedClose();
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) DispatchMessage(&msg);
    } else {
      Close();
    }
    EXPECT_EQ(Closed(), c.bCloses);
    // A close that goes through ends the thread; a "No" leaves it running.
    EXPECT_EQ(thPause.IsRunning(), !c.bCloses);
    // The game scene's commands that follow stop the game no more.
    EXPECT_EQ(cGameLinkScene::nAborts, c.bCloses ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(WindowDat()), c.bCloses);
    // Ends the thread a "No" left running, so the next case can start it again.
    if (thPause.IsRunning()) {
      PostThreadMessage(thPause.GetThreadID(), WM_QUIT, 0, 0);
      thPause.WaitEnd();
    }
    // Removed so that the next case starts without a placement file.
    std::filesystem::remove(WindowDat());
    bTestPlay = 0;
  }
}

TEST_F(MainWindowTest, TheEditorHearsTheEndOfATestPlay) {
  cDatagramSocket editor(m_dir / "editor");
  strEditorSocket = editor.Path();
  bEditorLaunch = 1;
  Close();
  // On the close the editor's socket receives exactly one datagram, with these bytes.
  EXPECT_EQ(editor.Received(), std::vector<Bytes>{Hex("00000000 04000000 01000000")});
  strEditorSocket.clear();
  bEditorLaunch = 0;
}

TEST_F(MainWindowTest, ActivationFollowsTheMessageAndCreationIsKept) {
  EXPECT_TRUE(wndMain.IsCreated());
  SendMessage(m_hWnd, WM_ACTIVATEAPP, 0, 0);
  EXPECT_EQ(bAppActive, 0);
  SendMessage(m_hWnd, WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(bAppActive, 1);
}

TEST_F(MainWindowTest, EscapeAsksForTheClose) {
  // 0x1B (Escape) only posts WM_CLOSE, so the close takes the usual path with its question;
  // another key such as 'Z' posts nothing.
  SendMessage(m_hWnd, WM_KEYDOWN, 0x1B, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CLOSE);
  SendMessage(m_hWnd, WM_KEYDOWN, 'Z', 0);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The work area's 1040 rows hold 480 only twice, so the largest scale is 2; the window starts at
// scale 1, its 640 x 480.
TEST_F(MainWindowTest, TheRightButtonStepsThroughTheScalesTheWorkAreaHolds) {
  EXPECT_EQ(GetMaxScale(), 2);
  EXPECT_EQ(GetCurrentScale(), 1);
  SendMessage(m_hWnd, WM_RBUTTONDOWN, 0, 0);
  RECT c = Client();
  EXPECT_EQ(c.right - c.left, 1280);
  EXPECT_EQ(c.bottom - c.top, 960);
  EXPECT_EQ(c.left, 0);  // centred on the old client area (100 + 320 - 640), held inside
  EXPECT_EQ(c.top, 80);  // 100 + 960 reaches below the work area
  SendMessage(m_hWnd, WM_RBUTTONDOWN, 0, 0);  // the largest scale goes back to 100 %
  c = Client();
  EXPECT_EQ(c.right - c.left, 640);
  // Back at 640 it is centred on the 1280-wide area: 0 + 640 - 320 = 320.
  EXPECT_EQ(c.left, 320);
}

TEST_F(MainWindowTest, ASmallWorkAreaLeavesOnlyTheFirstScale) {
  const RECT desktop{0, 0, 600, 400};
  OverrideScreenDesktop(&desktop, &desktop);
  // 600 x 400 does not hold even one 640 x 480, so the largest scale is 0 and neither the right
  // button nor a size command changes the window.
  EXPECT_EQ(GetMaxScale(), 0);
  SendMessage(m_hWnd, WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(Client().right - Client().left, 640);
  SendMessage(m_hWnd, WM_SYSCOMMAND, 0, 0);
  EXPECT_EQ(Client().right - Client().left, 640);
}

TEST_F(MainWindowTest, SizeCommandsAndTheLargestFit) {
  // The command number is the scale: 2 gives 1280 wide, 1 gives 640.
  SendMessage(m_hWnd, WM_SYSCOMMAND, 2, 0);
  EXPECT_EQ(Client().right - Client().left, 1280);
  SendMessage(m_hWnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0);  // swallowed
  SendMessage(m_hWnd, WM_SYSCOMMAND, 1, 0);
  EXPECT_EQ(Client().right - Client().left, 640);
  // The largest fit is centred on the whole desktop rather than on the work area: (1920 - 1280) /
  // 2 = 320 and (1080 - 960) / 2 = 60.
  FitMaxScale();
  const RECT c = Client();
  EXPECT_EQ(c.right - c.left, 1280);
  EXPECT_EQ(c.left, (1920 - 1280) / 2);
  EXPECT_EQ(c.top, (1080 - 960) / 2);
}

TEST_F(MainWindowTest, DirectDrawHoldsTheWindowAtTheScreenSize) {
  // With a DirectDraw context set, a size command leaves the client at 640 x 480.
  lpDDCon = std::make_unique<DDCONTEXT>();
  SendMessage(m_hWnd, WM_SYSCOMMAND, 2, 0);
  EXPECT_EQ(Client().right - Client().left, 640);
  EXPECT_EQ(Client().bottom - Client().top, 480);
  lpDDCon.reset();
}

// The dialogs chosen by the idle step, and what their answers do.
class cRecordingDialogs : public cRequestDialogs {
 public:
  // Records each mode and fills in a path; only mode 2 reports a file chosen.
  int ChooseFile(int nMode, cString& path) override {
    m_vModes.push_back(nMode);
    path = "chosen";
    return nMode == 2;
  }
  // Records mode * 10 + which, so mode 2 with which 1 gives 21, and always reports failure.
  int UseChosenFile(int nMode, WPARAM nWhich, const cString& path) override {
    m_vUsed.push_back(nMode * 10 + static_cast<int>(nWhich));
    return 0;
  }
  std::vector<int> m_vModes;
  std::vector<int> m_vUsed;
};

// Both requests are pending, but the stage request is served first and alone; the replay save
// waits for the next call.
TEST_F(MainWindowTest, TheIdleStepServesOneRequestAPassStageFileFirst) {
  cRecordingDialogs dialogs;
  SetRequestDialogs(&dialogs);
  nReplaySaveWhich = 1;
  bReqReplaySaveDlg = 1;
  bReqStageDlg = 1;
  bUiDone = 0;
  EXPECT_EQ(wndMain.DispatchUiRequests(), 1);
  EXPECT_EQ(dialogs.m_vModes, std::vector<int>{0});
  EXPECT_EQ(bUiDone, 1);
  EXPECT_EQ(bUiResult, 0);  // cancelled
  EXPECT_EQ(bReqStageDlg, 0);
  EXPECT_EQ(bReqReplaySaveDlg, 1);
  bUiDone = 0;
  wndMain.DispatchUiRequests();
  EXPECT_EQ(dialogs.m_vModes, (std::vector<int>{0, 2}));
  EXPECT_EQ(dialogs.m_vUsed, std::vector<int>{21});  // the previous play's replay
  EXPECT_EQ(bUiResult, 0);                             // its save failed: nothing chosen,
  EXPECT_EQ(bFatalError, 0);                           // and the play goes on
  wndMain.DispatchUiRequests();
  // The third call opens no dialog, so the served replay request has been cleared.
  EXPECT_EQ(dialogs.m_vModes.size(), 2u);
  SetRequestDialogs(nullptr);
}

TEST_F(MainWindowTest, UnbuiltDialogsCloseAsCancelled) {
  bNameDlgDone = 0;
  bReplaySaveDone = 0;
  // With no dialogs built, both requests set their done flags at once.
  SendMessage(m_hWnd, WM_REQ_RANKING_NAME, 0, 0);
  SendMessage(m_hWnd, WM_REQ_REPLAY_SAVE, 0, 0);
  EXPECT_EQ(bNameDlgDone, 1);
  EXPECT_EQ(bReplaySaveDone, 1);
  bUiDone = 0;
  SendMessage(m_hWnd, WM_REQ_REPLAY_FILE, 0, 0);
  EXPECT_EQ(bUiDone, 1);
  EXPECT_EQ(bUiResult, 0);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(MainWindowTest, SceneMusicIsRegisteredAtTheOptionsVolume) {
  bgmManager.Init(1, tblOggDefault, tblMidiDefault, kBgmSlotCount, 0);
  dbProject.m_vBgm.resize(3);
  dbProject.m_vBgm[2].m_strFile = "bgm\\Field.ogg";
  dbProject.m_vBgm[2].m_nVolume = 80;
  // Scene 3 plays the project's music entry 2, whose own volume is 80.
  sysProject.m_vSceneBgm[3] = 2;
  optUser.m_nBgmVolume = 3;  // 74 %
  SendMessage(m_hWnd, WM_REQ_MUSIC, 3, 0);
  EXPECT_EQ(tblOggDefault[3].strPath, "bgm\\Field.ogg");
  // 74 % of the entry's 80 gives 59.
  EXPECT_EQ(tblOggDefault[3].nVolume, 74 * 80 / 100);
  optUser.m_nBgmVolume = 99;  // beyond the levels: the loudest
  // A level beyond the table is taken as 100 %, so the entry keeps its 80.
  RegisterBgm(4, 2);
  EXPECT_EQ(tblOggDefault[4].nVolume, 80);
  bgmManager.Release();
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(MainWindowTest, TheStageMusicRequestKeepsItsNumber) {
  nStageBgm = 9;
  // The stage slot request sets nStageBgm back to 0; the request for slot 7 changes nothing and
  // raises no fatal error.
  SendMessage(m_hWnd, WM_REQ_MUSIC, kStageBgmSlot, 0);
  EXPECT_EQ(nStageBgm, 0);
  SendMessage(m_hWnd, WM_REQ_MUSIC, 7, 3);  // no such slot
  EXPECT_EQ(nStageBgm, 0);
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
