#include "media/gfx/Present.h"

#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"

int DDPresent(int, BOOL, DDSURFACEDATA*) {
  if (!lpDTCon || !lpDevice) return 1;
  if (lpDTCon->bVirBackBuffer) DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  DDEndScene();
  return lpDevice->Present() == D3DERR_DEVICELOST ? 0 : 1;
}

void DDShowFrame() {
  if (!lpDDCon || !lpDD || !sdPrimary.lpDD || !sdBackBuffer.lpDD) return;
  const RECT all{0, 0, sdPrimary.nWidth, sdPrimary.nHeight};
  SoftBlt(*sdPrimary.lpDD->lpSurface, all, *sdBackBuffer.lpDD->lpSurface, all, false);
  lpDD->ShowPrimary();
}
