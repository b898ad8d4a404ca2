#include "FrontEndHarness.h"

#include "ProgramState.h"

#include "app/AppState.h"
#include "app/HeadlessRun.h"
#include "app/InitApplication.h"
#include "app/MainWindow.h"
#include "app/RequestDialogs.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "foundation/WorkerThreads.h"
#include "media/gfx/Fade.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/SystemIni.h"

using namespace testing_support;

namespace app_test {

namespace {

std::uint64_t HashBackBuffer() {
  std::uint64_t hash = 14695981039346656037ull;
  const cSoftSurface* surface = sdBackBuffer.Surface();
  if (!surface) return 0;
  const int bytes = surface->Width() * surface->BytesPerPixel();
  for (int y = 0; y < surface->Height(); ++y) {
    const std::uint8_t* row = surface->Row(y);
    for (int i = 0; i < bytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  return hash;
}

void HoldInput(const FRAMEINPUT& input) {
  ReleaseAllKeys();
  constexpr int kDirKeys[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
  for (int bit = 0; bit < 4; ++bit)
    if (input.wDir & (1 << bit)) SetKeyHeld(kDirKeys[bit], true);
  for (int button = 0; button < 5; ++button)
    if (input.wButton & (1 << button)) SetKeyHeld(ButtonKey(button), true);
}

}  // namespace

cFrontEndHarness::cFrontEndHarness() {
  // A new program without a command line starts on the title with no scene behind it, whatever
  // an earlier test of this process left.
  bTestPlay = bEditorLaunch = bStartFilePlay = 0;
  strCmdLineStage.clear();
  StartSceneManagerAtTitle();
  m_hMain = CreateMainWindow();
  if (!m_hMain) return;
  // Frames run unpaced and are not shown.
  smMain.m_bUnpaced = 1;
  if (!InitApplication(SW_HIDE)) return;
  bAppStarted = 1;
  // The measured frame rate would make the frames differ.
  iniSystem.ShowFps = 0;
  // The game's requests reach the main window through a window that notes them first.
  m_hRecorder = CreateMessageWindow(
      [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT { return Answer(msg, wParam, lParam); });
  hWndMain = m_hRecorder;
  m_bStarted = true;
}

cFrontEndHarness::~cFrontEndHarness() {
  Shutdown();
  SetRequestDialogs(nullptr);
  ReleaseAllKeys();
  if (m_hRecorder) DestroyMessageWindow(m_hRecorder);
  if (m_hMain) CloseMainWindow(m_hMain);
  hWndMain = nullptr;
  bAppStarted = 0;
  bFatalError = 0;
  bTestPlay = bStartFilePlay = 0;
}

void cFrontEndHarness::Shutdown() {
  if (m_bShutDown) return;
  m_bShutDown = true;
  // A fade left halfway would go on in the first fade of the next run in this process.
  if (m_bStarted) {
    DDFadeOut(palScreen, 0, 255, 0, 0, 0, 90, palBase, 1);
    DDFadeIn(palScreen, 0, 255, 0, 0, 0, 90, palBase, 1);
  }
  hWndMain = m_hMain;
  ShutdownApplication();
}

LRESULT cFrontEndHarness::Answer(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_REQ_SOUND: m_vSounds.push_back(static_cast<int>(wParam)); break;
    // The music is noted, and played only when the test asks.
    case WM_REQ_MUSIC:
      m_vMusic.push_back({static_cast<int>(wParam), static_cast<int>(lParam)});
      if (!m_bPlayMusic) return 0;
      break;
    // The close is noted; the test decides what follows.
    case WM_CLOSE: ++m_nCloses; return 0;
    default: break;
  }
  return MainWndProc(m_hMain, msg, wParam, lParam);
}

unsigned cFrontEndHarness::GameThread(void* argument) {
  auto* harness = static_cast<cFrontEndHarness*>(argument);
  FRAMEINPUT input;
  while (!bFatalError && harness->m_next(input)) {
    if (input.bStop) RequestThreadStop(GetCurrentThreadId());
    HoldInput(input);
    smMain.Frame();
    harness->Record();
  }
  ReleaseAllKeys();
  return 0;
}

void cFrontEndHarness::Record() {
  FRAMERECORD record;
  record.nScene = smMain.m_nCurrentType;
  const cScene* scene = smMain.Scene(record.nScene);
  record.nState = scene ? scene->State() : -1;
  record.nPlayMode = smMain.m_nPlayMode;
  record.nEntryItem = smMain.m_nEntryItem;
  record.cursor = mcMenu.Top();
  record.nCursorDepth = mcMenu.Depth();
  record.qwHash = HashBackBuffer();
  m_vFrame.push_back(record);
}

void cFrontEndHarness::RunFrames(const std::function<bool(FRAMEINPUT&)>& next) {
  ASSERT_TRUE(m_bStarted);
  m_next = next;
  ASSERT_TRUE(thGame.Start(GameThread, this));
  // This thread is the UI thread meanwhile: it answers the game's messages and turns its
  // file-dialog requests into dialogs, as the program's idle step does.
  while (thGame.IsRunning()) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    wndMain.DispatchUiRequests();
    SleepUnlessStopped(1);
  }
  thGame.WaitEnd();
  // What the game posted as it stopped (a fatal error's close) is answered too.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  m_next = nullptr;
}

void cFrontEndHarness::Run(const std::vector<FRAMEINPUT>& inputs) {
  std::size_t n = 0;
  RunFrames([&](FRAMEINPUT& input) {
    if (n == inputs.size()) return false;
    input = inputs[n++];
    return true;
  });
}

void cFrontEndHarness::Idle(int nFrames) { Run(std::vector<FRAMEINPUT>(static_cast<std::size_t>(nFrames))); }

void cFrontEndHarness::Press(std::uint16_t wDir, std::uint16_t wButton) { Run({{wDir, wButton}, {}}); }

bool cFrontEndHarness::RunUntil(const std::function<bool()>& done, int nMaxFrames) {
  int n = 0;
  bool reached = false;
  RunFrames([&](FRAMEINPUT& input) {
    if (n > 0 && done()) {
      reached = true;
      return false;
    }
    input = {};
    return n++ < nMaxFrames;
  });
  return reached;
}

bool cFrontEndHarness::Reach(int nScene, int nMaxFrames) {
  const bool reached = RunUntil(
      [nScene] {
        const cScene* scene = smMain.Scene(nScene);
        return smMain.m_nCurrentType == nScene && scene && scene->State() >= 1;
      },
      nMaxFrames);
  if (reached) Idle(1);
  return reached;
}

void cFrontEndTest::SetUp() {
  // The sounds play on SDL's silent device.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  cSampleProjectTest::SetUp();
  CopyDefaultData();
  m_cwd = std::make_unique<cScopedCurrentDir>(Project());
  ASSERT_TRUE(ReportInit((Project() / "Report_Game.txt").c_str()));
}

void cFrontEndTest::TearDown() {
  m_pHarness.reset();
  m_cwd.reset();
}

void cFrontEndTest::EnterFromTitle(cFrontEndHarness& h, int nRow, int nScene) {
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  for (int i = h.Last().cursor.nRow; i < nRow; ++i) h.Press(DIR_DOWN);
  h.Decide();
  ASSERT_TRUE(h.Reach(nScene));
}

cFrontEndHarness& cFrontEndTest::Start() {
  m_pHarness = std::make_unique<cFrontEndHarness>();
  EXPECT_TRUE(m_pHarness->Started()) << Report();
  return *m_pHarness;
}

}  // namespace app_test
