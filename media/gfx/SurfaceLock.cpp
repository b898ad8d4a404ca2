/*
 * Gives pixel access to a record: Direct3D mode reads level 0 of its texture directly, DirectDraw
 * mode goes through DDLock, and both end by recording bytes per pixel and a pitch counted in
 * pixels.
 */
#include "media/gfx/SurfaceLock.h"

#include "foundation/DebugLog.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"

bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* desc, std::uint8_t** bits, int) {
  if (lpDTCon) {
    DebugLog("D3DではDDLockは未対応");
    return true;
  }
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpSurface) return false;
  cSoftSurface& s = *lpSD->lpDD->lpSurface;
  desc->dwWidth = s.Width();
  desc->dwHeight = s.Height();
  desc->lPitch = s.Pitch();
  desc->lpSurface = s.Bits();
  *bits = s.Bits();
  return true;
}

cSurfaceLock::cSurfaceLock(DDSURFACEDATA* lpSD) {
  DDResolveRedirect(&lpSD);
  DDRedirectBackBuffer(&lpSD);
  m_lpSD = lpSD;
  if (!lpSD) return;
  if (lpDTCon) {
    if (!lpSD->lpDT || !lpSD->lpDT->lpSurface) {
      DebugErrorBoxf("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
      return;
    }
    m_lpSurface = lpSD->lpDT->lpSurface.get();
    m_lpBits = m_lpSurface->Bits();
  } else {
    DDSURFACEDESC2 desc;
    if (!DDLock(lpSD, &desc, &m_lpBits, nScreenBpp)) return;
    m_lpSurface = lpSD->lpDD->lpSurface.get();
  }
  m_nBytes = m_lpSurface->BytesPerPixel();
  m_nBpp = m_nBytes * 8;
  // Row multiplies the pitch back by the byte count: 2560 bytes at 4 bytes per pixel is 640
  // pixels. Zero bytes per pixel gives pitch 0.
  m_nPitch = m_nBytes ? m_lpSurface->Pitch() / m_nBytes : 0;
}
