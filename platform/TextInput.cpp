/*
 * Turns SDL text input into window messages. A mutex guards the state, which holds whether a field
 * takes text and the current composition. Start and Stop switch SDL text input on and off. While
 * input is active, editing events store the composition and post WM_IME_COMPOSITION, and commit
 * events clear it and post each character as WM_IME_CHAR. Events that arrive while input is
 * inactive are still taken and post nothing.
 */
#include "platform/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TextCodec.h"

namespace {

struct TEXTINPUTSTATE {
  std::mutex mutex;
  bool bActive = false;
  std::string strComposition;
  int nCursor = 0;
};

TEXTINPUTSTATE& TextInputState() {
  static TEXTINPUTSTATE state;
  return state;
}

// The length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

void PostCommitted(HWND hWnd, const char* utf8) {
  const std::string text = utf8;
  for (std::size_t i = 0; i < text.size();) {
    // The length is clamped so that a sequence cut off at the end does not read past the text.
    // Each character is converted alone, so one without a CP932 form drops only itself.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const auto sjis = Utf8ToSjisExact(std::string_view(text).substr(i, length));
    i += length;
    if (!sjis || sjis->empty() || sjis->size() > 2) continue;
    const auto byte = [&](std::size_t k) { return static_cast<WPARAM>(static_cast<unsigned char>((*sjis)[k])); };
    // A two-byte result keeps its first byte high: bytes 0x82 0xA0 give 0x82A0.
    const WPARAM code = sjis->size() == 2 ? (byte(0) << 8 | byte(1)) : byte(0);
    // Control characters are keys, not text.
    if (code < 0x20 || code == 0x7F) continue;
    PostMessage(hWnd, WM_IME_CHAR, code, 0);
  }
}

}  // namespace

void StartScreenTextInput(HWND hWnd, const RECT& frameRect) {
  const RECT r = FrameToScreenWindow(hWnd, frameRect);
  SDL_Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
  std::lock_guard lock(TextInputState().mutex);
  TextInputState().bActive = true;
}

void StopScreenTextInput() {
  SDL_StopTextInput();
  std::lock_guard lock(TextInputState().mutex);
  TextInputState().bActive = false;
  TextInputState().strComposition.clear();
  TextInputState().nCursor = 0;
}

bool IsScreenTextInputActive() {
  std::lock_guard lock(TextInputState().mutex);
  return TextInputState().bActive;
}

std::string GetScreenComposition(int* pCursor) {
  std::lock_guard lock(TextInputState().mutex);
  if (pCursor) *pCursor = TextInputState().nCursor;
  return TextInputState().strComposition;
}

bool TextInputHandleEvent(HWND hWnd, const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT: {
      {
        std::lock_guard lock(TextInputState().mutex);
        // Returns true even when inactive, so the caller still treats the event as taken.
        if (!TextInputState().bActive) return true;
        // A commit ends the composition, so the stored text is cleared before the characters are
        // posted.
        TextInputState().strComposition.clear();
        TextInputState().nCursor = 0;
      }
      if (hWnd) PostCommitted(hWnd, event.text.text);
      return true;
    }
    case SDL_TEXTEDITING: {
      {
        std::lock_guard lock(TextInputState().mutex);
        if (!TextInputState().bActive) return true;
        TextInputState().strComposition = event.edit.text;
        TextInputState().nCursor = event.edit.start;
      }
      if (hWnd) PostMessage(hWnd, WM_IME_COMPOSITION, 0, 0);
      return true;
    }
    default:
      return false;
  }
}
