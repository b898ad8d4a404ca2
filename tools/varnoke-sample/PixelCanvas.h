#pragma once
// An 8-bit picture on the sample palette, with the few drawing tools the sample's bitmaps are
// made with, and a 5 x 7 block font for their lettering.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sample {

class cCanvas {
 public:
  cCanvas(int width, int height, std::uint8_t fill = 0);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  std::uint8_t Get(int x, int y) const;
  // Every drawing is clipped to the picture.
  void Set(int x, int y, std::uint8_t c);
  void Rect(int x, int y, int w, int h, std::uint8_t c);
  void Frame(int x, int y, int w, int h, std::uint8_t c);
  // A filled ellipse inside the box (x, y, w, h).
  void Oval(int x, int y, int w, int h, std::uint8_t c);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t c);
  // Rows from colour top to colour bottom (palette entries in between, stepping by one).
  void Gradient(int x, int y, int w, int h, std::uint8_t top, std::uint8_t bottom);
  // Lettering in the block font, each font dot scale x scale pixels; lower case prints as upper.
  void Text(int x, int y, std::string_view text, std::uint8_t c, int scale = 1);
  static int TextWidth(std::string_view text, int scale = 1);
  // Lettering with a one-dot outline of colour edge.
  void OutlinedText(int x, int y, std::string_view text, std::uint8_t c, std::uint8_t edge, int scale = 1);
  // Draws edge around every non-transparent pixel of the box that touches a transparent one.
  void Outline(int x, int y, int w, int h, std::uint8_t edge);
  // Copies a box of another picture here, skipping its transparent pixels; mirrored left to right.
  void Paste(const cCanvas& src, int sx, int sy, int w, int h, int x, int y, bool bMirror = false);
  // Copies a picture at half its size: of each two by two dots the first colour that is not the
  // outline colour edge wins, so that small pictures keep their colours.
  void PasteHalf(const cCanvas& src, int x, int y, std::uint8_t edge = 1);
  // Replaces one colour by another inside the box.
  void Recolor(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to);

  // Writes the picture as an 8-bit bitmap on the sample palette; false (with a message) on failure.
  bool Save(const std::filesystem::path& path) const;

 private:
  int m_nWidth;
  int m_nHeight;
  std::vector<std::uint8_t> m_pixels;
};

}  // namespace sample
