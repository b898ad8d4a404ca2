#pragma once
// Text drawing on surfaces. A font draws Shift-JIS text on a fixed grid (every character one
// advance wide, every line one line height high) or proportionally (advance 0), with an
// anti-aliased face and optional shadow or outline in Direct3D mode and a monochrome face in
// DirectDraw mode. Fixed-grid fonts can keep two glyph caches that turn text into blits, draw
// the lower-case letters as cells of a symbol image, and draw framed text boxes on a skin.
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/String.h"
#include "media/FastFont.h"
#include "media/gfx/SurfaceData.h"
#include "platform/GlyphRaster.h"

// The descriptor of one font.
struct FONTDESC {
  cString strFace;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  std::int32_t nAdvance = 0;     // 0: proportional
  std::int32_t nLineHeight = 0;
  std::int32_t nColor = 0;       // palette number
  std::int32_t bShadow = 0;
  std::int32_t bOutline = 0;     // not read by the creation
  std::int32_t nSkin = 0;        // row of the system surface table
  std::int32_t nFrame = 0;       // frame thickness
  std::int32_t nFrameColor = 0;  // palette number
  std::int32_t nSymbol = 0;      // row of the system surface table
  std::int32_t nFastFont = 0;    // build the glyph caches
};

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void Create(const char* face, int width, int height, int advance, int lineHeight, int color, int bShadow,
              int bOutline, DDSURFACEDATA* lpSkin, int frame, int frameColor, DDSURFACEDATA* lpSymbol, int bFastFont);
  // bAllGlyphs draws 'a' to 'z' as glyphs too, under their symbol cells.
  int Draw(DDSURFACEDATA* lpDst, int x, int y, const char* text, int bAllGlyphs);
  // Formats into 256 bytes (longer texts are cut) and draws.
  void Printf(DDSURFACEDATA* lpDst, int x, int y, const char* format, ...) __attribute__((format(printf, 5, 6)));
  // Width and height of a multi-line text on the grid.
  void GetFixedSize(int out[2], const char* text) const;
  // The area a text covers when drawn: on the grid, or by the widths of its characters.
  void Measure(int out[2], const char* text) const;
  // x or y 10000 centres the box on the skin image.
  void DrawBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h);
  void DrawBoxFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h);
  // A w x h box (the text's size and the margin when w or h is 0) of the skin with the text and
  // a frame around it.
  void DrawTextBox(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int margin);
  void DrawTextBoxColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, const char* text, int margin, int color);
  // Frees the caches, the work surface and the face (shutdown releases the fonts this way
  // before the graphics library); the font can be made again with Create.
  void Release();
  // Draws the caches again after a restore made their surfaces anew.
  void Restore();
  // bKeep 1 renders the glyphs held again; 0 starts the double-byte cache with the fixed set.
  void RenderHalfCache(int bKeep);
  void RenderFullCache(int bKeep);

  std::int32_t m_nId = 0;
  cString m_strFace;
  std::int32_t m_nWidth = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_nAdvance = 0;
  std::int32_t m_nLineHeight = 0;
  std::int32_t m_nColor = 0;
  std::uint32_t m_dwTextColor = 0;  // Direct3D 0xFF000000 | RGB; DirectDraw the colour as R, G, B
  std::int32_t m_bShadow = 0;
  std::int32_t m_bOutline = 0;
  std::uint32_t m_dwShadowColor = 0;
  std::int32_t m_bCentre = 0;  // each character centred in its cell
  DDSURFACEDATA m_sdWork;
  DDSURFACEDATA* m_lpSkin = nullptr;
  std::int32_t m_nFrame = 0;
  std::int32_t m_nFrameColor = 0;
  DDSURFACEDATA* m_lpSymbol = nullptr;
  std::int32_t m_bSymbol = 0;
  std::int32_t m_bFastFont = 0;
  std::unique_ptr<cFastFont> m_lpFastFont_Half;
  std::unique_ptr<cFastFont> m_lpFastFont;

 private:
  // The drawing of characters onto target at (x, y); cached glyphs go to the final
  // destination at (fx, fy) instead (none: no caches are used).
  void DrawChars(DDSURFACEDATA* lpTarget, int x, int y, const char* text, bool bSymbols, DDSURFACEDATA* lpFinal, int fx,
                 int fy);
  // One character drawn straight with the face in its cell at (x, y).
  void DrawDirect(DDSURFACEDATA* lpTarget, int x, int y, std::string_view unit);
  // Text with the face at (x, y): shadow or outline first in Direct3D.
  void DrawString(DDSURFACEDATA* lpTarget, int x, int y, std::string_view text);
  void Rasterize(DDSURFACEDATA* lpTarget, int x, int y, std::string_view text, std::uint32_t color);
  void DrawSymbols(DDSURFACEDATA* lpDst, int x, int y, const char* text);
  int UnitWidth(std::string_view unit) const;
  // The colour of the face as the target's pixel (DirectDraw).
  std::uint32_t ScreenPixel(std::uint32_t rgb) const;
  // x and y of a box, 10000 centring it on the skin.
  void CentreOnSkin(int& x, int& y, int w, int h) const;

  std::unique_ptr<cGlyphRaster> m_lpRaster;
};
