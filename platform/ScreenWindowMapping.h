#pragma once
// How a screen window (platform/ScreenWindow.h) is mapped under X11. SDL's X11 show maps a window
// and then waits until the X server says it is mapped; a window manager that drops the request
// (one that started a moment before the program) or a client that holds the root window's
// redirection and maps nothing never maps it, and the wait never ends. SDL's restore of a window
// that is not mapped shows it the same way. Here the window is asked to be mapped without
// waiting, and SDL learns of the mapping from its MapNotify when that comes, as it learns of a
// window that the window manager brings back from its icon.
#include <X11/Xlib.h>

struct SDL_Window;

// The X11 connection and window of an SDL window; false on other video drivers.
bool X11WindowOf(SDL_Window* window, Display*& display, Window& xw);

// Asks for the window to be mapped and raised, and returns without waiting. A window that is
// mapped at once has no window manager to give it the keyboard, and takes it.
void MapX11Window(Display* display, Window xw);
// Whether the X server has the window mapped (viewable, or under an unmapped parent).
bool IsX11WindowMapped(Display* display, Window xw);
// Unmaps the window and tells the window manager that it is withdrawn: so a minimised window, which
// the manager keeps unmapped, is hidden.
void WithdrawX11Window(Display* display, Window xw);

// Whether the window manager holds the window maximised both ways (_NET_WM_STATE).
bool IsX11WindowMaximised(Display* display, Window xw);
// Takes the maximised state off the _NET_WM_STATE of a window that is not mapped, where the window
// manager reads it when it maps the window.
void DropX11Maximised(Display* display, Window xw);
// Asks the window manager to maximise the window or to restore it (the _NET_WM_STATE message). It
// reads the message after all that the client asked before: a window asked to be mapped before is
// its window by then.
void AskX11Maximised(Display* display, Window xw, bool bMaximised);
// Has SDL read the window manager's state of the window (_NET_WM_STATE) again at its next look
// at the events, as it does when the window manager changes it.
void RereadX11State(Display* display, Window xw);
