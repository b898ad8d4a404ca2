#pragma once
// The display-mode checks of start-up: window or full screen, vertical sync and colour depth
// from the System.ini settings, the desktop and the project's depth choices.
#include <cstdint>

struct DISPLAYCHOICE {
  std::int32_t nDirect3D = 0;   // 1 Direct3D, 0 DirectDraw
  std::int32_t nWindowMode = 0;  // "WindowMode"
  std::int32_t nBpp = 0;         // "Bpp"; 0 chooses
  std::int32_t nVSync = 0;       // "VSync"; 2 or more decides
  std::int32_t nDesktopBpp = 32;
  std::int32_t bFixedKey = 0;    // the project's true-colour mode with its own transparent colour
  std::int32_t nD3DDepth = 0;    // the project's depth choices for full screen
  std::int32_t nDDDepth = 0;
};

struct DISPLAYMODE {
  std::int32_t bWindow = 0;
  std::int32_t nVSync = 0;
  std::int32_t nBpp = 0;
  std::int32_t bThickFrame = 0;  // windowed Direct3D with "WindowMode" 2: the user sizes the window
  const char* pszError = nullptr;  // the message of an invalid combination; null when valid
};

DISPLAYMODE ChooseDisplayMode(const DISPLAYCHOICE& choice);

// How DirectDraw shows its frames: 1 copying, 0 flipping. In a window it copies; in full screen it
// flips only when vertical sync is on and the display refreshes at least at the frame rate
// (nFrequency 0: unknown). Direct3D presents by itself: 0.
int ChooseCopyPresent(bool bDirect3D, bool bWindow, int nVSync, int nFrequency, int nFps);
