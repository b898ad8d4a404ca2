/*
 * Routes every blit to one of three paths. With DirectDraw, DDClipBlt clips both rectangles and
 * SoftBlt copies between the underlying surfaces. With Direct3D, DDBltStretch resolves redirects
 * and the back buffer. It then queues or draws a textured quad when the destination is a render
 * target and the source is not in system memory; otherwise SoftwareCopy locks both surfaces and
 * copies pixel by pixel. The blend variants set the shared blit colour and colour operation around
 * one stretch.
 */
#include "media/gfx/Blit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/FatalError.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PixelEffect.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/SurfaceLock.h"

namespace {

// Equal-size clipping; both edges of the destination cut the blit. Computed in 64 bits, so that
// a rectangle near the int limits is cut, never wrapped.
void ClipEqual(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc, int* x, int* y, int* w, int* h, int* sx,
               int* sy, int* sw, int* sh) {
  // The source is cut to its surface first, and a negative destination origin then moves the
  // source start. With x = -5 and sx = 0, left becomes 5, dx becomes 0, and the width shrinks by
  // 5.
  std::int64_t left = std::max(*sx, 0), top = std::max(*sy, 0);
  std::int64_t right = std::min<std::int64_t>(std::int64_t{*sx} + *w, lpSrc->nWidth);
  std::int64_t bottom = std::min<std::int64_t>(std::int64_t{*sy} + *h, lpSrc->nHeight);
  std::int64_t dx = *x, dy = *y;
  if (dx < 0) {
    left -= dx;
    dx = 0;
  }
  if (dx + (right - left) > lpDst->nWidth) right = left + (lpDst->nWidth - dx);
  if (dy < 0) {
    top -= dy;
    dy = 0;
  }
  if (dy + (bottom - top) > lpDst->nHeight) bottom = top + (lpDst->nHeight - dy);
  // When nothing is left, all four sizes are zeroed, and DDClipBlt then returns false.
  if (right <= left || bottom <= top) {
    *sw = *w = *sh = *h = 0;
    return;
  }
  *x = static_cast<int>(dx);
  *y = static_cast<int>(dy);
  *sx = static_cast<int>(left);
  *sy = static_cast<int>(top);
  *sw = *w = static_cast<int>(right - left);
  *sh = *h = static_cast<int>(bottom - top);
}

// One axis of a stretched source rectangle clamped to the source; the destination extent shrinks
// by the part of the source cut off. False when no source is left.
bool ClampSourceAxis(int* pos, int* size, int* extent, int limit) {
  // The given size is kept to scale the extent. A negative size names the range [pos + size, pos),
  // so pos is its far edge.
  const int given = std::abs(*size);
  const bool negative = *size < 0;
  // DirectDraw draws no mirrored rectangle.
  if (negative && !lpDTCon) return false;
  std::int64_t lo = negative ? std::int64_t{*pos} + *size : *pos;
  std::int64_t hi = negative ? *pos : std::int64_t{*pos} + *size;
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, limit);
  if (hi <= lo) return false;
  const int kept = static_cast<int>(hi - lo);
  *size = negative ? -kept : kept;
  *pos = static_cast<int>(negative ? hi : lo);
  *extent = static_cast<int>(static_cast<long long>(*extent) * kept / given);
  return true;
}

// DirectDraw: the destination clamped to its surface, the source cut by as much.
bool ClampDestinationAxis(int* pos, int* extent, int* spos, int* ssize, int limit) {
  if (*pos >= limit || std::int64_t{*pos} + *extent <= 0) return false;
  if (*pos < 0) {
    const int cut = -*pos;
    // The source moves by the cut scaled into source units. With extent 100, source size 50 and
    // pos -20, the source moves by 10.
    const int move = static_cast<int>(static_cast<long long>(cut) * *ssize / *extent);
    *spos += move;
    *ssize -= move;
    *extent -= cut;
    *pos = 0;
  }
  if (std::int64_t{*pos} + *extent > limit) {
    const int kept = limit - *pos;
    *ssize = static_cast<int>(static_cast<long long>(kept) * *ssize / *extent);
    *extent = kept;
  }
  return true;
}

// The far edges saturate at the int limit rather than wrap.
RECT RectOf(int x, int y, int w, int h) {
  const auto end = [](int pos, int size) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{pos} + size, INT32_MAX));
  };
  return RECT{x, y, end(x, w), end(y, h)};
}

// A quad wholly beside the destination draws nothing.
bool MissesSurface(const DDSURFACEDATA* lpDst, int x, int y, int w, int h) {
  return x >= lpDst->nWidth || y >= lpDst->nHeight || std::int64_t{x} + w <= 0 || std::int64_t{y} + h <= 0;
}

// A blit into a texture that is no render target, or from a system-memory texture: pixel by pixel.
void SoftwareCopy(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                  int sh, int flags) {
  cSurfaceLock dst(lpDst), src(lpSrc);
  // Pixels are copied as raw values, so surfaces of different byte size are left untouched.
  if (!dst.IsLocked() || !src.IsLocked() || dst.m_nBytes != src.m_nBytes) return;
  const bool equal = sw == w && sh == h;
  const float fx = static_cast<float>(sw) / static_cast<float>(w);
  const float fy = static_cast<float>(sh) / static_cast<float>(h);
  const bool toScreen16 = dst.m_nBytes == 2 && DDIsFullScreenBackBuffer(dst.m_lpSD);
  // Only the rows and columns that land inside the destination are walked.
  const int firstRow = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{y}, 0, std::max(h, 0)));
  const int endRow = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{dst.Height()} - y, 0, std::max(h, 0)));
  const int firstCol = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{x}, 0, std::max(w, 0)));
  const int endCol = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{dst.Width()} - x, 0, std::max(w, 0)));
  // Keyed blits, the 16-bit back buffer (whose texels need converting) and blits within one buffer
  // take the per-pixel loop below.
  if (equal && flags != 1 && !toScreen16 && (dst.m_nBytes == 2 || dst.m_nBytes == 4) && dst.m_lpBits != src.m_lpBits) {
    // An opaque copy of equal size between two surfaces moves whole runs of each row.
    const int lo = static_cast<int>(std::max<std::int64_t>(firstCol, -std::int64_t{sx}));
    const int hi = static_cast<int>(std::min<std::int64_t>(endCol, std::int64_t{src.Width()} - sx));
    if (lo >= hi) return;
    const std::size_t bytes = static_cast<std::size_t>(dst.m_nBytes);
    for (int i = firstRow; i < endRow; ++i) {
      const std::int64_t row = std::int64_t{sy} + i;
      if (row < 0 || row >= src.Height()) continue;
      std::memmove(dst.Row<std::uint8_t>(y + i) + static_cast<std::size_t>(x + lo) * bytes,
                   src.Row<std::uint8_t>(static_cast<int>(row)) + static_cast<std::size_t>(sx + lo) * bytes,
                   static_cast<std::size_t>(hi - lo) * bytes);
    }
    return;
  }
  for (int i = firstRow; i < endRow; ++i) {
    const int dy = y + i;
    // A negative height mirrors rows the way a negative width mirrors columns.
    const int row = equal ? sy + i : sy + static_cast<int>(static_cast<float>(i) * fy) - (sh < 0 ? 1 : 0);
    if (row < 0 || row >= src.Height()) continue;
    for (int j = firstCol; j < endCol; ++j) {
      const int dx = x + j;
      int col;
      if (equal) {
        col = sx + j;
      } else if (sw > 0) {
        col = sx + static_cast<int>(static_cast<float>(j) * fx);
        if (col >= sx + sw) continue;
      } else {
        // Here fx is negative, so j = 0 reads sx - 1 and later columns count down until they pass
        // sx + sw.
        col = sx + static_cast<int>(static_cast<float>(j) * fx) - 1;
        if (col < sx + sw || col > sx - 1) continue;
      }
      if (col < 0 || col >= src.Width()) continue;
      if (dst.m_nBytes == 4) {
        const std::uint32_t p = src.Row<std::uint32_t>(row)[col];
        if (flags == 1 && (p >> 24) == 0) continue;
        dst.Row<std::uint32_t>(dy)[dx] = p;
      } else if (dst.m_nBytes == 2) {
        std::uint16_t p = src.Row<std::uint16_t>(row)[col];
        if (flags == 1 && (p & 0xA000) == 0) continue;
        if (toScreen16) p = Texel16ToScreen(p);
        dst.Row<std::uint16_t>(dy)[dx] = p;
      }
    }
  }
}

// Draws a textured quad at once through the device.
void DrawQuadNow(DDSURFACEDATA* lpDst, const SOFTQUAD& quad, DDSURFACEDATA* lpSrc, int flags) {
  if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return;
  // An opaque blit from a source marked bTransparent first clears the target rectangle. The back
  // buffer is cleared with the back-key colour, and other targets with the texture clear colour.
  if (flags == 0 && lpSrc->lpDT->bTransparent) {
    const RECT r = RectOf(quad.x, quad.y, quad.w, quad.h);
    lpDevice->Clear(&r, lpDst == &sdBackBuffer ? lpDTCon->dwBackKeyColor : lpDTCon->dwTexClearColor);
  }
  lpDevice->DrawQuad(lpSrc->lpDT->lpTexture ? lpSrc->lpDT->lpTexture.get() : lpSrc->lpDT->lpSurface.get(), quad,
                     DDBltStage());
  // The device's default render target is restored after each immediate draw.
  DDSetDefaultRenderTarget();
}

}  // namespace

bool DDClipBlt(DDSURFACEDATA* lpDst, int* x, int* y, int* w, int* h, DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw,
               int* sh) {
  // A non-positive destination size or a zero source size is refused; a negative source size
  // (mirroring) is allowed.
  if (*w <= 0 || *h <= 0 || *sw == 0 || *sh == 0) return false;
  const bool negW = *sw < 0, negH = *sh < 0;
  if (*sw == *w && *sh == *h) {
    ClipEqual(lpDst, lpSrc, x, y, w, h, sx, sy, sw, sh);
  } else {
    if (!ClampSourceAxis(sx, sw, w, lpSrc->nWidth) || !ClampSourceAxis(sy, sh, h, lpSrc->nHeight)) return false;
    // Only DirectDraw also clamps the destination rectangle to its surface.
    if (lpDDCon && (*w <= 0 || *h <= 0 || !ClampDestinationAxis(x, w, sx, sw, lpDst->nWidth) ||
                    !ClampDestinationAxis(y, h, sy, sh, lpDst->nHeight)))
      return false;
  }
  // The final check also refuses a clip that flipped the sign of a source size.
  return *w > 0 && *h > 0 && *sw != 0 && *sh != 0 && (*sw < 0) == negW && (*sh < 0) == negH;
}

void DDMirrorCellAdjust(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh) {
  if (!lpDTCon || !lpSrc || !lpSrc->lpRedirect) return;
  const auto adjust = [](int* pos, int* size, int cell) {
    if (cell <= 0) return;
    // A rectangle one whole cell wide becomes the same cell read backwards: sx 32, sw 32 becomes
    // sx 64, sw -32. A narrower one is reflected within its cell: with cell 32, sx 40 and sw 8
    // become sx 40 + 32 - 16 = 56 and sw -8.
    if (*size == cell) {
      *pos = *pos + *size;
      *size = -*size;
    } else if (*size > 0 && *size < cell) {
      *pos = *pos + cell - 2 * (*pos % cell);
      *size = -*size;
    }
  };
  adjust(sx, sw, lpSrc->nMirrorWidth);
  adjust(sy, sh, lpSrc->nMirrorHeight);
}

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags) {
  // Direct3D blits go through DDBltStretch with the source size equal to the destination size.
  if (lpDTCon) return DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, flags);
  // A set bFatalError, or any null surface record, returns 0 without drawing.
  if (!lpDDCon || bFatalError.load() || !lpDst || !lpSrc || !lpDst->lpDD || !lpSrc->lpDD) return 0;
  int sw = w, sh = h;
  if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
  return SoftBlt(*lpDst->lpDD->lpSurface, RectOf(x, y, w, h), *lpSrc->lpDD->lpSurface, RectOf(sx, sy, sw, sh), flags == 1)
             ? 1
             : 0;
}

int DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                 int sh, int flags) {
  if (bFatalError.load()) return 0;
  // The mirror adjustment runs before either context's clipping, so every clip sees the mirrored
  // rectangle.
  DDMirrorCellAdjust(lpSrc, &sx, &sy, &sw, &sh);
  if (lpDDCon) {
    if (!lpDst || !lpSrc || !lpDst->lpDD || !lpSrc->lpDD) return 0;
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
    return SoftBlt(*lpDst->lpDD->lpSurface, RectOf(x, y, w, h), *lpSrc->lpDD->lpSurface, RectOf(sx, sy, sw, sh),
                   flags == 1)
               ? 1
               : 0;
  }
  if (!lpDTCon || !lpDst || !lpSrc) return 0;
  DDResolveRedirect(&lpDst);
  DDResolveRedirect(&lpSrc);
  // With bCopyVirBackBuffer set, the given surfaces are replaced and the virtual back buffer is
  // copied onto the back buffer.
  if (lpDTCon->bCopyVirBackBuffer) {
    lpDst = &sdBackBuffer;
    lpSrc = &sdVirBackBuffer;
  } else {
    DDRedirectBackBuffer(&lpDst);
    DDRedirectBackBuffer(&lpSrc);
  }
  if (!lpDst->lpDT || !lpSrc->lpDT || !lpDst->lpDT->lpSurface || !lpSrc->lpDT->lpSurface) return 0;
  if (lpDst->lpDT->bRenderTarget && lpSrc->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM) {
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &sx, &sy, &sw, &sh)) return 0;
    // A quad wholly outside the destination still reports success.
    if (MissesSurface(lpDst, x, y, w, h)) return 1;
    const SOFTQUAD quad{x, y, w, h, sx, sy, sw, sh, lpDTCon->dwBltColor};
    // A quad the layer queue accepts is drawn later; otherwise it is drawn at once.
    if (DDQueueLayerBlt(lpDst, quad, lpSrc, flags)) return 1;
    DrawQuadNow(lpDst, quad, lpSrc, flags);
    return 1;
  }
  SoftwareCopy(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  // The software path returns 1 even when a lock fails or the byte sizes differ.
  return 1;
}

void DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                const int blend[2]) {
  DDBltStretchBlend(lpDst, x, y, w, h, lpSrc, sx, sy, w, h, flags, blend);
}

void DDBltStretchBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                       int sh, int flags, const int blend[2]) {
  if (!lpDTCon) {
    DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
    return;
  }
  // The shared blit colour and operation are saved here and restored after the stretch, so the
  // blend applies to this one blit.
  const D3DCOLOR color = lpDTCon->dwBltColor;
  const std::int32_t op = lpDTCon->nColorOp;
  DDSetBltColor(static_cast<D3DCOLOR>(blend[0]));
  DDSetColorOp(static_cast<D3DTEXTUREOP>(blend[1]));
  DDBltStretch(lpDst, x, y, w, h, lpSrc, sx, sy, sw, sh, flags);
  DDSetBltColor(color);
  DDSetColorOp(static_cast<D3DTEXTUREOP>(op));
}
