#pragma once
// What the X server knows of a screen window, read with Xlib. Kept apart from the program's
// headers, whose names collide with Xlib's macros and types.
#include <cstdint>
#include <string>
#include <vector>

struct XWINDOWFACTS {
  unsigned long window = 0;  // 0: not an X11 window
  int width = 0;
  int height = 0;
  std::string instance;  // WM_CLASS
  std::string cls;
  std::vector<std::uint32_t> icon;  // _NET_WM_ICON: width, height, pixels
  bool fixedSize = false;           // WM_NORMAL_HINTS hold it at one size
  std::vector<long> motif;          // _MOTIF_WM_HINTS
  std::vector<std::string> states;  // _NET_WM_STATE
};

// The facts of the SDL window with that id.
XWINDOWFACTS ReadXWindowFacts(std::uint32_t sdlWindowId);
