/*
 * Computes and applies whole multiples of the 640 x 480 screen for wndMain from the work area and
 * its current client rectangle. SetScale changes size and position only through SetClientSize,
 * which still applies the window's size limits.
 */
#include "app/WindowScale.h"

#include <algorithm>

#include "app/MainWindow.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

namespace {

RECT WorkArea() {
  RECT desktop, workArea;
  if (!GetScreenDesktop(desktop, workArea)) return RECT{};
  return workArea;
}

}  // namespace

std::int16_t GetMaxScale() {
  const RECT work = WorkArea();
  // A work area ending at 1920 by 1040 gives min(3, 2) = 2; with no desktop known the empty
  // rectangle gives 0.
  return static_cast<std::int16_t>(std::min(work.right / 640, work.bottom / 480));
}

std::int16_t GetCurrentScale() {
  const RECT client = wndMain.GetClientRect();
  return static_cast<std::int16_t>(std::min(client.right / 640, client.bottom / 480));
}

void SetScale(int n) {
  const int width = n * 640, height = n * 480;
  const POINT pos = wndMain.GetPos();
  const RECT client = wndMain.GetClientRect();
  // Keeps the horizontal centre: at x = 100 with a 640-wide client, n = 2 gives 100 + 320 - 640 =
  // -220, which is then clamped to 0.
  int x = pos.x + client.right / 2 - width / 2;
  int y = pos.y;
  const RECT work = WorkArea();
  if (x < 0) x = 0;
  else if (x + width >= work.right) x = work.right - width;
  if (y < 0) y = 0;
  else if (y + height >= work.bottom) y = work.bottom - height;
  wndMain.SetClientSize(x, y, width, height);
}

void FitMaxScale() {
  SendMessage(wndMain.Handle(), WM_SYSCOMMAND, static_cast<WPARAM>(GetMaxScale()), 0);
  wndMain.CentreOnDesktop();
}
