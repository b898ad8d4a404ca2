/*
 * Holds the Direct3D context's per-draw state: the blit colour, the colour and alpha texture
 * operations, the open-scene flag and the current render target. DDBltStage reads the two
 * operations back into the texture stage used by textured blits, falling back to modulate and
 * select-argument-1 when there is no context. Virtual back-buffer mode changes which record serves
 * as the default render target. DDCopyVirBackBuffer copies one buffer onto the other opaquely,
 * turning alpha off for a single blit and flagging the copy in the context while it runs.
 */
#include "media/gfx/RenderState.h"

#include "foundation/Report.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"

void DDSetDefaultRenderState() {
  if (lpDevice) lpDevice->SetAlphaBlend(true);
}

void DDSetBltColor(D3DCOLOR color) {
  if (lpDTCon) lpDTCon->dwBltColor = color;
}
void DDResetBltColor() { DDSetBltColor(0xFFFFFFFF); }

void DDSetColorOp(D3DTEXTUREOP op) {
  if (lpDTCon) lpDTCon->nColorOp = op;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }

void DDSetAlphaOp(D3DTEXTUREOP op) {
  if (lpDTCon) lpDTCon->nAlphaOp = op;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

bool DDBeginScene() {
  if (!lpDTCon || !lpDevice) return false;
  // A second call while a scene is open returns true without touching the device, and DDEndScene
  // only clears the flag.
  if (lpDTCon->bInScene) return true;
  const HRESULT hr = lpDevice->BeginScene();
  if (hr != S_OK) {
    ReportPrintfDebug("BeginScene Err %x", static_cast<unsigned>(hr));
    return false;
  }
  lpDTCon->bInScene = 1;
  return true;
}

void DDEndScene() {
  if (lpDTCon) lpDTCon->bInScene = 0;
}

bool DDSetRenderTarget(int, DDSURFACEDATA* lpSD) {
  if (!lpDTCon || !lpDevice || !lpSD || !lpSD->lpDT || !lpSD->lpDT->bRenderTarget || !lpSD->lpDT->lpSurface) return false;
  lpDevice->SetRenderTarget(lpSD->lpDT->lpSurface);
  return true;
}

void DDSetDefaultRenderTarget() {
  if (lpDTCon) DDSetRenderTarget(0, lpDTCon->lpDefaultRenderTarget);
}

void DDSetVirtualBackBuffer(BOOL bOn) {
  if (!lpDTCon) return;
  // Leaving virtual mode first copies the virtual buffer onto the real back buffer, so what was
  // drawn there is kept.
  if (lpDTCon->bVirBackBuffer && !bOn && sdVirBackBuffer.lpDT && sdVirBackBuffer.lpDT->lpSurface)
    DDCopyVirBackBuffer(&sdBackBuffer, &sdVirBackBuffer);
  lpDTCon->bVirBackBuffer = bOn;
  lpDTCon->lpDefaultRenderTarget = bOn ? &sdBackBuffer : &sdVirBackBuffer;
  if (lpDTCon->lpDefaultRenderTarget->lpDT && lpDTCon->lpDefaultRenderTarget->lpDT->lpSurface)
    DDSetRenderTarget(0, lpDTCon->lpDefaultRenderTarget);
}

int DDRedirectBackBuffer(DDSURFACEDATA** lplpSD) {
  if (!lpDTCon || !lpDTCon->bVirBackBuffer || *lplpSD != &sdBackBuffer) return 0;
  *lplpSD = &sdVirBackBuffer;
  return 1;
}

void DDCopyVirBackBuffer(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc) {
  if (!lpDTCon) return;
  lpDTCon->bCopyVirBackBuffer = 1;
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBlt(lpDst, 0, 0, lpSrc->nWidth, lpSrc->nHeight, lpSrc, 0, 0, 0);
  // The reset sets SELECTARG1 rather than the earlier alpha operation, so a caller's own alpha
  // setting does not survive a copy.
  DDResetAlphaOp();
  lpDTCon->bCopyVirBackBuffer = 0;
}

void DDResolveRedirect(DDSURFACEDATA** lplpSD) {
  if (*lplpSD && (*lplpSD)->lpRedirect) *lplpSD = (*lplpSD)->lpRedirect;
}

SOFTSTAGE DDBltStage() {
  SOFTSTAGE stage;
  stage.nColorOp = lpDTCon ? lpDTCon->nColorOp : D3DTOP_MODULATE;
  stage.nColorArg1 = D3DTA_TEXTURE;
  stage.nColorArg2 = D3DTA_DIFFUSE;
  stage.nAlphaOp = lpDTCon ? lpDTCon->nAlphaOp : D3DTOP_SELECTARG1;
  stage.nAlphaArg1 = D3DTA_TEXTURE;
  stage.nAlphaArg2 = D3DTA_DIFFUSE;
  return stage;
}
