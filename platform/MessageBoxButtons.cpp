/*
 * MessageBoxButtons turns the type's button bits into a list of ids and labels. The other three
 * functions derive their answers from that list, so they agree with what the box shows. Any type
 * it does not know is a lone OK.
 */
#include "platform/MessageBoxButtons.h"

namespace {

// These are the type's default-button bits; only the third choice is named here.
constexpr UINT kDefaultButtonMask = 0xF00;
constexpr UINT kDefaultButton3 = 0x200;

}  // namespace

std::vector<BOXBUTTON> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

int MessageBoxDefaultButton(UINT type) {
  const int count = static_cast<int>(MessageBoxButtons(type).size());
  const UINT which = type & kDefaultButtonMask;
  // For example, a Yes/No box asking for the third button has count 2, and index 2 is not below 2,
  // so the focus falls back to index 0.
  const int index = which == MB_DEFBUTTON2 ? 1 : which == kDefaultButton3 ? 2 : 0;
  return index < count ? index : 0;
}

int MessageBoxEscapeAnswer(UINT type) {
  const std::vector<BOXBUTTON> buttons = MessageBoxButtons(type);
  for (const BOXBUTTON& button : buttons)
    if (button.nId == IDCANCEL) return IDCANCEL;
  // A box with two or three buttons and no Cancel gets 0 here.
  return buttons.size() == 1 ? buttons.front().nId : 0;
}

int MessageBoxCloseAnswer(UINT type) {
  if (const int escape = MessageBoxEscapeAnswer(type)) return escape;
  // An Abort/Retry/Ignore box has an escape answer of 0, so it answers IDABORT.
  return (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDABORT;
}
