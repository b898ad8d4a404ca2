#pragma once
// The window that shows the program's screen: an SDL window tied to a message window (HWND) and
// owned by the thread that opened it (the UI thread). Frames are handed over from any thread as
// 32-bit 0x00RRGGBB pixels and shown scaled by the largest whole multiple that fits the client
// area, centred on black, with nearest sampling. Runs headless under SDL's dummy video driver.
//
// The window has no frame of its own: its outer size is its client size, and its position is
// the SDL position minus the borders that the window manager draws. Under Wayland a program
// cannot place its windows, so positions are kept but not applied. A window keeps its X11
// window for its whole life in one mode: a new size resizes it.
//
// The frame is shown by platform/ScreenPresenter.h, the cheapest way the machine has; a frame
// equal to the one on the screen is not drawn again.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/WinTypes.h"

// Opens the window for hWnd, or switches an open one between windowed and full screen. A new
// window is shown centred, its client area the screen size. False without video.
bool OpenScreenWindow(HWND hWnd, int width, int height, bool bFullScreen);
// Opens a hidden window for hWnd with its outer top-left at (x, y) and the given client size;
// the screen it shows is width x height. False without video.
bool CreateScreenWindow(HWND hWnd, int width, int height, int x, int y, int clientWidth, int clientHeight);
void CloseScreenWindow(HWND hWnd);
bool IsScreenWindowOpen(HWND hWnd);
bool IsScreenWindowFullScreen(HWND hWnd);
// A windowed client area of scale times the screen size (at least 1), centred on the desktop.
void SetScreenWindowScale(HWND hWnd, int scale);
// The largest whole multiple of the screen that the client area holds (at least 1).
int GetScreenWindowScale(HWND hWnd);
// Shows or hides the mouse cursor over the window.
void ShowScreenCursor(HWND hWnd, bool bShow);

// SW_HIDE, SW_SHOWNORMAL, SW_SHOW, SW_RESTORE, SW_MAXIMIZE, SW_MINIMIZE, SW_SHOWMINIMIZED,
// SW_SHOWMINNOACTIVE. Nothing waits for the window manager: a window shows once the window
// manager maps it, and one still not mapped a second later is asked for again
// (platform/ScreenWindowMapping.h).
void ShowScreenWindow(HWND hWnd, int nCmdShow);
bool IsScreenWindowVisible(HWND hWnd);
bool IsScreenWindowMinimized(HWND hWnd);
bool IsScreenWindowMaximized(HWND hWnd);
// The outer rectangle and the client rectangle in screen coordinates (both empty when the
// window is not open).
RECT GetScreenWindowRect(HWND hWnd);
RECT GetScreenWindowClientRect(HWND hWnd);
// Places the outer top-left at (x, y) with the given client size.
void SetScreenWindowPlacement(HWND hWnd, int x, int y, int clientWidth, int clientHeight);
// Whether the user may size the window and maximise it, and the client sizes between which the
// window may be.
void SetScreenWindowSizing(HWND hWnd, bool bResizable, bool bMaximizable, int minWidth, int minHeight, int maxWidth,
                           int maxHeight);
// The title, UTF-8.
void SetScreenWindowTitle(HWND hWnd, const char* utf8Title);
// What the desktop knows the program's windows by: the X11 class (WM_CLASS instance and class)
// and the Wayland application id (the class). Before the first window; "varnoke", "Varnoke"
// until then.
void SetScreenWindowClass(const char* instance, const char* cls);
// The icon of the program's windows, 0xAARRGGBB rows, for the open windows of this thread and
// every window made later.
void SetScreenWindowIcon(const std::uint32_t* argb, int width, int height);
// That icon, for the program's other windows (its message boxes); false before it is set.
bool GetScreenWindowIcon(std::vector<std::uint32_t>& argb, int& width, int& height);

// The desktop (the first display's bounds) and its work area (the bounds without the panels
// and docks of the desktop). False without video.
bool GetScreenDesktop(RECT& desktop, RECT& workArea);
// The refresh rate of the first display in hertz; 0 when it is not known.
int GetScreenRefreshRate();
// The SDL video driver in use ("x11", "wayland", "dummy"; empty before video is open) and the
// version of SDL as one number (major x 1000 + minor x 100 + patch).
const char* GetScreenVideoDriver();
int GetScreenLibraryVersion();
// Tests fix the desktop and work area; null goes back to the display's own.
void OverrideScreenDesktop(const RECT* desktop, const RECT* workArea);

// On the windows' thread: turns the SDL events into messages posted to the window they concern
// (WM_CLOSE, WM_ACTIVATEAPP, WM_MOVE, WM_SIZE, WM_KEYDOWN/UP with the virtual-key code and
// KF_ALTDOWN in lParam's high word while Alt is held, WM_MOUSEMOVE, the button messages (a second
// click WM_LBUTTONDBLCLK) and WM_MOUSEWHEEL (the turn in wParam's high word, 120 a notch) with
// the client position, the typed text of platform/TextInput.h), and keeps the asynchronous key
// state. At most nMax events are taken, so that a reader of the key state sees it as it was at
// each message. Returns the number taken.
int PumpScreenEvents(int nMax = 1 << 30);

// On the windows' thread, while a loop of its own holds the thread (a message box): takes the
// window events of the thread's windows, so that a window uncovered or resized meanwhile shows
// its last frame again at its current scale. The messages that those events make wait in the
// thread's queue, and every other event (keys, the mouse) waits in SDL's queue for
// PumpScreenEvents. Returns the file descriptor that the next such events arrive on, for the loop
// to wait on too; -1 when the thread has no window or the video driver has no such descriptor.
int TendScreenWindows();

// On the windows' thread: waits until an event of the window system arrives, a message is posted
// or sent to this thread, or the time is up.
void WaitScreenEvents(int nTimeoutMs);

// Hands a frame to the window. On the window's own thread it is shown at once; from another
// thread it waits for ShowScreenFrame, and WM_PAINT is posted to hWnd so that its thread wakes.
void SubmitScreenFrame(HWND hWnd, const std::uint32_t* pixels, int width, int height, int pitchPixels);
// The same with the frame's pixels (width x height 0x00RRGGBB rows) written by fill straight into
// the buffer that is handed over.
void SubmitScreenFrameWith(HWND hWnd, int width, int height, const std::function<void(std::uint32_t*)>& fill);
// On the window's thread: shows the frame handed over last when it has not been shown yet.
bool ShowScreenFrame(HWND hWnd);

// The frame handed over last (shown or not yet), 0x00RRGGBB rows; false when there is none.
bool GetScreenWindowFrame(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height);
// Between client-area positions and the pixels of the frame, which is shown centred at a whole
// scale: a client position outside the frame gives a position outside it too.
POINT ScreenWindowToFrame(HWND hWnd, int x, int y);
RECT FrameToScreenWindow(HWND hWnd, const RECT& frame);
// Puts the mouse cursor over a pixel of the frame.
void WarpScreenMouse(HWND hWnd, int frameX, int frameY);
// The id by which SDL's events name the window (0 when it is not open), for input made by tests.
std::uint32_t GetScreenWindowEventId(HWND hWnd);

// What the window shows now, as 0x00RRGGBB rows of the client area: read back from the X
// server under X11, else from the renderer. False when the window is not open.
bool CaptureScreenWindow(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height);

// The X11 window that shows hWnd, for a window on another connection to name as its owner; 0 when
// the window is not open or not under X11. From any thread.
unsigned long GetScreenWindowXid(HWND hWnd);
