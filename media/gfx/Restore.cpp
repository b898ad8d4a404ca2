/*
 * Brings surfaces back after the display loses them. DDRestoreSurface handles Direct3D: it
 * releases every texture not in system memory along with the back buffer, resets the device and
 * fetches the back buffer again. It then remakes each listed surface through the create functions
 * in restore mode and restores the fonts. DDRestore and DDRestoreLostSurface handle DirectDraw:
 * lost surfaces are restored, then either reloaded from their files or flagged with bRestored so
 * their owner draws them again.
 */
#include "media/gfx/Restore.h"

#include <vector>

#include "foundation/DebugLog.h"
#include "media/Font.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/Surface.h"
#include "platform/ScreenWindow.h"

namespace {

// "E" is the file name DDCreateSurface gives empty surfaces, so it does not count as a file.
bool IsFileSurface(const DDSURFACEDATA& sd) { return !sd.strFile.empty() && sd.strFile != "E"; }

void RestoreFonts() {
  for (Font* font : lstFont) font->Restore();
}

// Makes one listed surface again in place from what it keeps of its creation.
void RemakeSurface(DDSURFACEDATA* sd) {
  const DTDATA& dt = *sd->lpDT;
  bool made = false;
  if (IsFileSurface(*sd)) {
    made = DDCreateSurfaceFromFile(sd, sd->strFile.c_str(), dt.bTransparent, nScreenBpp, sd->nDDMemoryType,
                                   dt.nMemoryType, 0, 0, sd->nMirrorWidth, sd->nMirrorHeight, 1) == DDSURFACE_OK;
  } else {
    made = DDCreateSurface(sd, sd->nWidth, sd->nHeight, dt.bTransparent, sd->nDDMemoryType, dt.nMemoryType, 0, 1);
    // Its owner draws its content again.
    sd->bRestored = 1;
  }
  if (!made) DebugLog("Err");
}

}  // namespace

int DDRestoreSurface() {
  DebugLog("Restore In");
  if (!lpDTCon || !lpDevice) {
    DebugLog("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  // A device that was never lost keeps everything it has.
  const HRESULT state = lpDevice->TestCooperativeLevel();
  if (state == S_OK) return 1;
  for (DDSURFACEDATA* sd : lstSurface) {
    // System-memory textures keep their images; every other listed record releases its texture and
    // surface.
    if (!sd->lpDT || sd->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) continue;
    sd->lpDT->lpTexture.reset();
    sd->lpDT->lpSurface.reset();
  }
  if (sdBackBuffer.lpDT) sdBackBuffer.lpDT->lpSurface.reset();
  // A device that is lost but not yet resettable gives 0 with its surfaces already released; the
  // next call tests the device again.
  if (state != D3DERR_DEVICENOTRESET) {
    DebugLog("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  if (lpDevice->Reset() != S_OK) return 0;
  DDSetDefaultRenderState();
  if (sdBackBuffer.lpDT) sdBackBuffer.lpDT->lpSurface = lpDevice->BackBuffer();
  // Re-making a mirrored surface adds and drops a temporary surface on the list.
  const std::vector<DDSURFACEDATA*> listed(lstSurface.begin(), lstSurface.end());
  for (DDSURFACEDATA* sd : listed)
    if (sd->lpDT) RemakeSurface(sd);
  RestoreFonts();
  if (!bWindow) ShowScreenWindow(hWndDD, SW_SHOWNORMAL);
  DebugLog("Restore Out");
  return 1;
}

bool DDRestore() {
  if (lpDTCon || !lpDD) {
    DebugLog("D3DではDDRestoreは未対応");
    return true;
  }
  cSoftSurface* primary = sdPrimary.Surface();
  // Only a lost primary starts the restore; lost off-screen surfaces are left alone while the
  // primary is intact.
  if (!primary || !primary->IsLost()) return true;
  primary->Restore();
  if (cSoftSurface* back = sdBackBuffer.Surface(); back && back->IsLost()) back->Restore();
  bool ok = true;
  for (int i = 0; i < nSystemCount && lpSystemSurfaces; ++i) {
    DDSURFACEDATA& sd = lpSystemSurfaces[i];
    cSoftSurface* surface = sd.Surface();
    if (!surface || !surface->IsLost()) continue;
    surface->Restore();
    // Rows with a nonzero DirectDraw memory type are only restored, neither reloaded nor flagged.
    if (sd.nDDMemoryType != 0) continue;
    if (IsFileSurface(sd)) {
      if (!DDReloadSurface(&sd, nScreenBpp)) ok = false;
    } else {
      sd.bRestored = 1;
    }
  }
  if (!ok) return false;
  // In 8-bit mode the screen palette is written back into the device's palette.
  if (nScreenBpp == 8) std::copy(palScreen, palScreen + 256, lpDD->Palette().begin());
  RestoreFonts();
  return true;
}

bool DDRestoreLostSurface(DDSURFACEDATA* lpSD) {
  cSoftSurface* surface = lpSD->lpDD ? lpSD->lpDD->lpSurface.get() : nullptr;
  if (!surface || !surface->IsLost()) return true;
  surface->Restore();
  // A redirecting record is restored but neither flagged nor reloaded.
  if (lpSD->lpRedirect) return true;
  lpSD->bRestored = 1;
  return DDReloadSurface(lpSD, nScreenBpp);
}
