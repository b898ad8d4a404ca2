/*
 * Gives dialog tests a 640×480 screen window on a fixed 1920×1080 desktop and feeds it synthetic
 * SDL key, text, mouse and close events aimed at that window. A test begins a dialog, queues
 * events with Key, Type, Click and the like, then Run drains the queue through the dialog's Step,
 * and Finish yields its result. SetUp hides the VARNOKE_MSGBOX setting and TearDown restores it,
 * while also clearing the window, the fatal flag, held keys and pending messages.
 */
#include "DialogFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "app/MainWindow.h"
#include "foundation/FatalError.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TextInput.h"

void DialogFixture::SetUp() {
  // A person answers the dialogs here.
  if (const char* policy = std::getenv("VARNOKE_MSGBOX")) {
    // Kept so that TearDown can set it back, since it is removed for the length of each test.
    m_bHadPolicy = true;
    m_strPolicy = policy;
  }
  ::unsetenv("VARNOKE_MSGBOX");
  const RECT desktop{0, 0, 1920, 1080};
  OverrideScreenDesktop(&desktop, &desktop);
  m_hWnd = CreateMessageWindow(MainWndProc);
  wndMain.SetLayout(640, 480, 0, 0, 0, 0, WS_CAPTION);
  ASSERT_TRUE(CreateScreenWindow(m_hWnd, 640, 480, 100, 100, 640, 480));
  ShowScreenWindow(m_hWnd, SW_SHOW);
  // The window procedure gets its creation message by hand before the global handle is set.
  SendMessage(m_hWnd, WM_CREATE, 0, 0);
  hWndMain = m_hWnd;
  // Drops the events raised by creating and showing the window, so Run steps only the events a
  // test pushes.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void DialogFixture::TearDown() {
  StopScreenTextInput();
  if (IsWindow(m_hWnd)) DestroyMessageWindow(m_hWnd);
  CloseScreenWindow(m_hWnd);
  OverrideScreenDesktop(nullptr, nullptr);
  hWndMain = nullptr;
  // A fatal error raised in one test must not carry into the next.
  bFatalError = 0;
  ReleaseAllKeys();
  MSG msg;
  // Discards any messages left posted, so the next test starts with an empty queue.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  if (m_bHadPolicy) ::setenv("VARNOKE_MSGBOX", m_strPolicy.c_str(), 1);
}

namespace {

void PushKey(HWND hWnd, int scancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = GetScreenWindowEventId(hWnd);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  // The key code follows the scancode through the current keymap, as a real key event would carry
  // both.
  e.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  SDL_PushEvent(&e);
}

}  // namespace

void DialogFixture::Press(int scancode) { PushKey(m_hWnd, scancode, true); }

void DialogFixture::Release(int scancode) { PushKey(m_hWnd, scancode, false); }

// Holds left Control around a full press and release of the given key.
void DialogFixture::Ctrl(int scancode) {
  Press(SDL_SCANCODE_LCTRL);
  Key(scancode);
  Release(SDL_SCANCODE_LCTRL);
}

void DialogFixture::ExpectPlaced(const cDialog& dialog, POINT pos, POINT cursor) {
  EXPECT_EQ(dialog.FramePos().x, pos.x);
  EXPECT_EQ(dialog.FramePos().y, pos.y);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, cursor.x);
  EXPECT_EQ(y, cursor.y);
}

void DialogFixture::Key(int scancode) {
  Press(scancode);
  Release(scancode);
}

void DialogFixture::Type(const std::u8string& text) {
  // An event holds 31 bytes; a longer text comes in pieces, as SDL sends it.
  for (std::size_t start = 0; start < text.size();) {
    // Backs off to the lead byte of a UTF-8 sequence; for example eleven three-byte characters (33
    // bytes) give end 30, then an event of 30 bytes and one of 3, each ending at a zero byte of
    // the cleared event.
    std::size_t end = std::min(text.size(), start + 31);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = GetScreenWindowEventId(m_hWnd);
    std::memcpy(e.text.text, text.data() + start, end - start);
    SDL_PushEvent(&e);
    start = end;
  }
}

void DialogFixture::Compose(const std::u8string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  e.edit.windowID = GetScreenWindowEventId(m_hWnd);
  // The composition is cut to leave room for the terminating zero, and its cursor and selection
  // stay at 0.
  std::memcpy(e.edit.text, text.data(), std::min(text.size(), sizeof e.edit.text - 1));
  e.edit.start = 0;
  e.edit.length = 0;
  SDL_PushEvent(&e);
}

void DialogFixture::MoveMouse(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = GetScreenWindowEventId(m_hWnd);
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void DialogFixture::Click(int x, int y, bool bDouble) {
  MoveMouse(x, y);
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = GetScreenWindowEventId(m_hWnd);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A double click sends one press and one release with clicks set to 2, not two separate
    // clicks.
    e.button.clicks = bDouble ? 2 : 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

void DialogFixture::CloseOwner() {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = GetScreenWindowEventId(m_hWnd);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
}

bool DialogFixture::Run(cDialog& dialog) {
  // Steps the dialog once per queued event and once more after the queue is empty; false means the
  // dialog ended.
  SDL_PumpEvents();
  while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
    if (!dialog.Step(false)) return false;
  return dialog.Step(false);
}

int DialogFixture::RunWhole(cDialog& dialog) {
  if (dialog.Begin()) Run(dialog);
  // A dialog still waiting after all queued events fails the test, but Finish still runs.
  EXPECT_TRUE(dialog.IsEnded()) << "the dialog waits for more";
  return dialog.Finish();
}

std::vector<std::uint32_t> DialogFixture::Screenshot() {
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  EXPECT_TRUE(CaptureScreenWindow(m_hWnd, pixels, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Drops the top byte, so comparisons and the black checks see RGB only.
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

RECT DialogFixture::ItemOnScreen(const cDialog& dialog, int nId) {
  const cDlgItem* item = dialog.GetDlgItem(nId);
  // An unknown id gives an empty rectangle.
  return item ? dialog.ClientToFrame(item->Rect()) : RECT{};
}

void DialogFixture::ClickItem(const cDialog& dialog, int nId, bool bDouble) {
  const POINT p = CentreOf(ItemOnScreen(dialog, nId));
  Click(p.x, p.y, bDouble);
}
