/*
 * Reads the clipboard through SDL, copying and then freeing SDL's buffer, and sets it from a
 * NUL-terminated copy of the view.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

std::string GetClipboardUtf8() {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result = text;
  SDL_free(text);
  return result;
}

void SetClipboardUtf8(std::string_view utf8) { SDL_SetClipboardText(std::string(utf8).c_str()); }
