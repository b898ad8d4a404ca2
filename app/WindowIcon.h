#pragma once
// The program's own icon for the window, the task bar and the window switcher, drawn in code
// (the game data has no icon of its own).
#include <cstdint>
#include <vector>

constexpr int kWindowIconSize = 32;

// kWindowIconSize x kWindowIconSize pixels, 0xAARRGGBB rows: a gold "V" on a dark blue rounded
// square, transparent outside it.
std::vector<std::uint32_t> DrawWindowIcon();
