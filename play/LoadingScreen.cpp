/*
 * Paints the loading picture over the back buffer and presents it at once; this is skipped when
 * the picture has no surface.
 */
#include "play/LoadingScreen.h"

#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/SceneMgr.h"
#include "project/SystemBitmaps.h"

void ShowLoadingScreen() {
  DDSURFACEDATA& loading = sdSystem[SYSBMP_LOADING];
  if (!loading.Surface()) return;
  DDBlt(&sdBackBuffer, 0, 0, 640, 480, &loading, 0, 0, 1);
  smMain.Present();
}
