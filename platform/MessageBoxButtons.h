#pragma once
// The buttons of a message box type, in the order Windows shows them, and the answers that the
// keyboard, the close box and the end of the program give.
#include <vector>

#include "platform/WinTypes.h"

struct BOXBUTTON {
  int nId = 0;
  const char* pszLabel = "";  // ASCII
};

std::vector<BOXBUTTON> MessageBoxButtons(UINT type);
// The index of the button that has the focus first: the first, or the second or third that
// MB_DEFBUTTON2 or MB_DEFBUTTON3 names when the box has it.
int MessageBoxDefaultButton(UINT type);
// What Esc and the close box answer: Cancel where the box has it, OK for a lone OK; 0 for a box
// that they leave open (Yes/No, Abort/Retry/Ignore).
int MessageBoxEscapeAnswer(UINT type);
// What a box answers when the program is closed while it is open: the escape answer, else the
// answer that goes no further (No, Abort).
int MessageBoxCloseAnswer(UINT type);
