#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/TextCodec.h"

namespace {

struct Button {
  int id;
  const char* label;
};

std::vector<Button> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

bool Has(const std::vector<Button>& buttons, int id) {
  for (const Button& b : buttons)
    if (b.id == id) return true;
  return false;
}

// The answer of the headless policy; the closest button the box has.
int PolicyAnswer(const char* policy, const std::vector<Button>& buttons) {
  std::string p = policy ? policy : "";
  int wanted[2] = {buttons.front().id, buttons.front().id};
  if (p == "yes") wanted[0] = IDYES, wanted[1] = IDOK;
  else if (p == "ok") wanted[0] = IDOK, wanted[1] = IDYES;
  else if (p == "no") wanted[0] = IDNO, wanted[1] = IDCANCEL;
  else if (p == "cancel") wanted[0] = IDCANCEL, wanted[1] = IDNO;
  for (int id : wanted)
    if (Has(buttons, id)) return id;
  return buttons.front().id;
}

bool IsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return true;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  const std::vector<Button> buttons = ButtonsOf(type);
  const std::string utf8Text = SjisToUtf8(text ? text : "");
  const std::string utf8Caption = SjisToUtf8(caption ? caption : "");

  const char* policy = std::getenv("VARNOKE_MSGBOX");
  if (policy || IsHeadless()) {
    std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    return PolicyAnswer(policy, buttons);
  }

  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].id == IDCANCEL || buttons[i].id == IDNO) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons[i].id, buttons[i].label});
  }
  Uint32 boxFlags = SDL_MESSAGEBOX_INFORMATION;
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: boxFlags = SDL_MESSAGEBOX_ERROR; break;
    case MB_ICONWARNING: boxFlags = SDL_MESSAGEBOX_WARNING; break;
    default: break;
  }
  SDL_MessageBoxData box{};
  box.flags = boxFlags;
  box.title = utf8Caption.c_str();
  box.message = utf8Text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return buttons.front().id;
  }
  if (pressed < 0)  // closed without a button: the escape answer
    return Has(buttons, IDCANCEL) ? IDCANCEL : Has(buttons, IDNO) ? IDNO : buttons.front().id;
  return pressed;
}

int ScriptedBoxAnswer(UINT type) {
  const char* policy = std::getenv("VARNOKE_MSGBOX");
  return policy ? PolicyAnswer(policy, ButtonsOf(type)) : 0;
}
