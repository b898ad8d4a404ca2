/*
 * Keeps a 256-entry held table that readers poll without locking. It is fed by the UI thread's SDL
 * events, by scripted SetKeyHeld calls and by ReleaseAllKeys. Each source, a scancode or a mouse
 * button, is tracked as down or up, and each virtual-key code counts how many sources hold it; a
 * code reads held while its count is above zero. All writes happen under one mutex and publish
 * through release stores that GetAsyncKeyState pairs with acquire loads.
 */
#include "platform/KeyState.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <bitset>
#include <mutex>

namespace {

struct KeyTable {
  // Read by any thread without the mutex; each entry mirrors sources[vk] > 0.
  std::array<std::atomic<bool>, 256> held{};
  // Written under the mutex: which sources are down, and how many sources hold each code (two
  // keys can give one code, such as both Enter keys, or a left and a right modifier).
  std::mutex mutex;
  std::bitset<SDL_NUM_SCANCODES> scancodeDown;
  std::bitset<8> mouseDown;
  // Example: both Shift keys down give VK_LSHIFT 1, VK_RSHIFT 1 and VK_SHIFT 2, so releasing one
  // still leaves VK_SHIFT held.
  std::array<int, 256> sources{};
};

KeyTable& Table() {
  static KeyTable table;
  return table;
}

// The common code that a left or right modifier also holds.
int CommonModifier(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return 0;
  }
}

void AddSource(KeyTable& table, int vk, int delta) {
  // Code 0, which unmapped scancodes and buttons give, is ignored here, as are codes out of range.
  if (vk <= 0 || vk > 255) return;
  table.sources[vk] += delta;
  // Clamping stops a release whose count SetKeyHeld already cleared from taking the count below
  // zero.
  if (table.sources[vk] < 0) table.sources[vk] = 0;
  table.held[vk].store(table.sources[vk] > 0, std::memory_order_release);
}

void ChangeSource(KeyTable& table, int vk, bool down) {
  const int delta = down ? 1 : -1;
  AddSource(table, vk, delta);
  // A key that is not a modifier passes 0 here, which AddSource ignores.
  AddSource(table, CommonModifier(vk), delta);
}

int VirtualKeyFromMouseButton(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
      return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
      return VK_MBUTTON;
    case SDL_BUTTON_X1:
      return VK_XBUTTON1;
    case SDL_BUTTON_X2:
      return VK_XBUTTON2;
    default:
      return 0;
  }
}

}  // namespace

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return Table().held[vk].load(std::memory_order_acquire) ? static_cast<SHORT>(0x8000) : 0;
}

int VirtualKeyFromScancode(int scancode) {
  // Letters and digits use their ASCII codes. F13-F24 continue after F12, starting at VK_F1 + 12.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return VK_F1 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) return VK_F1 + 12 + (scancode - SDL_SCANCODE_F13);
  // Keypad 1-9 follow VK_NUMPAD0, so keypad 5 gives VK_NUMPAD0 + 5.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    // The printable keys around the letters, by their place on a Japanese keyboard.
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_7;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_3;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_6;
    // Backslash and Non-US Hash share VK_OEM_6, so with both pressed the code stays held until
    // both are released.
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_6;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_PLUS;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_1;
    case SDL_SCANCODE_GRAVE: return VK_DBE_SBCSCHAR;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    case SDL_SCANCODE_INTERNATIONAL1: return VK_OEM_102;
    case SDL_SCANCODE_INTERNATIONAL2: return VK_DBE_HIRAGANA;
    case SDL_SCANCODE_INTERNATIONAL3: return VK_OEM_5;
    case SDL_SCANCODE_INTERNATIONAL4: return VK_CONVERT;
    case SDL_SCANCODE_INTERNATIONAL5: return VK_NONCONVERT;
    case SDL_SCANCODE_LANG1: return VK_KANA;
    case SDL_SCANCODE_LANG2: return VK_DBE_ALPHANUMERIC;
    case SDL_SCANCODE_LANG5: return VK_DBE_SBCSCHAR;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
    case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
    case SDL_SCANCODE_LALT: return VK_LMENU;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RCTRL: return VK_RCONTROL;
    case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
    case SDL_SCANCODE_RALT: return VK_RMENU;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    default: return 0;
  }
}

bool KeyStateHandleEvent(const SDL_Event& event) {
  KeyTable& table = Table();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int scancode = event.key.keysym.scancode;
      // A scancode out of range would index past the bitset, so the event is left to other
      // handlers.
      if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return false;
      const bool down = event.type == SDL_KEYDOWN;
      std::lock_guard lock(table.mutex);
      // Auto-repeat presses and releases of keys never seen pressed change nothing.
      if (table.scancodeDown[scancode] != down) {
        table.scancodeDown[scancode] = down;
        ChangeSource(table, VirtualKeyFromScancode(scancode), down);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button;
      // Buttons 1-7 fit the eight-bit set, and index 0 goes unused. Buttons past X2 are tracked
      // but map to no code.
      if (button <= 0 || button >= 8) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      std::lock_guard lock(table.mutex);
      if (table.mouseDown[button] != down) {
        table.mouseDown[button] = down;
        ChangeSource(table, VirtualKeyFromMouseButton(button), down);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      // ReleaseAllKeys takes the mutex itself, so it is called here without holding it.
      ReleaseAllKeys();
      return true;
    default:
      return false;
  }
}

void SetKeyHeld(int vk, bool held) {
  if (vk <= 0 || vk > 255) return;
  KeyTable& table = Table();
  std::lock_guard lock(table.mutex);
  // This overwrites the count instead of adding to it and leaves the scancode and mouse sets
  // alone, so a later real release of the same key only clamps at zero.
  table.sources[vk] = held ? 1 : 0;
  table.held[vk].store(held, std::memory_order_release);
}

void ReleaseAllKeys() {
  KeyTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.scancodeDown.reset();
  table.mouseDown.reset();
  table.sources.fill(0);
  // Every entry is cleared under the mutex, so once this returns no code reads held until a new
  // press.
  for (auto& held : table.held) held.store(false, std::memory_order_release);
}
