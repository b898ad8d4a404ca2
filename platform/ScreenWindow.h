#pragma once
// The window that shows the program's screen: an SDL window tied to a message window (HWND) and
// owned by the thread that opened it (the UI thread). Frames are handed over from any thread as
// 32-bit 0x00RRGGBB pixels and shown scaled by the largest whole multiple that fits, with
// nearest sampling. Runs headless under SDL's dummy video driver.
#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

// Opens the window for hWnd, or switches an open one between windowed and full screen. A
// windowed window's client area is the screen size times its scale. False without video.
bool OpenScreenWindow(HWND hWnd, int width, int height, bool bFullScreen);
void CloseScreenWindow(HWND hWnd);
bool IsScreenWindowOpen(HWND hWnd);
bool IsScreenWindowFullScreen(HWND hWnd);
// The whole multiple of a windowed window (at least 1).
void SetScreenWindowScale(HWND hWnd, int scale);
int GetScreenWindowScale(HWND hWnd);
// Shows or hides the mouse cursor over the window.
void ShowScreenCursor(HWND hWnd, bool bShow);

// Hands a frame to the window. On the window's own thread it is shown at once; from another
// thread it waits for ShowScreenFrame, and WM_PAINT is posted to hWnd so that its thread wakes.
void SubmitScreenFrame(HWND hWnd, const std::uint32_t* pixels, int width, int height, int pitchPixels);
// On the window's thread: shows the frame handed over last when it has not been shown yet.
bool ShowScreenFrame(HWND hWnd);

// What the window shows now, as 0x00RRGGBB rows of the client area: read back from the X
// server under X11, else from the renderer. False when the window is not open.
bool CaptureScreenWindow(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height);
