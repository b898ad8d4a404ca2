#include "platform/SoftRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/PixelRows.h"
#include "platform/SoftStrip.h"
#include "platform/SoftTexels.h"

using soft_texels::FloorDiv;
using soft_texels::Wrap;

namespace {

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

// Whether stage 0 hands the texel's colour through unchanged.
bool PassesTexelColor(const SOFTSTAGE& s, D3DCOLOR diffuse) {
  return (s.nColorOp == D3DTOP_SELECTARG1 && s.nColorArg1 == D3DTA_TEXTURE) ||
         (s.nColorOp == D3DTOP_MODULATE && IsTextureAndDiffuse(s.nColorArg1, s.nColorArg2) &&
          (diffuse & 0xFFFFFF) == 0xFFFFFF);
}

// Whether stage 0 hands the texel through unchanged.
bool PassesTexel(const SOFTSTAGE& s, D3DCOLOR diffuse) {
  const bool color = PassesTexelColor(s, diffuse);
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
  // In 64 bits: a quad placed near the int limits is cut, never wrapped.
  const auto span = [](int pos, int size, int limit, int& first, int& end) {
    first = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{pos}, 0, size));
    end = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{limit} - pos, 0, size));
  };
  int j0, j1, i0, i1;
  span(q.x, q.w, target.Width(), j0, j1);
  span(q.y, q.h, target.Height(), i0, i1);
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
  // Modulated by a white vertex colour onto a 32-bit target, only the alpha changes: faded and
  // blended in one pass.
  const bool faded =
      modulated && (q.diffuse & 0xFFFFFF) == 0xFFFFFF && stage.bAlphaBlend && Is32(target.Format());
  // Such rows whose colour passes through while the alpha stage is off (the opaque full-screen
  // copies) take the texel's colour with the vertex alpha.
  // (An alpha stage that is off excludes the three cases above.)
  const bool opaque = straight && stage.nAlphaOp == D3DTOP_DISABLE && PassesTexelColor(stage, q.diffuse);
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
    if (opaque) {
      const std::uint32_t* texels = texture->RowAs<std::uint32_t>(row) + columns.front();
      const std::uint32_t alpha = q.diffuse & 0xFF000000u;
      for (int k = 0; k < n; ++k) colors[k] = (texels[k] & 0xFFFFFFu) | alpha;
      BlendRow(target, q.x + j0, y, colors.data(), n, stage.bAlphaBlend);
      continue;
    }
    if (faded) {
      pixel_rows::BlendOverFaded32(target.RowAs<std::uint32_t>(y) + q.x + j0,
                                   texture->RowAs<std::uint32_t>(row) + columns.front(), n, q.diffuse >> 24);
      continue;
    }
    if (modulated || factored) {
      const std::uint32_t* texels = texture->RowAs<std::uint32_t>(row) + columns.front();
      if (factored && stage.bAlphaBlend && Is32(target.Format())) {
        pixel_rows::BlendFactorOver32(target.RowAs<std::uint32_t>(y) + q.x + j0, texels, n, stage.dwTextureFactor);
        continue;
      }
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
  STRIPTRIANGLE triangles[2];
  if (!StripTriangles(v, target.Width(), target.Height(), triangles)) return;
  const bool hasTexels = texture && texture->Width() > 0 && texture->Height() > 0;
  const bool passes = PassesTexel(stage, diffuse), modulated = ModulatesTexel(stage);
  const D3DCOLOR flat = SoftCombine(stage, 0xFF000000u, diffuse);
  // The common case, texels drawn over a 32-bit target as they are, goes in one pass.
  const bool direct = hasTexels && passes && stage.bAlphaBlend && Is32(target.Format());
  constexpr int kRun = 64;
  std::uint32_t colors[kRun];
  // Pixels x .. x + n - 1 of row y inside the triangle: their texels gathered, put through stage
  // 0 and blended together (in one pass where direct).
  const auto draw = [&](const STRIPTRIANGLE& tri, int y, int x, int n) {
    if (direct) {
      soft_texels::BlendOverRun32(target.RowAs<std::uint32_t>(y) + x, *texture, tri.pu, tri.pv, x, y, n);
      return;
    }
    if (!hasTexels) {
      std::fill_n(colors, n, flat);
    } else {
      soft_texels::Run32(colors, *texture, tri.pu, tri.pv, x, y, n);
      if (modulated && !passes)
        pixel_rows::Modulate32(colors, colors, n, diffuse);
      else if (!passes)
        for (int k = 0; k < n; ++k) colors[k] = SoftCombine(stage, colors[k], diffuse);
    }
    BlendRow(target, x, y, colors, n, stage.bAlphaBlend);
  };
  int top = target.Height(), bottom = -1;
  for (const STRIPTRIANGLE& tri : triangles)
    if (tri.y0 <= tri.y1) top = std::min(top, tri.y0), bottom = std::max(bottom, tri.y1);
  // Whole rows: the texels of a turned row lie close enough together for the caches at any turn.
  // Each pixel lies in one triangle at most, so the order changes nothing.
  if (direct) {
    // Two rows at a time over the pixels both have in a triangle, whose texels lie on much the
    // same texture rows; the rest of each row by itself.
    for (int y = top; y <= bottom; y += 2)
      for (const STRIPTRIANGLE& tri : triangles) {
        int first[2], last[2];
        bool inside[2];
        for (int l = 0; l < 2; ++l) inside[l] = y + l <= bottom && tri.Span(y + l, &first[l], &last[l]);
        if (!inside[0] || !inside[1]) {
          for (int l = 0; l < 2; ++l)
            if (inside[l]) draw(tri, y + l, first[l], last[l] - first[l] + 1);
          continue;
        }
        const int from = std::max(first[0], first[1]), to = std::min(last[0], last[1]);
        if (to < from) {
          for (int l = 0; l < 2; ++l) draw(tri, y + l, first[l], last[l] - first[l] + 1);
          continue;
        }
        std::uint32_t* const row = target.RowAs<std::uint32_t>(y);
        soft_texels::BlendOverTwoRuns32(row + from, target.RowAs<std::uint32_t>(y + 1) - row, *texture, tri.pu, tri.pv,
                                        from, y, to - from + 1);
        for (int l = 0; l < 2; ++l) {
          if (first[l] < from) draw(tri, y + l, first[l], from - first[l]);
          if (last[l] > to) draw(tri, y + l, to + 1, last[l] - to);
        }
      }
    return;
  }
  for (int y = top; y <= bottom; ++y)
    for (const STRIPTRIANGLE& tri : triangles) {
      int first, last;
      if (!tri.Span(y, &first, &last)) continue;
      for (int x = first; x <= last; x += kRun) draw(tri, y, x, std::min(kRun, last - x + 1));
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
