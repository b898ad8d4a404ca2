#pragma once
// Where the parts of a message box go: the body's lines on a white area, the buttons along the
// right of a grey band at the bottom. Sizes are in pixels at a whole scale (1 at 96 dots an
// inch); the window is as wide as its widest part, and wide enough that the window manager can
// show the caption in the title bar. A body wraps only where a line would make the box wider
// than three quarters of the screen (or than a reading width, on a small screen or one of
// unknown size).
#include <string>
#include <string_view>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/MessageBoxButtons.h"
#include "platform/MessageBoxText.h"

// The cell height of the box's text at scale 1.
constexpr int kBoxTextCell = 16;

struct BOXLAYOUT {
  int nWidth = 0;  // the window's client area
  int nHeight = 0;
  std::vector<std::string> vLines;  // the body, Shift-JIS
  int nTextLeft = 0;                // the first line's text cell
  int nTextTop = 0;
  int nLineHeight = 0;
  int nBandTop = 0;  // the first row of the button band
  std::vector<RECT> vButtons;
  int nScale = 1;
};

// text draws with a face of kBoxTextCell times the scale. A body too long for maxHeight (0: any
// height) keeps the lines that fit, the last of them an ellipsis. screenWidth: the width of the
// screen the box shows on, 0 when it is not known.
BOXLAYOUT LayOutMessageBox(cBoxText& text, std::string_view sjisBody, std::string_view sjisCaption,
                           const std::vector<BOXBUTTON>& buttons, int scale, int maxHeight = 0, int screenWidth = 0);
// The button under a point of the client area; -1 for none.
int MessageBoxButtonAt(const BOXLAYOUT& layout, int x, int y);
