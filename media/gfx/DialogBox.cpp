#include "media/gfx/DialogBox.h"

#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "platform/MessageBox.h"
#include "platform/ScreenWindow.h"

int DDSetDialogMode(BOOL bOn) {
  if (bWindow) return 1;
  // The software display shows a box over the screen window as it is; only the scene ends.
  if (bOn && lpDTCon) DDEndScene();
  ShowScreenCursor(hWndDD, bOn != 0);
  return 1;
}

int DDMesBox(const char* text, const char* caption, UINT type) {
  DDSetDialogMode(TRUE);
  const int pressed = MessageBoxA(hWndDD, text, caption, type);
  DDSetDialogMode(FALSE);
  return pressed;
}
