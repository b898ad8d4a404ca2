/*
 * Queues Direct3D blits for each open layer and draws them when the layer closes. lstLayer is a
 * stack: DDBeginLayer pushes, DDQueueLayerBlt and the register functions act on the top layer, and
 * DDEndLayer sorts the queue (grouping layers only), cuts it into runs of neighbouring blits with
 * equal source, target and state, draws each run through DrawRun and pops. In a grouping layer
 * each blit gets a sort key that puts blits of one source next to each other and registered
 * sources after the rest. The queue position breaks ties between equal keys.
 */
#include "media/gfx/DrawLayer.h"

#include <algorithm>

#include "foundation/FatalError.h"
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"

namespace {

constexpr int kMaxLayers = 100;
// Registration keys are multiples of this, so a registered blit sorts after every unregistered one
// as long as the layer's counter has handed out fewer than 100000 keys.
constexpr int kRegistrationStep = 100000;

// nIndex is the blit's position in its queue and nKey its sort key. The colour and both ops are
// copied from lpDTCon when the blit is queued, so later state changes do not reach it.
struct DDQUEUEDBLT {
  int nIndex = 0;
  int nKey = 0;
  DDSURFACEDATA* lpDst = nullptr;
  DDSURFACEDATA* lpSrc = nullptr;
  SOFTQUAD quad;
  int nFlags = 0;
  D3DCOLOR dwColor = 0;
  int nColorOp = 0;
  int nAlphaOp = 0;
  int nZero = 0;
  // Set when the key took a cell registration's share; a later blit of the same cell then matches
  // it and reuses the key.
  int bCell = 0;
};

struct DDLAYERREG {
  DDSURFACEDATA* lpSrc = nullptr;
  int bCell = 0;
  int sx = 0;
  int sy = 0;
  int nKey = 0;
};

struct DDLAYER {
  int bEnabled = 1;
  cVector<DDQUEUEDBLT> queue;
  // The next fresh key; each blit of a grouping layer that finds no earlier match takes it and
  // advances it.
  int nCounter = 0;
  int bGroup = 0;
  cVector<DDLAYERREG> regs;
};

cList<DDLAYER> lstLayer;

// Blits that can share one device pass; their quad, key, index and cell flag may differ.
bool SameRun(const DDQUEUEDBLT& a, const DDQUEUEDBLT& b) {
  return a.lpSrc == b.lpSrc && a.lpDst == b.lpDst && a.dwColor == b.dwColor && a.nFlags == b.nFlags &&
         a.nColorOp == b.nColorOp && a.nAlphaOp == b.nAlphaOp && a.nZero == b.nZero;
}

// Draws one run of blits of the same source and state; false when it could not be drawn.
bool DrawRun(const cVector<DDQUEUEDBLT>& queue, int start, int end) {
  const DDQUEUEDBLT& first = queue[start];
  if (!DDBeginScene() || !DDSetRenderTarget(0, first.lpDst)) return false;
  // With no flags and a transparent source, each quad's destination area is cleared first: to
  // lpDTCon's back-buffer key colour when the target is the back buffer, to its texture clear
  // colour otherwise.
  if (first.nFlags == 0 && first.lpSrc->lpDT->bTransparent) {
    const D3DCOLOR clear = first.lpDst == &sdBackBuffer ? lpDTCon->dwBackKeyColor : lpDTCon->dwTexClearColor;
    for (int k = start; k < end; ++k) {
      const SOFTQUAD& q = queue[k].quad;
      const RECT r{q.x, q.y, q.x + q.w, q.y + q.h};
      lpDevice->Clear(&r, clear);
    }
  }
  SOFTSTAGE stage = DDBltStage();
  stage.nColorOp = first.nColorOp;
  stage.nAlphaOp = first.nAlphaOp;
  // The texture record is preferred, and the surface record is used when there is no texture.
  const cSoftSurface* texture =
      first.lpSrc->lpDT->lpTexture ? first.lpSrc->lpDT->lpTexture.get() : first.lpSrc->lpDT->lpSurface.get();
  for (int k = start; k < end; ++k) lpDevice->DrawQuad(texture, queue[k].quad, stage);
  DDSetDefaultRenderTarget();
  return true;
}

}  // namespace

void DDBeginLayer(BOOL bGroup) {
  if (!lpDTCon || lstLayer.Count() >= kMaxLayers) return;
  DDLAYER layer;
  layer.bGroup = bGroup;
  lstLayer.push_back(std::move(layer));
}

void DDEndLayer() {
  // On a fatal error the layer stays on the stack undrawn, for DDDropLayers to discard.
  if (bFatalError.load() || !lpDTCon || lstLayer.empty()) return;
  cVector<DDQUEUEDBLT>& queue = lstLayer.back().queue;
  // Sorted by key, then by queue position: queued A(key 0), B(key 1), A(key 0) become A, A, B,
  // which gives one run for A.
  if (lstLayer.back().bGroup)
    std::stable_sort(queue.begin(), queue.end(), [](const DDQUEUEDBLT& a, const DDQUEUEDBLT& b) {
      return a.nKey != b.nKey ? a.nKey < b.nKey : a.nIndex < b.nIndex;
    });
  // A run is the longest stretch of neighbours that pass SameRun against its first blit; each run
  // is one DrawRun.
  for (int start = 0; start < queue.Count();) {
    int end = start + 1;
    while (end < queue.Count() && SameRun(queue[start], queue[end])) ++end;
    // A run that cannot be drawn is tried again from its second blit.
    start = DrawRun(queue, start, end) ? end : start + 1;
  }
  lstLayer.pop_back();
}

void DDPauseLayer() {
  if (lpDTCon && !lstLayer.empty()) lstLayer.back().bEnabled = 0;
}

void DDResumeLayer() {
  if (lpDTCon && !lstLayer.empty()) lstLayer.back().bEnabled = 1;
}

namespace {

void Register(DDSURFACEDATA* lpSrc, int bCell, int sx, int sy) {
  // Registrations only count in an enabled grouping layer.
  if (!lpDTCon || lstLayer.empty() || !lstLayer.back().bEnabled || !lstLayer.back().bGroup) return;
  DDResolveRedirect(&lpSrc);
  cVector<DDLAYERREG>& regs = lstLayer.back().regs;
  // A whole-surface registration is dropped if the source has any entry yet. A cell registration
  // is dropped if the source is registered whole or the same cell is there already, so different
  // cells of one source each get an entry.
  for (const DDLAYERREG& r : regs) {
    if (r.lpSrc != lpSrc) continue;
    if (!bCell || !r.bCell || (r.sx == sx && r.sy == sy)) return;
  }
  // The first registration gets 100000 and the second 200000, so later registrations sort after
  // earlier ones.
  regs.push_back(DDLAYERREG{lpSrc, bCell, sx, sy, (regs.Count() + 1) * kRegistrationStep});
}

}  // namespace

void DDRegisterLayerCell(DDSURFACEDATA* lpSrc, int sx, int sy) { Register(lpSrc, 1, sx, sy); }
void DDRegisterLayerSurface(DDSURFACEDATA* lpSrc) { Register(lpSrc, 0, 0, 0); }

int DDLayerDepth() { return lstLayer.Count(); }

void DDDropLayers() { lstLayer.clear(); }

bool DDQueueLayerBlt(DDSURFACEDATA* lpDst, const SOFTQUAD& quad, DDSURFACEDATA* lpSrc, int flags) {
  if (!lpDTCon || lstLayer.empty() || !lstLayer.back().bEnabled) return false;
  DDLAYER& layer = lstLayer.back();
  DDQUEUEDBLT blt;
  blt.nIndex = layer.queue.Count();
  blt.lpDst = lpDst;
  blt.lpSrc = lpSrc;
  blt.quad = quad;
  blt.nFlags = flags;
  blt.dwColor = lpDTCon->dwBltColor;
  blt.nColorOp = lpDTCon->nColorOp;
  blt.nAlphaOp = lpDTCon->nAlphaOp;
  // An earlier blit matches when it has the same source and either no cell flag, so it matches any
  // cell, or the same source cell (sx, sy).
  const auto same = std::find_if(layer.queue.begin(), layer.queue.end(), [&](const DDQUEUEDBLT& e) {
    return e.lpSrc == lpSrc && (!e.bCell || (e.quad.sx == quad.sx && e.quad.sy == quad.sy));
  });
  // In a grouping layer a match lends its key, so the stable sort puts this blit right after it.
  if (layer.bGroup && same != layer.queue.end()) {
    blt.nKey = same->nKey;
  } else {
    // Otherwise a fresh key plus the key of each matching registration. With the counter at 3 and
    // the source registered second, the key is 3 + 200000. A whole and a cell registration of the
    // same source can both add.
    blt.nKey = layer.nCounter++;
    for (const DDLAYERREG& r : layer.regs) {
      if (r.lpSrc != lpSrc) continue;
      if (r.bCell && r.sx == quad.sx && r.sy == quad.sy) {
        blt.nKey += r.nKey;
        blt.bCell = 1;
      } else if (!r.bCell) {
        blt.nKey += r.nKey;
      }
    }
  }
  layer.queue.push_back(blt);
  return true;
}
