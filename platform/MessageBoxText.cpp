/*
 * Wrap splits Shift-JIS text into units with Units and packs them into lines by the widths that
 * Width measures. Width sums each character's advance as rendered by the raster. Draw collects
 * glyph coverage into one buffer and then blends it into the picture. The punctuation sets are
 * held in UTF-8, and each Shift-JIS character is converted before it is looked up.
 */
#include "platform/MessageBoxText.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace {

// Characters that do not begin a line and characters that do not end one, UTF-8, with their
// half-width forms.
constexpr std::string_view kClosing =
    ".,:;!?)]}%、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』〕〉》】’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    "｡｣､･ﾞﾟｰｧｨｩｪｫｬｭｮｯ";
constexpr std::string_view kOpening = "([{（［｛「『〔〈《【‘“｢";

// These are the Shift-JIS lead-byte ranges; single bytes 0xA0 to 0xDF (half-width katakana) fall
// outside them and stand alone.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Printable ASCII other than space forms words.
bool IsWordByte(unsigned char c) { return c > 0x20 && c < 0x7F; }

bool OneOf(std::string_view sjisChar, std::string_view utf8Set) {
  const std::string utf8 = SjisToUtf8(sjisChar);
  // A character that fails to convert gives an empty string, which never counts as a member.
  return !utf8.empty() && utf8Set.find(utf8) != std::string_view::npos;
}

enum class UNITKIND { TEXT, SPACE, BREAK };

struct UNIT {
  UNITKIND kind = UNITKIND::TEXT;
  std::string text;
};

// The text as the units a line breaks between: words (with splitWords single characters), single
// full-width characters, spaces and line feeds. Punctuation that may not begin a line joins the
// unit before it, and the spaces between them, so that it goes to the next line with that unit;
// an opening bracket joins the unit after it.
std::vector<UNIT> Units(std::string_view sjis, bool splitWords) {
  std::vector<UNIT> units;
  // After an opening bracket this is set, so that the next text unit is glued to it.
  bool joinNext = false;
  for (std::size_t pos = 0; pos < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[pos]);
    std::size_t length = SjisCharLength(sjis, pos);
    // Carriage returns are dropped, so CR LF acts as a single line feed.
    if (c == '\r') {
      pos += length;
      continue;
    }
    if (c == '\n' || c == ' ') {
      // Either kind clears joinNext, so a bracket followed by a space or line feed does not join
      // across it.
      units.push_back({c == '\n' ? UNITKIND::BREAK : UNITKIND::SPACE, " "});
      joinNext = false;
      pos += length;
      continue;
    }
    // A run of word bytes becomes one unit unless splitWords asks for single characters.
    if (IsWordByte(c) && !splitWords)
      while (pos + length < sjis.size() && IsWordByte(static_cast<unsigned char>(sjis[pos + length]))) ++length;
    const std::string_view text = sjis.substr(pos, length);
    // Only the unit's first character decides whether it is closing; for a word that is its first
    // byte, as in ".txt".
    const std::string_view first = text.substr(0, SjisCharLength(text, 0));
    const bool closing = OneOf(first, kClosing);
    std::size_t before = units.size();
    if (closing)
      while (before > 0 && units[before - 1].kind == UNITKIND::SPACE) --before;
    // For example, in 「はい」 the unit 「 sets joinNext, は joins it to make 「は, い starts a new unit,
    // and 」 is closing, so it joins to make い」.
    if (before > 0 && units[before - 1].kind == UNITKIND::TEXT && (closing || joinNext)) {
      for (std::size_t i = before; i < units.size(); ++i) units[before - 1].text += units[i].text;
      units.resize(before);
      units.back().text += text;
    } else {
      units.push_back({UNITKIND::TEXT, std::string(text)});
    }
    // Only a unit of one character sets joinNext, so a word that merely begins with "(" does not.
    joinNext = length == first.size() && OneOf(first, kOpening);
    pos += length;
  }
  return units;
}

}  // namespace

std::string MessageBoxFaceName() { return Utf8ToSjis("ＭＳ Ｐゴシック"); }

std::size_t SjisCharLength(std::string_view sjis, std::size_t pos) {
  // A lead byte in the last position counts as 1, so the read never passes the end.
  return IsLeadByte(static_cast<unsigned char>(sjis[pos])) && pos + 1 < sjis.size() ? 2 : 1;
}

cBoxText::cBoxText(std::unique_ptr<cGlyphRaster> raster, int cellHeight)
    : m_pRaster(std::move(raster)), m_nCellHeight(cellHeight) {}

std::unique_ptr<cBoxText> cBoxText::Open(int cellHeight) {
  auto raster = cGlyphRaster::Open(MessageBoxFaceName(), cellHeight);
  if (!raster) return nullptr;
  return std::unique_ptr<cBoxText>(new cBoxText(std::move(raster), cellHeight));
}

int cBoxText::Width(std::string_view sjis) {
  int width = 0;
  for (std::size_t pos = 0; pos < sjis.size();) {
    const std::size_t length = SjisCharLength(sjis, pos);
    // Render is called once per character and only its nAdvance is used; kerning between
    // characters plays no part.
    width += m_pRaster->Render(sjis.substr(pos, length), true).nAdvance;
    pos += length;
  }
  return width;
}

std::vector<std::string> cBoxText::Wrap(std::string_view sjis, int maxWidth) {
  std::vector<std::string> lines;
  std::string line;
  int lineWidth = 0;
  std::string spaces;  // between the line and the next unit
  bool paragraphStart = true;
  const auto endLine = [&] {
    lines.push_back(line);
    line.clear();
    lineWidth = 0;
    spaces.clear();
  };
  for (const UNIT& unit : Units(sjis, false)) {
    if (unit.kind == UNITKIND::BREAK) {
      endLine();
      paragraphStart = true;
      continue;
    }
    if (unit.kind == UNITKIND::SPACE) {
      if (!line.empty() || paragraphStart) spaces += unit.text;
      continue;
    }
    const int width = Width(unit.text);
    const int spaceWidth = Width(spaces);
    // For example, with maxWidth 100, a line of 80, a space of 5 and a unit of 20 come to 105, so
    // the unit starts a new line without the space.
    if (!line.empty() && lineWidth + spaceWidth + width > maxWidth) {
      endLine();
    } else {
      line += spaces;
      lineWidth += spaceWidth;
      spaces.clear();
    }
    paragraphStart = false;
    // A unit that fits goes in whole; only a unit wider than maxWidth is cut into pieces.
    if (width <= maxWidth) {
      line += unit.text;
      lineWidth += width;
      continue;
    }
    // Between its characters, punctuation still kept with the character before it.
    for (const UNIT& piece : Units(unit.text, true)) {
      const int pieceWidth = Width(piece.text);
      // A single piece wider than maxWidth still goes on a line of its own rather than being
      // dropped.
      if (!line.empty() && lineWidth + pieceWidth > maxWidth) endLine();
      line += piece.text;
      lineWidth += pieceWidth;
    }
  }
  endLine();
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void cBoxText::Draw(std::string_view sjis, int x, int y, std::uint32_t colour, std::vector<std::uint32_t>& picture,
                    int width, int height) {
  struct PLACED {
    const GLYPHIMAGE* glyph;
    int left;
    int top;
  };
  std::vector<PLACED> placed;
  // The bounds start inverted so the first visible glyph sets them; each is cut to the picture.
  int left = width, top = height, right = 0, bottom = 0;
  int pen = x;
  for (std::size_t pos = 0; pos < sjis.size();) {
    const std::size_t length = SjisCharLength(sjis, pos);
    const GLYPHIMAGE& glyph = m_pRaster->Render(sjis.substr(pos, length), true);
    const PLACED at{&glyph, pen + glyph.nLeft, y + glyph.nTop};
    // Glyphs with no pixels, such as spaces, only move the pen.
    if (glyph.nWidth > 0 && glyph.nHeight > 0) {
      placed.push_back(at);
      left = std::min(left, std::max(at.left, 0));
      top = std::min(top, std::max(at.top, 0));
      right = std::max(right, std::min(at.left + glyph.nWidth, width));
      bottom = std::max(bottom, std::min(at.top + glyph.nHeight, height));
    }
    pen += glyph.nAdvance;
    pos += length;
  }
  // Nothing visible, or everything cut off, leaves the picture untouched.
  if (left >= right || top >= bottom) return;
  const int spanWidth = right - left;
  // Coverage is merged with max before any blending, so overlapping glyph edges are not blended
  // twice and do not darken.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(spanWidth) * (bottom - top), 0);
  for (const PLACED& p : placed)
    for (int gy = std::max(0, top - p.top); gy < p.glyph->nHeight && p.top + gy < bottom; ++gy)
      for (int gx = std::max(0, left - p.left); gx < p.glyph->nWidth && p.left + gx < right; ++gx) {
        std::uint8_t& c = coverage[static_cast<std::size_t>(p.top + gy - top) * spanWidth + (p.left + gx - left)];
        c = std::max(c, p.glyph->coverage[static_cast<std::size_t>(gy) * p.glyph->nWidth + gx]);
      }
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      const std::uint32_t c = coverage[static_cast<std::size_t>(py - top) * spanWidth + (px - left)];
      if (c == 0) continue;
      std::uint32_t& pixel = picture[static_cast<std::size_t>(py) * width + px];
      std::uint32_t blended = 0;
      for (int shift : {16, 8, 0}) {
        const std::uint32_t b = (pixel >> shift) & 0xFF, f = (colour >> shift) & 0xFF;
        // For example, coverage 128 of colour 0 over a background of 255 gives (255 * 127 + 127) /
        // 255 = 127.
        blended |= ((b * (255 - c) + f * c + 127) / 255) << shift;
      }
      pixel = blended;
    }
}
