/*
 * Draws Shift-JIS text by rasterising each one- or two-byte character onto a locked surface. When
 * lpDTCon is set, pixels are blended by coverage; otherwise they are set as hard pixels. Create
 * fixes the colours for the active display path, opens the rasteriser and the work surface and,
 * when asked, builds two caches: one for single-byte codes and one for double-byte glyphs, seeded
 * with a fixed set. Draw routes through DrawChars, which either draws characters directly or blits
 * them from the caches, adding a missing double-byte glyph the first time it is used. Restore
 * redraws the cache surfaces.
 */
#include "media/Font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceLock.h"
#include "platform/PixelRows.h"

namespace {

// The double-byte glyphs rendered into the cache when it is made, in this order (258 glyphs).
constexpr const char kFixedGlyphs[] =
    "０１２３４５６７８９ー～、。．！？「」（）｛｝・…※→↑↓←＋－＝○●×"
    "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょ"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴパピプペポァィゥェォッャュョ"
    "□■☆★％＆＜＞：";

// A coordinate equal to this asks CentreOnSkin to centre the box on the skin.
constexpr int kCentred = 10000;
// Measure and GetFixedSize look at no more than this many bytes of a line.
constexpr int kLineLimit = 511;

// The characters of a Shift-JIS text: one or two bytes each.
std::string_view NextUnit(const char* p) { return std::string_view(p, IsDBCSPair(p) ? 2 : 1); }

// DrawChars shifts these brackets right by a quarter advance, but only for the face it compares
// against.
bool IsShiftedBracket(std::string_view unit) {
  static const std::string_view brackets[] = {"（", "）", "｛", "｝", "(", ")", "{", "}"};
  return std::find(std::begin(brackets), std::end(brackets), unit) != std::end(brackets);
}

// Packs an entry as 0xRRGGBB, e.g. red 255, green 128, blue 0 gives 0xFF8000.
std::uint32_t TextRgb(const PALETTEENTRY& e) {
  return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 | e.peBlue;
}

}  // namespace

Font::~Font() { Release(); }

// Also unlinks this font from lstFont, so a destroyed font is no longer listed.
void Font::Release() {
  m_lpFastFont_Half.reset();
  m_lpFastFont.reset();
  DDReleaseSurface(&m_sdWork);
  m_lpRaster.reset();
  lstFont.remove(this);
}

void Font::Create(const char* face, int width, int height, int advance, int lineHeight, int color, int bShadow,
                  int bOutline, DDSURFACEDATA* lpSkin, int frame, int frameColor, DDSURFACEDATA* lpSymbol,
                  int bFastFont) {
  m_strFace = face ? face : "";
  m_nWidth = width;
  m_nHeight = height;
  m_nAdvance = advance;
  m_nLineHeight = lineHeight;
  m_nColor = color;
  m_bShadow = bShadow;
  m_bOutline = bOutline;
  m_lpSkin = lpSkin;
  m_nFrame = frame;
  m_nFrameColor = frameColor;
  m_lpSymbol = lpSymbol;
  m_bSymbol = lpSymbol != nullptr;
  m_bFastFont = bFastFont;
  // Colours outside 0 to 255 are clamped to the nearest palette entry.
  const PALETTEENTRY& entry = palBase[std::clamp(color, 0, 255)];
  if (lpDTCon) {
    m_dwTextColor = 0xFF000000u | TextRgb(entry);
    // The shadow is the text colour at 40 percent with full alpha, e.g. red 200 becomes 80.
    m_dwShadowColor = 0xFF000000u | static_cast<std::uint32_t>(0.4 * entry.peRed) << 16 |
                      static_cast<std::uint32_t>(0.4 * entry.peGreen) << 8 | static_cast<std::uint32_t>(0.4 * entry.peBlue);
  } else if (nScreenBpp == 16) {
    // A 16-bit palette holds field values.
    const auto wide = [](std::uint32_t c, int mask) { return mask ? c * 255 / static_cast<std::uint32_t>(mask) : 0; };
    // Each field is widened to 0 to 255 by its mask: a red field of 16 with mask 31 gives 16 * 255
    // / 31 = 131. A zero mask gives 0.
    m_dwTextColor = wide(entry.peRed, pmTexture.nRMask) << 16 | wide(entry.peGreen, pmTexture.nGMask) << 8 |
                    wide(entry.peBlue, pmTexture.nBMask);
  } else {
    m_dwTextColor = TextRgb(entry);
  }
  m_lpRaster = cGlyphRaster::Open(m_strFace, height);
  // The work surface is made once, at screen size, and kept across later Create calls; a failure
  // to make it is fatal only when lpDDCon is set.
  if (!m_sdWork.lpDT && !m_sdWork.lpDD &&
      !DDCreateSurface(&m_sdWork, nScreenWidth, nScreenHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0) && lpDDCon) {
    DebugLog("DDCreateSurface Font::Work");
    FatalErrorPath();
    return;
  }
  // Each Create takes a new id from the active context's counter; with neither context set, the id
  // is left as it was.
  std::int32_t* counter = lpDTCon ? &lpDTCon->nFontId : lpDDCon ? &lpDDCon->nFontId : nullptr;
  if (counter) m_nId = (*counter)++;
  // The font is listed once, however often Create runs.
  if (std::find(lstFont.begin(), lstFont.end(), this) == lstFont.end()) lstFont.push_back(this);

  // Old caches are dropped even when bFastFont is off, so a font recreated without caches keeps
  // none.
  m_lpFastFont_Half.reset();
  m_lpFastFont.reset();
  if (!bFastFont) return;
  // Cells are sized by advance and line height, so a zero in either leaves the font without
  // caches.
  if (advance == 0 || lineHeight == 0) {
    DebugLog("※フォントクラスで文字間が未設定！");
    return;
  }
  // The half cache is always 16 by 16 cells, one per byte code.
  m_lpFastFont_Half = cFastFont::Create(0, advance, lineHeight, 16, 16);
  if (!m_lpFastFont_Half) {
    DebugLog("m_lpFastFont_Half Err");
    FatalErrorPath();
    return;
  }
  // With lpDTCon set, the double-byte grid fills at most 1024 pixels, capped at 32 columns and 32
  // rows; otherwise it fills the back buffer, capped at 32 columns and 30 rows. For example,
  // advance 24 and line height 24 give 1024 / 24 = 42, so 32 columns and 32 rows.
  const int columns = lpDTCon ? std::min(1024 / advance, 32) : std::min(sdBackBuffer.nWidth / advance, 32);
  const int rows = lpDTCon ? std::min(1024 / lineHeight, 32) : std::min(sdBackBuffer.nHeight / lineHeight, 30);
  m_lpFastFont = cFastFont::Create(1, advance, lineHeight, columns, rows);
  if (!m_lpFastFont) {
    DebugLog("m_lpFastFont Err");
    FatalErrorPath();
    return;
  }
  // The caches are drawn last, once the colours, rasteriser and work surface they depend on are
  // ready.
  RenderHalfCache(0);
  RenderFullCache(0);
}

int Font::UnitWidth(std::string_view unit) const {
  // With no width set, a single-byte unit is half the height, e.g. height 24 gives 12, and a
  // double-byte unit gives 24.
  const int half = m_nWidth > 0 ? m_nWidth : m_nHeight / 2;
  return unit.size() == 2 ? half * 2 : half;
}

std::uint32_t Font::ScreenPixel(std::uint32_t rgb) const {
  switch (nScreenBpp) {
    case 8:
      // An 8-bit screen draws text in the nearest colour of its palette: the entry itself.
      for (int i = 0; i < 256; ++i)
        if (TextRgb(palBase[i]) == rgb) return static_cast<std::uint32_t>(i);
      // When no entry matches exactly, the font's own palette index is used.
      return static_cast<std::uint32_t>(m_nColor);
    // Keeps the top 5, 6 and 5 bits of each field: 0xFF8000 gives 31 << 11 | 32 << 5 | 0 = 0xFC00.
    case 16: return ((rgb >> 19) & 31) << 11 | ((rgb >> 10) & 63) << 5 | ((rgb >> 3) & 31);
    // Deeper screens keep the RGB bits and drop alpha.
    default: return rgb & 0xFFFFFF;
  }
}

// The pen advances by UnitWidth rather than by the glyph's own width. Pixels outside the locked
// surface, and pixels with no coverage, are skipped.
void Font::Rasterize(DDSURFACEDATA* lpTarget, int x, int y, std::string_view text, std::uint32_t color) {
  if (!m_lpRaster) return;
  cSurfaceLock lock(lpTarget);
  if (!lock.IsLocked()) return;
  // Direct3D draws text only into render targets.
  if (lpDTCon && lock.m_lpSD->lpDT && !lock.m_lpSD->lpDT->bRenderTarget) return;
  cSoftSurface* surface = lock.m_lpSD->Surface();
  const D3DFORMAT format = surface->Format();
  const bool antiAliased = lpDTCon != nullptr;
  const std::uint32_t pixel = antiAliased ? 0 : ScreenPixel(color);
  int pen = x;
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view unit = NextUnit(text.data() + i);
    const GLYPHIMAGE& glyph = m_lpRaster->Render(unit, antiAliased);
    for (int j = 0; j < glyph.nHeight; ++j) {
      const int py = y + glyph.nTop + j;
      if (py < 0 || py >= lock.Height()) continue;
      for (int k = 0; k < glyph.nWidth; ++k) {
        const int px = pen + glyph.nLeft + k;
        const std::uint32_t coverage = glyph.coverage[static_cast<std::size_t>(j) * glyph.nWidth + k];
        if (px < 0 || px >= lock.Width() || coverage == 0) continue;
        if (!antiAliased) {
          // Hard pixels set the colour where coverage is 128 or more and leave the pixel alone
          // below that.
          if (coverage >= 128) surface->SetPixel(px, py, pixel);
          continue;
        }
        // The glyph is drawn with the colour at its coverage, blended like every Direct3D draw.
        const std::uint32_t source = (coverage * (color >> 24) / 255) << 24 | (color & 0xFFFFFF);
        const std::uint32_t under = PixelToArgb(format, surface->Pixel(px, py));
        surface->SetPixel(px, py, ArgbToPixel(format, BlendArgb(under, source)));
      }
    }
    pen += UnitWidth(unit);
    i += unit.size();
  }
}

void Font::DrawString(DDSURFACEDATA* lpTarget, int x, int y, std::string_view text) {
  if (lpDTCon) {
    // The offset grows with line height: below 32 it is 1 pixel, and 48 gives 3. Outline and
    // shadow copies are drawn first, so the text lands on top of them.
    const int o = std::max(1, m_nLineHeight / 16);
    if (m_bOutline) {
      Rasterize(lpTarget, x - o, y, text, m_dwShadowColor);
      Rasterize(lpTarget, x + o, y, text, m_dwShadowColor);
      Rasterize(lpTarget, x, y - o, text, m_dwShadowColor);
      Rasterize(lpTarget, x, y + o, text, m_dwShadowColor);
    } else if (m_bShadow) {
      Rasterize(lpTarget, x + o, y + o, text, m_dwShadowColor);
    }
  }
  Rasterize(lpTarget, x, y, text, m_dwTextColor);
}

void Font::DrawDirect(DDSURFACEDATA* lpTarget, int x, int y, std::string_view unit) {
  // Centred fonts place the unit in the middle of the advance-by-line-height cell. Uncentred
  // single-byte units are nudged right by an eighth of the advance and down by a sixteenth of the
  // line height less one.
  if (m_bCentre) {
    DrawString(lpTarget, x + m_nAdvance / 2 - UnitWidth(unit) / 2, y + m_nLineHeight / 2 - m_nHeight / 2, unit);
  } else if (unit.size() == 1) {
    DrawString(lpTarget, x + m_nAdvance / 8, y + m_nLineHeight / 16 - 1, unit);
  } else {
    DrawString(lpTarget, x, y, unit);
  }
}

void Font::DrawChars(DDSURFACEDATA* lpTarget, int x, int y, const char* text, bool bSymbols, DDSURFACEDATA* lpFinal,
                     int fx, int fy) {
  // Without a fixed advance, each line is drawn whole up to its newline; neither the caches nor
  // bSymbols apply.
  if (m_nAdvance == 0) {
    int line = 0;
    for (const char* p = text;;) {
      const char* end = p;
      while (*end && *end != '\n') end += IsDBCSPair(end) ? 2 : 1;
      DrawString(lpTarget, x, y + line, std::string_view(p, static_cast<std::size_t>(end - p)));
      if (!*end) return;
      p = end + 1;
      line += m_nLineHeight;
    }
  }
  // Caches are used only when both exist and a final target is given. Cache blits go to lpFinal at
  // fx, fy, while direct drawing goes to lpTarget at x, y.
  const bool fast = m_bFastFont && m_lpFastFont_Half && m_lpFastFont && lpFinal;
  const bool pGothic = m_strFace == "ＭＳ Ｐゴシック" && !m_bCentre;
  int sum = 0, line = 0;
  for (const char* p = text; *p;) {
    const std::string_view unit = NextUnit(p);
    p += unit.size();
    // The bracket shift is added only to direct draws, not to cache blits or to the fallback after
    // a full cache.
    const int shift = pGothic && IsShiftedBracket(unit) ? m_nAdvance / 4 : 0;
    if (unit.size() == 2) {
      // A double-byte space draws nothing but still advances the pen.
      if (unit != "　") {
        if (!fast) {
          DrawDirect(lpTarget, x + sum + shift, y + line, unit);
        } else if (!m_lpFastFont->DrawGlyph(lpFinal, fx + sum, fy + line, unit.data(), 1)) {
          if (m_lpFastFont->Add(unit.data())) {
            const FASTGLYPH& entry = m_lpFastFont->m_lstGlyph.back();
            DrawString(&m_lpFastFont->m_sdCache, entry.nCellX, entry.nCellY, unit);
            m_lpFastFont->DrawGlyph(lpFinal, fx + sum, fy + line, unit.data(), 1);
          } else {
            DrawDirect(lpTarget, x + sum, y + line, unit);
          }
        }
      }
      sum += m_nAdvance;
      continue;
    }
    const char c = unit[0];
    if (c == '\n') {
      sum = 0;
      line += m_nLineHeight;
      continue;
    }
    // Spaces are skipped, and with bSymbols so are lower-case letters, which DrawSymbols draws
    // from the symbol surface instead.
    if (c != ' ' && !(bSymbols && c >= 'a' && c <= 'z')) {
      if (fast) m_lpFastFont_Half->DrawCell(lpFinal, fx + sum, fy + line, static_cast<unsigned char>(c), 1);
      else DrawDirect(lpTarget, x + sum + shift, y + line, unit);
    }
    sum += m_nAdvance;
  }
}

void Font::DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, const char* text) {
  if (!m_bSymbol || !m_lpSymbol || m_nAdvance == 0) return;
  DDBeginLayer(FALSE);
  int sum = 0, line = 0;
  for (const char* p = text; *p;) {
    const std::string_view unit = NextUnit(p);
    p += unit.size();
    const char c = unit[0];
    if (unit.size() == 1 && c == '\n') {
      sum = 0;
      line += m_nLineHeight;
      continue;
    }
    if (unit.size() == 1 && c >= 'a' && c <= 'z')
      DDBlt(lpDst, x + sum, y + line, m_nAdvance, m_nLineHeight, m_lpSymbol, m_nAdvance * (c - 'a'), 0, 1);
    sum += m_nAdvance;
  }
  DDEndLayer();
}

// The width is the longest line's CountChars result times the advance, and the height is one line
// height per line, so a trailing newline adds an empty line. A line over kLineLimit bytes is cut
// before counting.
void Font::GetFixedSize(int out[2], const char* text) const {
  out[0] = 0;
  out[1] = 0;
  for (const char* p = text;;) {
    const char* end = p;
    while (*end && *end != '\n') ++end;
    const std::string line(p, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, kLineLimit)));
    out[0] = std::max(out[0], CountChars(line.c_str()) * m_nAdvance);
    out[1] += m_nLineHeight;
    if (!*end) return;
    p = end + 1;
  }
}

// Proportional fonts sum UnitWidth over a line's first kLineLimit bytes, e.g. "ab" plus one
// double-byte unit at height 24 with no width gives 12 + 12 + 24 = 48.
void Font::Measure(int out[2], const char* text) const {
  if (m_nAdvance != 0) {
    GetFixedSize(out, text);
    return;
  }
  out[0] = 0;
  out[1] = 0;
  for (const char* p = text;;) {
    const char* end = p;
    int width = 0;
    while (*end && *end != '\n' && end - p < kLineLimit) {
      const std::string_view unit = NextUnit(end);
      width += UnitWidth(unit);
      end += unit.size();
    }
    while (*end && *end != '\n') ++end;
    out[0] = std::max(out[0], width);
    out[1] += m_nLineHeight;
    if (!*end) return;
    p = end + 1;
  }
}

int Font::Draw(DDSURFACEDATA* lpDst, int x, int y, const char* text, int bAllGlyphs) {
  // Returns 0 for a null target or text, or when no display context can take the drawing.
  if (!lpDst || !text) return 0;
  const bool symbols = m_bSymbol && m_lpSymbol && !bAllGlyphs;
  if (lpDTCon) {
    DDResolveRedirect(&lpDst);
    DDRedirectBackBuffer(&lpDst);
    if (!lpDst->lpDT) return 0;
    // Render targets take the text directly inside a layer, and then the symbols on top.
    if (lpDst->lpDT->nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      DDBeginLayer(TRUE);
      DrawChars(lpDst, x, y, text, symbols, lpDst, x, y);
      DDEndLayer();
      DrawSymbols(lpDst, x, y, text);
      return 1;
    }
    // A texture in system memory is drawn by copying: the text is made on the work surface.
    int size[2];
    Measure(size, text);
    // The measured area of the work surface is cleared to 0, drawn into and blitted to the target;
    // the symbols are drawn on the work surface before the copy.
    DDFillRectPal(&m_sdWork, 0, 0, size[0], size[1], 0);
    DDBeginLayer(TRUE);
    DrawChars(&m_sdWork, 0, 0, text, symbols, lpDst, x, y);
    DDEndLayer();
    DrawSymbols(&m_sdWork, 0, 0, text);
    DDBlt(lpDst, x, y, size[0], size[1], &m_sdWork, 0, 0, 1);
    return 1;
  }
  // Without lpDTCon the same copy is made, but the symbols are drawn on the target after it.
  if (!lpDDCon) return 0;
  int size[2];
  Measure(size, text);
  DDFillRectPal(&m_sdWork, 0, 0, size[0], size[1], 0);
  DrawChars(&m_sdWork, 0, 0, text, symbols, lpDst, x, y);
  DDBlt(lpDst, x, y, size[0], size[1], &m_sdWork, 0, 0, 1);
  DrawSymbols(lpDst, x, y, text);
  return 1;
}

void Font::Printf(DDSURFACEDATA* lpDst, int x, int y, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  // Output longer than 255 characters is truncated; an encoding error draws an empty string.
  if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
  va_end(args);
  Draw(lpDst, x, y, buffer, 0);
}

// Only coordinates equal to kCentred change, e.g. a 200-wide skin and a 60-wide box give x 70.
// Without a skin, the box centres on zero.
void Font::CentreOnSkin(int& x, int& y, int w, int h) const {
  const int skinWidth = m_lpSkin ? m_lpSkin->nWidth : 0, skinHeight = m_lpSkin ? m_lpSkin->nHeight : 0;
  if (x == kCentred) x = skinWidth / 2 - w / 2;
  if (y == kCentred) y = skinHeight / 2 - h / 2;
}

void Font::DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h) {
  CentreOnSkin(x, y, w, h);
  DDBltWithFrame(lpDst, x, y, w, h, m_lpSkin, m_nFrame, static_cast<std::uint32_t>(m_nFrameColor));
}

void Font::DrawBoxFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h) {
  CentreOnSkin(x, y, w, h);
  DDDrawFrameOutside(lpDst, x, y, w, h, m_nFrame, static_cast<std::uint32_t>(m_nFrameColor));
}

void Font::DrawTextBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int margin) {
  // A zero width or height sizes the box from the text: the width is margin plus text width, and
  // the height is the text's height.
  if (w == 0 || h == 0) {
    int size[2];
    Measure(size, text);
    w = margin + size[0];
    h = size[1];
  }
  CentreOnSkin(x, y, w, h);
  DDBlt(lpDst, x, y, w, h, m_lpSkin, 0, 0, 1);
  Draw(lpDst, x + margin, y, text, 0);
  const int t = m_nFrame;
  // The frame lies t pixels outside the box on each side.
  DDDrawFrame(lpDst, x - t, y - t, w + 2 * t, h + 2 * t, t, static_cast<std::uint32_t>(m_nFrameColor));
}

// The last argument is ignored; the frame colour is the font's own.
void Font::DrawTextBoxColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int margin, int) {
  DrawTextBox(lpDst, x, y, w, h, text, margin);
}

void Font::RenderHalfCache(int) {
  if (!m_lpFastFont_Half) return;
  // Row 0 is empty; row j holds the bytes 16j to 16j + 15, so that code c sits in cell c.
  std::string text = "\n";
  for (int row = 1; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) text += static_cast<char>(row * 16 + column);
    text += '\n';
  }
  DDFillPal(&m_lpFastFont_Half->m_sdCache, 0);
  // Fast and symbol modes are switched off while drawing, so the characters go directly into the
  // cache surface, and then they are restored.
  const std::int32_t fast = m_bFastFont, symbol = m_bSymbol;
  m_bFastFont = 0;
  m_bSymbol = 0;
  Draw(&m_lpFastFont_Half->m_sdCache, 0, 0, text.c_str(), 0);
  m_bFastFont = fast;
  m_bSymbol = symbol;
}

void Font::RenderFullCache(int bKeep) {
  if (!m_lpFastFont) return;
  cFastFont& cache = *m_lpFastFont;
  // With bKeep, the glyphs already listed are redrawn. Otherwise the fixed set is added first,
  // stopping at a unit that is not a double-byte pair or at a full cache.
  if (!bKeep)
    for (const char* p = kFixedGlyphs; *p && IsDBCSPair(p); p += 2)
      if (!cache.Add(p)) break;
  std::string text;
  int count = 0;
  for (const FASTGLYPH& glyph : cache.m_lstGlyph) {
    if (count == cache.m_nCapacity) break;
    text.append(glyph.code, 2);
    // A newline after each full row puts every glyph in the cell Add gave it, e.g. with 32 columns
    // the 33rd glyph starts row 1.
    if (++count % cache.m_nColumns == 0) text += '\n';
  }
  DDFillPal(&cache.m_sdCache, 0);
  const std::int32_t fast = m_bFastFont, symbol = m_bSymbol;
  m_bFastFont = 0;
  m_bSymbol = 0;
  Draw(&cache.m_sdCache, 0, 0, text.c_str(), 0);
  m_bFastFont = fast;
  m_bSymbol = symbol;
}

void Font::Restore() {
  for (cFastFont* cache : {m_lpFastFont_Half.get(), m_lpFastFont.get()}) {
    // With lpDTCon set, only caches whose surface is flagged as restored are redrawn, and their
    // flag is cleared; otherwise both caches are redrawn on every call.
    if (!cache || (lpDTCon && !cache->m_sdCache.bRestored)) continue;
    if (cache == m_lpFastFont_Half.get()) RenderHalfCache(1);
    else RenderFullCache(1);
    cache->m_sdCache.bRestored = 0;
  }
}
