#include "app/GameLoop.h"

#include "app/AppState.h"
#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadName.h"
#include "platform/Time.h"
#include "play/SceneMgr.h"

unsigned GameLoop(void*) {
  NameCurrentThread("game");
  for (;;) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        DebugLog("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    // The game stands still while another program is in front.
    if (!bAppActive) {
      Sleep(1);
      continue;
    }
    if (!smMain.Frame()) {
      PostMessage(hWndMain.load(), WM_CLOSE, 0, 0);
      return 1;
    }
  }
}
