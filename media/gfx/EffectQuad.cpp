/*
 * Draws effect quads straight through lpDevice, outside any layer. DDResolveEffectPair follows the
 * redirects and says whether the pair can be drawn as a quad. DDDrawEffectQuad cuts each axis to
 * both surfaces with EffectSpan and draws one quad. DDDrawEffectStrip draws four free corners with
 * no cutting. Each draw first opens the scene and makes the destination the render target, then
 * sets the back buffer as target again.
 */
#include "media/gfx/EffectQuad.h"

#include "media/gfx/GfxState.h"
#include "media/gfx/PixelEffect.h"
#include "media/gfx/RenderState.h"

namespace {

const cSoftSurface* TextureOf(const DDSURFACEDATA* lpSrc) {
  // The texture record is preferred, and the surface record is used when there is none.
  return lpSrc->lpDT->lpTexture ? lpSrc->lpDT->lpTexture.get() : lpSrc->lpDT->lpSurface.get();
}

// Scene and render target for a draw at once; false (nothing drawn) when either fails.
bool BeginEffectDraw(DDSURFACEDATA* lpDst) { return DDBeginScene() && DDSetRenderTarget(0, lpDst); }

void EndEffectDraw() { DDSetRenderTarget(0, &sdBackBuffer); }

// One axis of the rectangle cut to the pixels inside both surfaces, each pixel staying where it
// was; false when none is left.
bool ClipAxis(int* pos, int* size, int* spos, int* ssize, int dstLimit, int srcLimit) {
  // A negative source size mirrors the axis, so the source position runs backwards as the
  // destination runs forwards.
  const bool mirrored = *ssize < 0;
  const EFFECTSPAN span = EffectSpan(*pos, *size, dstLimit, *spos, srcLimit, mirrored);
  if (span.Empty()) return false;
  *pos += span.nFirst;
  *spos += mirrored ? -span.nFirst : span.nFirst;
  *size = span.nEnd - span.nFirst;
  *ssize = mirrored ? -*size : *size;
  // If EffectSpan keeps from 3 to 10 of a run of 10 at pos -3, pos becomes 0, size 7, spos moves 3
  // (back when mirrored) and ssize becomes 7 or -7.
  return true;
}

}  // namespace

bool DDResolveEffectPair(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc) {
  if (!lpDTCon) return false;
  DDResolveRedirect(lplpDst);
  DDResolveRedirect(lplpSrc);
  // Redirects are resolved before the back buffer, and both records go through both steps.
  DDRedirectBackBuffer(lplpDst);
  DDRedirectBackBuffer(lplpSrc);
  const DDSURFACEDATA* dst = *lplpDst;
  const DDSURFACEDATA* src = *lplpSrc;
  return dst && src && dst->lpDT && src->lpDT && dst->lpDT->lpSurface && src->lpDT->lpSurface &&
         dst->lpDT->bRenderTarget && src->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM;
}

void DDDrawEffectQuad(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                      int sh, D3DCOLOR diffuse, const SOFTSTAGE& stage) {
  // The x axis is cut first, then the y axis; an empty axis draws nothing.
  if (!ClipAxis(&x, &w, &sx, &sw, lpDst->nWidth, lpSrc->nWidth) ||
      !ClipAxis(&y, &h, &sy, &sh, lpDst->nHeight, lpSrc->nHeight))
    return;
  if (!BeginEffectDraw(lpDst)) return;
  lpDevice->DrawQuad(TextureOf(lpSrc), SOFTQUAD{x, y, w, h, sx, sy, sw, sh, diffuse}, stage);
  EndEffectDraw();
}

void DDDrawEffectStrip(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const SOFTVERTEX v[4], D3DCOLOR diffuse,
                       const SOFTSTAGE& stage) {
  if (!BeginEffectDraw(lpDst)) return;
  lpDevice->DrawStrip(TextureOf(lpSrc), v, diffuse, stage);
  EndEffectDraw();
}
