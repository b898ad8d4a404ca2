/*
 * Fills rectangles, whole surfaces and single pixels, and draws circles out of single-pixel fills,
 * on whichever back end is live. Every other fill goes through DDFillRect. Under Direct3D it clips
 * to the redirected target, then writes texture pixels directly, clears a transparent target to
 * its key, queues the fill while a batch is open, or draws a flat quad. Under DirectDraw it hands
 * the clipped rectangle to SoftColorFill. DDBeginFillBatch and DDEndFillBatch share bFillBatch and
 * vFillRec, and queued records are drawn only when the batch ends.
 */
#include "media/gfx/Fill.h"

#include <algorithm>

#include "foundation/Vector.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/SurfaceLock.h"

namespace {

// A deferred fill whose target is already redirected and whose rectangle is already clipped.
struct DDFILLREC {
  DDSURFACEDATA* lpTarget = nullptr;
  RECT rect;
  D3DCOLOR color = 0;
};

bool bFillBatch = false;
cVector<DDFILLREC> vFillRec;

// The rectangle inside the record's image; false when nothing is left.
bool ClipFill(const DDSURFACEDATA* lpSD, int x, int y, int w, int h, RECT& r) {
  // Example: x -5 and w 10 on a 100-wide image give left 0 and right 5; a rectangle wholly off the
  // image comes out empty and gives false.
  r.left = std::max(x, 0);
  r.top = std::max(y, 0);
  r.right = std::min(x + w, lpSD->nWidth);
  r.bottom = std::min(y + h, lpSD->nHeight);
  return r.left < r.right && r.top < r.bottom;
}

SOFTQUAD QuadOf(const RECT& r, D3DCOLOR diffuse) {
  SOFTQUAD q;
  q.x = r.left;
  q.y = r.top;
  q.w = r.right - r.left;
  q.h = r.bottom - r.top;
  q.sw = q.w;
  q.sh = q.h;
  q.diffuse = diffuse;
  return q;
}

void WriteTexturePixels(DDSURFACEDATA* lpSD, const RECT& r, D3DCOLOR color) {
  cSurfaceLock lock(lpSD);
  if (!lock.IsLocked()) return;
  std::uint32_t value = color;
  if (lock.m_nBytes == 2) {
    const PIXELMASKS& m = pmTexture;
    // A byte becomes its field by c × mask / 255, rounded down: red 255 in a 5-bit field gives 31,
    // and alpha 128 in a 1-bit field gives 0.
    const auto field = [](std::uint32_t c, int mask) { return c * static_cast<std::uint32_t>(mask) / 255; };
    value = field(color >> 24, m.nAMask) << m.nAShift | field(color >> 16 & 255, m.nRMask) << m.nRShift |
            field(color >> 8 & 255, m.nGMask) << m.nGShift | field(color & 255, m.nBMask) << m.nBShift;
  }
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Only 2- and 4-byte pixels are written.
      if (lock.m_nBytes == 4) lock.Row<std::uint32_t>(y)[x] = value;
      else if (lock.m_nBytes == 2) lock.Row<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(value);
    }
}

}  // namespace

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, std::uint32_t color) {
  if (!lpSD) return;
  RECT r;
  if (lpDTCon) {
    // The target is resolved and redirected before clipping, so the clip and the key test below
    // use the surface the redirects give.
    DDResolveRedirect(&lpSD);
    DDRedirectBackBuffer(&lpSD);
    if (!lpSD->lpDT || !lpSD->lpDT->lpSurface || !ClipFill(lpSD, x, y, w, h, r)) return;
    // Surfaces that are not render targets are written through a lock instead of drawn.
    if (!lpSD->lpDT->bRenderTarget) {
      WriteTexturePixels(lpSD, r, color);
      return;
    }
    // The back buffer's key and a texture's clear colour differ, so the test uses the one for this
    // target.
    const D3DCOLOR key = lpSD == &sdBackBuffer ? lpDTCon->dwBackKeyColor : lpDTCon->dwTexClearColor;
    if (lpSD->lpDT->bTransparent && (nScreenBpp == 16 || nScreenBpp == 32) && color == key) {
      // Filling with the key makes the area transparent again.
      if (DDBeginScene() && DDSetRenderTarget(0, lpSD)) {
        lpDevice->Clear(&r, color);
        DDSetDefaultRenderTarget();
      }
      return;
    }
    // While a batch is open the fill is only recorded, and DDEndFillBatch draws it.
    if (bFillBatch) {
      vFillRec.push_back(DDFILLREC{lpSD, r, color});
      return;
    }
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return;
    SOFTSTAGE stage;
    stage.nColorOp = D3DTOP_SELECTARG2;
    // The texture factor supplies both colour and alpha, so the quad's pixels take color as given.
    stage.nColorArg2 = D3DTA_TFACTOR;
    stage.nAlphaOp = D3DTOP_SELECTARG2;
    stage.nAlphaArg2 = D3DTA_TFACTOR;
    stage.dwTextureFactor = color;
    lpDevice->DrawQuad(nullptr, QuadOf(r, color), stage);
    DDSetDefaultRenderTarget();
    return;
  }
  // DirectDraw needs its context and the surface's own DirectDraw surface.
  if (!lpDDCon || !lpSD->lpDD || !lpSD->lpDD->lpSurface || !ClipFill(lpSD, x, y, w, h, r)) return;
  SoftColorFill(*lpSD->lpDD->lpSurface, &r, color);
}

void DDFillRectPal(DDSURFACEDATA* lpSD, int x, int y, int w, int h, std::uint32_t dwPalNum) {
  DDFillRect(lpSD, x, y, w, h, PalNumToRGB(dwPalNum));
}

void DDFill(DDSURFACEDATA* lpSD, std::uint32_t color) {
  if (lpSD) DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, color);
}

void DDFillPal(DDSURFACEDATA* lpSD, std::uint32_t dwPalNum) {
  if (lpSD) DDFillRectPal(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum);
}

void DDBeginFillBatch() {
  if (!lpDTCon) return;
  bFillBatch = true;
  vFillRec.clear();
}

void DDEndFillBatch() {
  if (!lpDTCon) return;
  SOFTSTAGE stage;
  stage.nColorOp = D3DTOP_SELECTARG2;
  stage.nColorArg2 = D3DTA_DIFFUSE;
  stage.nAlphaOp = D3DTOP_DISABLE;
  // Consecutive records with the same target form one run, so the render target is set once per
  // run; a target that recurs after another gets a run of its own.
  for (std::size_t start = 0; start < vFillRec.size();) {
    std::size_t end = start + 1;
    while (end < vFillRec.size() && vFillRec[static_cast<int>(end)].lpTarget == vFillRec[static_cast<int>(start)].lpTarget)
      ++end;
    // If the scene or target cannot be set, that run's fills are dropped, and the records are
    // still cleared below.
    if (DDBeginScene() && DDSetRenderTarget(0, vFillRec[static_cast<int>(start)].lpTarget)) {
      // The stage takes only the diffuse colour, so no texture is read.
      for (std::size_t k = start; k < end; ++k) {
        const DDFILLREC& f = vFillRec[static_cast<int>(k)];
        lpDevice->DrawQuad(nullptr, QuadOf(f.rect, f.color), stage);
      }
      DDSetDefaultRenderTarget();
    }
    start = end;
  }
  vFillRec.clear();
  bFillBatch = false;
}

void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, std::uint32_t dwPalNum) {
  // Out-of-range points are dropped here, so a circle may run off the surface.
  if (!lpSD || x < 0 || y < 0 || x >= lpSD->nWidth || y >= lpSD->nHeight) return;
  DDFillRectPal(lpSD, x, y, 1, 1, dwPalNum);
}

void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, std::uint32_t dwPalNum) {
  if (r < 1) return;
  // Midpoint circle over one octant (x <= y), mirrored eight ways, where d decides whether y steps
  // down; for r 1 the four points at distance 1 are plotted, d goes from 1 to 7, y to 0, and the
  // loop ends.
  int x = 0, y = r, d = 3 - 2 * r;
  while (x <= y) {
    const int points[8][2] = {{cx + x, cy + y}, {cx - x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y},
                              {cx + y, cy + x}, {cx - y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}};
    // Where x is 0 or equals y the mirrored points coincide and are filled twice.
    for (const auto& p : points) DDPutPixel(lpSD, p[0], p[1], dwPalNum);
    if (d < 0) {
      d = d + 4 * x + 6;
    } else {
      d = d + 4 * (x - y) + 10;
      y = y - 1;
    }
    x = x + 1;
  }
}
