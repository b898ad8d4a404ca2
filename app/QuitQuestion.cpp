/*
 * Asks in English or Japanese with Yes and No buttons; any answer other than Yes gives 0.
 */
#include "app/QuitQuestion.h"

#include "platform/MessageBox.h"

int ConfirmQuit(HWND owner, int bEnglish) {
  const int answer = bEnglish ? MessageBoxA(owner, "Would you like to quit?\n", "End confirmation", MB_YESNO)
                              : MessageBoxA(owner, "終了しますか？\n", "終了確認", MB_YESNO);
  return answer == IDYES ? 1 : 0;
}
