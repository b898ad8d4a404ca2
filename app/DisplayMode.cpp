/*
 * Turns the settings in DISPLAYCHOICE into a DISPLAYMODE. ChooseDisplayMode first settles vertical
 * sync, then takes a colour depth from ChooseDepth and checks it with DepthValid. A rejected depth
 * returns early, with pszError set and bThickFrame left at 0. ChooseCopyPresent separately decides
 * whether DirectDraw copies or flips its frames.
 */
#include "app/DisplayMode.h"

#include "foundation/SystemReport.h"

namespace {

// An explicit Bpp wins, and a window takes the desktop's depth. Otherwise depth choice 1 gives 16
// bits. Only DirectDraw without the fixed key turns choice 2 into 8 bits; every other choice gives
// 32.
int ChooseDepth(const DISPLAYCHOICE& c, bool bWindow) {
  if (c.nBpp != 0) return c.nBpp;
  if (bWindow) return c.nDesktopBpp;
  if (c.nDirect3D) return c.nD3DDepth == 1 ? 16 : 32;
  if (c.bFixedKey) return c.nDDDepth == 1 ? 16 : 32;
  if (c.nDDDepth == 1) return 16;
  return c.nDDDepth == 2 ? 8 : 32;
}

bool DepthValid(const DISPLAYCHOICE& c, bool bWindow, int bpp) {
  bool valid = bpp == 16 || bpp == 32 || (!c.nDirect3D && !c.bFixedKey && bpp == 8);
  if (bWindow && bpp != c.nDesktopBpp) valid = false;
  return valid;
}

}  // namespace

DISPLAYMODE ChooseDisplayMode(const DISPLAYCHOICE& c) {
  DISPLAYMODE mode;
  mode.bWindow = c.nWindowMode != 0 ? 1 : 0;
  mode.nVSync = c.nVSync;
  if (c.nDirect3D) {
    if (mode.nVSync >= 2) mode.nVSync = 1;
  } else if (mode.bWindow) {
    mode.nVSync = 0;
  } else if (mode.nVSync >= 2) {
    mode.nVSync = IsOSVersionAtLeast(6, 0) ? 0 : 1;
  }
  mode.nBpp = ChooseDepth(c, mode.bWindow);
  if (!DepthValid(c, mode.bWindow, mode.nBpp)) {
    // A window with a legal 16 or 32 bits can only fail because it differs from the desktop's
    // depth, so it gets the message about matching the screen colours.
    mode.pszError = mode.bWindow && (mode.nBpp == 16 || mode.nBpp == 32)
                        ? "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"
                        : "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
    return mode;
  }
  mode.bThickFrame = c.nDirect3D && mode.bWindow && c.nWindowMode == 2 ? 1 : 0;
  return mode;
}

int ChooseCopyPresent(bool bDirect3D, bool bWindow, int nVSync, int nFrequency, int nFps) {
  if (bDirect3D) return 0;
  if (bWindow) return 1;
  return nVSync && nFrequency >= nFps ? 0 : 1;
}
