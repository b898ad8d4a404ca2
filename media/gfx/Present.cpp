/*
 * Ends the frame and puts it on screen. In Direct3D mode, DDPresent and DDFinishFrame first copy
 * the virtual back buffer onto the real one when virtual mode is on, then close the scene.
 * DDPresent also waits on the frame limiter before handing the frame to the device. In DirectDraw
 * mode, DDShowFrame copies the back buffer onto the primary surface, and DDFlipFrame swaps their
 * pixels, falling back to that copy when the swap fails.
 */
#include "media/gfx/Present.h"

#include "media/gfx/Blit.h"
#include "media/gfx/FrameLimit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenWindow.h"

int DDPresent(int nFps, BOOL bShowFps, DDSURFACEDATA* lpFpsFont) {
  if (!lpDTCon || !lpDevice) return 1;
  if (lpDTCon->bVirBackBuffer) DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  while (!LimitFPS(static_cast<std::uint32_t>(nFps), bShowFps, lpFpsFont))
    if (!SleepUnlessStopped(1)) break;
  DDEndScene();
  // Any Present result other than a lost device gives 1, other failures included.
  if (lpDevice->Present() != D3DERR_DEVICELOST) return 1;
  if (!bWindow) ShowScreenWindow(hWndDD, SW_SHOWMINNOACTIVE);
  return 0;
}

void DDFinishFrame() {
  if (!lpDTCon || !lpDevice) return;
  if (lpDTCon->bVirBackBuffer) DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  DDEndScene();
}

void DDShowFrame() {
  if (!lpDDCon || !lpDD || !sdPrimary.lpDD || !sdBackBuffer.lpDD) return;
  const RECT all{0, 0, sdPrimary.nWidth, sdPrimary.nHeight};
  SoftBlt(*sdPrimary.lpDD->lpSurface, all, *sdBackBuffer.lpDD->lpSurface, all, false);
  lpDD->ShowPrimary();
}

void DDFlipFrame() {
  if (!lpDDCon || !lpDD || !sdPrimary.lpDD || !sdBackBuffer.lpDD) return;
  if (!sdPrimary.lpDD->lpSurface->SwapPixels(*sdBackBuffer.lpDD->lpSurface)) {
    DDShowFrame();
    return;
  }
  lpDD->ShowPrimary();
}
