/*
 * PaintMessageBox fills a fresh picture of the client area with the body colour and draws the
 * body's lines onto it. It then lays the band over everything from nBandTop down. Each button is
 * painted in turn: its face and frame, chosen from the BOXSTATE indices, a dotted mark when
 * focused, and its centred label. CANVAS cuts every fill to the picture, so a rectangle that
 * reaches past an edge writes only its inner part.
 */
#include "platform/MessageBoxPicture.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBandColour = 0xF0F0F0;
constexpr std::uint32_t kBandLine = 0xDFDFDF;
constexpr std::uint32_t kFace = 0xE1E1E1;
constexpr std::uint32_t kFrame = 0xADADAD;
constexpr std::uint32_t kHotFace = 0xE5F1FB;
constexpr std::uint32_t kPressedFace = 0xCCE4F7;
constexpr std::uint32_t kPressedFrame = 0x005499;
constexpr std::uint32_t kFocusFrame = 0x0078D7;

// CANVAS holds a reference to the vector and lives only inside PaintMessageBox.
struct CANVAS {
  std::vector<std::uint32_t>& pixels;
  int width;
  int height;

  void Fill(int left, int top, int right, int bottom, std::uint32_t colour) {
    // A rectangle with right <= left or bottom <= top fills nothing.
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
      for (int x = std::max(left, 0); x < std::min(right, width); ++x)
        pixels[static_cast<std::size_t>(y) * width + x] = colour;
  }
  // A frame of the given thickness just inside the rectangle.
  void Frame(const RECT& r, int thickness, std::uint32_t colour) {
    // The four strips overlap at the corners in the same colour.
    Fill(r.left, r.top, r.right, r.top + thickness, colour);
    Fill(r.left, r.bottom - thickness, r.right, r.bottom, colour);
    Fill(r.left, r.top, r.left + thickness, r.bottom, colour);
    Fill(r.right - thickness, r.top, r.right, r.bottom, colour);
  }
  // Every other pixel of the rectangle's edge.
  void Dots(const RECT& r, std::uint32_t colour) {
    // The (x + y) parity makes the dots alternate along every edge, so each edge, including a
    // corner shared by two of them, gets the same pattern.
    for (int x = r.left; x < r.right; ++x)
      for (int y : {r.top, r.bottom - 1})
        if ((x + y) % 2 == 0) Fill(x, y, x + 1, y + 1, colour);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x : {r.left, r.right - 1})
        if ((x + y) % 2 == 0) Fill(x, y, x + 1, y + 1, colour);
  }
};

}  // namespace

std::vector<std::uint32_t> PaintMessageBox(cBoxText& text, const BOXLAYOUT& layout,
                                           const std::vector<BOXBUTTON>& buttons, const BOXSTATE& state) {
  // The body colour must be in place first, because Draw blends glyph edges over what the pixels
  // already hold.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.nWidth) * layout.nHeight, kBoxBodyColour);
  CANVAS canvas{pixels, layout.nWidth, layout.nHeight};
  for (std::size_t i = 0; i < layout.vLines.size(); ++i)
    text.Draw(layout.vLines[i], layout.nTextLeft, layout.nTextTop + static_cast<int>(i) * layout.nLineHeight,
              kBoxTextColour, pixels, layout.nWidth, layout.nHeight);
  // The band is painted after the text, so any part of a glyph below nBandTop is covered.
  canvas.Fill(0, layout.nBandTop, layout.nWidth, layout.nHeight, kBandColour);
  // The band's top line is one pixel at every scale.
  canvas.Fill(0, layout.nBandTop, layout.nWidth, layout.nBandTop + 1, kBandLine);

  const int scale = layout.nScale;
  // Both bounds are checked, so a layout with fewer rectangles than buttons draws only those.
  for (std::size_t i = 0; i < buttons.size() && i < layout.vButtons.size(); ++i) {
    const RECT& r = layout.vButtons[i];
    const int index = static_cast<int>(i);
    // For the face, pressed takes precedence over hot. For the frame, pressed takes precedence
    // over focused, and focused over hot.
    const bool pressed = index == state.nPressed, hot = index == state.nHot, focused = index == state.nFocus;
    canvas.Fill(r.left, r.top, r.right, r.bottom, pressed ? kPressedFace : hot ? kHotFace : kFace);
    // The focus frame is twice as thick; a hot button that has no focus takes the focus colour at
    // single thickness.
    if (pressed) canvas.Frame(r, scale, kPressedFrame);
    else if (focused) canvas.Frame(r, 2 * scale, kFocusFrame);
    else canvas.Frame(r, scale, hot ? kFocusFrame : kFrame);
    if (focused) {
      // For example, at scale 2 the dotted mark sits 8 pixels inside the button.
      const int inset = 4 * scale;
      canvas.Dots(RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, kBoxTextColour);
    }
    const int labelWidth = text.Width(buttons[i].pszLabel);
    // For example, a button from 100 to 188 with a 40-pixel label puts the label at 124.
    const int x = (r.left + r.right - labelWidth) / 2;
    const int y = (r.top + r.bottom - text.CellHeight()) / 2;
    text.Draw(buttons[i].pszLabel, x, y, kBoxTextColour, pixels, layout.nWidth, layout.nHeight);
  }
  return pixels;
}
