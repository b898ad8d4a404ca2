// Message boxes in real X windows under Xvfb, without a window manager and with openbox and
// xfwm4: the body as the program's face draws it, the title the desktop reads, every button by
// key and by mouse, the box over an owner window, what the window manager offers of a box, and
// the end of a box when the program is asked to close. Each box runs in a thread of the test as
// the game thread's error boxes do; the test acts as the person at the display through XTEST. The
// test starts itself again under xvfb-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/GlyphRaster.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxLayout.h"
#include "platform/MessageBoxPicture.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProcess.h"
#include "support/XTestDriver.h"
#include "support/XvfbOnlyTests.h"

using namespace testing_support;

namespace {

// The tests of a real X window, which the wrapper at the end runs under xvfb-run.
const char* const kMessageBoxXvfbTests = XvfbOnly("MessageBoxXvfbTest.*");

constexpr int kDeadlineMs = 90000;

// A box shown by a thread of its own; a test that ends while the box is open ends it with a
// termination signal.
class cBoxThread {
 public:
  cBoxThread(HWND owner, std::string sjisText, std::string sjisCaption, UINT type)
      : m_thread([this, owner, text = std::move(sjisText), caption = std::move(sjisCaption), type] {
          m_nAnswer = MessageBoxA(owner, text.c_str(), caption.c_str(), type);
          m_bDone = true;
        }) {}
  ~cBoxThread() {
    if (!m_bDone) std::raise(SIGTERM);
    m_thread.join();
  }
  // The answer, 0 while the box is open after the deadline (a failure then says so).
  int Answer() {
    EXPECT_TRUE(WaitUntil("the box to be answered", [&] { return m_bDone.load(); }, kDeadlineMs));
    return m_bDone ? m_nAnswer.load() : 0;
  }

 private:
  std::atomic<int> m_nAnswer{0};
  std::atomic<bool> m_bDone{false};
  std::thread m_thread;
};

class MessageBoxXvfbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("VARNOKE_UNDER_XVFB") || !std::getenv("VARNOKE_BOX_WM")) return;
    windowManager = std::make_unique<cWindowManager>(std::getenv("VARNOKE_BOX_WM"));
    EXPECT_TRUE(windowManager->Managing(kDeadlineMs));
  }
  static void TearDownTestSuite() { windowManager.reset(); }

  void SetUp() override {
    ASSERT_TRUE(m_x.IsOpen());
    if (std::getenv("VARNOKE_BOX_WM")) {
      ASSERT_TRUE(m_x.WindowManagerRunning());
    }
    // A person answers.
    ::unsetenv("VARNOKE_MSGBOX");
    InstallTermSignals();
  }
  void TearDown() override { InstallTermSignals(); }

  // Waits until the box's window is on the screen (with the keyboard, when asked), window. A click
  // waits for the keyboard too: a window manager that has not yet given the box the keyboard may
  // take a press on it for itself.
  ::testing::AssertionResult WaitForBox(const std::string& utf8Caption, bool bFocused, unsigned long& window) {
    return m_x.WaitForWindow(
        bFocused ? "the box to show with the keyboard" : "the box to show", utf8Caption,
        [&](unsigned long w) { return !bFocused || m_x.HasFocus(w); }, kDeadlineMs, window);
  }
  // The centre of a button in root coordinates.
  POINT ButtonCentre(unsigned long window, const BOXLAYOUT& layout, int index) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(m_x.Geometry(window, x, y, w, h));
    const RECT& r = layout.vButtons[static_cast<std::size_t>(index)];
    return POINT{x + (r.left + r.right) / 2, y + (r.top + r.bottom) / 2};
  }
  void Click(const POINT& at) {
    m_x.MoveTo(at.x, at.y);
    m_x.Button(true);
    m_x.Button(false);
  }
  // The box's layout as the box makes it at scale 1 on the test's screen of 1600 x 1200.
  static BOXLAYOUT LayoutOf(const std::string& sjisText, const std::string& sjisCaption, UINT type) {
    auto text = cBoxText::Open(kBoxTextCell);
    EXPECT_TRUE(text);
    return text ? LayOutMessageBox(*text, sjisText, sjisCaption, MessageBoxButtons(type), 1, 1200 * 9 / 10, 1600)
                : BOXLAYOUT{};
  }

  static std::unique_ptr<cWindowManager> windowManager;
  cXTestDriver m_x;
};

std::unique_ptr<cWindowManager> MessageBoxXvfbTest::windowManager;

// The body as the test draws it with the glyphs of the box's face: black on white, each pixel
// blended by the greatest coverage of the glyphs over it.
std::vector<std::uint32_t> ExpectedBody(const BOXLAYOUT& layout, int width) {
  auto raster = cGlyphRaster::Open(Sjis(u8"ＭＳ Ｐゴシック"), kBoxTextCell);
  EXPECT_TRUE(raster);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * layout.nBandTop, 0);
  for (std::size_t line = 0; line < layout.vLines.size() && raster; ++line) {
    const std::string& text = layout.vLines[line];
    int pen = layout.nTextLeft;
    const int top = layout.nTextTop + static_cast<int>(line) * layout.nLineHeight;
    for (std::size_t i = 0; i < text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      const std::size_t length = ((lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0) ? 2 : 1;
      const GLYPHIMAGE& glyph = raster->Render(text.substr(i, length), true);
      for (int y = 0; y < glyph.nHeight; ++y)
        for (int x = 0; x < glyph.nWidth; ++x) {
          const int px = pen + glyph.nLeft + x, py = top + glyph.nTop + y;
          if (px < 0 || px >= width || py < 0 || py >= layout.nBandTop) continue;
          std::uint8_t& c = coverage[static_cast<std::size_t>(py) * width + px];
          c = std::max(c, glyph.coverage[static_cast<std::size_t>(y) * glyph.nWidth + x]);
        }
      pen += glyph.nAdvance;
      i += length;
    }
  }
  std::vector<std::uint32_t> body(coverage.size());
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = 0x010101u * (255u - coverage[i]);
  return body;
}

// The rows above the button band.
std::vector<std::uint32_t> BodyRows(const XPICTURE& shot, const BOXLAYOUT& layout) {
  if (shot.height < layout.nBandTop) return {};
  return std::vector<std::uint32_t>(shot.pixels.begin(),
                                    shot.pixels.begin() + static_cast<std::ptrdiff_t>(shot.width) * layout.nBandTop);
}

struct BODYCASE {
  const char8_t* text;
  const char8_t* caption;
  std::vector<std::u8string> lines;
};

TEST_F(MessageBoxXvfbTest, TheBodyIsDrawnWithTheProgramsFace) {
  const BODYCASE cases[] = {
      {u8"終了しますか？\n", u8"終了確認", {u8"終了しますか？"}},
      {u8"一行目のテキスト\nSecond line, in English",
       u8"二行の本文",
       {u8"一行目のテキスト", u8"Second line, in English"}},
      // Whole, where the screen has room for it.
      {u8"ステージファイル stage\\forest\\the_long_forest_of_the_final_chapter.stg4_991 が破損しています！",
       u8"エラー",
       {u8"ステージファイル stage\\forest\\the_long_forest_of_the_final_chapter.stg4_991 が破損しています！"}},
  };
  for (const BODYCASE& c : cases) {
    const std::string text = Sjis(c.text), caption = Sjis(c.caption);
    const BOXLAYOUT layout = LayoutOf(text, caption, MB_YESNO);
    std::vector<std::string> lines;
    for (const std::u8string& line : c.lines) lines.push_back(Sjis(line));
    EXPECT_EQ(layout.vLines, lines);
    cBoxThread box(nullptr, text, caption, MB_YESNO);
    unsigned long window = 0;
    ASSERT_TRUE(WaitForBox(Utf8(c.caption), false, window));
    // The title in both forms the desktop reads.
    EXPECT_EQ(m_x.TextProperty(window, "_NET_WM_NAME"), Utf8(c.caption));
    EXPECT_EQ(m_x.WmName(window), Utf8(c.caption));
    EXPECT_EQ(m_x.AtomListProperty(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});

    const std::vector<std::uint32_t> expected = ExpectedBody(layout, layout.nWidth);
    XPICTURE shot;
    // The box paints once the server has shown it; what it shows then is compared below.
    unsigned long painted = 0;
    m_x.WaitForWindow(
        "the box to paint its body", Utf8(c.caption),
        [&](unsigned long w) { return BodyRows(shot = m_x.Capture(w), layout) == expected; }, kDeadlineMs, painted);
    ASSERT_EQ(shot.width, layout.nWidth);
    ASSERT_EQ(shot.height, layout.nHeight);
    const std::vector<std::uint32_t> body = BodyRows(shot, layout);
    int wrong = 0;
    for (std::size_t i = 0; i < body.size(); ++i) wrong += body[i] != expected[i];
    EXPECT_EQ(wrong, 0) << Utf8(c.caption);
    // Not a blank area either.
    EXPECT_TRUE(std::any_of(body.begin(), body.end(), [](std::uint32_t p) { return p == 0; }));
    unsigned long focused = 0;
    ASSERT_TRUE(WaitForBox(Utf8(c.caption), true, focused));
    ASSERT_EQ(focused, window);
    m_x.Key("Return");
    EXPECT_EQ(box.Answer(), IDYES);
  }
}

TEST_F(MessageBoxXvfbTest, TheFocusedButtonIsMarkedAndTheWindowShowsThePicture) {
  const std::string text = Sjis(u8"フォーカスの表示"), caption = "Focus";
  const BOXLAYOUT layout = LayoutOf(text, caption, MB_YESNOCANCEL);
  auto face = cBoxText::Open(kBoxTextCell);
  ASSERT_TRUE(face);
  const std::vector<BOXBUTTON> buttons = MessageBoxButtons(MB_YESNOCANCEL);
  cBoxThread box(nullptr, text, caption, MB_YESNOCANCEL);
  unsigned long window = 0;
  ASSERT_TRUE(WaitForBox(caption, true, window));
  std::vector<std::uint32_t> shown;
  for (int focus : {0, 1, 2}) {
    BOXSTATE state;
    state.nFocus = focus;
    const std::vector<std::uint32_t> expected = PaintMessageBox(*face, layout, buttons, state);
    unsigned long painted = 0;
    EXPECT_TRUE(m_x.WaitForWindow(
        "the box to show the focus on its button " + std::to_string(focus), caption,
        [&](unsigned long w) { return (shown = m_x.Capture(w).pixels) == expected; }, kDeadlineMs, painted));
    EXPECT_EQ(painted, window) << focus;
    // The focus shows on the buttons only: the body stays.
    BOXSTATE first;
    const std::vector<std::uint32_t> unfocused = PaintMessageBox(*face, layout, buttons, first);
    const auto band = static_cast<std::ptrdiff_t>(layout.nBandTop) * layout.nWidth;
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + band, unfocused.begin()));
    if (focus > 0) {
      EXPECT_NE(expected, unfocused) << focus;
    }
    m_x.Key("Right");
  }
  m_x.Key("Escape");
  EXPECT_EQ(box.Answer(), IDCANCEL);
}

constexpr UINT kDefButton3 = 0x200;

struct KEYCASE {
  UINT type;
  std::vector<std::string> keys;  // keysym names; "Shift+Tab"; "close" for the close box
  int answer;
};

const KEYCASE kKeyCases[] = {
    {MB_OK, {"Return"}, IDOK},
    {MB_OK, {"Escape"}, IDOK},
    {MB_OK, {"space"}, IDOK},
    {MB_OK, {"close"}, IDOK},
    {MB_OKCANCEL, {"Return"}, IDOK},
    {MB_OKCANCEL, {"KP_Enter"}, IDOK},
    {MB_OKCANCEL, {"Escape"}, IDCANCEL},
    {MB_OKCANCEL, {"close"}, IDCANCEL},
    {MB_OKCANCEL, {"Right", "Return"}, IDCANCEL},
    {MB_OKCANCEL, {"Tab", "space"}, IDCANCEL},
    {MB_OKCANCEL, {"Tab", "Tab", "Return"}, IDOK},
    {MB_YESNO, {"Return"}, IDYES},
    {MB_YESNO, {"Escape", "Return"}, IDYES},
    {MB_YESNO, {"close", "Return"}, IDYES},
    {MB_YESNO, {"Down", "space"}, IDNO},
    {MB_YESNO, {"Shift+Tab", "Return"}, IDNO},
    {MB_YESNO | MB_DEFBUTTON2, {"Return"}, IDNO},
    {MB_YESNO | MB_DEFBUTTON2, {"Up", "space"}, IDYES},
    {MB_YESNOCANCEL, {"Escape"}, IDCANCEL},
    {MB_YESNOCANCEL, {"Left", "Return"}, IDCANCEL},
    {MB_YESNOCANCEL, {"Right", "Right", "Left", "space"}, IDNO},
    {MB_YESNOCANCEL | kDefButton3, {"Return"}, IDCANCEL},
    {MB_RETRYCANCEL, {"Return"}, IDRETRY},
    {MB_RETRYCANCEL, {"Escape"}, IDCANCEL},
    {MB_RETRYCANCEL, {"Tab", "Return"}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {"Escape", "Return"}, IDABORT},
    {MB_ABORTRETRYIGNORE, {"close", "Right", "Return"}, IDRETRY},
    {MB_ABORTRETRYIGNORE, {"Up", "space"}, IDIGNORE},
};

TEST_F(MessageBoxXvfbTest, EachButtonAnswersByKey) {
  int number = 0;
  for (const KEYCASE& c : kKeyCases) {
    const std::string caption = "Keys " + std::to_string(++number);
    cBoxThread box(nullptr, Sjis(u8"キーで答える"), caption, c.type);
    unsigned long window = 0;
    ASSERT_TRUE(WaitForBox(caption, true, window));
    for (const std::string& key : c.keys) {
      if (key == "close") m_x.AskToClose(window);
      else if (key == "Shift+Tab") m_x.Key("Tab", true);
      else m_x.Key(key.c_str());
    }
    EXPECT_EQ(box.Answer(), c.answer) << caption;
  }
}

// A key held when the box opens (the Enter that confirmed something in the game) does not
// answer it, nor does its repeat; the next press does.
TEST_F(MessageBoxXvfbTest, AKeyHeldWhenTheBoxOpensCountsOnceLetGo) {
  const std::string caption = "Held";
  m_x.KeyDown("Return");
  cBoxThread box(nullptr, "held", caption, MB_OKCANCEL);
  unsigned long window = 0;
  ASSERT_TRUE(WaitForBox(caption, true, window));
  m_x.RepeatKey(window, "Return");
  m_x.Key("Right");
  m_x.KeyUp("Return");
  m_x.Key("Return");
  EXPECT_EQ(box.Answer(), IDCANCEL);
}

TEST_F(MessageBoxXvfbTest, EachButtonAnswersAClick) {
  int number = 0;
  for (UINT type : {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL}) {
    const std::vector<BOXBUTTON> buttons = MessageBoxButtons(type);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string caption = "Click " + std::to_string(++number);
      const BOXLAYOUT layout = LayoutOf("click", caption, type);
      cBoxThread box(nullptr, "click", caption, type);
      unsigned long window = 0;
      ASSERT_TRUE(WaitForBox(caption, true, window));
      Click(ButtonCentre(window, layout, static_cast<int>(i)));
      EXPECT_EQ(box.Answer(), buttons[i].nId) << caption;
    }
  }
}

// A press that leaves its button before the release answers nothing.
TEST_F(MessageBoxXvfbTest, APressLetGoElsewhereAnswersNothing) {
  const std::string caption = "Drag";
  const BOXLAYOUT layout = LayoutOf("drag", caption, MB_YESNOCANCEL);
  cBoxThread box(nullptr, "drag", caption, MB_YESNOCANCEL);
  unsigned long window = 0;
  ASSERT_TRUE(WaitForBox(caption, true, window));
  const POINT no = ButtonCentre(window, layout, 1), cancel = ButtonCentre(window, layout, 2);
  m_x.MoveTo(no.x, no.y);
  m_x.Button(true);
  m_x.MoveTo(cancel.x, cancel.y);
  m_x.Button(false);
  Click(ButtonCentre(window, layout, 0));
  EXPECT_EQ(box.Answer(), IDYES);
}

// Over an owner window the box is a modal dialog of it, centred on it; without one it is centred
// on the screen.
TEST_F(MessageBoxXvfbTest, TheBoxIsModalOverItsOwner) {
  const HWND owner = reinterpret_cast<HWND>(std::uintptr_t{0x6D});
  ASSERT_TRUE(OpenScreenWindow(owner, 640, 480, false));
  const unsigned long ownerWindow = GetScreenWindowXid(owner);
  ASSERT_NE(ownerWindow, 0u);
  const bool managed = m_x.WindowManagerRunning();
  // The owner shows, where the window manager put it, before the box opens.
  ASSERT_TRUE(WaitUntil(
      "the owner to show where the window manager put it",
      [&] {
        PumpScreenEvents();
        return !m_x.Capture(ownerWindow).pixels.empty() &&
               (!managed || m_x.CardinalListProperty(ownerWindow, "_NET_FRAME_EXTENTS").size() == 4);
      },
      kDeadlineMs));
  int ox = 0, oy = 0, ow = 0, oh = 0;
  ASSERT_TRUE(m_x.Geometry(ownerWindow, ox, oy, ow, oh));
  {
    const std::string caption = "Owned";
    cBoxThread box(owner, "owned", caption, MB_OKCANCEL);
    unsigned long window = 0;
    ASSERT_TRUE(WaitForBox(caption, true, window));
    EXPECT_EQ(m_x.TransientFor(window), ownerWindow);
    const std::vector<std::string> states = m_x.AtomListProperty(window, "_NET_WM_STATE");
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MODAL"), states.end());
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(m_x.Geometry(window, x, y, w, h));
    // A window manager may move the box by its frame's title bar.
    const int slack = managed ? 40 : 1;
    EXPECT_NEAR(x + w / 2, ox + ow / 2, slack);
    EXPECT_NEAR(y + h / 2, oy + oh / 2, slack);
    m_x.Key("Escape");
    EXPECT_EQ(box.Answer(), IDCANCEL);
  }
  CloseScreenWindow(owner);
  {
    const std::string caption = "Alone";
    cBoxThread box(nullptr, "alone", caption, MB_OK);
    unsigned long window = 0;
    ASSERT_TRUE(WaitForBox(caption, true, window));
    EXPECT_EQ(m_x.TransientFor(window), 0u);
    const std::vector<std::string> states = m_x.AtomListProperty(window, "_NET_WM_STATE");
    EXPECT_EQ(std::find(states.begin(), states.end(), "_NET_WM_STATE_MODAL"), states.end());
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(m_x.Geometry(window, x, y, w, h));
    const int slack = managed ? 40 : 1;
    EXPECT_NEAR(x + w / 2, 1600 / 2, slack);
    EXPECT_NEAR(y + h / 2, 1200 / 2, slack);
    m_x.Key("Return");
    EXPECT_EQ(box.Answer(), IDOK);
  }
}

// What the window manager offers of a box (_NET_WM_ALLOWED_ACTIONS): a box moves and has its close
// box; it is never sized, maximised or minimised. openbox reads no hint that takes a dialog's
// minimise away, and draws a greyed maximise button on every window that has none.
struct OFFERCASE {
  const char* manager;
  const char* action;
  bool offered;
};

const OFFERCASE kOfferCases[] = {
    {"openbox", "_NET_WM_ACTION_MOVE", true},
    {"openbox", "_NET_WM_ACTION_CLOSE", true},
    {"openbox", "_NET_WM_ACTION_RESIZE", false},
    {"openbox", "_NET_WM_ACTION_MAXIMIZE_HORZ", false},
    {"openbox", "_NET_WM_ACTION_MAXIMIZE_VERT", false},
    {"xfwm4", "_NET_WM_ACTION_MOVE", true},
    {"xfwm4", "_NET_WM_ACTION_CLOSE", true},
    {"xfwm4", "_NET_WM_ACTION_RESIZE", false},
    {"xfwm4", "_NET_WM_ACTION_MAXIMIZE_HORZ", false},
    {"xfwm4", "_NET_WM_ACTION_MAXIMIZE_VERT", false},
    {"xfwm4", "_NET_WM_ACTION_MINIMIZE", false},
};

TEST_F(MessageBoxXvfbTest, TheWindowManagerOffersOnlyWhatABoxDoes) {
  const char* manager = std::getenv("VARNOKE_BOX_WM");
  if (!manager) GTEST_SKIP() << "needs a window manager";
  // A box whose close box answers, and one whose close box does nothing.
  for (const UINT type : {MB_OK, MB_YESNO}) {
    const std::string caption = "Offers " + std::to_string(type);
    cBoxThread box(nullptr, "offers", caption, type);
    std::vector<std::string> actions;
    const auto offersKnown = [&](unsigned long w) {
      return !(actions = m_x.AtomListProperty(w, "_NET_WM_ALLOWED_ACTIONS")).empty();
    };
    unsigned long window = 0;
    ASSERT_TRUE(m_x.WaitForWindow("the window manager to list its actions for the box", caption, offersKnown,
                                  kDeadlineMs, window));
    for (const OFFERCASE& c : kOfferCases) {
      if (std::string(c.manager) != manager) continue;
      const bool offered = std::find(actions.begin(), actions.end(), c.action) != actions.end();
      EXPECT_EQ(offered, c.offered) << caption << " " << c.action;
    }
    ASSERT_TRUE(WaitForBox(caption, true, window));
    m_x.Key("Return");
    EXPECT_EQ(box.Answer(), type == MB_OK ? IDOK : IDYES);
  }
}

struct CLOSECASE {
  UINT type;
  int answer;
};

// A termination signal ends an open box with the answer that goes no further and stays for the
// UI loop to take; a box opened after it does not wait for anyone.
TEST_F(MessageBoxXvfbTest, ATerminationSignalEndsTheBox) {
  const CLOSECASE cases[] = {{MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK},
                             {MB_ABORTRETRYIGNORE, IDABORT}, {MB_YESNOCANCEL, IDCANCEL}};
  int number = 0;
  for (const CLOSECASE& c : cases) {
    InstallTermSignals();
    const std::string caption = "Signal " + std::to_string(++number);
    ::testing::internal::CaptureStderr();
    {
      cBoxThread box(nullptr, Sjis(u8"終了しますか？"), caption, c.type);
      unsigned long window = 0;
      ASSERT_TRUE(WaitForBox(caption, false, window));
      std::raise(SIGTERM);
      EXPECT_EQ(box.Answer(), c.answer) << caption;
    }
    EXPECT_TRUE(WaitUntil("the box to go", [&] { return m_x.FindWindow(caption) == 0; }, kDeadlineMs));
    const std::string unanswered = "[" + caption + "] " + Utf8(u8"終了しますか？") + "\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), unanswered);
    // The UI loop still has the request to take; later boxes answer at once.
    EXPECT_TRUE(TermSignalPending());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "later", "Later", c.type), c.answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Later] later\n");
    EXPECT_TRUE(TakeTermSignal());
    EXPECT_EQ(MessageBoxA(nullptr, "later", "Later", c.type), c.answer);
  }
}

TEST(MessageBoxXvfbRunTest, RunsTheBoxTestsUnderXvfb) {
  if (FindXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed";
  const RUNRESULT run = RunSelfUnderXvfb(kMessageBoxXvfbTests);
  EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
  EXPECT_NE(run.strStdout.find("[  PASSED  ] 8 tests"), std::string::npos) << run.strStdout;
}

TEST(MessageBoxXvfbRunTest, RunsTheBoxTestsUnderXvfbWithEachWindowManager) {
  for (const char* manager : {"openbox", "xfwm4"}) {
    SCOPED_TRACE(manager);
    if (FindXvfbRun().empty() || FindOnPath(manager).empty())
      GTEST_SKIP() << "xvfb-run or a window manager is not installed";
    ::setenv("VARNOKE_BOX_WM", manager, 1);
    const RUNRESULT run = RunSelfUnderXvfb(kMessageBoxXvfbTests);
    EXPECT_EQ(run.nExitCode, 0) << run.strStdout << run.strStderr;
    EXPECT_NE(run.strStdout.find("[  PASSED  ] 9 tests"), std::string::npos) << run.strStdout;
  }
}

}  // namespace
