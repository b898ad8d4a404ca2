/*
 * Tests the key table that turns SDL keyboard, mouse-button and focus events into Windows
 * virtual-key codes read back with GetAsyncKeyState. KeyStateHandleEvent updates the table and
 * returns true for the events it handles, and a held code reads with bit 0x8000 set. The table is
 * shared by the whole process, so the fixture releases every key before and after each test. The
 * tests cover the scancode map of a Japanese layout, auto-repeat, left and right modifiers with
 * their common code, two keys sharing a code, mouse buttons, focus loss and reads from another
 * thread.
 */
#include "platform/KeyState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// A zeroed event with only the fields the handler reads: type, scancode and the auto-repeat flag.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event MouseEvent(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}

// Bit 15 is the held bit; any lower bits are ignored here.
bool Held(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

class KeyStateTest : public ::testing::Test {
 protected:
  // Releasing in both SetUp and TearDown keeps a key held by one test from leaking into the next.
  void SetUp() override { ReleaseAllKeys(); }
  void TearDown() override { ReleaseAllKeys(); }
};

TEST_F(KeyStateTest, ScancodesGiveTheCodesOfAJapaneseKeyboard) {
  struct CASE {
    SDL_Scancode scancode;
    int vk;
  };
  // OEM keys map to the code the same physical key has on a Japanese layout, noted by the
  // character it carries; a key with no mapping, such as mute, gives 0.
  const CASE cases[] = {
      {SDL_SCANCODE_A, 'A'},
      {SDL_SCANCODE_Z, 'Z'},
      {SDL_SCANCODE_1, '1'},
      {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_0, '0'},
      {SDL_SCANCODE_F1, 0x70},
      {SDL_SCANCODE_F12, 0x7B},
      {SDL_SCANCODE_F13, 0x7C},
      {SDL_SCANCODE_F24, 0x87},
      {SDL_SCANCODE_KP_0, 0x60},
      {SDL_SCANCODE_KP_1, 0x61},
      {SDL_SCANCODE_KP_9, 0x69},
      {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
      {SDL_SCANCODE_KP_PLUS, VK_ADD},
      {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
      {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_RETURN, VK_RETURN},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDL_SCANCODE_SPACE, VK_SPACE},
      {SDL_SCANCODE_LEFT, VK_LEFT},
      {SDL_SCANCODE_RIGHT, VK_RIGHT},
      {SDL_SCANCODE_UP, VK_UP},
      {SDL_SCANCODE_DOWN, VK_DOWN},
      {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
      {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
      {SDL_SCANCODE_LCTRL, VK_LCONTROL},
      {SDL_SCANCODE_RCTRL, VK_RCONTROL},
      {SDL_SCANCODE_LALT, VK_LMENU},
      {SDL_SCANCODE_RALT, VK_RMENU},
      {SDL_SCANCODE_EQUALS, VK_OEM_7},          // ^
      {SDL_SCANCODE_LEFTBRACKET, VK_OEM_3},     // @
      {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_4},    // [
      {SDL_SCANCODE_BACKSLASH, VK_OEM_6},       // ]
      {SDL_SCANCODE_SEMICOLON, VK_OEM_PLUS},    // ;
      {SDL_SCANCODE_APOSTROPHE, VK_OEM_1},      // :
      {SDL_SCANCODE_INTERNATIONAL1, VK_OEM_102},  // ろ
      {SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5},    // yen
      {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT},
      {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT},
      {SDL_SCANCODE_INTERNATIONAL2, VK_DBE_HIRAGANA},
      {SDL_SCANCODE_GRAVE, VK_DBE_SBCSCHAR},  // 半角/全角
      {SDL_SCANCODE_MUTE, 0},
  };
  for (const CASE& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.vk) << SDL_GetScancodeName(c.scancode);
}

TEST_F(KeyStateTest, KeyEventsHoldAndReleaseTheirCode) {
  EXPECT_FALSE(Held('Z'));
  EXPECT_TRUE(KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z)));
  // GetAsyncKeyState returns a signed short, so the cast lets the held value compare as 0x8000
  // with no other bit set.
  EXPECT_EQ(static_cast<std::uint16_t>(GetAsyncKeyState('Z')), 0x8000);
  EXPECT_FALSE(Held('X'));
  // Auto-repeat presses do not count twice: one release ends the hold.
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z, true));
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_Z));
  EXPECT_FALSE(Held('Z'));
  // A release never seen pressed changes nothing.
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_X));
  EXPECT_FALSE(Held('X'));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Mouse motion is not a handled event.
  EXPECT_FALSE(KeyStateHandleEvent(motion));
}

TEST_F(KeyStateTest, LeftAndRightModifiersHoldTheCommonCode) {
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
  // Either side holds the common code; it stays held until both sides are up.
  EXPECT_TRUE(Held(VK_SHIFT));
  EXPECT_TRUE(Held(VK_LSHIFT));
  EXPECT_TRUE(Held(VK_RSHIFT));
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
  EXPECT_TRUE(Held(VK_SHIFT));
  EXPECT_FALSE(Held(VK_LSHIFT));
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RSHIFT));
  EXPECT_FALSE(Held(VK_SHIFT));

  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RCTRL));
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT));
  // The common codes follow whichever side is down, but the other side's own code stays up.
  EXPECT_TRUE(Held(VK_CONTROL));
  EXPECT_TRUE(Held(VK_MENU));
  EXPECT_FALSE(Held(VK_LCONTROL));
}

TEST_F(KeyStateTest, TwoKeysOfOneCodeHoldItUntilBothAreUp) {
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN));
  // The code stays held while any key that maps to it is down.
  EXPECT_TRUE(Held(VK_RETURN));
  KeyStateHandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_ENTER));
  EXPECT_FALSE(Held(VK_RETURN));
}

TEST_F(KeyStateTest, MouseButtonsHaveTheirCodes) {
  const struct {
    Uint8 button;
    int vk;
  } cases[] = {{SDL_BUTTON_LEFT, VK_LBUTTON}, {SDL_BUTTON_RIGHT, VK_RBUTTON}, {SDL_BUTTON_MIDDLE, VK_MBUTTON},
               {SDL_BUTTON_X1, VK_XBUTTON1}, {SDL_BUTTON_X2, VK_XBUTTON2}};
  for (const auto& c : cases) {
    EXPECT_TRUE(KeyStateHandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, c.button)));
    EXPECT_TRUE(Held(c.vk)) << c.vk;
    KeyStateHandleEvent(MouseEvent(SDL_MOUSEBUTTONUP, c.button));
    EXPECT_FALSE(Held(c.vk)) << c.vk;
  }
}

TEST_F(KeyStateTest, LosingTheFocusReleasesEverything) {
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  KeyStateHandleEvent(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Focus loss is handled and clears every key and button, so none stays stuck while the window is
  // away.
  EXPECT_TRUE(KeyStateHandleEvent(focus));
  EXPECT_FALSE(Held(VK_LEFT));
  EXPECT_FALSE(Held(VK_LBUTTON));
  // The key can be pressed again afterwards.
  KeyStateHandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  EXPECT_TRUE(Held(VK_LEFT));
}

TEST_F(KeyStateTest, OtherThreadsReadTheTable) {
  // SetKeyHeld changes the table directly, without an event.
  SetKeyHeld('C', true);
  bool seen = false;
  // Joining before the check makes sure the reader has run.
  std::thread reader([&] { seen = Held('C'); });
  reader.join();
  EXPECT_TRUE(seen);
  SetKeyHeld('C', false);
  EXPECT_FALSE(Held('C'));
  // Codes outside 0 to 255 report nothing held.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
}

}  // namespace
