/*
 * Moves and destroys image records while keeping the global list lstSurface in step: a moved-to
 * record takes the source's place on the list, and a destroyed record leaves it. Surface() gives
 * the pixels of whichever back-end part the record holds.
 */
#include "media/gfx/SurfaceData.h"

#include <algorithm>

#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"

namespace {

void TakeFields(DDSURFACEDATA& to, DDSURFACEDATA& from) {
  to.lpDT = std::move(from.lpDT);
  to.lpDD = std::move(from.lpDD);
  to.strName = std::move(from.strName);
  to.nWidth = from.nWidth;
  to.nHeight = from.nHeight;
  to.nTexWidth = from.nTexWidth;
  to.nTexHeight = from.nTexHeight;
  to.strFile = std::move(from.strFile);
  to.nDDMemoryType = from.nDDMemoryType;
  to.nMirrorWidth = from.nMirrorWidth;
  to.nMirrorHeight = from.nMirrorHeight;
  to.lpRedirect = from.lpRedirect;
  to.bRestored = from.bRestored;
  // The source's list entry now names this record, so the source's destructor later finds nothing
  // of its own to remove.
  std::replace(lstSurface.begin(), lstSurface.end(), &from, &to);
}

}  // namespace

DDSURFACEDATA::DDSURFACEDATA(DDSURFACEDATA&& other) noexcept { TakeFields(*this, other); }

DDSURFACEDATA& DDSURFACEDATA::operator=(DDSURFACEDATA&& other) noexcept {
  if (this != &other) {
    // This record's own images are released before the source's fields overwrite them.
    DDReleaseSurfaceData(this);
    TakeFields(*this, other);
  }
  return *this;
}

DDSURFACEDATA::~DDSURFACEDATA() { lstSurface.remove(this); }

cSoftSurface* DDSURFACEDATA::Surface() const {
  if (lpDT) return lpDT->lpSurface.get();
  if (lpDD) return lpDD->lpSurface.get();
  return nullptr;
}

void DDAllocSurfaceData(DDSURFACEDATA* lpSD) {
  if (bUseD3D) {
    if (!lpSD->lpDT) lpSD->lpDT = std::make_unique<DTDATA>();
  } else if (!lpSD->lpDD) {
    lpSD->lpDD = std::make_unique<DDDATA>();
  }
}

void ClearSurfaceData(DDSURFACEDATA* lpSD) {
  DDReleaseSurfaceData(lpSD);
  *lpSD = DDSURFACEDATA();
}
