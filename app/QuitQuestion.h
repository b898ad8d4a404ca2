#pragma once
// The question before the program closes.
#include "platform/WinTypes.h"

// "終了しますか？" ("Would you like to quit?" with bEnglish) with Yes and No; 1 for Yes.
int ConfirmQuit(HWND owner, int bEnglish);
