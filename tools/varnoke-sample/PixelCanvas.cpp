/*
 * Implements the canvas as a row-major vector of palette indices, where a pixel (x, y) sits at y *
 * width + x and index 0 counts as transparent for Paste, PasteHalf and Outline. Every drawing
 * routine ends in Set, so clipping happens in that one place and shapes may lie partly or wholly
 * off the picture. Text looks each character up in the built-in 5 x 7 block font and stamps each
 * set dot as a scale x scale square. Save encodes the pixels with the sample palette and writes
 * them in one step, creating the folder first.
 */
#include "PixelCanvas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SamplePalette.h"
#include "foundation/FileIO.h"
#include "platform/BmpFile.h"

namespace sample {

namespace {

// 5 x 7 glyphs, one row a string of '#' (set) and '.'.
struct GLYPH {
  // The character this glyph draws, compared after lower case has been folded to upper case.
  char c;
  // Seven strings of five characters, top row first; only '#' marks a dot.
  const char* rows[7];
};

// Searched linearly by FindGlyph; a character with no entry here, such as a space, draws nothing
// but still takes up a cell.
const GLYPH kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'"', {".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
};

// Letters a to z are shifted to A to Z, so both cases share one glyph; anything else not in the
// table gives null.
const GLYPH* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const GLYPH& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

// The size is widened to size_t before multiplying, so the product is not formed in int; the
// default fill of 0 leaves the whole picture transparent.
cCanvas::cCanvas(int width, int height, std::uint8_t fill)
    : m_nWidth(width), m_nHeight(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

// Outside the picture this reads as 0, so Paste, PasteHalf and Outline treat the area beyond the
// edge as transparent.
std::uint8_t cCanvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
  return m_pixels[static_cast<std::size_t>(y) * m_nWidth + x];
}

// Out-of-range writes are dropped silently; this is the clipping that every other drawing call
// relies on.
void cCanvas::Set(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
  m_pixels[static_cast<std::size_t>(y) * m_nWidth + x] = c;
}

// A width or height of zero or less draws nothing.
void cCanvas::Rect(int x, int y, int w, int h, std::uint8_t c) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) Set(x + i, y + j, c);
}

// Four one-pixel bands that share their corner pixels; for the box (20, 20, 120, 50) they are the
// rows y = 20 and y = 69 and the columns x = 20 and x = 139.
void cCanvas::Frame(int x, int y, int w, int h, std::uint8_t c) {
  Rect(x, y, w, 1, c);
  Rect(x, y + h - 1, w, 1, c);
  Rect(x, y, 1, h, c);
  Rect(x + w - 1, y, 1, h, c);
}

// Each pixel's centre (i + 0.5, j + 0.5) is scaled against the half sizes and kept when it falls
// inside the unit circle; for w = 6, rx = 3 and column 0 gives dx = (0.5 - 3) / 3 ≈ -0.83. A zero
// size runs no iterations, so the division by rx never happens.
void cCanvas::Oval(int x, int y, int w, int h, std::uint8_t c) {
  const double rx = w / 2.0, ry = h / 2.0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const double dx = (i + 0.5 - rx) / rx, dy = (j + 0.5 - ry) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x + i, y + j, c);
    }
}

// Integer line stepping with one error term for both axes, so every direction works and both end
// points are drawn; (0, 0) to (3, 1) sets (0, 0), (1, 0), (2, 1) and (3, 1).
void cCanvas::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Walks the palette one index at a time from top to bottom, so the entries in between must form
// the intended ramp; with top 10, bottom 13 and h = 480, steps is 4 and k = j * 3 / 479, so row 0
// gets 10, row 160 first gets 11 and row 479 gets 13.
void cCanvas::Gradient(int x, int y, int w, int h, std::uint8_t top, std::uint8_t bottom) {
  const int steps = std::abs(bottom - top) + 1;
  for (int j = 0; j < h; ++j) {
    // A single row would divide by zero, so it just takes the top colour.
    const int k = h > 1 ? j * (steps - 1) / (h - 1) : 0;
    Rect(x, y + j, w, 1, static_cast<std::uint8_t>(top < bottom ? top + k : top - k));
  }
}

// The pen moves 6 * scale per character, five dots and a one-dot gap, whether or not a glyph was
// found; each byte of the text counts as one character.
void cCanvas::Text(int x, int y, std::string_view text, std::uint8_t c, int scale) {
  int pen = x;
  for (char ch : text) {
    if (const GLYPH* g = FindGlyph(ch))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row][col] == '#') Rect(pen + col * scale, y + row * scale, scale, scale, c);
    pen += 6 * scale;
  }
}

// Matches Text's advance less the gap after the last character; "WELCOME" at scale 2 gives 7 * 12
// - 2 = 82.
int cCanvas::TextWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

// Stamps the text in edge at the eight neighbouring offsets, one font dot (scale pixels) away,
// then draws the fill last so the outline never covers it.
void cCanvas::OutlinedText(int x, int y, std::string_view text, std::uint8_t c, std::uint8_t edge, int scale) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx || dy) Text(x + dx * scale, y + dy * scale, text, edge, scale);
  Text(x, y, text, c, scale);
}

// The code marks transparent pixels of the box that have a non-transparent neighbour inside the
// box. It records them first and paints afterwards, so edge pixels painted in this pass never
// count as neighbours and the outline stays one pixel wide.
void cCanvas::Outline(int x, int y, int w, int h, std::uint8_t edge) {
  std::vector<std::pair<int, int>> marks;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (Get(i, j) != 0) continue;
      const bool touches = (i > x && Get(i - 1, j)) || (i + 1 < x + w && Get(i + 1, j)) || (j > y && Get(i, j - 1)) ||
                           (j + 1 < y + h && Get(i, j + 1));
      if (touches) marks.emplace_back(i, j);
    }
  for (const auto& [i, j] : marks) Set(i, j, edge);
}

// With bMirror, destination column i reads source column w - 1 - i. Source pixels of 0 are
// skipped, so what lies beneath shows through.
void cCanvas::Paste(const cCanvas& src, int sx, int sy, int w, int h, int x, int y, bool bMirror) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::uint8_t c = src.Get(sx + (bMirror ? w - 1 - i : i), sy + j);
      if (c) Set(x + i, y + j, c);
    }
}

// Each destination pixel comes from a 2 x 2 block read top-left, top-right, bottom-left,
// bottom-right. A non-zero value is taken, but the search continues while the pick is the edge
// colour, so (1, 0, 7, 1) with edge 1 yields 7, and a block of only edge pixels stays edge. An odd
// last row or column is dropped.
void cCanvas::PasteHalf(const cCanvas& src, int x, int y, std::uint8_t edge) {
  for (int j = 0; j < src.Height() / 2; ++j)
    for (int i = 0; i < src.Width() / 2; ++i) {
      std::uint8_t pick = 0;
      for (int k = 0; k < 4 && (pick == 0 || pick == edge); ++k) {
        const std::uint8_t v = src.Get(i * 2 + k % 2, j * 2 + k / 2);
        if (v) pick = v;
      }
      if (pick) Set(x + i, y + j, pick);
    }
}

// Pixels outside the picture read as 0, but Set ignores them, so even from = 0 changes only pixels
// inside.
void cCanvas::Recolor(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (Get(i, j) == from) Set(i, j, to);
}

// A failure to create the folders is ignored here and shows up as the write failing.
bool cCanvas::Save(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> bytes = EncodeBmp8(m_nWidth, m_nHeight, SamplePalette(), m_pixels);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!WriteFileAtomic(path, bytes)) {
    std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace sample
