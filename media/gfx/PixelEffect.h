#pragma once
// The per-pixel road of the effect blits (blends, colour change, lens, mosaic, blur, rotation):
// both surfaces locked, the destination first, after their redirects and the virtual back
// buffer are resolved; how the pixels of the two back ends are read and written; the
// transparency test, the colour add of a blend pair and the 16-bit conversion of the Direct3D
// back buffer.
#include <cstdint>
#include <vector>

#include "media/gfx/GfxState.h"
#include "media/gfx/SurfaceLock.h"

// How the pixels of a locked pair are read and written.
enum ePixelKind {
  PIXELKIND_NONE,         // nothing is drawn: a 24-bit screen, or surfaces of different depths
  PIXELKIND_D3D16,        // A1R5G5B5 texels into a texture
  PIXELKIND_D3D16SCREEN,  // A1R5G5B5 texels into the full-screen R5G6B5 back buffer
  PIXELKIND_D3D32,
  PIXELKIND_DD8,
  PIXELKIND_DD16,
  PIXELKIND_DD32,
};

// The offsets first <= i < end of one axis of a rectangle that land inside both surfaces.
struct EFFECTSPAN {
  int nFirst = 0;
  int nEnd = 0;
  bool Empty() const { return nFirst >= nEnd; }
};
// 0 <= i < n with pos + i inside [0, dstLimit) and the source position srcPos + i (mirrored:
// srcPos - 1 - i) inside [0, srcLimit).
EFFECTSPAN EffectSpan(int pos, int n, int dstLimit, int srcPos, int srcLimit, bool bMirrored = false);

// Channel c of pixel p under a pixel-format table.
constexpr std::uint32_t PixelField(std::uint32_t p, int shift, int mask) {
  return (p >> shift) & static_cast<std::uint32_t>(mask);
}
// An A1R5G5B5 texel as the full-screen R5G6B5 back buffer takes it: red and blue as they are,
// the 5-bit green doubled into the 6-bit field.
constexpr std::uint16_t Texel16ToScreen(std::uint32_t p) {
  return static_cast<std::uint16_t>((p & 0x7C00) << 1 | (p & 0x03E0) << 1 | (p & 0x001F));
}
// The half-and-half mixture of each byte of a and b, rounded down.
constexpr std::uint32_t FloorAverageBytes(std::uint32_t a, std::uint32_t b) {
  return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
}

class cPixelEffect {
 public:
  // blend is a blend pair {0x00RRGGBB, colour operation} or null; only the add operation (7)
  // acts, and only in Direct3D mode.
  cPixelEffect(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const int* blend = nullptr);
  cPixelEffect(const cPixelEffect&) = delete;
  cPixelEffect& operator=(const cPixelEffect&) = delete;

  bool IsLocked() const { return m_dst.IsLocked() && m_src.IsLocked(); }
  ePixelKind Kind() const { return m_kind; }
  // The image sizes, within the locked pixels.
  int DstWidth() const { return m_nDstWidth; }
  int DstHeight() const { return m_nDstHeight; }
  int SrcWidth() const { return m_nSrcWidth; }
  int SrcHeight() const { return m_nSrcHeight; }

  // Pixels from one source row to the next.
  int SrcPitch() const { return m_src.m_nPitch; }
  template <class T>
  T* DstRow(int y) const {
    return m_dst.Row<T>(y);
  }
  template <class T>
  const T* SrcRow(int y) const {
    return reinterpret_cast<const T*>(m_pSrcBits + static_cast<std::size_t>(y) * m_nSrcPitch);
  }
  // n source pixels of row y from column x on, or from x down to x - n + 1 when mirrored, in a
  // row of their own.
  template <class T>
  const T* SrcRun(int y, int x, int n, bool bMirrored) {
    const T* row = SrcRow<T>(y);
    if (!bMirrored) return row + x;
    m_run.resize(static_cast<std::size_t>(n) * sizeof(T));
    T* out = reinterpret_cast<T*>(m_run.data());
    for (int i = 0; i < n; ++i) out[i] = row[x - i];
    return out;
  }
  // Calls run(dst, src, n) for every row j of the rectangle (x, y, w, h) that lies inside both
  // surfaces, with its n pixels from column i on that lie inside both: the destination's from
  // (x + i, y + j), the source's from (sx + i, sy + j) or, mirrored, (sx - 1 - i, sy - 1 - j) on,
  // in order.
  template <class T, class Run>
  void ForEachRun(int x, int y, int w, int h, int sx, int sy, bool bMirrorX, bool bMirrorY, Run run) {
    const EFFECTSPAN cols = EffectSpan(x, w, m_nDstWidth, sx, m_nSrcWidth, bMirrorX);
    const EFFECTSPAN rows = EffectSpan(y, h, m_nDstHeight, sy, m_nSrcHeight, bMirrorY);
    if (cols.Empty() || rows.Empty()) return;
    const int n = cols.nEnd - cols.nFirst;
    const int firstColumn = bMirrorX ? sx - 1 - cols.nFirst : sx + cols.nFirst;
    for (int j = rows.nFirst; j < rows.nEnd; ++j)
      run(DstRow<T>(y + j) + x + cols.nFirst, SrcRun<T>(bMirrorY ? sy - 1 - j : sy + j, firstColumn, n, bMirrorX), n);
  }
  std::uint32_t SrcPixel(int x, int y) const;
  void SetDstPixel(int x, int y, std::uint32_t p) const;
  std::uint32_t DstPixel(int x, int y) const;

  // The transparency test of a source pixel: Direct3D 16-bit bits 15 and 13 both clear, 32-bit
  // alpha 0; DirectDraw equal to the transparent colour.
  bool IsTransparent(std::uint32_t p) const {
    switch (m_kind) {
      case PIXELKIND_D3D16:
      case PIXELKIND_D3D16SCREEN:
        return (p & 0xA000) == 0;
      case PIXELKIND_D3D32:
        return (p >> 24) == 0;
      default:
        return p == dwTransmit;
    }
  }
  bool AddsColor() const { return m_bAdd; }
  // Direct3D: the pair's colour added to every channel, clamped; 16-bit texels get the alpha bit.
  std::uint32_t AddColor(std::uint32_t p) const { return m_bAdd ? Added(p) : p; }
  // The pair's colour as Direct3D adds it (0 when it adds nothing).
  std::uint32_t AddedColor() const { return m_dwAdd; }
  // A source pixel as the destination takes it: widened for the 16-bit back buffer.
  std::uint32_t ToDestination(std::uint32_t p) const {
    return m_kind == PIXELKIND_D3D16SCREEN ? Texel16ToScreen(p) : p;
  }

 private:
  std::uint32_t Added(std::uint32_t p) const;

  cSurfaceLock m_dst;
  cSurfaceLock m_src;
  std::vector<std::uint8_t> m_copy;  // the source as it was, when it is the destination as well
  std::vector<std::uint8_t> m_run;
  const std::uint8_t* m_pSrcBits = nullptr;
  std::size_t m_nSrcPitch = 0;  // bytes
  int m_nDstWidth = 0, m_nDstHeight = 0, m_nSrcWidth = 0, m_nSrcHeight = 0;
  ePixelKind m_kind = PIXELKIND_NONE;
  bool m_bAdd = false;
  std::uint32_t m_dwAdd = 0;
};
