/*
 * Runs the game thread one frame at a time. Frame waits for the frame timer, counts the frame,
 * restores lost surfaces when lpDTCon is null, polls input, makes the current scene if needed and
 * runs it, then draws the frame rate and shows the frame. The scenes live one per type in
 * m_apScene and are built by the creators in m_afnCreate. EnsureScene deletes every scene but the
 * current one before it builds that one, and it keeps m_pGameScene in step with the game slot.
 * Exceptions from scene code end in fatal reports.
 */
#include "play/SceneMgr.h"

#include <new>

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/FrameTimer.h"
#include "media/FontSet.h"
#include "media/KeyConfig.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Present.h"
#include "media/gfx/Restore.h"
#include "platform/MessageQueue.h"
#include "project/OptionData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"

cSceneMgr smMain;
std::int32_t bCopyPresent = 0;
std::int32_t nFrameCount = 0;

// A type outside 0-7 is ignored. Registering the same type again replaces its creator.
void cSceneMgr::RegisterScene(int nType, SCENECREATOR creator) {
  if (nType >= 0 && nType < kSceneTypeCount) m_afnCreate[nType] = creator;
}

// This is null for a type out of range or for a scene not yet made.
cScene* cSceneMgr::Scene(int nType) const {
  return nType >= 0 && nType < kSceneTypeCount ? m_apScene[nType].get() : nullptr;
}

int cSceneMgr::Frame() {
  WaitFrame();
  ++nFrameCount;
  MarkFrameStart();
  // A failed restore ends the frame with 0 before input is polled or the scene runs.
  if (!lpDTCon && !RestoreLostSurfaces()) return 0;
  PollInput(vInput);
  // The type is read once, so the scene that is made is the one that runs. If Run changes
  // m_nCurrentType, the switch happens on the next frame's EnsureScene.
  const int type = m_nCurrentType;
  try {
    EnsureScene(type);
    if (cScene* scene = Scene(type)) scene->Run();
  } catch (const char* text) {
    DebugPrintfFatal(hWndMain.load(), "%s", text);
  } catch (...) {
    ExceptionFatal();
  }
  const int fps = GetFPS(1);
  const int frameTime = GetFrameTime(1);
  if (cGameSceneLink* game = GameScene()) game->SetMeasuredFps(fps);
  DrawFrameRate(fps, frameTime);
  Present();
  return 1;
}

void cSceneMgr::DrawFrameRate(int nFps, int nFrameTime) {
  if (!iniSystem.ShowFps) return;
  // Frame times fill a 16-slot ring. When it fills, the average is the sum shifted right by 4. For
  // example, 16 times that sum to 264 give 16. The shown average changes only once every 16 frames
  // and is 0 until the first 16 are collected.
  m_adwWorkTime[m_nWorkTimeIndex++] = static_cast<std::uint32_t>(nFrameTime);
  if (m_nWorkTimeIndex == 16) {
    m_nWorkTimeIndex = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t t : m_adwWorkTime) sum += t;
    m_dwWorkTimeAverage = sum >> 4;
  }
  const int average = static_cast<int>(m_dwWorkTimeAverage);
  // ShowFps 2 prints with system font 0 at (549, 469). Any other nonzero value uses a text box in
  // font 1.
  if (iniSystem.ShowFps == 2) ftSystem[0].Printf(&sdBackBuffer, 549, 469, "FPS%2d(%2d)", nFps, average);
  else DrawTextBoxf(ftSystem[1], &sdBackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", nFps, average);
}

void cSceneMgr::EnsureScene(int nType) {
  static constexpr int kDeleteOrder[kSceneTypeCount] = {0, 2, 1, 3, 4, 5, 6, 7};
  for (int t : kDeleteOrder) {
    if (t == nType || !m_apScene[t]) continue;
    // The pointer is cleared before the scene is destroyed, so GameScene turns null before the
    // object goes away.
    if (t == SCENE_GAME) m_pGameScene = nullptr;
    m_apScene[t].reset();
  }
  // The deletion loop has already run, so a type out of range deletes every scene and makes none.
  // Nothing is made when the scene exists or no creator is registered.
  if (nType < 0 || nType >= kSceneTypeCount || m_apScene[nType] || !m_afnCreate[nType]) return;
  try {
    // Only bad_alloc is caught here. Other exceptions reach Frame's handlers.
    m_apScene[nType] = m_afnCreate[nType]();
  } catch (const std::bad_alloc&) {
    OutOfMemoryFatal();
    return;
  }
  // If the game scene is not a cGameSceneLink, the cast gives null and GameScene stays null.
  if (nType == SCENE_GAME) m_pGameScene = dynamic_cast<cGameSceneLink*>(m_apScene[nType].get());
}

void cSceneMgr::DeleteAll() {
  static constexpr int kFieldOrder[kSceneTypeCount] = {0, 1, 2, 3, 4, 5, 7, 6};
  for (int t : kFieldOrder) {
    // The pointer is cleared even when the game slot is already empty.
    if (t == SCENE_GAME) m_pGameScene = nullptr;
    m_apScene[t].reset();
  }
}

void cSceneMgr::WaitFrame() {
  if (lpDTCon || m_bUnpaced) return;
  // The loop polls the timer at the target rate, sleeping in steps of 1 between checks. It gives
  // up when the sleep reports a stop.
  while (!CheckFrameTime(static_cast<std::uint32_t>(m_nFps)))
    if (!SleepUnlessStopped(1)) return;
}

void cSceneMgr::Present() {
  ShowFrame();
  // The observer is called only after the frame has been shown.
  if (m_pObserver) m_pObserver->AfterPresent();
}

void cSceneMgr::ShowFrame() {
  // In unpaced mode the frame is finished without being shown.
  if (m_bUnpaced) {
    DDFinishFrame();
    return;
  }
  if (lpDTCon) {
    // SendMessage waits for the main window to handle the restore request.
    if (!DDPresent(m_nFps, FALSE, nullptr) && bWindow) SendMessage(hWndMain.load(), WM_REQ_RESTORE_DEVICE, 0, 0);
    return;
  }
  // The vertical-blank wait of the windowed screen returns at once on the software display. A
  // stage faster than 60 frames a second is copied, so that no flip waits for the display.
  const cGameSceneLink* game = GameScene();
  if (bWindow || bCopyPresent || (game && game->StageFrameRate() > 60)) DDShowFrame();
  else DDFlipFrame();
}

namespace {

// Restoring stops at the first failure, and the later surfaces in the container are left as they
// are.
template <class CONTAINER>
bool RestoreAll(CONTAINER& surfaces) {
  for (DDSURFACEDATA& sd : surfaces)
    if (!DDRestoreLostSurface(&sd)) return false;
  return true;
}

}  // namespace

int cSceneMgr::RestoreLostSurfaces() {
  if (lpDTCon) return 1;
  const cSoftSurface* primary = sdPrimary.Surface();
  // If there is no primary surface, or it is not lost, nothing is restored.
  if (!primary || !primary->IsLost()) return 1;
  // The library restore comes first, then each surface list in turn. The first failure returns 0
  // and leaves the remaining lists untouched.
  if (!DDRestore()) return 0;
  if (!RestoreAll(vCharaExcSD) || !RestoreAll(vEffectSD) || !RestoreAll(vSwordSD) || !RestoreAll(lstPictureSD) ||
      !RestoreAll(vSceneSurface) || !RestoreAll(lstMsgSD))
    return 0;
  // Each lost digit strip is restored and then drawn again from the system font of the same index.
  for (int i = 0; i < kSystemFontCount; ++i) {
    cSoftSurface* strip = sdDigit[i].Surface();
    if (!strip || !strip->IsLost()) continue;
    strip->Restore();
    DrawDigitSurface(&sdDigit[i], ftSystem[i]);
  }
  return 1;
}

void cSceneMgr::PollInput(cVector<cInput>& inputs) {
  if (m_pObserver) m_pObserver->BeforePoll();
  cGameSceneLink* game = GameScene();
  // During the game scene's play phase the joystick scan is skipped.
  const bool playing = m_nCurrentType == SCENE_GAME && game && game->IsInPlayPhase();
  // Without the gamepad option, m_bPolled limits the scan to the first poll outside play.
  if ((optUser.m_bGamePad || !m_bPolled) && !playing) {
    m_bPolled = 1;
    ScanJoystick(hWndMain.load(), m_nFps, inputs);
  }
  // While the key configuration is active, it reads the inputs and the per-input polls are
  // skipped.
  if (kcKeyConfig.bEnabled) {
    PollKeyConfig(inputs, 60);
    return;
  }
  // Input 0 reads both joystick and keyboard. Every other input reads only the joystick.
  for (int i = 0; i < inputs.Count(); ++i)
    inputs[i].Poll(i, i == 0 ? INPUT_SOURCE_JOYSTICK | INPUT_SOURCE_KEYBOARD : INPUT_SOURCE_JOYSTICK, 60);
}

void cSceneMgr::RequestBgm(int nBgm, BYTE bLoop, int nSlot, int bForce) {
  // A repeat is dropped only when it is not forced, nBgm is nonzero, both this request and the
  // last one loop, and the number is the same. For example, RequestBgm(5, 1, s, 0) twice sends one
  // message.
  if (!bForce && nBgm != 0 && bLoop && nBgm == m_nLastBgm && m_nLastBgmLoop) return;
  m_nLastBgm = nBgm;
  m_nLastBgmLoop = bLoop;
  SendMessage(hWndMain.load(), WM_REQ_MUSIC, static_cast<WPARAM>(nSlot), 0);
}
