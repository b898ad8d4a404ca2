/*
 * A pending termination signal ends the pass through onQuit before anything is pumped. Otherwise
 * the result is true when the screen pump handled an event or any message was taken.
 */
#include "app/ModalPump.h"

#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"
#include "platform/TermSignals.h"

bool PumpModalMessages(cWindow& owner, const std::function<bool()>& ended,
                       const std::function<bool(const MSG&)>& takeOwner, const std::function<void()>& onQuit) {
  if (TermSignalPending()) {
    onQuit();
    return true;
  }
  bool busy = PumpScreenEvents(1) > 0;
  MSG msg;
  while (!ended() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    busy = true;
    if (msg.message == WM_QUIT) {
      // WM_QUIT has already been removed from the queue, so it is posted again with the same exit
      // code for the main loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      onQuit();
      break;
    }
    // A message that the owner's handler takes is not dispatched.
    if (msg.hwnd == owner.Handle() && takeOwner(msg)) continue;
    DispatchMessage(&msg);
  }
  return busy;
}
