// Typed text and the composition reach the window that takes text as Shift-JIS messages; the
// clipboard holds UTF-8 text.
#include "platform/TextInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

namespace {

// Each test gets a message window that records every message it receives and a 640 x 480 screen
// window on it; SDL's queue is flushed so no earlier event reaches the test.
class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hWnd = CreateMessageWindow([this](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
      m_vSeen.push_back({msg, wParam});
      return 0;
    });
    ASSERT_TRUE(CreateScreenWindow(m_hWnd, 640, 480, 0, 0, 640, 480));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Text input is stopped before the screen window closes, and the message window is destroyed
  // last.
  void TearDown() override {
    StopScreenTextInput();
    CloseScreenWindow(m_hWnd);
    DestroyMessageWindow(m_hWnd);
  }
  // Pushes a made-up SDL text or editing event aimed at this screen window by its event id. The
  // event is zeroed, so copying at most size - 1 bytes keeps the text terminated. The editing
  // start of 1 is the cursor that GetScreenComposition later reports.
  void Push(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT) {
      e.text.windowID = GetScreenWindowEventId(m_hWnd);
      std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    } else {
      e.edit.windowID = GetScreenWindowEventId(m_hWnd);
      std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
      e.edit.start = 1;
    }
    SDL_PushEvent(&e);
  }
  // The messages of the events made so far.
  std::vector<std::pair<UINT, WPARAM>> Messages() {
    // Pumps SDL events into the message queue and dispatches them. Only the WM_IME_CHAR and
    // WM_IME_COMPOSITION messages seen since the call began are kept.
    m_vSeen.clear();
    PumpScreenEvents();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::vector<std::pair<UINT, WPARAM>> text;
    for (const auto& seen : m_vSeen)
      if (seen.first == WM_IME_CHAR || seen.first == WM_IME_COMPOSITION) text.push_back(seen);
    return text;
  }

  HWND m_hWnd = nullptr;
  std::vector<std::pair<UINT, WPARAM>> m_vSeen;
};

TEST_F(TextInputTest, CommittedCharactersComeOneByOneInShiftJisAndOthersAreRefused) {
  StartScreenTextInput(m_hWnd, RECT{10, 10, 50, 30});
  EXPECT_TRUE(IsScreenTextInputActive());
  // "a", "あ", the euro sign, an emoji, "ｱ" (a single-byte katakana), "~".
  Push(SDL_TEXTINPUT, "a\xE3\x81\x82\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBD\xB1~");
  // Each character comes as its own message, a double-byte one with its lead byte high (あ is
  // 0x82A0) and half-width katakana as one byte; the euro sign and the emoji send nothing.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_IME_CHAR, 'a'}, {WM_IME_CHAR, 0x82A0}, {WM_IME_CHAR, 0xB1}, {WM_IME_CHAR, '~'}};
  EXPECT_EQ(Messages(), expected);
}

TEST_F(TextInputTest, TheCompositionIsKeptUntilTheTextIsCommitted) {
  StartScreenTextInput(m_hWnd, RECT{10, 10, 50, 30});
  Push(SDL_TEXTEDITING, "\xE3\x81\x8B");
  // Editing text posts a composition message with wParam 0; the text itself is read back through
  // GetScreenComposition.
  EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, WPARAM>>{{WM_IME_COMPOSITION, 0}}));
  int cursor = 0;
  EXPECT_EQ(GetScreenComposition(&cursor), "\xE3\x81\x8B");
  EXPECT_EQ(cursor, 1);
  Push(SDL_TEXTINPUT, "\xE8\x8A\xB1");  // 花
  // Committing 花 sends its Shift-JIS code and empties the composition.
  EXPECT_EQ(Messages(), (std::vector<std::pair<UINT, WPARAM>>{{WM_IME_CHAR, 0x89D4}}));
  EXPECT_EQ(GetScreenComposition(nullptr), "");
}

TEST_F(TextInputTest, WithoutAFieldTakingTextNothingComes) {
  // Before StartScreenTextInput these events yield no messages, and stopping input afterwards
  // drops the pending composition.
  Push(SDL_TEXTINPUT, "abc");
  Push(SDL_TEXTEDITING, "x");
  EXPECT_TRUE(Messages().empty());
  StartScreenTextInput(m_hWnd, RECT{});
  Push(SDL_TEXTEDITING, "x");
  StopScreenTextInput();
  EXPECT_EQ(GetScreenComposition(nullptr), "");
  EXPECT_FALSE(IsScreenTextInputActive());
}

TEST_F(TextInputTest, TheClipboardKeepsUtf8Text) {
  SetClipboardUtf8("\xE3\x81\x82 b");
  EXPECT_EQ(GetClipboardUtf8(), "\xE3\x81\x82 b");
}

}  // namespace
