#include "app/WinMain.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/AppState.h"
#include "app/CommandLine.h"
#include "app/EditorNotify.h"
#include "app/GameLoop.h"
#include "app/InitApplication.h"
#include "app/MainWindow.h"
#include "app/ProgramDialogs.h"
#include "foundation/AppGlobals.h"
#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FullPath.h"
#include "foundation/Report.h"
#include "foundation/SystemReport.h"
#include "foundation/WorkerThreads.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"
#include "platform/TextCodec.h"
#include "platform/Time.h"

namespace {

// How long the other copy may take to close and let go of the lock, and again, should it be
// killed after that, to be torn down: a large process can take seconds on a busy machine, and
// going on without the lock would let a third copy start beside this one.
constexpr int kEndHolderWaitMs = 10000;

// Another copy runs: the user may end it and go on, or leave it running.
enum eInstanceResult { INSTANCE_TAKEN, INSTANCE_LEFT_RUNNING, INSTANCE_NOT_ENDED };
eInstanceResult TakeSingleInstance(cInstanceLock& lock) {
  if (lock.Acquire(SjisToUtf8("ゲーム")) != cInstanceLock::LOCK_HELD_ELSEWHERE) return INSTANCE_TAKEN;
  if (MessageBoxA(nullptr,
                  "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to restart the game?",
                  "二重起動", MB_YESNO) != IDYES)
    return INSTANCE_LEFT_RUNNING;
  if (lock.EndHolder(kEndHolderWaitMs) == cInstanceLock::END_DENIED) {
    MessageBoxA(nullptr, "プログラムの終了に失敗しました。", "二重起動", MB_OK);
    return INSTANCE_NOT_ENDED;
  }
  return INSTANCE_TAKEN;
}

// How long the UI thread sleeps at most: a termination signal does not wake it.
constexpr int kSignalCheckMs = 100;

// Until WM_QUIT: the window system's events, then one message, or when there is none the idle
// step while active; the newest finished frame is shown on every pass. With nothing to do the
// thread sleeps until an event, a message (a finished frame and every request of the game side
// come as one) or the next look for a termination signal.
int RunUiLoop(HWND hWnd) {
  for (;;) {
    if (TakeTermSignal()) wndMain.PostConfirmedClose();
    PumpScreenEvents();
    MSG msg;
    const bool message = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != 0;
    if (message) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      DispatchMessage(&msg);
    } else if (bAppActive) {
      wndMain.DispatchUiRequests();
    }
    ShowScreenFrame(hWnd);
    if (!message) WaitScreenEvents(kSignalCheckMs);
  }
}

}  // namespace

int WinMain(const std::vector<std::string>& args) {
  std::string error;
  const auto line = ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "varnoke: %s\n%s", error.c_str(), CommandLineUsage());
    return 2;
  }
  if (line->bHelp) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  // A test-play stage named relative to where the program was started keeps naming that file.
  std::string testPlayStage = line->strTestPlayStage;
  if (!testPlayStage.empty()) testPlayStage = std::filesystem::absolute(testPlayStage).lexically_normal().string();
  // The game runs in its project folder, as it runs next to its data on Windows.
  if (!line->strProjectDir.empty() && ::chdir(line->strProjectDir.c_str()) != 0) {
    const int error = errno;
    std::fprintf(stderr, "varnoke: cannot open the project folder %s: %s\n",
                 std::filesystem::absolute(line->strProjectDir).lexically_normal().c_str(), std::strerror(error));
    return 1;
  }
  InstallTermSignals();

  DebugLogInit(0, "EC_Game.txt");
  // The report keeps its place when the current folder changes later.
  char reportPath[kMaxPath] = "Report_Game.txt";
  MakeAbsolutePath(reportPath);
  if (!ReportInit(reportPath)) {
    // Nothing else can tell the user why the game does not start.
    std::fprintf(stderr, "varnoke: cannot write the report file %s: %s\n", SjisToUtf8(reportPath).c_str(),
                 std::strerror(errno));
    return 1;
  }
  ReportPrintf("App : ver %s", "991");
  WriteSystemReport();

  bEditorLaunch = line->bTestPlay ? 1 : 0;
  if (!testPlayStage.empty()) {
    strCmdLineStage = Utf8ToSjis(testPlayStage);
    std::replace(strCmdLineStage.begin(), strCmdLineStage.end(), '/', '\\');  // a game path
  }
  strEditorSocket = line->strEditorSocket;

  SetProgramIdentity();
  cInstanceLock instance;
  switch (TakeSingleInstance(instance)) {
    case INSTANCE_TAKEN: break;
    case INSTANCE_LEFT_RUNNING: return 0;
    case INSTANCE_NOT_ENDED: return 1;
  }

  const HWND hWnd = CreateMainWindow();
  if (!hWnd) {
    ErrorBox("ウインドウが生成出来ません！");
    return 1;
  }
  wndMain.CentreOnDesktop();
  SetRequestDialogs(&dlgProgram);
  if (bEditorLaunch) NotifyEditorStart();

  if (!InitApplication(SW_SHOWNORMAL)) {
    ShutdownApplication();
    if (bEditorLaunch) NotifyEditorEnd(0);
    CloseMainWindow(hWnd);
    // A start that a termination signal cut short (its question answered by the signal) ends as
    // a confirmed close does.
    return TermSignalReceived() ? 0 : FailedStartExitCode();
  }

  bAppStarted = 1;
  thGame.Start(GameLoop, nullptr);
  thGame.PostStartMessage(-1);

  const int exitCode = RunUiLoop(hWnd);
  ShutdownApplication();
  CloseMainWindow(hWnd);
  return exitCode;
}
