#pragma once
// Glyphs of the faces that stand in for the Windows fonts, rendered with FreeType: the IPA
// Gothic, P Gothic and Mincho faces for the fonts the games name, IPA Gothic for every other.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One character's coverage, placed from the pen position at the top of the text cell.
struct GLYPHIMAGE {
  int nLeft = 0;
  int nTop = 0;
  int nWidth = 0;
  int nHeight = 0;
  int nAdvance = 0;  // the pen's move to the next character; 0 for a character the face lacks
  std::vector<std::uint8_t> coverage;  // rows top-down, 0-255 (0 or 255 when monochrome)
};

class cGlyphRaster {
 public:
  // The face standing in for a Windows face name (Shift-JIS) at a cell height in pixels, as the
  // positive height of a Windows font asks; null when no face file can be opened.
  static std::unique_ptr<cGlyphRaster> Open(std::string_view sjisFaceName, int cellHeight);
  ~cGlyphRaster();
  cGlyphRaster(const cGlyphRaster&) = delete;
  cGlyphRaster& operator=(const cGlyphRaster&) = delete;

  // One Shift-JIS character (one byte, or a lead and a trail byte); an empty image for a
  // character the face does not have.
  const GLYPHIMAGE& Render(std::string_view sjisChar, bool bAntiAliased);

 private:
  struct FACE;
  explicit cGlyphRaster(std::unique_ptr<FACE> face);
  std::unique_ptr<FACE> m_face;
  std::map<std::pair<std::string, bool>, GLYPHIMAGE> m_cache;
};

// The font file that stands in for a Windows face name (Shift-JIS).
std::string StandInFontFile(std::string_view sjisFaceName);
