/*
 * Keeps a fixed grid of glyph cells on one surface and draws text by blitting from it. Create
 * sizes the surface to columns by rows cells. Add gives each new glyph the next cell in row order.
 * DrawCell addresses cells by byte code, and DrawGlyph finds them by searching the added list.
 */
#include "media/FastFont.h"

#include "media/gfx/Blit.h"
#include "media/gfx/Surface.h"

std::unique_ptr<cFastFont> cFastFont::Create(int kind, int cellWidth, int cellHeight, int columns, int rows) {
  std::unique_ptr<cFastFont> cache(new cFastFont);
  cache->m_nKind = kind;
  cache->m_nCellWidth = cellWidth;
  cache->m_nCellHeight = cellHeight;
  cache->m_nColumns = columns;
  cache->m_nRows = rows;
  cache->m_nCapacity = columns * rows;
  // When the surface fails, the half-built cache is dropped, so callers get null.
  if (!DDCreateSurface(&cache->m_sdCache, columns * cellWidth, rows * cellHeight, 1, 0, 0, 0, 0)) return nullptr;
  return cache;
}

cFastFont::~cFastFont() { DDReleaseSurface(&m_sdCache); }

int cFastFont::Add(const char* glyph) {
  if (m_nCount >= m_nCapacity) return 0;
  FASTGLYPH entry;
  entry.code[0] = glyph[0];
  entry.code[1] = glyph[0] ? glyph[1] : 0;
  entry.nIndex = m_nCount;
  // Cell positions follow the count: with 16 columns and 20-pixel cells, the glyph added at count
  // 17 lands at x 20, y 20.
  entry.nCellX = (m_nCount % m_nColumns) * m_nCellWidth;
  entry.nCellY = (m_nCount / m_nColumns) * m_nCellHeight;
  m_lstGlyph.push_back(entry);
  ++m_nCount;
  return 1;
}

void cFastFont::DrawCell(DDSURFACEDATA* lpDst, int x, int y, int c, int flags) {
  const int code = c & 255;
  // The cell is found from the code alone, so this relies on code c having been drawn into cell c.
  DDBlt(lpDst, x, y, m_nCellWidth, m_nCellHeight, &m_sdCache, (code % m_nColumns) * m_nCellWidth,
        (code / m_nColumns) * m_nCellHeight, flags);
}

int cFastFont::DrawGlyph(DDSURFACEDATA* lpDst, int x, int y, const char* glyph, int flags) {
  for (const FASTGLYPH& entry : m_lstGlyph)
    if (entry.code[0] == glyph[0] && entry.code[1] == glyph[1]) {
      DDBlt(lpDst, x, y, m_nCellWidth, m_nCellHeight, &m_sdCache, entry.nCellX, entry.nCellY, flags);
      return 1;
    }
  return 0;
}
