/*
 * Draws the dialogs into a pixel copy of the screen: fills, outlines, bevelled edges, lines and
 * anti-aliased Shift-JIS text from one face shared by all callers. Every write is clipped to the
 * canvas, and text is also clipped to a given rectangle. Widths are measured with the same glyphs
 * and advance rule used when drawing, so DialogTextWidth equals how far Text moves the pen.
 */
#include "app/DialogCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "foundation/String.h"
#include "foundation/SystemReport.h"
#include "platform/GlyphRaster.h"

namespace {

// The dialog face, opened once; null when its font file cannot be read (text is then left out).
cGlyphRaster* DialogFace() {
  // Opened on first use; the language initialises a function-local static only once.
  static std::unique_ptr<cGlyphRaster> face = cGlyphRaster::Open(kDialogFontFace, kDlgLineHeight);
  return face.get();
}

// A character the face lacks still takes its cell: half for one byte, full for two.
int Advance(const GLYPHIMAGE* glyph, int bytes) {
  // For example, a missing two-byte character advances 2 * 12 / 2 = 12 pixels and a one-byte one
  // 6.
  if (glyph && glyph->nAdvance > 0) return glyph->nAdvance;
  return bytes * kDlgLineHeight / 2;
}

// Mixes each 8-bit channel by coverage 0..255 with rounding, and the top byte of the result is
// always 0. For example, under 0x00, over 0xFF and coverage 128 give (255 * 128 + 127) / 255 =
// 128.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, int coverage) {
  const auto mix = [&](int shift) {
    const int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((over >> shift) & 0xFF);
    return static_cast<std::uint32_t>((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace

int SjisCharBytes(std::string_view text, std::size_t i) {
  // A lead byte in the last position counts as one byte, so a cut-off pair never reads past the
  // end.
  if (i + 1 < text.size() && IsDBCSPair(text.data() + i)) return 2;
  return 1;
}

int DialogTextWidth(std::string_view sjis) {
  cGlyphRaster* face = DialogFace();
  int width = 0;
  for (std::size_t i = 0; i < sjis.size();) {
    const int bytes = SjisCharBytes(sjis, i);
    // Line breaks and other control bytes take no room.
    if (static_cast<unsigned char>(sjis[i]) < 0x20) {
      ++i;
      continue;
    }
    width += Advance(face ? &face->Render(sjis.substr(i, bytes), true) : nullptr, bytes);
    i += bytes;
  }
  return width;
}

cDialogCanvas::cDialogCanvas(std::vector<std::uint32_t> pixels, int width, int height)
    : m_vPixels(std::move(pixels)), m_nWidth(width), m_nHeight(height) {
  // Pads or trims the pixels to width times height, with a negative size giving an empty canvas,
  // so y * width + x stays inside the vector.
  m_vPixels.resize(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height));
}

void cDialogCanvas::Pixel(int x, int y, std::uint32_t color) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
  m_vPixels[static_cast<std::size_t>(y) * m_nWidth + x] = color;
}

void cDialogCanvas::Fill(const RECT& r, std::uint32_t color) {
  // Clipped to the canvas; an empty or inverted rectangle fills nothing.
  const int left = std::max(0, r.left), right = std::min(m_nWidth, r.right);
  const int top = std::max(0, r.top), bottom = std::min(m_nHeight, r.bottom);
  for (int y = top; y < bottom; ++y)
    std::fill_n(m_vPixels.begin() + static_cast<std::ptrdiff_t>(y) * m_nWidth + left, std::max(0, right - left),
                color);
}

void cDialogCanvas::Frame(const RECT& r, std::uint32_t color) {
  Fill(RECT{r.left, r.top, r.right, r.top + 1}, color);
  Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
  Fill(RECT{r.left, r.top, r.left + 1, r.bottom}, color);
  Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

void cDialogCanvas::DottedFrame(const RECT& r, std::uint32_t color) {
  // Steps of 2 from the left and top, so on a side of even length the last pixel stays unset.
  for (int x = r.left; x < r.right; x += 2) {
    Pixel(x, r.top, color);
    Pixel(x, r.bottom - 1, color);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    Pixel(r.left, y, color);
    Pixel(r.right - 1, y, color);
  }
}

void cDialogCanvas::Edge(const RECT& r, bool bRaised, int nWidth) {
  // Outer ring then inner ring: light top-left and dark bottom-right when raised.
  const std::uint32_t outerLight = bRaised ? kDlgLight : kDlgShadow;
  const std::uint32_t outerDark = bRaised ? kDlgDarkShadow : kDlgLight;
  const std::uint32_t innerLight = bRaised ? kDlgFace : kDlgDarkShadow;
  const std::uint32_t innerDark = bRaised ? kDlgShadow : kDlgFace;
  const auto ring = [&](const RECT& q, std::uint32_t light, std::uint32_t dark) {
    Fill(RECT{q.left, q.top, q.right, q.top + 1}, light);
    Fill(RECT{q.left, q.top, q.left + 1, q.bottom}, light);
    Fill(RECT{q.left, q.bottom - 1, q.right, q.bottom}, dark);
    Fill(RECT{q.right - 1, q.top, q.right, q.bottom}, dark);
  };
  ring(r, outerLight, outerDark);
  // Any width above 1 draws just the two rings.
  if (nWidth > 1) ring(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerLight, innerDark);
}

void cDialogCanvas::Line(int x0, int y0, int x1, int y1, std::uint32_t color) {
  // Bresenham's line with both ends included; dy is negated so one error term covers every
  // direction.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  for (int err = dx + dy;;) {
    Pixel(x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

int cDialogCanvas::Text(int x, int y, std::string_view sjis, std::uint32_t color, const RECT& clip) {
  cGlyphRaster* face = DialogFace();
  // The clip is intersected with the canvas, so glyph writes never index outside the pixels.
  const int left = std::max({0, clip.left}), right = std::min(m_nWidth, clip.right);
  const int top = std::max({0, clip.top}), bottom = std::min(m_nHeight, clip.bottom);
  for (std::size_t i = 0; i < sjis.size();) {
    const int bytes = SjisCharBytes(sjis, i);
    if (static_cast<unsigned char>(sjis[i]) < 0x20) {
      ++i;
      continue;
    }
    const GLYPHIMAGE* glyph = face ? &face->Render(sjis.substr(i, bytes), true) : nullptr;
    if (glyph) {
      for (int gy = 0; gy < glyph->nHeight; ++gy) {
        // nLeft and nTop offset the bitmap from the pen; rows and columns outside the clip are
        // skipped, but the pen still advances.
        const int py = y + glyph->nTop + gy;
        if (py < top || py >= bottom) continue;
        for (int gx = 0; gx < glyph->nWidth; ++gx) {
          const int px = x + glyph->nLeft + gx;
          const int coverage = glyph->coverage[static_cast<std::size_t>(gy) * glyph->nWidth + gx];
          if (px < left || px >= right || coverage == 0) continue;
          std::uint32_t& pixel = m_vPixels[static_cast<std::size_t>(py) * m_nWidth + px];
          pixel = Blend(pixel, color, coverage);
        }
      }
    }
    // Same advance as DialogTextWidth, so the drawn width equals the measured one.
    x += Advance(glyph, bytes);
    i += bytes;
  }
  return x;
}
