#pragma once
// What a message box shows, as 0x00RRGGBB rows of its client area: the body in black on white,
// the buttons on a grey band. The focused button has a blue frame and a dotted focus mark; the
// button under the mouse is lit and the one held down pressed.
#include <cstdint>
#include <vector>

#include "platform/MessageBoxLayout.h"

constexpr std::uint32_t kBoxBodyColour = 0xFFFFFF;
constexpr std::uint32_t kBoxTextColour = 0x000000;

struct BOXSTATE {
  int nFocus = 0;     // buttons by index; -1 for none
  int nHot = -1;      // under the mouse
  int nPressed = -1;  // held down by the mouse or Space
};

std::vector<std::uint32_t> PaintMessageBox(cBoxText& text, const BOXLAYOUT& layout,
                                           const std::vector<BOXBUTTON>& buttons, const BOXSTATE& state);
