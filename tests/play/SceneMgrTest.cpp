// The scene manager's frame with recording scenes: when scenes are made, initialised, run and
// deleted, how a scene leaves, the music requests, and the frame-rate display.
#include "play/SceneMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "foundation/FatalError.h"
#include "foundation/FrameTimer.h"
#include "foundation/Report.h"
#include "media/FontSet.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "play/MenuCursor.h"
#include "project/SystemIni.h"
#include "project/SystemFonts.h"
#include "support/TestSupport.h"

using namespace gfx_test;

namespace {

// Each recording scene appends "<call> <type>" here, and the tests compare the whole sequence, so
// SetUp clears it before every test.
std::vector<std::string> events;
// Making a scene of type t first makes the scene of type t - 1 (so that several exist at once).
bool bChainCreation = false;
// -1 leaves scenes where they are; a type of 0 or more makes every Main call LeaveTo that type,
// frame after frame, until a test resets it.
int nLeaveTo = -1;

// Logs each call the manager makes on it, with its type. Its one state handler is Main. The tests
// show RunProtocol calling Init and then FadeIn inside the first Run, FadeIn on later frames until
// the state reaches 1, and Main after that.
class cRecordingScene : public cScene {
 public:
  explicit cRecordingScene(int nType) : cScene(nType) {
    SetStates({static_cast<STATEHANDLER>(&cRecordingScene::Main)});
    Log("new");
  }
  ~cRecordingScene() override { Log("delete"); }
  void Run() override {
    Log("run");
    RunProtocol(3);
  }
  void Init() override {
    Log("init");
    // A bare string literal is thrown, not a std::exception, so the manager's handling of thrown
    // text is tested on its own.
    if (m_bThrow) throw "bad scene";
  }
  void FadeIn() override {
    Log("fadein");
    FadeInStep();
  }
  void Leave() override {
    Log("leave");
    FadeOutStep();
  }
  void Main() {
    Log("main");
    if (m_fnThrowInMain) m_fnThrowInMain();
    // Asked again on every Main call, so the fade-out test leaves the flag set until the type has
    // changed.
    if (nLeaveTo >= 0) LeaveTo(nLeaveTo);
  }

  bool m_bThrow = false;
  std::function<void()> m_fnThrowInMain;

 private:
  void Log(const char* what) { events.push_back(std::string(what) + " " + std::to_string(Type())); }
};

// One factory per type. With chaining on, EnsureScene(7) recurses down to type 0, so "new 0" is
// logged first and every type from 0 to 7 exists afterwards.
template <int TYPE>
std::unique_ptr<cScene> MakeRecording() {
  if (bChainCreation && TYPE > 0) smMain.EnsureScene(TYPE - 1);
  return std::make_unique<cRecordingScene>(TYPE);
}

// Each Now call moves the clock forward by 3 from 5000, so frame timing and the measured rates
// repeat from run to run.
class cSteppingClock : public cFrameClock {
 public:
  std::uint32_t Now() override { return m_dwNow += 3; }
  std::uint32_t m_dwNow = 5000;
};

class SceneMgrTest : public ::testing::Test {
 protected:
  // smMain and the flags are globals shared by every test, so each one is reset here and all eight
  // factories are registered again.
  void SetUp() override {
    events.clear();
    bChainCreation = false;
    nLeaveTo = -1;
    bFatalError = 0;
    SetFrameClock(&m_Clock);
    iniSystem.ShowFps = 0;
    smMain.DeleteAll();
    smMain.m_nCurrentType = SCENE_TITLE;
    smMain.m_nNextType = smMain.m_nPrevType = 0;
    smMain.m_nFps = 0;  // no pacing
    smMain.m_nFadeStep = 30;
    smMain.RegisterScene(0, MakeRecording<0>);
    smMain.RegisterScene(1, MakeRecording<1>);
    smMain.RegisterScene(2, MakeRecording<2>);
    smMain.RegisterScene(3, MakeRecording<3>);
    smMain.RegisterScene(4, MakeRecording<4>);
    smMain.RegisterScene(5, MakeRecording<5>);
    smMain.RegisterScene(6, MakeRecording<6>);
    smMain.RegisterScene(7, MakeRecording<7>);
  }
  void TearDown() override {
    smMain.DeleteAll();
    SetFrameClock(nullptr);
    bFatalError = 0;
  }
  cSteppingClock m_Clock;
  cGfxSession m_Session{kD3D32};
};

TEST_F(SceneMgrTest, ASceneIsMadeOnItsFirstFrameAndInitialisedInsideItsFirstRun) {
  smMain.m_nCurrentType = SCENE_FREE;
  ASSERT_EQ(smMain.Frame(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"new 4", "run 4", "init 4", "fadein 4"}));
  events.clear();
  smMain.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"run 4", "fadein 4"}));
}

TEST_F(SceneMgrTest, OtherScenesAreDeletedInTypeOrderZeroTwoOne) {
  bChainCreation = true;
  smMain.EnsureScene(7);
  for (int t = 0; t < kSceneTypeCount; ++t) EXPECT_NE(smMain.Scene(t), nullptr) << t;
  events.clear();
  // -1 keeps no type, so every scene counts as other and is deleted, in the order 0, 2, 1, then
  // the rest.
  smMain.EnsureScene(-1);
  EXPECT_EQ(events, (std::vector<std::string>{"delete 0", "delete 2", "delete 1", "delete 3", "delete 4", "delete 5",
                                              "delete 6", "delete 7"}));
  smMain.EnsureScene(7);
  events.clear();
  smMain.DeleteAll();  // field order: the options scene before the game scene
  EXPECT_EQ(events, (std::vector<std::string>{"delete 0", "delete 1", "delete 2", "delete 3", "delete 4", "delete 5",
                                              "delete 7", "delete 6"}));
}

TEST_F(SceneMgrTest, LeavingFadesOutThenTheNextSceneTakesOver) {
  smMain.m_nCurrentType = SCENE_FREE;
  smMain.Frame();
  // Bounded at 20 frames, so a scene that never fades in fails on the assert below instead of
  // hanging.
  for (int i = 0; i < 20 && smMain.Scene(SCENE_FREE)->State() != 1; ++i) smMain.Frame();
  ASSERT_EQ(smMain.Scene(SCENE_FREE)->State(), 1);  // faded in
  // An extra cursor level, so the reset to depth 1 at the scene change can be seen.
  mcMenu.Push(0);
  nLeaveTo = SCENE_MAP_MENU;
  events.clear();
  int frames = 0;
  // Bounded at 50 frames in case the change never comes.
  while (smMain.m_nCurrentType == SCENE_FREE && frames < 50) {
    smMain.Frame();
    ++frames;
  }
  ASSERT_EQ(smMain.m_nCurrentType, SCENE_MAP_MENU);
  EXPECT_GT(frames, 2);  // the fade-out takes frames of its own
  EXPECT_EQ(events.front(), "run 4");
  EXPECT_EQ(events.back(), "leave 4");  // the old scene still runs its last fade frame
  EXPECT_EQ(smMain.m_nPrevType, SCENE_FREE);
  EXPECT_EQ(mcMenu.Depth(), 1);  // the cursor stack is reset
  EXPECT_NE(smMain.Scene(SCENE_FREE), nullptr);
  events.clear();
  smMain.Frame();
  // The old scene is deleted on the frame after the change, before the new one is made, as the
  // event order below shows.
  EXPECT_EQ(smMain.Scene(SCENE_FREE), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"delete 4", "new 2", "run 2", "init 2", "fadein 2"}));
}

TEST_F(SceneMgrTest, ATypeOutsideTheTableRunsNothing) {
  // No factory is registered for 8, so Frame still returns 1 but makes and runs no scene.
  smMain.m_nCurrentType = 8;
  EXPECT_EQ(smMain.Frame(), 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(SceneMgrTest, AfterAFatalErrorScenesReturnAtOnce) {
  smMain.m_nCurrentType = SCENE_OPTION;
  // After a fatal error the scene is still made and Run still called, but nothing past it happens:
  // no init, no fade.
  bFatalError = 1;
  smMain.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"new 7", "run 7"}));
}

TEST_F(SceneMgrTest, AThrownTextOfInitTakesTheFatalErrorPath) {
  smMain.m_nCurrentType = SCENE_MAP;
  smMain.EnsureScene(SCENE_MAP);
  // The cast holds because the registered factory for this type makes a cRecordingScene.
  static_cast<cRecordingScene*>(smMain.Scene(SCENE_MAP))->m_bThrow = true;
  smMain.Frame();
  EXPECT_EQ(bFatalError, 1);
  // Init threw, so the scene's state never moves past 0.
  EXPECT_EQ(smMain.Scene(SCENE_MAP)->State(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"new 1", "run 1", "init 1"}));
}

// Whatever a running scene throws closes the program in order, with its message in the report
// and in a box: an allocation that fails and any other exception.
TEST_F(SceneMgrTest, AnExceptionOfARunningSceneTakesTheFatalErrorPathWithItsMessage) {
  struct CASE {
    std::function<void()> fnThrow;
    std::u8string_view message;
  };
  const CASE cases[] = {
      {[] { throw std::bad_alloc(); }, u8"メモリが不足しています！"},
      {[] { throw std::length_error("vector::reserve"); }, u8"予期しないエラーが発生しました！\nvector::reserve"},
  };
  for (const CASE& c : cases) {
    // Each case gets its own report file and box recorder, so the text is compared against exactly
    // one message.
    testing_support::cTempDir dir;
    ASSERT_EQ(ReportInit((dir / "Report_Game.txt").c_str()), 1);
    testing_support::cBoxRecorder boxes;
    bFatalError = 0;
    smMain.DeleteAll();
    smMain.m_nCurrentType = SCENE_FREE;
    smMain.EnsureScene(SCENE_FREE);
    static_cast<cRecordingScene*>(smMain.Scene(SCENE_FREE))->m_fnThrowInMain = c.fnThrow;
    // Frame keeps returning 1 on the fatal path; the loop stops as soon as the flag is set.
    for (int i = 0; i < 20 && !bFatalError; ++i) EXPECT_EQ(smMain.Frame(), 1);
    EXPECT_EQ(bFatalError, 1);
    const std::string text = testing_support::Sjis(c.message);
    EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{text});
    // The report holds the message once, as one text-file line ended by CRLF.
    EXPECT_EQ(testing_support::ReadText(dir / "Report_Game.txt"), ToTextFileLine(text.c_str()) + "\r\n");
  }
}

// The music requests that reach the main window.
std::vector<WPARAM> musicSlots;

TEST_F(SceneMgrTest, TheSameLoopingMusicIsNotAskedForAgain) {
  musicSlots.clear();
  const HWND window = CreateMessageWindow([](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg == WM_REQ_MUSIC) musicSlots.push_back(wParam);
    return 0;
  });
  hWndMain = window;
  // Cleared so the first request is not judged against music left by an earlier test.
  smMain.m_nLastBgm = smMain.m_nLastBgmLoop = 0;
  struct REQUEST {
    int bgm, loop, slot, force;
    bool sent;
  };
  // Traced: {3,1} is sent; the same looping 3 again is not; force sends it anyway; non-looping 3
  // is sent every time; silence (0) is sent even when it repeats; a new looping 4 is sent once,
  // then dropped when repeated.
  const REQUEST requests[] = {
      {3, 1, 0, 0, true},  {3, 1, 1, 0, false}, {3, 1, 2, 1, true},  // forced
      {3, 0, 3, 0, true},  {3, 0, 4, 0, true},                        // not looping
      {0, 1, 5, 0, true},  {0, 1, 0, 0, true},                        // silence
      {4, 1, 1, 0, true},  {4, 1, 2, 0, false},
  };
  std::vector<WPARAM> expected;
  for (const REQUEST& r : requests) {
    smMain.RequestBgm(r.bgm, static_cast<BYTE>(r.loop), r.slot, r.force);
    if (r.sent) expected.push_back(static_cast<WPARAM>(r.slot));
  }
  EXPECT_EQ(musicSlots, expected);
  hWndMain = nullptr;
  DestroyMessageWindow(window);
}

// The frame-rate display against the same text drawn by the font on a clean back buffer.
class cFillScene : public cScene {
 public:
  // No state handlers. Each Run fills the whole back buffer with palette colour 16, so only the
  // overlay can differ from a plain fill.
  cFillScene() : cScene(SCENE_TITLE) { SetStates({}); }
  void Run() override { DDFillPal(&sdBackBuffer, 16); }
};

std::unique_ptr<cScene> MakeFill() { return std::make_unique<cFillScene>(); }

// The corner where the text goes; the rest of the frame is the scene's.
std::vector<std::uint32_t> Corner() { return RawRect(sdBackBuffer, 440, 400, 200, 80); }

// Draws the reference: the same fill, then the text by the path that ShowFps selects. Value 2 uses
// ftSystem[0] at (549, 469); any other value uses a text box of ftSystem[1] at (495, 463).
std::vector<std::uint32_t> Expected(int nShowFps, const char* text) {
  DDFillPal(&sdBackBuffer, 16);
  if (nShowFps == 2) ftSystem[0].Draw(&sdBackBuffer, 549, 469, text, 0);
  else DrawTextBoxf(ftSystem[1], &sdBackBuffer, 495, 463, 0, 0, "%s", text);
  return Corner();
}

TEST_F(SceneMgrTest, TheFrameRateShowsItsSixteenFrameAverageOnceMeasured) {
  CreateFonts(ftSystem, fdSystem, kSystemFontCount);
  for (int showFps : {2, 1}) {
    iniSystem.ShowFps = showFps;
    cSceneMgr manager;
    manager.m_nFps = 0;
    manager.RegisterScene(SCENE_TITLE, MakeFill);
    // Seventeen frames cover both cases: frames 1 to 15 show an average of 0, and frames 16 and 17
    // show GetFrameTime(0).
    for (int frame = 1; frame <= 17; ++frame) {
      ASSERT_EQ(manager.Frame(), 1);
      const std::vector<std::uint32_t> shown = Corner();
      // Fails if the corner is one flat colour, so two empty corners cannot pass as equal.
      ASSERT_NE(shown, std::vector<std::uint32_t>(shown.size(), shown.front())) << "no text drawn";
      const int average = frame < 16 ? 0 : GetFrameTime(0);
      char text[32];
      std::snprintf(text, sizeof text, "FPS%2d(%2d)", GetFPS(0), average);
      ASSERT_NE(GetFrameTime(0), 0);
      EXPECT_EQ(shown, Expected(showFps, text)) << "ShowFps " << showFps << " frame " << frame << " " << text;
    }
  }
  for (Font& font : ftSystem) font.Release();
}

TEST_F(SceneMgrTest, WithoutShowFpsNothingIsDrawn) {
  CreateFonts(ftSystem, fdSystem, kSystemFontCount);
  smMain.RegisterScene(SCENE_TITLE, MakeFill);
  smMain.Frame();
  // Every pixel must equal the first one, which means the scene's fill with no text over it.
  std::vector<std::uint32_t> filled(640 * 480, RawRect(sdBackBuffer, 0, 0, 1, 1)[0]);
  EXPECT_EQ(RawRect(sdBackBuffer, 0, 0, 640, 480), filled);
  for (Font& font : ftSystem) font.Release();
}

// A game scene that marks each frame it draws in the back buffer's first pixel.
class cMarkingGame : public cScene, public cGameSceneLink {
 public:
  cMarkingGame() : cScene(SCENE_GAME) { SetStates({}); }
  void Run() override { sdBackBuffer.Surface()->SetPixel(0, 0, static_cast<std::uint32_t>(++m_nFrame)); }
  int StageFrameRate() const override { return nStageFps; }
  void SetMeasuredFps(int) override {}
  bool IsInPlayPhase() const override { return true; }
  void Abort() override {}
  cString& RankingName() override { return m_strName; }

  static int nStageFps;

 private:
  // Starts at 0x100, so the first frame writes 0x101, the first value the present test expects.
  int m_nFrame = 0x100;
  cString m_strName;
};
int cMarkingGame::nStageFps = 60;

std::unique_ptr<cScene> MakeMarkingGame() { return std::make_unique<cMarkingGame>(); }

// DirectDraw full screen copies the frame when start-up chose copying or the stage runs faster
// than 60 frames a second; otherwise it flips, and the back buffer then holds the frame before.
TEST(SceneMgrPresentTest, FullScreenCopiesForAStageFasterThanSixty) {
  struct CASE {
    int bCopy, nStageFps;
    bool bCopied;
  };
  // Traced: without the copy choice, 60 flips and 61 or 120 copies; with it, 60 and 30 both copy.
  const CASE cases[] = {{0, 60, false}, {0, 61, true}, {0, 120, true}, {1, 60, true}, {1, 30, true}};
  // bCopyPresent is global, so it is saved here and restored after the cases.
  const std::int32_t copyBefore = bCopyPresent;
  for (const CASE& c : cases) {
    cGfxSession session(kDD16);
    ASSERT_TRUE(session.Opened());
    ASSERT_FALSE(bWindow);
    bCopyPresent = c.bCopy;
    cMarkingGame::nStageFps = c.nStageFps;
    cSceneMgr manager;
    manager.m_nFps = 0;
    manager.m_nCurrentType = SCENE_GAME;
    manager.RegisterScene(SCENE_GAME, MakeMarkingGame);
    for (std::uint32_t frame = 0x101; frame <= 0x103; ++frame) {
      ASSERT_EQ(manager.Frame(), 1);
      // The primary always shows the frame just drawn. The back buffer matches it only when the
      // frame was copied; after a flip it holds the frame before.
      EXPECT_EQ(sdPrimary.Surface()->Pixel(0, 0), frame);
      EXPECT_EQ(sdBackBuffer.Surface()->Pixel(0, 0) == frame, c.bCopied)
          << "copy " << c.bCopy << " stage " << c.nStageFps << " frame " << frame;
    }
    manager.DeleteAll();
  }
  bCopyPresent = copyBefore;
  // Closes the screen window that the full-screen sessions left open.
  CloseScreenWindow(nullptr);
}

}  // namespace
