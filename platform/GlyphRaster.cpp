#include "platform/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include "platform/TextCodec.h"

struct cGlyphRaster::FACE {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascent = 0;

  ~FACE() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kPGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
constexpr const char* kMincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";

// The code point of a UTF-8 text of one character, 0 when it is empty or not one.
char32_t DecodeOne(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  if (b(0) < 0x80) return b(0);
  if ((b(0) & 0xE0) == 0xC0 && utf8.size() >= 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if ((b(0) & 0xF0) == 0xE0 && utf8.size() >= 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  if ((b(0) & 0xF8) == 0xF0 && utf8.size() >= 4)
    return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  return 0;
}

}  // namespace

std::string StandInFontFile(std::string_view sjisFaceName) {
  const std::string face = SjisToUtf8(sjisFaceName);
  if (face == "ＭＳ Ｐゴシック") return kPGothic;
  if (face.find("明朝") != std::string::npos) return kMincho;
  return kGothic;
}

cGlyphRaster::cGlyphRaster(std::unique_ptr<FACE> face) : m_face(std::move(face)) {}

cGlyphRaster::~cGlyphRaster() = default;

std::unique_ptr<cGlyphRaster> cGlyphRaster::Open(std::string_view sjisFaceName, int cellHeight) {
  auto face = std::make_unique<FACE>();
  const std::string file = StandInFontFile(sjisFaceName);
  if (cellHeight <= 0 || FT_Init_FreeType(&face->library) != 0) return nullptr;
  // The faces' hints put every stem on whole pixels across as well as down, in grey as in
  // monochrome, as Windows' anti-aliased text has them. The default interpreter hints grey
  // glyphs only down, which smears close thin stems (the left part of 順 at 16 dots) into one
  // grey block. Should FreeType refuse the setting, the default interpreter still draws.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
  FT_Property_Set(face->library, "truetype", "interpreter-version", &interpreter);
  if (FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0) return nullptr;
  // The cell height is the face's ascender to descender, as a Windows font's positive height.
  FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, cellHeight * 64, 0, 0};
  if (FT_Request_Size(face->face, &request) != 0) return nullptr;
  face->ascent = static_cast<int>((face->face->size->metrics.ascender + 32) >> 6);
  return std::unique_ptr<cGlyphRaster>(new cGlyphRaster(std::move(face)));
}

const GLYPHIMAGE& cGlyphRaster::Render(std::string_view sjisChar, bool bAntiAliased) {
  const auto key = std::make_pair(std::string(sjisChar), bAntiAliased);
  if (const auto it = m_cache.find(key); it != m_cache.end()) return it->second;
  GLYPHIMAGE& image = m_cache[key];
  const auto utf8 = SjisToUtf8Exact(sjisChar);
  const char32_t code = utf8 ? DecodeOne(*utf8) : 0;
  FT_Face face = m_face->face;
  const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
  if (index == 0 ||
      FT_Load_Glyph(face, index, FT_LOAD_RENDER | (bAntiAliased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO)) != 0)
    return image;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  image.nAdvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  image.nLeft = face->glyph->bitmap_left;
  image.nTop = m_face->ascent - face->glyph->bitmap_top;
  image.nWidth = static_cast<int>(bitmap.width);
  image.nHeight = static_cast<int>(bitmap.rows);
  image.coverage.assign(static_cast<std::size_t>(image.nWidth) * image.nHeight, 0);
  for (int y = 0; y < image.nHeight; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < image.nWidth; ++x) {
      const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      const std::uint8_t value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0) : row[x];
      image.coverage[static_cast<std::size_t>(y) * image.nWidth + x] = value;
    }
  }
  return image;
}
