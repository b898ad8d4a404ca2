/*
 * Tests Font: its two glyph caches (a 16x16 grid for single bytes and a larger grid for
 * double-byte glyphs), drawing through those caches, symbol cells, fixed-size measuring, text
 * boxes, glyph placement, shadows and outlines, a hash fixture and the buffer limits of formatted
 * text. FontTest runs across three modes; its session is built when the fixture is constructed,
 * before SetUp, and TearDown releases the four surfaces the fixture holds. Strings reach Font in
 * Shift-JIS through Sjis, and expected pixels are compared against PalRaw of the background or
 * text colour.
 */
#include "media/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "GfxTestSupport.h"
#include "foundation/DebugLog.h"
#include "media/FontSet.h"
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/GlyphRaster.h"
#include "platform/PixelRows.h"

using namespace gfx_test;
using testing_support::Sjis;

namespace {

using Pixels = std::vector<std::uint32_t>;
constexpr int kBackground = 9;        // the background
constexpr int kText = 200;  // the text colour (200, 88, 55)

// The face name is converted to Shift-JIS because Font::Create is given it in that encoding.
const std::string kGothic = Sjis(u8"ＭＳ ゴシック");

// One cache case: the mode, the cell size passed to Create, and the expected grid and glyph count
// of the double-byte cache.
struct CACHECASE {
  GFXMODE mode;
  int advance, lineHeight;
  int columns, rows, held;  // of the double-byte cache
};

class FontCacheTest : public ::testing::TestWithParam<CACHECASE> {};

TEST_P(FontCacheTest, CachesHaveTheirGeometry) {
  const CACHECASE& c = GetParam();
  cGfxSession session(c.mode);
  Font font;
  font.Create(kGothic.c_str(), 0, c.lineHeight, c.advance, c.lineHeight, kText, 0, 0, nullptr, 1, 30, nullptr, 1);
  // With a nonzero advance, Create builds both caches.
  ASSERT_TRUE(font.m_lpFastFont_Half && font.m_lpFastFont);
  // The single-byte cache is always 16x16 cells of advance by line height.
  EXPECT_EQ(font.m_lpFastFont_Half->m_nColumns, 16);
  EXPECT_EQ(font.m_lpFastFont_Half->m_sdCache.nWidth, 16 * c.advance);
  EXPECT_EQ(font.m_lpFastFont_Half->m_sdCache.nHeight, 16 * c.lineHeight);
  const cFastFont& full = *font.m_lpFastFont;
  EXPECT_EQ(full.m_nColumns, c.columns);
  EXPECT_EQ(full.m_nRows, c.rows);
  EXPECT_EQ(full.m_nCapacity, c.columns * c.rows);
  // held counts the glyphs loaded at Create; in the 8-bit case the 10x7 grid holds only 70 of the
  // 258.
  EXPECT_EQ(full.m_nCount, c.held);
  EXPECT_EQ(full.m_sdCache.nWidth, c.columns * c.advance);
  // Glyph k lives in column k mod columns, row k div columns.
  const FASTGLYPH& last = full.m_lstGlyph.back();
  EXPECT_EQ(last.nCellX, (last.nIndex % c.columns) * c.advance);
  EXPECT_EQ(last.nCellY, (last.nIndex / c.columns) * c.lineHeight);
  // The first glyph loaded at Create is the full-width zero.
  EXPECT_EQ(std::string(full.m_lstGlyph.front().code), Sjis(u8"０"));
}

// The Direct3D grid stays 32x32 at both cell sizes, while the DirectDraw grids change with the
// cell size.
INSTANTIATE_TEST_SUITE_P(Cases, FontCacheTest,
                         ::testing::Values(CACHECASE{kD3D32, 10, 10, 32, 32, 258}, CACHECASE{kD3D32, 32, 30, 32, 32, 258},
                                           CACHECASE{kDD32, 32, 30, 20, 16, 258}, CACHECASE{kDD32, 16, 16, 32, 30, 258},
                                           CACHECASE{kDD8, 64, 64, 10, 7, 70}));

class FontTest : public ::testing::TestWithParam<GFXMODE> {
 protected:
  // Stops the test at once if the mode could not be opened.
  void SetUp() override { ASSERT_TRUE(session.Opened()); }
  void TearDown() override {
    // Releases all four surfaces, including those a particular test never created.
    for (DDSURFACEDATA* sd : {&dst, &other, &skin, &symbol}) DDReleaseSurface(sd);
  }
  // Fills the new surface with the background so that Inked can tell drawn pixels apart.
  void Canvas(DDSURFACEDATA* sd, int w, int h) {
    ASSERT_TRUE(DDCreateSurface(sd, w, h, 1, 0, 0, 0, 0));
    DDFillPal(sd, kBackground);
  }
  // The positions of the pixels that are not the background.
  std::set<std::pair<int, int>> Inked(const DDSURFACEDATA& sd) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < sd.nHeight; ++y)
      for (int x = 0; x < sd.nWidth; ++x)
        if (Raw(sd, x, y) != PalRaw(kBackground)) out.insert({x, y});
    return out;
  }

  // Declared before the surfaces, so the mode is open before any of them is used.
  cGfxSession session{GetParam()};
  DDSURFACEDATA dst, other, skin, symbol;
};

// Code c of the single-byte cache is cell c: 'ｱ' (0xB1) is row 11, column 1.
TEST_P(FontTest, HalfWidthCharactersComeFromTheirCells) {
  Font font;
  font.Create(kGothic.c_str(), 0, 16, 16, 16, kText, 0, 0, nullptr, 1, 30, nullptr, 1);
  Canvas(&dst, 16, 16);
  Canvas(&other, 16, 16);
  // 0xB1 is a single byte, so it is drawn from the single-byte cache.
  font.Draw(&dst, 0, 0, "\xB1", 0);
  // Copies column 1, row 11 of the cache by hand; identical pixels show that Draw blits from that
  // cell.
  DDBlt(&other, 0, 0, 16, 16, &font.m_lpFastFont_Half->m_sdCache, 16, 11 * 16, 1);
  EXPECT_FALSE(Inked(dst).empty());
  EXPECT_EQ(RawRect(dst, 0, 0, 16, 16), RawRect(other, 0, 0, 16, 16));
}

TEST_P(FontTest, NewDoubleByteGlyphsEnterTheCacheOnce) {
  Font font;
  font.Create(kGothic.c_str(), 0, 16, 16, 16, kText, 0, 0, nullptr, 1, 30, nullptr, 1);
  Canvas(&dst, 64, 16);
  const int before = font.m_lpFastFont->m_nCount;
  font.Draw(&dst, 0, 0, Sjis(u8"漢あ漢").c_str(), 0);
  // Only the kanji is new; the kana was already loaded at Create, and the repeated kanji is added
  // once.
  EXPECT_EQ(font.m_lpFastFont->m_nCount, before + 1);
  Canvas(&other, 64, 16);
  font.Draw(&other, 0, 0, Sjis(u8"漢あ漢").c_str(), 0);
  // The second draw finds the glyph cached and adds nothing.
  EXPECT_EQ(font.m_lpFastFont->m_nCount, before + 1);
  EXPECT_EQ(RawRect(dst, 0, 0, 64, 16), RawRect(other, 0, 0, 64, 16));
  // The glyph is blitted from its cell: the first and the third character look the same.
  EXPECT_EQ(RawRect(dst, 0, 0, 16, 16), RawRect(dst, 32, 0, 16, 16));
}

TEST_P(FontTest, AFullCacheDrawsNewGlyphsStraight) {
  Font font;
  font.Create(kGothic.c_str(), 0, 30, 64, 64, kText, 0, 0, nullptr, 1, 30, nullptr, 1);
  const int capacity = font.m_lpFastFont->m_nCapacity;
  while (font.m_lpFastFont->m_nCount < capacity) font.m_lpFastFont->Add(Sjis(u8"■").c_str());
  Canvas(&dst, 64, 64);
  font.Draw(&dst, 0, 0, Sjis(u8"漢").c_str(), 0);
  // With the cache full, the new glyph is drawn without being stored.
  EXPECT_EQ(font.m_lpFastFont->m_nCount, capacity);
  EXPECT_FALSE(Inked(dst).empty());
}

TEST_P(FontTest, NoCachesWithoutAnAdvance) {
  // Logging is switched on only around Create so that the missing-advance message reaches
  // EC_Game.txt.
  DebugLogInit(1, "EC_Game.txt");
  Font font;
  font.Create(kGothic.c_str(), 0, 16, 0, 16, kText, 0, 0, nullptr, 1, 30, nullptr, 1);
  DebugLogInit(0, "EC_Game.txt");
  EXPECT_EQ(font.m_lpFastFont_Half, nullptr);
  EXPECT_EQ(font.m_lpFastFont, nullptr);
  EXPECT_NE(testing_support::ReadText(session.Dir() / "EC_Game.txt").find(testing_support::Utf8(u8"※フォントクラスで文字間が未設定！")),
            std::string::npos);
}

// "a1b": 'a' and 'b' are cells 0 and 1 of the symbol image, '1' a glyph; with bAllGlyphs the
// glyphs 'a' and 'b' are drawn too, under the symbol cells.
TEST_P(FontTest, LowerCaseLettersAreSymbolCells) {
  Canvas(&symbol, 16 * 26, 16);
  // Palette number 0 is used for cell 0.
  DDFillRectPal(&symbol, 0, 0, 16, 16, 0);  // cell 'a' is transparent
  DDFillRectPal(&symbol, 16, 0, 16, 16, 51);
  Font font;
  font.Create(kGothic.c_str(), 0, 16, 16, 16, kText, 0, 0, nullptr, 1, 30, &symbol, 0);
  Canvas(&dst, 48, 16);
  font.Draw(&dst, 0, 0, "a1b", 0);
  // The transparent cell for 'a' leaves the background visible.
  EXPECT_EQ(RawRect(dst, 0, 0, 16, 16), Pixels(256, PalRaw(kBackground)));
  EXPECT_EQ(RawRect(dst, 32, 0, 16, 16), Pixels(256, PalRaw(51)));
  Canvas(&other, 16, 16);
  font.Draw(&other, 0, 0, "1", 0);
  // The '1' is drawn one advance along, exactly as it looks when drawn alone.
  EXPECT_EQ(RawRect(dst, 16, 0, 16, 16), RawRect(other, 0, 0, 16, 16));
  DDFillPal(&dst, kBackground);
  // The last argument set to 1 is bAllGlyphs.
  font.Draw(&dst, 0, 0, "a1b", 1);
  EXPECT_NE(RawRect(dst, 0, 0, 16, 16), Pixels(256, PalRaw(kBackground)));  // the glyph shows through
  EXPECT_EQ(RawRect(dst, 32, 0, 16, 16), Pixels(256, PalRaw(51)));
}

TEST_P(FontTest, FixedSizesCountCharactersPerLine) {
  Font font;
  // The advance is 10 and the line height is 12.
  font.Create(kGothic.c_str(), 0, 10, 10, 12, kText, 0, 0, nullptr, 1, 30, nullptr, 0);
  int size[2];
  font.GetFixedSize(size, "ab\n");
  // Width is the longest line's characters times the advance, and height counts lines, including
  // the one after the trailing newline: 2 x 10 by 2 x 12.
  EXPECT_EQ((std::vector<int>{size[0], size[1]}), (std::vector<int>{20, 24}));
  font.GetFixedSize(size, Sjis(u8"漢字a\nb").c_str());
  // A double-byte pair counts as one advance, so "漢字a" gives 3 x 10 = 30.
  EXPECT_EQ((std::vector<int>{size[0], size[1]}), (std::vector<int>{30, 24}));
  font.GetFixedSize(size, std::string(600, 'x').c_str());  // measuring stops a line at 511 bytes
  // 511 counted bytes times the advance of 10.
  EXPECT_EQ(size[0], 5110);
}

// x = 10000 centres a box on the skin: a 100-wide box on a 200-wide skin lies at x = 50.
TEST_P(FontTest, TextBoxesSitOnTheSkinInsideTheirFrame) {
  Canvas(&skin, 200, 100);
  DDFillPal(&skin, 60);
  Font font;
  font.Create(kGothic.c_str(), 0, 16, 16, 16, kText, 0, 0, &skin, 1, 30, nullptr, 0);
  Canvas(&dst, 220, 120);
  // The last argument, 4, is the margin that the text check below relies on.
  font.DrawTextBox(&dst, 10000, 10000, 100, 20, "AB", 4);
  // The skin covers x 50..149 and y 40..59.
  EXPECT_EQ(Raw(dst, 50, 40), PalRaw(60));
  EXPECT_EQ(Raw(dst, 149, 59), PalRaw(60));
  EXPECT_EQ(Raw(dst, 49, 39), PalRaw(30));   // the frame outside the box
  EXPECT_EQ(Raw(dst, 150, 60), PalRaw(30));
  // Only a one-pixel frame is drawn; the pixel beyond it keeps the background.
  EXPECT_EQ(Raw(dst, 151, 61), PalRaw(kBackground));
  int inkLeft = 1000;
  for (const auto& [x, y] : Inked(dst))
    if (Raw(dst, x, y) != PalRaw(60) && Raw(dst, x, y) != PalRaw(30)) inkLeft = std::min(inkLeft, x);
  EXPECT_GE(inkLeft, 54);  // the text starts after the margin
  // Without a size the box takes the text's: margin + 2 advances by one line.
  DDFillPal(&dst, kBackground);
  // The width is 4 + 2 x 16 = 36, so the skin ends at x 45 with the frame at 46; the height is one
  // line of 16.
  font.DrawTextBox(&dst, 10, 10, 0, 0, "AB", 4);
  EXPECT_EQ(Raw(dst, 9, 9), PalRaw(30));
  EXPECT_EQ(Raw(dst, 10 + 36, 10 + 16), PalRaw(30));
  EXPECT_EQ(Raw(dst, 10 + 35, 10 + 15), PalRaw(60));
  DDFillPal(&dst, kBackground);
  // DrawBoxFrame draws only the frame and leaves the inside untouched, while DrawBox fills the
  // skin.
  font.DrawBoxFrame(&dst, 10000, 5, 100, 20);
  EXPECT_EQ(Raw(dst, 49, 4), PalRaw(30));
  EXPECT_EQ(Raw(dst, 50, 5), PalRaw(kBackground));
  font.DrawBox(&dst, 10000, 5, 100, 20);
  EXPECT_EQ(Raw(dst, 50, 5), PalRaw(60));
}

INSTANTIATE_TEST_SUITE_P(Modes, FontTest, ::testing::Values(kD3D32, kDD32, kDD8), ModeName);

// Where the face draws: a single byte at (x + advance / 8, y + line height / 16 - 1), a pair
// at (x, y); centred characters in the middle of their cell.
TEST(FontPlacementTest, BytesAndPairsSitWhereTheGridPutsThem) {
  cGfxSession session(kDD32);
  Font font;
  // Size 16, advance 16 and line height 32, so single bytes shift by 16 / 8 = 2 and 32 / 16 - 1 =
  // 1.
  font.Create(kGothic.c_str(), 0, 16, 16, 32, kText, 0, 0, nullptr, 1, 30, nullptr, 0);
  DDSURFACEDATA dst;
  ASSERT_TRUE(DDCreateSurface(&dst, 64, 40, 1, 0, 0, 0, 0));
  DDFillPal(&dst, kBackground);
  font.Draw(&dst, 5, 3, Sjis(u8"A漢").c_str(), 0);
  // Renders the same face at size 16 to predict the ink, independently of Font.
  auto raster = cGlyphRaster::Open(kGothic, 16);
  ASSERT_TRUE(raster);
  std::set<std::pair<int, int>> expected;
  const auto place = [&](std::string_view unit, int x, int y) {
    const GLYPHIMAGE& g = raster->Render(unit, false);
    for (int j = 0; j < g.nHeight; ++j)
      for (int i = 0; i < g.nWidth; ++i)
        if (g.coverage[j * g.nWidth + i] >= 128) expected.insert({x + g.nLeft + i, y + g.nTop + j});
  };
  place("A", 5 + 2, 3 + 1);
  // The pair starts one advance after 'A', at 5 + 16.
  place(Sjis(u8"漢"), 5 + 16, 3);
  std::set<std::pair<int, int>> inked;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      if (Raw(dst, x, y) != PalRaw(kBackground)) {
        inked.insert({x, y});
        // Every inked pixel is exactly the text colour, with no blended edges.
        EXPECT_EQ(Raw(dst, x, y), PalRaw(kText));
      }
  EXPECT_EQ(inked, expected);
  DDFillPal(&dst, kBackground);
  font.m_bCentre = 1;
  font.Draw(&dst, 5, 3, "A", 0);
  expected.clear();
  // Expected origin of the centred glyph.
  place("A", 5 + 8 - 4, 3 + 16 - 8);
  inked.clear();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x)
      if (Raw(dst, x, y) != PalRaw(kBackground)) inked.insert({x, y});
  EXPECT_EQ(inked, expected);
  DDReleaseSurface(&dst);
}

// Direct3D draws a shadow at (o, o) and an outline at four offsets of o = line height / 16,
// in 0.4 times the text colour; DirectDraw draws neither.
TEST(FontDecorationTest, ShadowsAndOutlinesLieAtTheirOffsets) {
  for (const GFXMODE& mode : {kD3D32, kDD32}) {
    cGfxSession session(mode);
    Font font;
    // A line height of 32 gives o = 32 / 16 = 2.
    font.Create(kGothic.c_str(), 0, 32, 32, 32, kText, 0, 0, nullptr, 1, 30, nullptr, 0);
    DDSURFACEDATA plain, shadowed, outlined;
    for (DDSURFACEDATA* sd : {&plain, &shadowed, &outlined}) {
      ASSERT_TRUE(DDCreateSurface(sd, 48, 48, 1, 0, 0, 0, 0));
      DDFillPal(sd, kBackground);
    }
    font.Draw(&plain, 8, 8, Sjis(u8"■").c_str(), 0);
    font.m_bShadow = 1;
    font.Draw(&shadowed, 8, 8, Sjis(u8"■").c_str(), 0);
    font.m_bOutline = 1;
    font.Draw(&outlined, 8, 8, Sjis(u8"■").c_str(), 0);
    std::set<std::pair<int, int>> solid;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x)
        if (Raw(plain, x, y) == PalRaw(kText)) solid.insert({x, y});
    ASSERT_FALSE(solid.empty());
    // 0.4 x (200, 88, 55) truncates to (80, 35, 22) at full alpha; in DirectDraw the whole-surface
    // comparisons below do the checking instead.
    const std::uint32_t shade = lpDTCon ? 0xFF000000u | 80 << 16 | 35 << 8 | 22 : 0;
    int shadows = 0, outlines = 0, left = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        if (Raw(shadowed, x, y) == shade) {
          ++shadows;
          // Each shadow pixel lies at (2, 2) down and right of a solid text pixel.
          EXPECT_TRUE(solid.count({x - 2, y - 2})) << x << "," << y;
        }
        if (Raw(outlined, x, y) == shade) {
          ++outlines;
          const bool near = solid.count({x - 2, y}) || solid.count({x + 2, y}) || solid.count({x, y - 2}) ||
                            solid.count({x, y + 2});
          EXPECT_TRUE(near) << x << "," << y;
          // Counts outline pixels left of the glyph that the text itself does not cover, showing
          // that the offset to the left is drawn.
          if (solid.count({x + 2, y}) && !solid.count({x, y})) ++left;
        }
      }
    if (lpDTCon) {
      EXPECT_GT(shadows, 0);
      EXPECT_GT(left, 0);
    } else {
      EXPECT_EQ(RawRect(shadowed, 0, 0, 48, 48), RawRect(plain, 0, 0, 48, 48));
      EXPECT_EQ(RawRect(outlined, 0, 0, 48, 48), RawRect(plain, 0, 0, 48, 48));
    }
    for (DDSURFACEDATA* sd : {&plain, &shadowed, &outlined}) DDReleaseSurface(sd);
  }
}

// A Japanese line in each mode, compared by hash with tests/data/gfx/FontHashes.txt; with
// VARNOKE_REGENERATE_FIXTURES set the file is written anew.
TEST(FontHashTest, AJapaneseLineDrawsAsBefore) {
  const std::filesystem::path fixture = std::filesystem::path(VARNOKE_TEST_DATA_DIR) / "gfx" / "FontHashes.txt";
  std::map<std::string, std::string> hashes;
  {
    std::ifstream in(fixture);
    // Reads name and hash pairs; a missing file leaves the map empty, so the comparison fails.
    for (std::string name, hash; in >> name >> hash;) hashes[name] = hash;
  }
  std::map<std::string, std::string> now;
  for (const GFXMODE& mode : {kD3D32, kDD32, kDD8}) {
    cGfxSession session(mode);
    Font font;
    font.Create(kGothic.c_str(), 0, 16, 16, 16, kText, 0, 1, nullptr, 1, 30, nullptr, 1);
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 320, 20, 1, 0, 0, 0, 0));
    DDFillPal(&sd, kBackground);
    font.Draw(&sd, 2, 2, Sjis(u8"日本語のテキスト、ABC123！ｱｲｳ").c_str(), 0);
    // FNV-1a over the 64-bit offset basis and prime, taking each 32-bit pixel as one unit rather
    // than byte by byte.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint32_t p : RawRect(sd, 0, 0, 320, 20)) hash = (hash ^ p) * 1099511628211ull;
    char text[17];
    // Sixteen hex digits plus the terminator fill text[17].
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    now[mode.pszName] = text;
    DDReleaseSurface(&sd);
  }
  // Regenerating writes the file and returns without comparing.
  if (std::getenv("VARNOKE_REGENERATE_FIXTURES")) {
    std::ofstream out(fixture);
    for (const auto& [name, hash] : now) out << name << ' ' << hash << '\n';
    return;
  }
  EXPECT_EQ(now, hashes) << "run with VARNOKE_REGENERATE_FIXTURES=1 after an intended change";
}

TEST(FontTextTest, FormattedTextsAreCutToTheirBuffers) {
  cGfxSession session(kDD32);
  Font font;
  font.Create(kGothic.c_str(), 0, 10, 10, 10, kText, 0, 0, nullptr, 1, 30, nullptr, 0);
  // Lines of 63 letters and a line end, each line its own letter: a buffer of 256 bytes keeps
  // 255, which end on the fourth line's last letter; one of 1024 keeps 1023, which end on the
  // sixteenth line's.
  std::string text;
  // Fifty lines of 64 bytes each, 3200 bytes in all, far beyond both buffers.
  for (int line = 0; line < 50; ++line) text += std::string(63, static_cast<char>('A' + line % 26)) + "\n";
  const auto drawn = [&](const auto& draw) {
    DDSURFACEDATA sd;
    EXPECT_TRUE(DDCreateSurface(&sd, 640, 200, 1, 0, 0, 0, 0));
    DDFillPal(&sd, kBackground);
    draw(&sd);
    const Pixels pixels = RawRect(sd, 0, 0, 640, 200);
    DDReleaseSurface(&sd);
    return pixels;
  };
  const auto prefix = [&](std::size_t bytes) {
    return drawn([&](DDSURFACEDATA* sd) { font.Draw(sd, 0, 0, text.substr(0, bytes).c_str(), 0); });
  };
  const Pixels printed = drawn([&](DDSURFACEDATA* sd) { font.Printf(sd, 0, 0, "%s", text.c_str()); });
  EXPECT_EQ(printed, prefix(255));
  // The neighbours on either side differ, so the cut is pinned to exactly 255 bytes.
  EXPECT_NE(printed, prefix(254));
  EXPECT_NE(printed, prefix(257));

  const auto boxPrefix = [&](std::size_t bytes) {
    return drawn([&](DDSURFACEDATA* sd) { font.DrawTextBox(sd, 0, 0, 10, 10, text.substr(0, bytes).c_str(), 0); });
  };
  // The trailing "z" lies past the 1023-byte cut, so it must not appear.
  const Pixels boxed = drawn([&](DDSURFACEDATA* sd) { DrawTextBoxf(font, sd, 0, 0, 10, 10, "%s%s", text.c_str(), "z"); });
  EXPECT_EQ(boxed, boxPrefix(1023));
  EXPECT_NE(boxed, boxPrefix(1022));
  EXPECT_NE(boxed, boxPrefix(1025));
}

}  // namespace
