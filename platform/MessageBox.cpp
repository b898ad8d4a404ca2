/*
 * MessageBoxA takes one of three paths. A scripted or headless run prints the box and answers from
 * VARNOKE_MSGBOX. A run already closing on a termination signal prints the box and gives the close
 * answer. Otherwise it fills a BOXSETTING with the owner's X window, the program's icon and a
 * neighbours object for this thread's screen windows, then runs the box window. ScriptedBoxAnswer
 * shares PolicyAnswer with the scripted path, so a caller can learn the scripted answer without
 * showing anything.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MessageBoxButtons.h"
#include "platform/MessageBoxWindow.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"
#include "platform/TextCodec.h"

namespace {

// A linear search is enough, since MessageBoxButtons returns at most three buttons.
bool Has(const std::vector<BOXBUTTON>& buttons, int id) {
  for (const BOXBUTTON& b : buttons)
    if (b.nId == id) return true;
  return false;
}

// The answer of the headless policy; the closest button the box has.
int PolicyAnswer(const char* policy, const std::vector<BOXBUTTON>& buttons) {
  std::string p = policy ? policy : "";
  // An unknown policy leaves both wishes at the first button. For example, "yes" on an OK/Cancel
  // box finds no IDYES, so it takes IDOK; on Abort/Retry/Ignore it finds neither wish and falls
  // back to IDABORT.
  int wanted[2] = {buttons.front().nId, buttons.front().nId};
  if (p == "yes") wanted[0] = IDYES, wanted[1] = IDOK;
  else if (p == "ok") wanted[0] = IDOK, wanted[1] = IDYES;
  else if (p == "no") wanted[0] = IDNO, wanted[1] = IDCANCEL;
  else if (p == "cancel") wanted[0] = IDCANCEL, wanted[1] = IDNO;
  for (int id : wanted)
    if (Has(buttons, id)) return id;
  return buttons.front().nId;
}

bool IsHeadless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // SDL's dummy driver counts as headless even where a display variable is set.
  if (driver && std::strcmp(driver, "dummy") == 0) return true;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

// The screen windows of the thread that shows a box.
class cScreenNeighbours : public cBoxNeighbours {
 public:
  int Tend() override { return TendScreenWindows(); }
};

// A box that no person answers leaves its text where a person can still read it.
void PrintBox(const char* text, const char* caption) {
  // The caption and text arrive in Shift-JIS and are converted so that standard error gets UTF-8;
  // a null pointer prints as empty.
  std::fprintf(stderr, "[%s] %s\n", SjisToUtf8(caption ? caption : "").c_str(), SjisToUtf8(text ? text : "").c_str());
  std::fflush(stderr);
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  const std::vector<BOXBUTTON> buttons = MessageBoxButtons(type);
  const char* policy = std::getenv("VARNOKE_MSGBOX");
  // A set policy wins even on a display, so a scripted run never waits on a window.
  if (policy || IsHeadless()) {
    PrintBox(text, caption);
    return PolicyAnswer(policy, buttons);
  }
  // While the program is closing, no window is opened; a Yes/No box, for example, answers IDNO.
  if (TermSignalReceived()) {
    PrintBox(text, caption);
    return MessageBoxCloseAnswer(type);
  }
  cScreenNeighbours neighbours;
  BOXSETTING setting;
  setting.ownerWindow = GetScreenWindowXid(owner);
  GetScreenWindowIcon(setting.icon, setting.nIconWidth, setting.nIconHeight);
  setting.pNeighbours = &neighbours;
  const int answer = RunMessageBoxWindow(setting, text ? text : "", caption ? caption : "", type);
  // An answer of 0 is no button id; the box then counts as unanswered by a person.
  if (!answer) {
    PrintBox(text, caption);
    return buttons.front().nId;
  }
  // The answer stands, but a signal that arrived while the box was open means a person may not
  // have read it.
  if (TermSignalReceived()) PrintBox(text, caption);
  return answer;
}

int ScriptedBoxAnswer(UINT type) {
  const char* policy = std::getenv("VARNOKE_MSGBOX");
  return policy ? PolicyAnswer(policy, MessageBoxButtons(type)) : 0;
}
