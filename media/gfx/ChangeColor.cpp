/*
 * Tints a surface on the Direct3D back end: a source is drawn over the whole destination as one
 * quad whose vertex colour carries the tint and alpha. The plain form uses the destination as its
 * own source.
 */
#include "media/gfx/ChangeColor.h"

#include "foundation/DebugLog.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"

// The rectangle arguments are not read, and every path returns 1.
int DDChangeColorEx(DDSURFACEDATA* lpDst, int, int, int, int, DDSURFACEDATA* lpSrc, int nAlpha, std::uint8_t r,
                    std::uint8_t g, std::uint8_t b) {
  if (!lpDTCon) {
    DebugLog("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
    return 1;
  }
  DDResolveRedirect(&lpDst);
  DDResolveRedirect(&lpSrc);
  DDRedirectBackBuffer(&lpDst);
  DDRedirectBackBuffer(&lpSrc);
  if (!lpDst || !lpSrc || !lpSrc->lpDT || !lpSrc->lpDT->lpSurface) return 1;
  if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return 1;
  // nAlpha 64 gives vertex alpha 191 in the top byte.
  const SOFTQUAD quad{0, 0, lpDst->nWidth, lpDst->nHeight, 0, 0, lpDst->nWidth, lpDst->nHeight,
                      static_cast<D3DCOLOR>(255 - nAlpha) << 24 | static_cast<D3DCOLOR>(r) << 16 |
                          static_cast<D3DCOLOR>(g) << 8 | b};
  SOFTSTAGE stage;
  stage.nAlphaOp = D3DTOP_MODULATE;
  lpDevice->DrawQuad(lpSrc->lpDT->lpSurface.get(), quad, stage);
  // The render target goes back to the back buffer so that later draws land there.
  DDSetRenderTarget(0, &sdBackBuffer);
  return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, std::uint8_t bRed,
                  std::uint8_t bGreen, std::uint8_t bBlue) {
  return DDChangeColorEx(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}
