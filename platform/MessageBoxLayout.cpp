/*
 * Every size is a constant at scale 1 times the scale. The body is wrapped first and then cut to
 * maxHeight. The width is the largest of the widest line, the button row, the caption and a
 * minimum. The heights are stacked downward from the top margin, and the buttons are placed from
 * the right edge leftward.
 */
#include "platform/MessageBoxLayout.h"

#include <algorithm>

namespace {

// At scale 1.
constexpr int kMargin = 24;         // around the body
constexpr int kReadingWidth = 440;  // the narrowest a body wraps at
constexpr int kLineGap = 5;          // between the body's lines
constexpr int kBandHeight = 48;      // the button band
constexpr int kButtonHeight = 28;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonPadding = 16;   // each side of a label
constexpr int kButtonGap = 8;
constexpr int kBandMargin = 12;      // right of the last button
constexpr int kMinWidth = 240;
constexpr int kTitleBarExtra = 96;   // the title bar's buttons and borders beside the caption
constexpr const char* kEllipsis = "\x81\x63";  // Shift-JIS

// The width at which a body wraps: the box grows to three quarters of the screen first.
int WrapWidth(int scale, int screenWidth) {
  // For example, at scale 1 on a 1920-pixel screen this gives 1440 - 48 = 1392; with screenWidth 0
  // the second term is -48, so 440 holds.
  return std::max(kReadingWidth * scale, screenWidth * 3 / 4 - 2 * kMargin * scale);
}

}  // namespace

BOXLAYOUT LayOutMessageBox(cBoxText& text, std::string_view sjisBody, std::string_view sjisCaption,
                           const std::vector<BOXBUTTON>& buttons, int scale, int maxHeight, int screenWidth) {
  BOXLAYOUT layout;
  layout.nScale = scale;
  const int wrapWidth = WrapWidth(scale, screenWidth);
  layout.vLines = text.Wrap(sjisBody, wrapWidth);
  // An empty body still keeps one line of height.
  if (layout.vLines.empty()) layout.vLines.emplace_back();
  layout.nLineHeight = text.CellHeight() + kLineGap * scale;
  if (maxHeight > 0) {
    // n lines take n * lineHeight - gap, hence the added gap. For example, with a 16-pixel cell at
    // scale 1 the line height is 21; a maxHeight of 300 gives (300 - 48 - 48 + 5) / 21 = 9 lines.
    const int fit = (maxHeight - 2 * kMargin * scale - kBandHeight * scale + kLineGap * scale) / layout.nLineHeight;
    if (fit < static_cast<int>(layout.vLines.size())) {
      // At least one line is kept even when fit is 0 or negative; the last kept line gives way to
      // the ellipsis.
      layout.vLines.resize(static_cast<std::size_t>(std::max(fit, 1)));
      layout.vLines.back() = kEllipsis;
    }
  }
  int textWidth = 0;
  for (const std::string& line : layout.vLines) textWidth = std::max(textWidth, text.Width(line));

  std::vector<int> widths;
  int buttonsWidth = 0;
  for (const BOXBUTTON& button : buttons) {
    // For example, a 30-pixel label needs 30 + 32 = 62, so the button takes the minimum of 88.
    widths.push_back(std::max(kButtonMinWidth * scale, text.Width(button.pszLabel) + 2 * kButtonPadding * scale));
    buttonsWidth += widths.back();
  }
  // For example, three buttons of 88 at scale 1 come to 264 + 2 * 8 + 2 * 12 = 304.
  buttonsWidth += kButtonGap * scale * (static_cast<int>(buttons.size()) - 1) + 2 * kBandMargin * scale;

  // The caption is capped at the widest a wrapped body can make the box, so a long caption cannot
  // widen it further.
  const int captionWidth = std::min(text.Width(sjisCaption) + kTitleBarExtra * scale, wrapWidth + 2 * kMargin * scale);
  layout.nWidth = std::max({textWidth + 2 * kMargin * scale, buttonsWidth, captionWidth, kMinWidth * scale});
  layout.nTextLeft = kMargin * scale;
  layout.nTextTop = kMargin * scale;
  const int textHeight = static_cast<int>(layout.vLines.size()) * layout.nLineHeight - kLineGap * scale;
  layout.nBandTop = layout.nTextTop + textHeight + kMargin * scale;
  layout.nHeight = layout.nBandTop + kBandHeight * scale;

  int right = layout.nWidth - kBandMargin * scale;
  // This centres the buttons in the band; at scale 1 they sit (48 - 28) / 2 = 10 below its top.
  const int top = layout.nBandTop + (kBandHeight - kButtonHeight) * scale / 2;
  layout.vButtons.resize(buttons.size());
  // The loop walks backward so the last button sits kBandMargin from the right edge while the
  // index order stays the list's order.
  for (std::size_t i = buttons.size(); i-- > 0;) {
    layout.vButtons[i] = RECT{right - widths[i], top, right, top + kButtonHeight * scale};
    right -= widths[i] + kButtonGap * scale;
  }
  return layout;
}

int MessageBoxButtonAt(const BOXLAYOUT& layout, int x, int y) {
  for (std::size_t i = 0; i < layout.vButtons.size(); ++i) {
    const RECT& r = layout.vButtons[i];
    // Right and bottom edges are excluded, so a point in the gap between two buttons hits neither.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}
