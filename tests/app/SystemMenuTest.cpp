// The main window's own menu (Alt+Space) over the dummy screen window: its items, the sizes it
// keeps from the screen's first message, the keys and the mouse, and what the chosen item does.
#include "app/SystemMenu.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "app/DialogCanvas.h"
#include "app/MainWindow.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "project/SystemIni.h"

using namespace testing_support;

namespace {

std::vector<std::string> Texts(const std::vector<SYSMENUITEM>& items) {
  std::vector<std::string> texts;
  for (const SYSMENUITEM& item : items)
    texts.push_back(item.wCommand ? std::to_string(item.wCommand) + " " + item.strText : "-");
  return texts;
}

TEST(SystemMenuItemsTest, SizesUpToTheLargestThenTheWindowCommands) {
  struct CASE {
    bool bSizes;
    int nMaxScale;
    bool bMaximized, bMaximizable, bEnglish;
    std::vector<std::string> texts;
  };
  const std::string maximize = std::to_string(SC_MAXIMIZE), restore = std::to_string(SC_RESTORE);
  const std::string minimize = std::to_string(SC_MINIMIZE), close = std::to_string(SC_CLOSE);
  const CASE cases[] = {
      {true, 3, false, true, true,
       {"1 100% (640*480)", "2 200% (1280*960)", "3 300% (1920*1440)", "-", maximize + " Maximize",
        minimize + " Minimize", close + " Close"}},
      {true, 1, true, true, true, {"1 100% (640*480)", "-", restore + " Restore", minimize + " Minimize", close + " Close"}},
      // A work area smaller than the screen, or DirectDraw: no sizes.
      {true, 0, false, false, true, {minimize + " Minimize", close + " Close"}},
      {false, 2, false, true, false,
       {maximize + " " + Sjis(u8"最大化(X)"), minimize + " " + Sjis(u8"最小化(N)"), close + " " + Sjis(u8"閉じる(C)")}},
  };
  for (const CASE& c : cases) {
    const std::vector<SYSMENUITEM> sizes = c.bSizes ? ScaleMenuItems(c.nMaxScale) : std::vector<SYSMENUITEM>{};
    EXPECT_EQ(Texts(SystemMenuItems(sizes, c.bMaximized, c.bMaximizable, c.bEnglish)), c.texts)
        << c.nMaxScale << " " << c.bEnglish;
  }
}

// The fixture's desktop (1920 x 1080) holds two sizes.
class SystemMenuTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    lpDTCon = std::make_unique<DTCONTEXT>();
    bWindow = 1;
    iniSystem.English = 1;
  }
  void TearDown() override {
    lpDTCon.reset();
    iniSystem.English = 0;
    DialogFixture::TearDown();
  }
  void AltSpace() {
    Press(SDL_SCANCODE_LALT);
    Key(SDL_SCANCODE_SPACE);
    Release(SDL_SCANCODE_LALT);
  }
  // The events made so far, as the UI loop takes them; the menu runs inside.
  void RunUi() {
    PumpScreenEvents();

    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // As RunUi; the window's closes are counted and not handled.
  int RunUiCountingCloses() {
    PumpScreenEvents();
    MSG msg;
    int closes = 0;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_CLOSE) ++closes;
      else DispatchMessage(&msg);
    }
    return closes;
  }
  // The window's first message of the windowed Direct3D screen under one work area, then its
  // menu under another: down nDowns times and Enter. The closes it asked for.
  int ChooseAfterTheWorkAreaChanged(const RECT& first, const RECT& later, int nDowns) {
    OverrideScreenDesktop(&first, &first);
    SendMessage(m_hWnd, WM_COMMAND, 0, 0);
    OverrideScreenDesktop(&later, &later);
    AltSpace();
    for (int i = 0; i < nDowns; ++i) Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    return RunUiCountingCloses();
  }
  int ClientWidth() const {
    const RECT r = GetScreenWindowClientRect(m_hWnd);
    return r.right - r.left;
  }
  static std::vector<SYSMENUITEM> Items() { return SystemMenuItems(ScaleMenuItems(2), false, false, true); }
};

TEST_F(SystemMenuTest, AltSpaceDownEnterChoosesTheSecondSize) {
  AltSpace();
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  RunUi();
  const RECT r = GetScreenWindowClientRect(m_hWnd);
  EXPECT_EQ(r.right - r.left, 1280);
  EXPECT_EQ(r.bottom - r.top, 960);
}

TEST_F(SystemMenuTest, EnterTakesTheFirstItemAndEscapeOnlyCloses) {
  SendMessage(m_hWnd, WM_SYSCOMMAND, 2, 0);
  ASSERT_EQ(ClientWidth(), 1280);
  AltSpace();
  Key(SDL_SCANCODE_ESCAPE);  // the menu's, not the window's close
  RunUi();
  EXPECT_EQ(ClientWidth(), 1280);
  EXPECT_TRUE(IsWindow(m_hWnd));
  AltSpace();
  Key(SDL_SCANCODE_RETURN);
  RunUi();
  EXPECT_EQ(ClientWidth(), 640);
  // Up from the first item goes round to the last one, over the separator: close.
  AltSpace();
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_RETURN);
  PumpScreenEvents();
  MSG msg;
  std::vector<UINT> closes;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_CLOSE) closes.push_back(msg.message);
    else DispatchMessage(&msg);
  }
  EXPECT_EQ(closes.size(), 1u);
}

TEST_F(SystemMenuTest, TheMouseChoosesAnItemAndAClickOutsideCloses) {
  const RECT second = cSystemMenu(wndMain, Items()).ItemRect(1);
  AltSpace();
  Click(400, 400);
  RunUi();
  EXPECT_EQ(ClientWidth(), 640);
  AltSpace();
  Click((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  RunUi();
  EXPECT_EQ(ClientWidth(), 1280);
}

TEST_F(SystemMenuTest, TheMenuIsDrawnOverTheFrameWithTheCursorOnItsFirstItem) {
  std::vector<std::uint32_t> frame(640 * 480, 0x123456);
  SubmitScreenFrame(m_hWnd, frame.data(), 640, 480, 640);
  cSystemMenu menu(wndMain, Items());
  menu.Begin();
  EXPECT_EQ(menu.Cursor(), 0);
  const auto highlighted = [&](int item) {
    const RECT r = menu.ItemRect(item);
    return menu.Picture()[static_cast<std::size_t>(r.top + 1) * 640 + r.left + 1] == kDlgHighlight;
  };
  EXPECT_TRUE(highlighted(0));
  EXPECT_FALSE(highlighted(1));
  EXPECT_EQ(menu.Picture()[479 * 640 + 639], 0x123456u);  // the frame around it
  EXPECT_EQ(Screenshot(), menu.Picture());
  Key(SDL_SCANCODE_DOWN);
  SDL_PumpEvents();
  while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) ASSERT_TRUE(menu.Step(false));
  EXPECT_EQ(menu.Cursor(), 1);
  EXPECT_TRUE(highlighted(1));
  EXPECT_EQ(menu.Finish(), 0u);
  EXPECT_EQ(Screenshot(), frame);  // the frame shows again
}

TEST_F(SystemMenuTest, TheSizesAreThoseTheWorkAreaHeldWhenTheScreenFirstRan) {
  // Four sizes then, two now: the second down reaches 300 %, not the minimise after 200 %.
  EXPECT_EQ(ChooseAfterTheWorkAreaChanged(RECT{0, 0, 3840, 2160}, RECT{0, 0, 1920, 1080}, 2), 0);
  EXPECT_EQ(ClientWidth(), 1920);
}

TEST_F(SystemMenuTest, AWorkAreaTooSmallAtFirstAddsNoSizesLater) {
  // Minimise and close only: down reaches close, not 200 %.
  EXPECT_EQ(ChooseAfterTheWorkAreaChanged(RECT{0, 0, 600, 400}, RECT{0, 0, 1920, 1080}, 1), 1);
  EXPECT_EQ(ClientWidth(), 640);
}

TEST_F(SystemMenuTest, FullScreenHasNoMenu) {
  bWindow = 0;
  AltSpace();
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  RunUi();
  EXPECT_EQ(ClientWidth(), 640);
  bWindow = 1;
}

}  // namespace
