#include "app/AppState.h"
#include "app/InitApplication.h"
#include "app/LifecycleObserver.h"
#include "foundation/FatalError.h"
#include "media/Bgm.h"
#include "media/Sound.h"
#include "media/gfx/DDInit.h"
#include "media/gfx/Surface.h"
#include "platform/Joystick.h"
#include "play/SceneMgr.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Paths.h"
#include "project/SystemFonts.h"

namespace {

// After a good run the list positions are kept, and options changed inside the options screen
// that a close left unsaved. Nothing is written after a failed start or a fatal error.
void SaveUserFiles() {
  if (!bAppStarted || bFatalError) return;
  NoteShutdownStep(SHUTDOWN_REPLAY_LIST);
  rlReplay.SaveFileReporting(strPath[PATH_REPLAY_LIST].c_str());
  NoteShutdownStep(SHUTDOWN_FREE_LIST);
  flFree.SaveFileReporting(strPath[PATH_FREE_LIST].c_str());
  if (UserOptionsUnsaved()) {
    NoteShutdownStep(SHUTDOWN_OPTIONS);
    SaveUserOptions();
  }
}

}  // namespace

void ShutdownApplication() {
  SaveUserFiles();
  NoteShutdownStep(SHUTDOWN_SOUND);
  DS_Release();
  NoteShutdownStep(SHUTDOWN_MUSIC);
  bgmManager.Release();
  NoteShutdownStep(SHUTDOWN_SCENES);
  smMain.DeleteAll();
  NoteShutdownStep(SHUTDOWN_FONTS);
  for (Font& font : ftSystem) font.Release();
  NoteShutdownStep(SHUTDOWN_DIGIT_STRIPS);
  for (DDSURFACEDATA& strip : sdDigit) DDReleaseSurface(&strip);
  NoteShutdownStep(SHUTDOWN_GRAPHICS);
  if (bWindowMode) DDEnd();
  else DDRelease();
  NoteShutdownStep(SHUTDOWN_INPUT);
  CloseJoysticks();
}
