#include "platform/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/PixelRows.h"

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int Wrap(std::int64_t t, int size) {
  if (t >= 0 && t < size) return static_cast<int>(t);
  const std::int64_t m = t % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 255; }

std::uint32_t Clamp255(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

// One channel of a texture operation; factorAlpha is the alpha of the texture factor.
std::uint32_t Operate(int op, std::uint32_t a1, std::uint32_t a2, std::uint32_t diffuse, std::uint32_t factorAlpha) {
  const int x = static_cast<int>(a1), y = static_cast<int>(a2);
  switch (op) {
    case D3DTOP_DISABLE: return diffuse;
    case D3DTOP_SELECTARG1: return a1;
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return (a1 * a2 + 127) / 255;
    case D3DTOP_MODULATE2X: return Clamp255(static_cast<int>((2 * a1 * a2 + 127) / 255));
    case D3DTOP_MODULATE4X: return Clamp255(static_cast<int>((4 * a1 * a2 + 127) / 255));
    case D3DTOP_ADD: return Clamp255(x + y);
    case D3DTOP_ADDSIGNED: return Clamp255(x + y - 128);
    case D3DTOP_ADDSIGNED2X: return Clamp255(2 * (x + y - 128));
    case D3DTOP_SUBTRACT: return Clamp255(x - y);
    case D3DTOP_ADDSMOOTH: return Clamp255(x + y - static_cast<int>((a1 * a2 + 127) / 255));
    case D3DTOP_BLENDFACTORALPHA:
      return (a1 * factorAlpha + a2 * (255 - factorAlpha) + 127) / 255;
    default: return a1;
  }
}

D3DCOLOR Argument(int arg, D3DCOLOR texel, D3DCOLOR diffuse, D3DCOLOR factor) {
  switch (arg) {
    case D3DTA_TEXTURE: return texel;
    case D3DTA_TFACTOR: return factor;
    default: return diffuse;  // the current colour of stage 0 is the diffuse colour
  }
}

bool IsTextureAndDiffuse(int arg1, int arg2) {
  return (arg1 == D3DTA_TEXTURE && arg2 == D3DTA_DIFFUSE) || (arg1 == D3DTA_DIFFUSE && arg2 == D3DTA_TEXTURE);
}

// Whether stage 0 hands the texel through unchanged.
bool PassesTexel(const SOFTSTAGE& s, D3DCOLOR diffuse) {
  const bool color = (s.nColorOp == D3DTOP_SELECTARG1 && s.nColorArg1 == D3DTA_TEXTURE) ||
                     (s.nColorOp == D3DTOP_MODULATE && IsTextureAndDiffuse(s.nColorArg1, s.nColorArg2) &&
                      (diffuse & 0xFFFFFF) == 0xFFFFFF);
  const bool alpha = (s.nAlphaOp == D3DTOP_SELECTARG1 && s.nAlphaArg1 == D3DTA_TEXTURE) ||
                     (s.nAlphaOp == D3DTOP_MODULATE && IsTextureAndDiffuse(s.nAlphaArg1, s.nAlphaArg2) &&
                      (diffuse >> 24) == 255);
  return color && alpha;
}

// Whether stage 0 modulates the texel by the diffuse colour in colour and alpha alike.
bool ModulatesTexel(const SOFTSTAGE& s) {
  return s.nColorOp == D3DTOP_MODULATE && IsTextureAndDiffuse(s.nColorArg1, s.nColorArg2) &&
         s.nAlphaOp == D3DTOP_MODULATE && IsTextureAndDiffuse(s.nAlphaArg1, s.nAlphaArg2);
}

// Whether stage 0 weighs the texel's colour against the texture factor by the factor's alpha
// and keeps the texel's alpha.
bool BlendsTowardFactor(const SOFTSTAGE& s) {
  return s.nColorOp == D3DTOP_BLENDFACTORALPHA && s.nColorArg1 == D3DTA_TEXTURE && s.nColorArg2 == D3DTA_TFACTOR &&
         s.nAlphaOp == D3DTOP_SELECTARG1 && s.nAlphaArg1 == D3DTA_TEXTURE;
}

bool Is32(D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; }

// Draws a row of ARGB colours over the target row by their alpha, or writes them as they are.
void BlendRow(cSoftSurface& target, int x, int y, const std::uint32_t* colors, int n, bool blend) {
  const D3DFORMAT f = target.Format();
  if (!blend) {
    for (int i = 0; i < n; ++i) target.SetPixel(x + i, y, ArgbToPixel(f, colors[i]));
    return;
  }
  if (Is32(f)) {
    pixel_rows::BlendOver32(target.RowAs<std::uint32_t>(y) + x, colors, n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const std::uint32_t a = colors[i] >> 24;
    if (a == 0) continue;
    const std::uint32_t d = PixelToArgb(f, target.Pixel(x + i, y));
    target.SetPixel(x + i, y, ArgbToPixel(f, a == 255 ? colors[i] : BlendArgb(d, colors[i])));
  }
}

bool RectInside(const RECT& r, const cSoftSurface& s) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= s.Width() &&
         r.bottom <= s.Height();
}

// Strip corners are snapped to a grid of 1/256 pixel, as a card snaps them, so that the edge
// tests are exact and a pixel on the edge two triangles share goes to exactly one of them.
constexpr double kSubPixels = 256.0;
constexpr double kMaxCoordinate = 1 << 20;  // farther corners are not drawn

struct GRIDPOINT {
  std::int64_t x = 0, y = 0;
};

// a * X + b * Y + c at the grid point (X, Y): positive inside; 0 counts on a top or left edge.
struct EDGE {
  std::int64_t a = 0, b = 0, c = 0;
  bool bInclusive = false;
};

// The edges of a triangle, turned so that its inside is positive; false when it has no area.
bool TriangleEdges(GRIDPOINT p0, GRIDPOINT p1, GRIDPOINT p2, EDGE out[3]) {
  const std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return false;
  if (area < 0) std::swap(p1, p2);
  const GRIDPOINT corners[3] = {p0, p1, p2};
  for (int k = 0; k < 3; ++k) {
    const GRIDPOINT from = corners[k], to = corners[(k + 1) % 3];
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    out[k] = EDGE{-dy, dx, dy * from.x - dx * from.y, dy < 0 || (dy == 0 && dx > 0)};
  }
  return true;
}

// A texel coordinate over the triangle: dx * X + dy * Y + c at the pixel (X, Y).
struct PLANE {
  double dx = 0, dy = 0, c = 0;
};

PLANE Plane(const GRIDPOINT g[3], const float value[3]) {
  const double ax = g[0].x / kSubPixels, ay = g[0].y / kSubPixels;
  const double bx = g[1].x / kSubPixels - ax, by = g[1].y / kSubPixels - ay;
  const double cx = g[2].x / kSubPixels - ax, cy = g[2].y / kSubPixels - ay;
  const double fb = static_cast<double>(value[1]) - value[0], fc = static_cast<double>(value[2]) - value[0];
  const double det = bx * cy - cx * by;
  PLANE p;
  p.dx = (fb * cy - fc * by) / det;
  p.dy = (fc * bx - fb * cx) / det;
  p.c = value[0] - p.dx * ax - p.dy * ay;
  return p;
}

// The texel under coordinate t, wrapped into the texture; 0 for NaN and far-off values. (Rounded
// down by hand: floor is a library call on the base instruction set.)
int TexelAt(double t, int size) {
  if (!(t > -4e18 && t < 4e18)) return 0;
  std::int64_t f = static_cast<std::int64_t>(t);
  if (static_cast<double>(f) > t) --f;
  return Wrap(f, size);
}

// One triangle of a strip: its edges, its texel planes and its pixel box on the target.
struct STRIPTRIANGLE {
  EDGE e[3];
  PLANE pu, pv;
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;

  // A triangle without area keeps an empty box and draws nothing.
  void Set(const GRIDPOINT corners[3], const float us[3], const float vs[3], int width, int height) {
    if (!TriangleEdges(corners[0], corners[1], corners[2], e)) return;
    pu = Plane(corners, us);
    pv = Plane(corners, vs);
    std::int64_t lo[2] = {corners[0].x, corners[0].y}, hi[2] = {corners[0].x, corners[0].y};
    for (int k = 0; k < 3; ++k) {
      lo[0] = std::min(lo[0], corners[k].x), hi[0] = std::max(hi[0], corners[k].x);
      lo[1] = std::min(lo[1], corners[k].y), hi[1] = std::max(hi[1], corners[k].y);
    }
    x0 = static_cast<int>(std::max<std::int64_t>(0, FloorDiv(lo[0], 256)));
    x1 = static_cast<int>(std::min<std::int64_t>(width - 1, FloorDiv(hi[0], 256) + 1));
    y0 = static_cast<int>(std::max<std::int64_t>(0, FloorDiv(lo[1], 256)));
    y1 = static_cast<int>(std::min<std::int64_t>(height - 1, FloorDiv(hi[1], 256) + 1));
  }

  // The pixels of row y inside all three edges, a * 256 x + (b * 256 y + c) > 0 (or 0 on a top or
  // left edge); false when none.
  bool Span(int y, int* first, int* last) const {
    if (y < y0 || y > y1) return false;
    std::int64_t lo = x0, hi = x1;
    for (const EDGE& edge : e) {
      const std::int64_t A = edge.a * 256, B = edge.b * 256 * y + edge.c;
      if (A > 0)
        lo = std::max(lo, edge.bInclusive ? -FloorDiv(B, A) : FloorDiv(-B, A) + 1);
      else if (A < 0)
        hi = std::min(hi, edge.bInclusive ? FloorDiv(B, -A) : -FloorDiv(-B, -A) - 1);
      else if (B < 0 || (B == 0 && !edge.bInclusive))
        return false;
    }
    if (lo > hi) return false;
    *first = static_cast<int>(lo);
    *last = static_cast<int>(hi);
    return true;
  }
};

}  // namespace

D3DCOLOR SoftCombine(const SOFTSTAGE& s, D3DCOLOR texel, D3DCOLOR diffuse) {
  const D3DCOLOR c1 = Argument(s.nColorArg1, texel, diffuse, s.dwTextureFactor);
  const D3DCOLOR c2 = Argument(s.nColorArg2, texel, diffuse, s.dwTextureFactor);
  const D3DCOLOR a1 = Argument(s.nAlphaArg1, texel, diffuse, s.dwTextureFactor);
  const D3DCOLOR a2 = Argument(s.nAlphaArg2, texel, diffuse, s.dwTextureFactor);
  const std::uint32_t factorAlpha = Channel(s.dwTextureFactor, 24);
  D3DCOLOR out = Operate(s.nAlphaOp, Channel(a1, 24), Channel(a2, 24), Channel(diffuse, 24), factorAlpha) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= Operate(s.nColorOp, Channel(c1, shift), Channel(c2, shift), Channel(diffuse, shift), factorAlpha) << shift;
  return out;
}

void SoftDrawQuad(cSoftSurface& target, const cSoftSurface* texture, const SOFTQUAD& q, const SOFTSTAGE& stage) {
  if (q.w <= 0 || q.h <= 0) return;
  const int j0 = std::max(0, -q.x), j1 = std::min(q.w, target.Width() - q.x);
  const int i0 = std::max(0, -q.y), i1 = std::min(q.h, target.Height() - q.y);
  if (j0 >= j1 || i0 >= i1) return;
  const int n = j1 - j0;
  const bool hasTexels = texture && texture->Width() > 0 && texture->Height() > 0;
  if (!hasTexels) {
    // Every pixel takes the same colour.
    const D3DCOLOR color = SoftCombine(stage, 0xFF000000u, q.diffuse);
    if (stage.bAlphaBlend && (color >> 24) == 0) return;
    if (!stage.bAlphaBlend || (color >> 24) == 255) {
      const RECT r{q.x + j0, q.y + i0, q.x + j1, q.y + i1};
      SoftColorFill(target, &r, target.Format() == D3DFMT_P8 ? (color & 255) : ArgbToPixel(target.Format(), color));
      return;
    }
    const std::vector<std::uint32_t> colors(n, color);
    for (int i = i0; i < i1; ++i) BlendRow(target, q.x + j0, q.y + i, colors.data(), n, true);
    return;
  }

  std::vector<int> columns(n);
  for (int j = j0; j < j1; ++j) {
    const std::int64_t t = q.sx + FloorDiv((2 * static_cast<std::int64_t>(j) + 1) * q.sw, 2 * static_cast<std::int64_t>(q.w));
    columns[j - j0] = Wrap(t, texture->Width());
  }
  // Equal-size, unmirrored and unwrapped rows of a 32-bit texture with a pass-through stage are
  // drawn straight from the texture row.
  const bool straight =
      texture->Format() == D3DFMT_A8R8G8B8 && q.sw == q.w && columns.back() - columns.front() == n - 1;
  const bool direct = stage.bAlphaBlend && PassesTexel(stage, q.diffuse) && straight;
  // Such rows modulated by the vertex colour or weighed against the texture factor go eight at a
  // time too.
  const bool modulated = !direct && straight && ModulatesTexel(stage);
  const bool factored = straight && BlendsTowardFactor(stage);
  std::vector<std::uint32_t> colors(n);
  for (int i = i0; i < i1; ++i) {
    const int y = q.y + i;
    const int row =
        Wrap(q.sy + FloorDiv((2 * static_cast<std::int64_t>(i) + 1) * q.sh, 2 * static_cast<std::int64_t>(q.h)),
             texture->Height());
    if (direct) {
      const std::uint32_t* src = texture->RowAs<std::uint32_t>(row) + columns.front();
      if (Is32(target.Format())) pixel_rows::BlendOver32(target.RowAs<std::uint32_t>(y) + q.x + j0, src, n);
      else BlendRow(target, q.x + j0, y, src, n, true);
      continue;
    }
    if (modulated || factored) {
      const std::uint32_t* texels = texture->RowAs<std::uint32_t>(row) + columns.front();
      if (modulated)
        pixel_rows::Modulate32(colors.data(), texels, n, q.diffuse);
      else
        pixel_rows::BlendFactor32(colors.data(), texels, n, stage.dwTextureFactor);
      BlendRow(target, q.x + j0, y, colors.data(), n, stage.bAlphaBlend);
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const D3DCOLOR texel = PixelToArgb(texture->Format(), texture->Pixel(columns[k], row));
      colors[k] = SoftCombine(stage, texel, q.diffuse);
    }
    BlendRow(target, q.x + j0, y, colors.data(), n, stage.bAlphaBlend);
  }
}

void SoftDrawStrip(cSoftSurface& target, const cSoftSurface* texture, const SOFTVERTEX v[4], D3DCOLOR diffuse,
                   const SOFTSTAGE& stage) {
  GRIDPOINT g[4];
  for (int k = 0; k < 4; ++k) {
    if (!(std::fabs(v[k].x) < kMaxCoordinate && std::fabs(v[k].y) < kMaxCoordinate)) return;
    g[k] = GRIDPOINT{std::llround(v[k].x * kSubPixels), std::llround(v[k].y * kSubPixels)};
  }
  STRIPTRIANGLE triangles[2];
  for (int t = 0; t < 2; ++t) {
    const GRIDPOINT corners[3] = {g[t], g[t + 1], g[t + 2]};
    const float us[3] = {v[t].u, v[t + 1].u, v[t + 2].u}, vs[3] = {v[t].v, v[t + 1].v, v[t + 2].v};
    triangles[t].Set(corners, us, vs, target.Width(), target.Height());
  }
  const bool hasTexels = texture && texture->Width() > 0 && texture->Height() > 0;
  const bool argb = hasTexels && texture->Format() == D3DFMT_A8R8G8B8;
  const bool passes = PassesTexel(stage, diffuse), modulated = ModulatesTexel(stage);
  const D3DCOLOR flat = SoftCombine(stage, 0xFF000000u, diffuse);
  std::vector<std::uint32_t> colors(static_cast<std::size_t>(target.Width()));
  // Pixels start .. start + n - 1 of row y inside one triangle: their texels gathered, put through
  // stage 0 and blended together.
  const auto draw = [&](const STRIPTRIANGLE& tri, int y, int start, int n) {
    std::uint32_t* c = colors.data() + start;
    for (int k = 0; k < n; ++k) {
      if (!hasTexels) {
        c[k] = flat;
        continue;
      }
      const int x = start + k;
      const int tu = TexelAt(tri.pu.dx * x + tri.pu.dy * y + tri.pu.c, texture->Width());
      const int tv = TexelAt(tri.pv.dx * x + tri.pv.dy * y + tri.pv.c, texture->Height());
      c[k] = argb ? texture->RowAs<std::uint32_t>(tv)[tu] : PixelToArgb(texture->Format(), texture->Pixel(tu, tv));
    }
    if (hasTexels && modulated && !passes)
      pixel_rows::Modulate32(c, c, n, diffuse);
    else if (hasTexels && !passes)
      for (int k = 0; k < n; ++k) c[k] = SoftCombine(stage, c[k], diffuse);
    BlendRow(target, start, y, c, n, stage.bAlphaBlend);
  };
  for (const STRIPTRIANGLE& tri : triangles)
    for (int y = tri.y0; y <= tri.y1; ++y) {
      int first = 0, last = -1;
      if (tri.Span(y, &first, &last)) draw(tri, y, first, last - first + 1);
    }
}

void SoftClear(cSoftSurface& target, const RECT* rect, D3DCOLOR color) {
  RECT r{0, 0, target.Width(), target.Height()};
  if (rect) {
    r.left = std::max(rect->left, 0);
    r.top = std::max(rect->top, 0);
    r.right = std::min(rect->right, target.Width());
    r.bottom = std::min(rect->bottom, target.Height());
  }
  if (r.left >= r.right || r.top >= r.bottom) return;
  const std::uint32_t value = target.Format() == D3DFMT_P8 ? (color & 255) : ArgbToPixel(target.Format(), color);
  SoftColorFill(target, &r, value);
}

bool SoftBlt(cSoftSurface& dst, const RECT& d, const cSoftSurface& src, const RECT& s, bool bKeySrc) {
  if (!RectInside(d, dst) || !RectInside(s, src) || dst.BytesPerPixel() != src.BytesPerPixel()) return false;
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  // A blit within one surface reads a copy of the source so that overlapping areas come out whole.
  const bool same = &dst == &src;
  const cSoftSurface* from = &src;
  cSoftSurface copy(same ? src.Width() : 0, same ? src.Height() : 0, src.Format());
  if (same) {
    std::memcpy(copy.Bits(), src.Bits(), static_cast<std::size_t>(src.Pitch()) * src.Height());
    from = &copy;
  }
  const bool keyed = bKeySrc && src.colorKey.has_value();
  const std::uint32_t key = src.colorKey.value_or(0);
  const int bpp = dst.BytesPerPixel();
  std::vector<std::uint8_t> stretched(sw == dw ? 0 : static_cast<std::size_t>(dw) * bpp);
  for (int i = 0; i < dh; ++i) {
    const int sy = s.top + static_cast<int>(static_cast<std::int64_t>(i) * sh / dh);
    const std::uint8_t* srcRow = from->Row(sy) + static_cast<std::size_t>(s.left) * bpp;
    if (sw != dw) {
      for (int j = 0; j < dw; ++j)
        std::memcpy(&stretched[static_cast<std::size_t>(j) * bpp],
                    srcRow + static_cast<std::size_t>(static_cast<std::int64_t>(j) * sw / dw) * bpp, bpp);
      srcRow = stretched.data();
    }
    std::uint8_t* dstRow = dst.Row(d.top + i) + static_cast<std::size_t>(d.left) * bpp;
    if (!keyed) {
      std::memcpy(dstRow, srcRow, static_cast<std::size_t>(dw) * bpp);
    } else if (bpp == 4) {
      pixel_rows::CopyKeyed32(reinterpret_cast<std::uint32_t*>(dstRow), reinterpret_cast<const std::uint32_t*>(srcRow),
                              dw, key);
    } else if (bpp == 2) {
      pixel_rows::CopyKeyed16(reinterpret_cast<std::uint16_t*>(dstRow), reinterpret_cast<const std::uint16_t*>(srcRow),
                              dw, static_cast<std::uint16_t>(key));
    } else {
      pixel_rows::CopyKeyed8(dstRow, srcRow, dw, static_cast<std::uint8_t>(key));
    }
  }
  return true;
}

bool SoftColorFill(cSoftSurface& dst, const RECT* rect, std::uint32_t value) {
  const RECT r = rect ? *rect : RECT{0, 0, dst.Width(), dst.Height()};
  if (!RectInside(r, dst)) return false;
  const int n = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    switch (dst.BytesPerPixel()) {
      case 4: pixel_rows::Fill32(dst.RowAs<std::uint32_t>(y) + r.left, n, value); break;
      case 2: pixel_rows::Fill16(dst.RowAs<std::uint16_t>(y) + r.left, n, static_cast<std::uint16_t>(value)); break;
      default: std::memset(dst.Row(y) + r.left, static_cast<int>(value & 255), n); break;
    }
  }
  return true;
}
