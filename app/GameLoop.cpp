#include "app/GameLoop.h"

#include "app/AppState.h"
#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadName.h"
#include "platform/Time.h"
#include "play/SceneMgr.h"

namespace {

// The current scene has ended its fade-in: its picture is whole.
bool SceneFadedIn() {
  const cScene* scene = smMain.Scene(smMain.m_nCurrentType);
  return scene && scene->State() >= 1;
}

}  // namespace

unsigned GameLoop(void*) {
  NameCurrentThread("game");
  // The start-up goes on while another program is in front until the first scene has faded in: a
  // fade-in begins on black, and a window shown meanwhile would stay black. No stage plays before
  // then, and neither keys nor pads reach a program without the focus.
  bool firstPictureWhole = false;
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
    if (!bAppActive && firstPictureWhole) {
      Sleep(1);
      continue;
    }
    if (!smMain.Frame()) {
      PostMessage(hWndMain.load(), WM_CLOSE, 0, 0);
      return 1;
    }
    firstPictureWhole = firstPictureWhole || SceneFadedIn();
  }
}
