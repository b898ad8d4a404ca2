#pragma once
// Drawing of the dialogs: a copy of the screen (0x00RRGGBB pixels) on which rectangles, edges
// and text in the dialog face ("ＭＳ Ｐゴシック" 9 as 12-pixel IPA P Gothic, anti-aliased) are
// drawn, each clipped to the screen and to a rectangle given.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/GdiTypes.h"

// The colours of the dialogs.
constexpr std::uint32_t kDlgFace = 0xF0F0F0;
constexpr std::uint32_t kDlgLight = 0xFFFFFF;
constexpr std::uint32_t kDlgShadow = 0xA0A0A0;
constexpr std::uint32_t kDlgDarkShadow = 0x696969;
constexpr std::uint32_t kDlgText = 0x000000;
constexpr std::uint32_t kDlgGrayText = 0x6D6D6D;
constexpr std::uint32_t kDlgWindow = 0xFFFFFF;
constexpr std::uint32_t kDlgHighlight = 0x3399FF;
constexpr std::uint32_t kDlgHighlightText = 0xFFFFFF;
constexpr std::uint32_t kDlgCaption = 0x0A246A;
constexpr std::uint32_t kDlgCaptionText = 0xFFFFFF;

// The height of a line of dialog text.
constexpr int kDlgLineHeight = 12;

class cDialogCanvas {
 public:
  cDialogCanvas(std::vector<std::uint32_t> pixels, int width, int height);
  const std::vector<std::uint32_t>& Pixels() const { return m_vPixels; }
  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }

  void Fill(const RECT& r, std::uint32_t color);
  // A one-pixel outline.
  void Frame(const RECT& r, std::uint32_t color);
  // Every other pixel of an outline (the focus mark).
  void DottedFrame(const RECT& r, std::uint32_t color);
  // A raised or sunken edge of the given width (1 or 2) just inside r.
  void Edge(const RECT& r, bool bRaised, int nWidth);
  void Line(int x0, int y0, int x1, int y1, std::uint32_t color);
  void Pixel(int x, int y, std::uint32_t color);

  // One line of Shift-JIS text with its cell's top-left at (x, y), clipped to clip; the pen's x
  // after it.
  int Text(int x, int y, std::string_view sjis, std::uint32_t color, const RECT& clip);

 private:
  std::vector<std::uint32_t> m_vPixels;
  int m_nWidth;
  int m_nHeight;
};

// The width in pixels of one line of Shift-JIS text in the dialog face.
int DialogTextWidth(std::string_view sjis);
// The length in bytes of the character that starts at text[i] (2 for a double-byte pair).
int SjisCharBytes(std::string_view text, std::size_t i);
