#include "app/AppState.h"
#include "app/InitApplication.h"
#include "media/Bgm.h"
#include "media/Sound.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/Surface.h"
#include "platform/Joystick.h"
#include "play/SceneMgr.h"
#include "project/SystemFonts.h"

void ShutdownApplication() {
  DS_Release();
  bgmManager.Release();
  smMain.DeleteAll();
  for (Font& font : ftSystem) font.Release();
  for (DDSURFACEDATA& strip : sdDigit) DDReleaseSurface(&strip);
  if (bWindowMode) DDEnd();
  else DDRelease();
  CloseJoysticks();
}
