#pragma once
// A glyph cache: a surface of pre-rendered glyphs in a grid of cells, so that drawing text
// becomes blits. Kind 0 holds the 256 single-byte codes in 16 x 16 cells; kind 1 double-byte
// glyphs, added as they are first needed.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/List.h"
#include "media/gfx/SurfaceData.h"

struct FASTGLYPH {
  char code[3] = {0, 0, 0};  // the glyph's two bytes and a terminating zero
  int nIndex = 0;
  int nCellX = 0;
  int nCellY = 0;
};

class cFastFont {
 public:
  // The cache with its surface; null when the surface cannot be made.
  static std::unique_ptr<cFastFont> Create(int kind, int cellWidth, int cellHeight, int columns, int rows);
  ~cFastFont();

  // 1 added, 0 full. The same glyph can be added twice.
  int Add(const char* glyph);
  // Blits the cell of single-byte code c.
  void DrawCell(DDSURFACEDATA* lpDst, int x, int y, int c, int flags);
  // Blits the first cell holding the glyph: 1 drawn, 0 absent.
  int DrawGlyph(DDSURFACEDATA* lpDst, int x, int y, const char* glyph, int flags);

  int m_nKind = 0;
  int m_nCellWidth = 0;
  int m_nCellHeight = 0;
  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nCapacity = 0;
  int m_nCount = 0;
  DDSURFACEDATA m_sdCache;
  cList<FASTGLYPH> m_lstGlyph;

 private:
  cFastFont() = default;
};
