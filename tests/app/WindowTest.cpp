// The window framework: layout, size limits, centring and the dispatch to handlers.
#include "app/Window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

namespace {

// Records each handler call in order, so a test can check which messages reached which handler.
class cRecordingWindow : public cWindow {
 public:
  std::vector<std::string> m_vSeen;

 protected:
  void OnCommand(WPARAM wParam, LPARAM) override {
    m_vSeen.push_back("command " + std::to_string(wParam));
    // Sent from inside the handler; since only "command 7" is ever recorded, Dispatch does not
    // pass this nested command on to OnCommand.
    Dispatch(m_hWnd, WM_COMMAND, wParam + 1, 0);  // no nesting
  }
  void OnLButtonDown(int x, int y) override { m_vSeen.push_back("left " + std::to_string(x) + "," + std::to_string(y)); }
  void OnPaint() override { m_vSeen.push_back("paint"); }
};

// The window procedure made in SetUp captures nothing, so it reaches the fixture's window through
// this pointer, which SetUp sets before the message window is made.
cRecordingWindow* pWindow = nullptr;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pWindow = &m_Window;
    const RECT desktop{0, 0, 1600, 1200};
    OverrideScreenDesktop(&desktop, &desktop);
    m_hWnd = CreateMessageWindow([](HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
      return pWindow->Dispatch(hWnd, msg, wParam, lParam);
    });
    // The size test shows these limits at work: a client asked for at 1000 x 50 is held to 400 x
    // 100.
    m_Window.SetLayout(320, 240, 100, 100, 400, 300, WS_CAPTION);
    ASSERT_TRUE(CreateScreenWindow(m_hWnd, 320, 240, 10, 20, 320, 240));
    // Sent once the screen window exists with its client area at 10, 20, the offset the mouse test
    // adds to client points.
    SendMessage(m_hWnd, WM_MOVE, 0, 0);
  }
  void TearDown() override {
    CloseScreenWindow(m_hWnd);
    DestroyMessageWindow(m_hWnd);
    OverrideScreenDesktop(nullptr, nullptr);
    // Keys held by a test are global state and would otherwise carry into the next test.
    ReleaseAllKeys();
  }
  cRecordingWindow m_Window;
  HWND m_hWnd = nullptr;
};

TEST_F(WindowTest, TheClientSizeStaysWithinTheLimitsTheWindowAnswers) {
  EXPECT_EQ(m_Window.OuterWidth(), 320);  // no frame of its own
  m_Window.SetClientSize(5, 6, 1000, 50);
  RECT r = m_Window.GetClientRect();
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(m_Window.GetPos().x, 5);
  EXPECT_EQ(m_Window.GetPos().y, 6);
  m_Window.Resize(200, 200);
  r = m_Window.GetClientRect();
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(m_Window.GetPos().x, 5);
  m_Window.CentreOnDesktop();
  // With a 200 x 200 client on the 1600 x 1200 desktop this gives 700, 500.
  EXPECT_EQ(m_Window.GetPos().x, (1600 - 200) / 2);
  EXPECT_EQ(m_Window.GetPos().y, (1200 - 200) / 2);
}

TEST_F(WindowTest, MessagesReachTheirHandlersWithTheMouseState) {
  SetKeyHeld(VK_LBUTTON, true);
  // The low word carries x and the high word y, so the point is 30, 40.
  SendMessage(m_hWnd, WM_LBUTTONDOWN, 0, (40 << 16) | 30);
  EXPECT_EQ(m_Window.Mouse().ptClient.x, 30);
  EXPECT_EQ(m_Window.Mouse().ptClient.y, 40);
  EXPECT_EQ(m_Window.Mouse().ptScreen.x, 40);  // the client area starts at 10, 20
  EXPECT_EQ(m_Window.Mouse().bLeftPressed, 1);
  SendMessage(m_hWnd, WM_MOUSEMOVE, 0, (41 << 16) | 31);
  // bLeftPressed is set only by the message that brings the press; bLeftHeld follows the key
  // state, which is still set.
  EXPECT_EQ(m_Window.Mouse().bLeftPressed, 0);  // one press, one edge
  EXPECT_EQ(m_Window.Mouse().bLeftHeld, 1);
  SendMessage(m_hWnd, WM_COMMAND, 7, 0);
  SendMessage(m_hWnd, WM_PAINT, 0, 0);
  EXPECT_EQ(m_Window.m_vSeen, (std::vector<std::string>{"left 30,40", "command 7", "paint"}));
}

TEST_F(WindowTest, AThickFrameLetsTheUserSizeTheWindow) {
  m_Window.ModifyStyle(WS_THICKFRAME, 0);
  EXPECT_TRUE(m_Window.Layout().dwStyle & WS_THICKFRAME);
  // The first argument adds styles and the second takes them away; taking both away leaves no
  // style at all.
  m_Window.ModifyStyle(0, WS_THICKFRAME | WS_CAPTION);
  EXPECT_EQ(m_Window.Layout().dwStyle, 0u);
}

}  // namespace
