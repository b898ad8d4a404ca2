#pragma once
// The text of a message box in the program's own face (FreeType through platform/GlyphRaster.h,
// IPA P Gothic): measuring Shift-JIS text, wrapping a body to lines, and drawing a line
// anti-aliased into a picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GlyphRaster.h"

// The Windows face whose stand-in message boxes write with, Shift-JIS.
std::string MessageBoxFaceName();
// The byte length of the Shift-JIS character at pos (1 or 2; 1 for a lead byte at the end).
std::size_t SjisCharLength(std::string_view sjis, std::size_t pos);

class cBoxText {
 public:
  // The face at a cell height in pixels; null when its file cannot be opened.
  static std::unique_ptr<cBoxText> Open(int cellHeight);
  int CellHeight() const { return m_nCellHeight; }
  // The sum of the characters' advances.
  int Width(std::string_view sjis);
  // The lines of a text no wider than maxWidth where it can be: broken at each line feed (a
  // carriage return is dropped), else before a word or a full-width character that would not
  // fit, never before closing punctuation (full-width or half-width: the character before it
  // goes to the next line with it) nor after an opening bracket; a word wider than maxWidth is
  // broken between its characters by the same rule. Spaces at a wrap are dropped, and so are the
  // empty lines at the end.
  std::vector<std::string> Wrap(std::string_view sjis, int maxWidth);
  // Draws a line with its text cell's top-left at (x, y) over a picture of 0x00RRGGBB rows,
  // clipped to it. Where glyphs overlap the greatest coverage counts; each channel becomes
  // (background * (255 - coverage) + colour * coverage + 127) / 255.
  void Draw(std::string_view sjis, int x, int y, std::uint32_t colour, std::vector<std::uint32_t>& picture, int width,
            int height);

 private:
  cBoxText(std::unique_ptr<cGlyphRaster> raster, int cellHeight);
  std::unique_ptr<cGlyphRaster> m_pRaster;
  int m_nCellHeight = 0;
};
