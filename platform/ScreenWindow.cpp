#include "platform/ScreenWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "platform/ScreenPresenter.h"
#include "platform/ScreenWindowMapping.h"
#include "platform/SoftTexels.h"
#include "platform/TextInput.h"
#include "platform/X11GoneWindows.h"

namespace {

struct FRAME {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

// Where a window goes that has not been placed.
constexpr int kCentred = std::numeric_limits<int>::min();

// What the window manager draws around the client area.
struct BORDERS {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// A windowed client area on the desktop and the borders around it.
struct PLACE {
  int x = kCentred, y = kCentred, width = 0, height = 0;
  BORDERS borders;
};

struct SCREENWINDOW {
  SDL_Window* window = nullptr;
  cScreenPresenter presenter;
  int width = 0;  // the screen shown
  int height = 0;
  int clientWidth = 0;  // the windowed client area
  int clientHeight = 0;
  int x = kCentred;  // the client area's top-left on the desktop
  int y = kCentred;
  bool fullScreen = false;
  bool visible = false;
  // When the window was last asked to be mapped; 0 when no mapping is awaited.
  Uint64 mapAskedAt = 0;
  bool minimized = false;
  bool maximized = false;
  // Where the window is when it is not maximised.
  PLACE normal;
  bool resizable = false;
  bool maximizable = false;
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  std::string title = "varnoke";
  std::thread::id owner;
  std::mutex frameMutex;
  FRAME pending;
  bool fresh = false;
  FRAME shown;
  FRAME spare;  // the buffer the next frame is drawn in
};

void DestroyParts(SCREENWINDOW& w) {
  w.presenter.Close();
  if (w.window) SDL_DestroyWindow(w.window);
  w.window = nullptr;
}

void ReleaseWindow(SCREENWINDOW& w) {
  DestroyParts(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::mutex registryMutex;
std::map<HWND, std::shared_ptr<SCREENWINDOW>>& Windows() {
  static auto* windows = new std::map<HWND, std::shared_ptr<SCREENWINDOW>>;
  return *windows;
}

std::shared_ptr<SCREENWINDOW> Find(HWND hWnd) {
  std::lock_guard lock(registryMutex);
  auto it = Windows().find(hWnd);
  return it == Windows().end() ? nullptr : it->second;
}

// The window an SDL event concerns.
HWND FindBySdlId(Uint32 id) {
  std::lock_guard lock(registryMutex);
  for (const auto& [hWnd, w] : Windows())
    if (w->window && SDL_GetWindowID(w->window) == id) return hWnd;
  return nullptr;
}

bool PositionsApply() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && std::strcmp(driver, "wayland") == 0);
}

BORDERS BordersOf(const SCREENWINDOW& w) {
  BORDERS b;
  if (w.window && !w.fullScreen && SDL_GetWindowBordersSize(w.window, &b.top, &b.left, &b.bottom, &b.right) != 0)
    b = BORDERS{};
  return b;
}

// The window manager may move, minimise and close the window, and size and maximise it when
// asked to.
void SetX11Functions(SDL_Window* window, bool bResize, bool bMaximize) {
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(window, display, xw)) return;
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32, kAllDecorations = 1;
  const long hints[5] = {
      static_cast<long>(kFunctions | kDecorations),
      static_cast<long>(kMove | kMinimize | kClose | (bResize ? kResize : 0) | (bMaximize ? kMaximize : 0)),
      static_cast<long>(kAllDecorations), 0, 0};
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, xw, atom, atom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

void ApplySizing(SCREENWINDOW& w) {
  if (!w.window || w.fullScreen) return;
  // Window managers maximise only a window that they may size, so a window that may be maximised
  // may be sized by hand too; it shows the screen at whatever size it is given.
  const bool sizable = w.resizable || w.maximizable;
  SDL_SetWindowResizable(w.window, sizable ? SDL_TRUE : SDL_FALSE);
  if (w.minWidth > 0 && w.minHeight > 0) SDL_SetWindowMinimumSize(w.window, w.minWidth, w.minHeight);
  if (w.maxWidth > 0 && w.maxHeight > 0) SDL_SetWindowMaximumSize(w.window, w.maxWidth, w.maxHeight);
  SetX11Functions(w.window, sizable, w.maximizable);
}

// SDL writes WM_NAME as a STRING of the title's UTF-8 bytes, which X reads as Latin-1. The tools
// that read no _NET_WM_NAME get the title as X text instead: a STRING when it is Latin-1, else
// COMPOUND_TEXT. Xlib converts from UTF-8 in any locale, the C locale included.
void SetX11Name(SDL_Window* window, std::string& utf8Title) {
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(window, display, xw)) return;
  char* list[] = {utf8Title.data()};
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < Success) return;
  XSetWMName(display, xw, &name);
  XFree(name.value);
  XFlush(display);
}

bool MaximisedNow(const SCREENWINDOW& w) {
  return w.maximized || (w.window && (SDL_GetWindowFlags(w.window) & SDL_WINDOW_MAXIMIZED));
}

// The place the window has now, when it is not maximised, is its normal place; the borders are
// taken again too, which the window manager may change without a move. SDL knows that the window
// manager maximised the window once it has read all of the events of that, the new size too.
void KeepNormal(SCREENWINDOW& w) {
  if (w.fullScreen || MaximisedNow(w)) return;
  w.normal = PLACE{w.x, w.y, w.clientWidth, w.clientHeight, BordersOf(w)};
}

// What the desktop knows the program's windows by, and their icon.
std::mutex identityMutex;
std::string classInstance = "varnoke";
std::string className = "Varnoke";
std::vector<std::uint32_t> iconPixels;
int iconWidth = 0;
int iconHeight = 0;

void ApplyIdentity(SCREENWINDOW& w) {
  std::lock_guard lock(identityMutex);
  Display* display = nullptr;
  Window xw = 0;
  if (X11WindowOf(w.window, display, xw)) {
    XClassHint hint{classInstance.data(), className.data()};
    XSetClassHint(display, xw, &hint);
  }
  if (iconPixels.empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels.data(), iconWidth, iconHeight, 32, iconWidth * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(w.window, icon);
  SDL_FreeSurface(icon);
}

// How long a window that the program shows may stay unmapped before it is asked for again: a
// window manager that started a moment before drops what it was asked meanwhile, and one that
// comes after a client that mapped nothing was never asked.
constexpr Uint64 kMapAgainMs = 1000;

void AskToMap(SCREENWINDOW& w, Display* display, Window xw) {
  w.mapAskedAt = std::max<Uint64>(SDL_GetTicks64(), 1);
  MapX11Window(display, xw);
}

// Shows the window. Under X11 SDL's show would wait for the mapping (platform/
// ScreenWindowMapping.h): the mapping is asked for without waiting.
void Show(SCREENWINDOW& w) {
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(w.window, display, xw)) {
    SDL_ShowWindow(w.window);
    return;
  }
  if (!(SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN)) AskToMap(w, display, xw);
}

// Hides the window. SDL hides only a window that it knows to be shown, and a minimised one is
// withdrawn here. One whose mapping was asked for and not yet seen is left as it is and hidden once
// it is mapped (SDL_WINDOWEVENT_SHOWN): a window manager that is taking it when it reads the
// withdrawal lets go of it and unmaps it, maybe after the program has shown the window again, which
// SDL and the program then take for a minimise.
void Hide(SCREENWINDOW& w) {
  w.mapAskedAt = 0;
  Display* display = nullptr;
  Window xw = 0;
  const Uint32 flags = SDL_GetWindowFlags(w.window);
  if ((flags & SDL_WINDOW_SHOWN) || !X11WindowOf(w.window, display, xw)) SDL_HideWindow(w.window);
  else if (flags & SDL_WINDOW_MINIMIZED) WithdrawX11Window(display, xw);
}

// Restores a minimised or maximised window and shows it. SDL's restore shows a window that is not
// mapped (minimised, or not mapped yet) as its show does: such a window loses its maximised state
// and is mapped here. One that is not minimised is also asked by message to be restored, which the
// window manager reads after a maximise that ShowMaximised asked for and that it has not read yet.
void Restore(SCREENWINDOW& w) {
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(w.window, display, xw) || IsX11WindowMapped(display, xw)) {
    Show(w);
    SDL_RestoreWindow(w.window);
    return;
  }
  if (SDL_GetWindowFlags(w.window) & SDL_WINDOW_MAXIMIZED) DropX11Maximised(display, xw);
  AskToMap(w, display, xw);
  if (!w.minimized) AskX11Maximised(display, xw, false);
}

// Maximises the window and shows it. SDL gives a window that is not mapped the maximised state
// (_NET_WM_STATE), which the window manager reads when it takes the window. But a window manager
// that reads only then that the program had hidden (withdrawn) the window clears that state as it
// lets go of the window (openbox and xfwm4 do), and takes the window anew in no state; one that
// was taking the window already had read the state before; and SDL writes none for a window that
// it holds maximised already. So the window manager is asked by message to maximise the window as
// well, which it reads after the mapping asked before, when the window is its own again.
void ShowMaximised(SCREENWINDOW& w) {
  SDL_MaximizeWindow(w.window);
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(w.window, display, xw)) {
    Show(w);
    return;
  }
  if (!IsX11WindowMapped(display, xw)) AskToMap(w, display, xw);
  AskX11Maximised(display, xw, true);
}

// A window that the program shows and that is still not mapped a while after it was asked for is
// asked for again.
void MapAgainIfDropped(SCREENWINDOW& w) {
  if (!w.mapAskedAt) return;
  if (!w.visible || w.minimized || (SDL_GetWindowFlags(w.window) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED))) {
    w.mapAskedAt = 0;
    return;
  }
  const Uint64 now = SDL_GetTicks64();
  Display* display = nullptr;
  Window xw = 0;
  if (now - w.mapAskedAt < kMapAgainMs || !X11WindowOf(w.window, display, xw)) return;
  w.mapAskedAt = now;
  // A window mapped already waits for SDL to read that.
  if (!IsX11WindowMapped(display, xw)) MapX11Window(display, xw);
}

// Makes the window anew in its mode; a change of size alone resizes the window it has.
bool MakeParts(SCREENWINDOW& w) {
  DestroyParts(w);
  // Made hidden, so that the window manager finds the class, icon and functions when it maps it.
  Uint32 flags = SDL_WINDOW_HIDDEN | (cScreenPresenter::WantsOpenGlWindow() ? SDL_WINDOW_OPENGL : 0);
  if (w.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const bool placed = w.x != kCentred && PositionsApply();
  w.window = SDL_CreateWindow(w.title.c_str(), placed ? w.x : SDL_WINDOWPOS_CENTERED,
                              placed ? w.y : SDL_WINDOWPOS_CENTERED, w.clientWidth, w.clientHeight, flags);
  if (!w.window) return false;
  if (w.x == kCentred && !w.fullScreen) SDL_GetWindowPosition(w.window, &w.x, &w.y);
  KeepNormal(w);
  // A renderer may make the X window anew, which must not lose what the window manager reads.
  if (!w.presenter.Open(w.window, w.width, w.height)) return false;
  ApplyIdentity(w);
  SetX11Name(w.window, w.title);
  ApplySizing(w);
  if (w.maximized && !w.fullScreen) SDL_MaximizeWindow(w.window);
  if (w.visible) Show(w);
  return true;
}

// The frame, when it is one of the screen's size.
void Render(SCREENWINDOW& w, const FRAME& frame) {
  if (frame.width == w.width && frame.height == w.height && !frame.pixels.empty()) w.presenter.Show(frame.pixels.data());
}

// A new window shows the last frame again.
void ShowAgain(SCREENWINDOW& w) { Render(w, w.shown); }

// Gives the open window its client size and position in place: the window manager keeps the
// window it knows (its focus, its place in the task bar).
void ResizeInPlace(SCREENWINDOW& w) {
  if (!w.window || w.fullScreen) return;
  SDL_SetWindowSize(w.window, w.clientWidth, w.clientHeight);
  if (!PositionsApply()) return;
  if (w.x == kCentred) {
    SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_GetWindowPosition(w.window, &w.x, &w.y);
  } else {
    SDL_SetWindowPosition(w.window, w.x, w.y);
  }
  KeepNormal(w);
}

// Wakes the windows' thread from WaitScreenEvents; one wake waits at a time.
std::atomic<bool> wakePending{false};

Uint32 WakeEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void WakeWindowThread() {
  if (!SDL_WasInit(SDL_INIT_EVENTS) || wakePending.exchange(true)) return;
  SDL_Event e{};
  e.type = WakeEventType();
  if (SDL_PushEvent(&e) <= 0) wakePending = false;
}

bool InitVideo() {
  // The program handles its own termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  PassFailuresOnGoneX11Windows();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_DisableScreenSaver();
  return true;
}

std::shared_ptr<SCREENWINDOW> NewWindow(HWND hWnd) {
  if (!InitVideo()) return nullptr;
  auto w = std::shared_ptr<SCREENWINDOW>(new SCREENWINDOW, [](SCREENWINDOW* p) {
    ReleaseWindow(*p);
    delete p;
  });
  w->owner = std::this_thread::get_id();
  // Messages posted or sent to this thread wake it from its wait for events.
  WakeEventType();
  SetQueueWaker(WakeWindowThread);
  return w;
}

// The open windows of the calling thread.
std::vector<std::shared_ptr<SCREENWINDOW>> ThreadWindows() {
  std::vector<std::shared_ptr<SCREENWINDOW>> own;
  std::lock_guard lock(registryMutex);
  for (const auto& [hWnd, w] : Windows())
    if (w->window && w->owner == std::this_thread::get_id()) own.push_back(w);
  return own;
}

bool Register(HWND hWnd, std::shared_ptr<SCREENWINDOW> w) {
  if (!MakeParts(*w)) return false;
  std::lock_guard lock(registryMutex);
  Windows()[hWnd] = std::move(w);
  return true;
}

std::mutex desktopMutex;
std::optional<RECT> desktopOverride;
std::optional<RECT> workAreaOverride;

RECT ToRect(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

LPARAM PointParam(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

// Under X11, whether the window manager holds the window maximised; SDL, which took a mapping for
// a restore, then reads the window manager's state again.
bool HeldMaximised(SDL_Window* window) {
  Display* display = nullptr;
  Window xw = 0;
  if (!X11WindowOf(window, display, xw) || !IsX11WindowMaximised(display, xw)) return false;
  RereadX11State(display, xw);
  return true;
}

void PostWindowEvent(HWND hWnd, SCREENWINDOW& w, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: PostMessage(hWnd, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: PostMessage(hWnd, WM_ACTIVATEAPP, 1, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: PostMessage(hWnd, WM_ACTIVATEAPP, 0, 0); break;
    case SDL_WINDOWEVENT_MOVED:
      w.x = e.data1;
      w.y = e.data2;
      PostMessage(hWnd, WM_MOVE, 0, PointParam(w.x, w.y));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!w.fullScreen) {
        w.clientWidth = e.data1;
        w.clientHeight = e.data2;
      }
      ShowAgain(w);
      PostMessage(hWnd, WM_SIZE, SIZE_RESTORED, PointParam(e.data1, e.data2));
      break;
    case SDL_WINDOWEVENT_SHOWN:
      // Mapped after the program hid it: the window manager made a mapping asked for before.
      if (!w.visible) Hide(w);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // SDL takes every unmapping for one, also that of a window the program hid.
      if (!w.visible) break;
      w.minimized = true;
      PostMessage(hWnd, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // SDL takes every mapping for a restore, also that of a window mapped maximised or brought
      // back from its icon maximised, and then holds it restored: what the window manager holds
      // is what the window is, and SDL reads that again.
      if (!HeldMaximised(w.window)) {
        w.minimized = false;
        w.maximized = false;
        PostMessage(hWnd, WM_SIZE, SIZE_RESTORED, PointParam(w.clientWidth, w.clientHeight));
        break;
      }
      [[fallthrough]];
    case SDL_WINDOWEVENT_MAXIMIZED:
      w.maximized = true;
      w.minimized = false;
      PostMessage(hWnd, WM_SIZE, SIZE_MAXIMIZED, PointParam(w.clientWidth, w.clientHeight));
      break;
    case SDL_WINDOWEVENT_EXPOSED: ShowAgain(w); break;
    default: break;
  }
  KeepNormal(w);
}

int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

bool CaptureX11(SCREENWINDOW& w, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Window xw = info.info.x11.window;
  XWindowAttributes attributes{};
  // The window may not be mapped yet right after it was made; the X server says when it is.
  for (int tries = 0; tries < 1000; ++tries) {
    XSync(display, False);
    SDL_PumpEvents();
    if (XGetWindowAttributes(display, xw, &attributes) && attributes.map_state == IsViewable) break;
    SDL_Delay(1);
  }
  if (attributes.map_state != IsViewable) return false;
  // A failed request must not end the program.
  xErrors = 0;
  XErrorHandler previous = XSetErrorHandler(CountXError);
  XImage* image = XGetImage(display, xw, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image || xErrors) {
    if (image) XDestroyImage(image);
    return false;
  }
  width = attributes.width;
  height = attributes.height;
  pixels.resize(static_cast<std::size_t>(width) * height);
  const auto channel = [](unsigned long p, unsigned long mask) -> std::uint32_t {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<std::uint32_t>(((p & mask) >> shift) * 255 / max);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels[static_cast<std::size_t>(y) * width + x] =
          channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 | channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  return true;
}

}  // namespace

bool OpenScreenWindow(HWND hWnd, int width, int height, bool bFullScreen) {
  if (auto w = Find(hWnd)) {
    if (w->width == width && w->height == height && w->fullScreen == bFullScreen) return true;
    if (w->width != width || w->height != height) {
      w->clientWidth = width;
      w->clientHeight = height;
    }
    w->width = width;
    w->height = height;
    w->fullScreen = bFullScreen;
    if (!MakeParts(*w)) return false;
    ShowAgain(*w);
    return true;
  }
  auto w = NewWindow(hWnd);
  if (!w) return false;
  w->width = w->clientWidth = width;
  w->height = w->clientHeight = height;
  w->fullScreen = bFullScreen;
  w->visible = true;
  return Register(hWnd, std::move(w));
}

bool CreateScreenWindow(HWND hWnd, int width, int height, int x, int y, int clientWidth, int clientHeight) {
  if (Find(hWnd)) return false;
  auto w = NewWindow(hWnd);
  if (!w) return false;
  w->width = width;
  w->height = height;
  w->clientWidth = std::max(1, clientWidth);
  w->clientHeight = std::max(1, clientHeight);
  w->x = x;
  w->y = y;
  return Register(hWnd, std::move(w));
}

void CloseScreenWindow(HWND hWnd) {
  std::shared_ptr<SCREENWINDOW> w;
  bool lastOfThread = true;
  {
    std::lock_guard lock(registryMutex);
    auto it = Windows().find(hWnd);
    if (it == Windows().end()) return;
    w = std::move(it->second);
    Windows().erase(it);
    for (const auto& [other, open] : Windows())
      if (open->owner == w->owner) lastOfThread = false;
  }
  if (lastOfThread && w->owner == std::this_thread::get_id()) SetQueueWaker(nullptr);
  w.reset();
  // SDL is left wholly only when nothing else of it is in use.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    SDL_Quit();
  }
}

bool IsScreenWindowOpen(HWND hWnd) { return Find(hWnd) != nullptr; }

bool IsScreenWindowFullScreen(HWND hWnd) {
  auto w = Find(hWnd);
  return w && w->fullScreen;
}

void SetScreenWindowScale(HWND hWnd, int scale) {
  auto w = Find(hWnd);
  if (!w) return;
  scale = std::max(1, scale);
  if (w->clientWidth == w->width * scale && w->clientHeight == w->height * scale) return;
  w->clientWidth = w->width * scale;
  w->clientHeight = w->height * scale;
  w->x = w->y = kCentred;
  ResizeInPlace(*w);
}

int GetScreenWindowScale(HWND hWnd) {
  auto w = Find(hWnd);
  if (!w || w->width <= 0 || w->height <= 0) return 1;
  return std::max(1, std::min(w->clientWidth / w->width, w->clientHeight / w->height));
}

void ShowScreenCursor(HWND hWnd, bool bShow) {
  if (Find(hWnd)) SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
}

void ShowScreenWindow(HWND hWnd, int nCmdShow) {
  auto w = Find(hWnd);
  if (!w || !w->window) return;
  switch (nCmdShow) {
    case SW_HIDE:
      w->visible = false;
      Hide(*w);
      return;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      w->visible = true;
      Show(*w);
      w->minimized = true;
      SDL_MinimizeWindow(w->window);
      return;
    case SW_MAXIMIZE:
      // A hidden window is maximised before it is shown, so that it opens maximised.
      KeepNormal(*w);
      w->visible = true;
      w->minimized = false;
      w->maximized = true;
      ShowMaximised(*w);
      return;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      w->visible = true;
      if (w->minimized || w->maximized) Restore(*w);
      else Show(*w);
      // The window manager puts the window back in its normal place; the program takes that place
      // at once, as it would on Windows, so that a size set next starts from it and is asked for
      // after the restore.
      if (w->maximized && w->normal.x != kCentred) {
        w->x = w->normal.x;
        w->y = w->normal.y;
        w->clientWidth = w->normal.width;
        w->clientHeight = w->normal.height;
      }
      w->minimized = false;
      w->maximized = false;
      return;
    default:
      w->visible = true;
      Show(*w);
      return;
  }
}

bool IsScreenWindowVisible(HWND hWnd) {
  auto w = Find(hWnd);
  return w && w->visible;
}

bool IsScreenWindowMinimized(HWND hWnd) {
  auto w = Find(hWnd);
  return w && w->minimized;
}

bool IsScreenWindowMaximized(HWND hWnd) {
  auto w = Find(hWnd);
  return w && w->maximized;
}

RECT GetScreenWindowClientRect(HWND hWnd) {
  auto w = Find(hWnd);
  if (!w) return RECT{};
  if (w->fullScreen && w->window) {
    int outW = 0, outH = 0;
    SDL_GetWindowSize(w->window, &outW, &outH);
    return RECT{0, 0, outW, outH};
  }
  return RECT{w->x, w->y, w->x + w->clientWidth, w->y + w->clientHeight};
}

RECT GetScreenWindowRect(HWND hWnd) {
  auto w = Find(hWnd);
  if (!w) return RECT{};
  RECT r = GetScreenWindowClientRect(hWnd);
  const BORDERS b = BordersOf(*w);
  r.left -= b.left;
  r.top -= b.top;
  r.right -= b.left;
  r.bottom -= b.top;
  return r;
}

void SetScreenWindowPlacement(HWND hWnd, int x, int y, int clientWidth, int clientHeight) {
  auto w = Find(hWnd);
  if (!w) return;
  const BORDERS b = BordersOf(*w);
  w->x = x + b.left;
  w->y = y + b.top;
  clientWidth = std::max(1, clientWidth);
  clientHeight = std::max(1, clientHeight);
  w->clientWidth = clientWidth;
  w->clientHeight = clientHeight;
  ResizeInPlace(*w);
}

void SetScreenWindowSizing(HWND hWnd, bool bResizable, bool bMaximizable, int minWidth, int minHeight, int maxWidth,
                           int maxHeight) {
  auto w = Find(hWnd);
  if (!w) return;
  w->resizable = bResizable;
  w->maximizable = bMaximizable;
  w->minWidth = minWidth;
  w->minHeight = minHeight;
  w->maxWidth = maxWidth;
  w->maxHeight = maxHeight;
  ApplySizing(*w);
}

void SetScreenWindowTitle(HWND hWnd, const char* utf8Title) {
  auto w = Find(hWnd);
  if (!w) return;
  w->title = utf8Title ? utf8Title : "";
  if (!w->window) return;
  SDL_SetWindowTitle(w->window, w->title.c_str());
  SetX11Name(w->window, w->title);
}

bool GetScreenDesktop(RECT& desktop, RECT& workArea) {
  {
    std::lock_guard lock(desktopMutex);
    if (desktopOverride && workAreaOverride) {
      desktop = *desktopOverride;
      workArea = *workAreaOverride;
      return true;
    }
  }
  if (!InitVideo()) return false;
  SDL_Rect bounds{}, usable{};
  const bool ok = SDL_GetDisplayBounds(0, &bounds) == 0;
  if (ok && SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = bounds;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!ok) return false;
  desktop = ToRect(bounds);
  workArea = ToRect(usable);
  std::lock_guard lock(desktopMutex);
  if (desktopOverride) desktop = *desktopOverride;
  if (workAreaOverride) workArea = *workAreaOverride;
  return true;
}

int GetScreenRefreshRate() {
  if (!InitVideo()) return 0;
  SDL_DisplayMode mode{};
  const int rate = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return rate > 0 ? rate : 0;
}

const char* GetScreenVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

int GetScreenLibraryVersion() {
  SDL_version version;
  SDL_GetVersion(&version);
  return SDL_VERSIONNUM(version.major, version.minor, version.patch);
}

void OverrideScreenDesktop(const RECT* desktop, const RECT* workArea) {
  std::lock_guard lock(desktopMutex);
  desktopOverride = desktop ? std::optional<RECT>(*desktop) : std::nullopt;
  workAreaOverride = workArea ? std::optional<RECT>(*workArea) : std::nullopt;
}

int PumpScreenEvents(int nMax) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  int count = 0;
  SDL_Event e;
  // Taken without SDL_PollEvent's end-of-poll marker, which a pass that stops early would leave
  // in the queue in front of the events that come after it.
  SDL_PumpEvents();
  // The window manager changes the borders of a window without an event of SDL's.
  for (const auto& w : ThreadWindows()) {
    KeepNormal(*w);
    MapAgainIfDropped(*w);
  }
  while (count < nMax && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    ++count;
    if (e.type == WakeEventType()) {
      wakePending = false;
      continue;
    }
    KeyStateHandleEvent(e);
    switch (e.type) {
      case SDL_WINDOWEVENT: {
        const HWND hWnd = FindBySdlId(e.window.windowID);
        if (auto w = Find(hWnd)) PostWindowEvent(hWnd, *w, e.window);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int vk = VirtualKeyFromScancode(e.key.keysym.scancode);
        // Alt as it was at this key, not when the message is read.
        const bool alt = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
        const LPARAM keyData = alt ? static_cast<LPARAM>(KF_ALTDOWN) << 16 : 0;
        if (const HWND hWnd = FindBySdlId(e.key.windowID); hWnd && vk)
          PostMessage(hWnd, e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), keyData);
        break;
      }
      case SDL_TEXTINPUT: TextInputHandleEvent(FindBySdlId(e.text.windowID), e); break;
      case SDL_TEXTEDITING: TextInputHandleEvent(FindBySdlId(e.edit.windowID), e); break;
      case SDL_MOUSEMOTION:
        if (const HWND hWnd = FindBySdlId(e.motion.windowID))
          PostMessage(hWnd, WM_MOUSEMOVE, 0, PointParam(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const HWND hWnd = FindBySdlId(e.button.windowID);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        UINT msg = 0;
        const UINT leftDown = e.button.clicks == 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT) msg = down ? leftDown : WM_LBUTTONUP;
        else if (e.button.button == SDL_BUTTON_RIGHT) msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (hWnd && msg) PostMessage(hWnd, msg, 0, PointParam(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL:
        if (const HWND hWnd = FindBySdlId(e.wheel.windowID); hWnd && e.wheel.y != 0) {
          int x = 0, y = 0;
          SDL_GetMouseState(&x, &y);
          const auto turn = static_cast<std::uint16_t>(static_cast<std::int16_t>(e.wheel.y * 120));
          PostMessage(hWnd, WM_MOUSEWHEEL, static_cast<WPARAM>(turn) << 16, PointParam(x, y));
        }
        break;
      default: break;
    }
  }
  return count;
}

int TendScreenWindows() {
  const std::vector<std::shared_ptr<SCREENWINDOW>> own = ThreadWindows();
  if (own.empty()) return -1;
  for (const auto& w : own) MapAgainIfDropped(*w);
  // Showing a frame again talks to the X server, which may read events meanwhile: the events are
  // taken until a pass finds none, so that none waits unseen when the caller waits on the
  // descriptor.
  for (bool taken = true; taken;) {
    taken = false;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
      taken = true;
      KeyStateHandleEvent(e);
      const HWND hWnd = FindBySdlId(e.window.windowID);
      if (auto w = Find(hWnd)) PostWindowEvent(hWnd, *w, e.window);
    }
  }
  Display* display = nullptr;
  Window xw = 0;
  return X11WindowOf(own.front()->window, display, xw) ? ConnectionNumber(display) : -1;
}

void WaitScreenEvents(int nTimeoutMs) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    WaitMessageTimeout(static_cast<DWORD>(nTimeoutMs));
    return;
  }
  // A wake taken from SDL's queue by another reader must not keep the next one from coming.
  wakePending = false;
  if (PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE)) return;
  SDL_WaitEventTimeout(nullptr, nTimeoutMs);
}

void SetScreenWindowClass(const char* instance, const char* cls) {
  {
    std::lock_guard lock(identityMutex);
    classInstance = instance;
    className = cls;
  }
  // SDL names a Wayland window's application after these when its video starts.
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", cls, 1);
  ::setenv("SDL_VIDEO_X11_WMCLASS", cls, 1);
}

void SetScreenWindowIcon(const std::uint32_t* argb, int width, int height) {
  {
    std::lock_guard lock(identityMutex);
    iconPixels.assign(argb, argb + static_cast<std::size_t>(width) * height);
    iconWidth = width;
    iconHeight = height;
  }
  for (const auto& w : ThreadWindows()) ApplyIdentity(*w);
}

bool GetScreenWindowIcon(std::vector<std::uint32_t>& argb, int& width, int& height) {
  std::lock_guard lock(identityMutex);
  if (iconPixels.empty()) return false;
  argb = iconPixels;
  width = iconWidth;
  height = iconHeight;
  return true;
}

void SubmitScreenFrameWith(HWND hWnd, int width, int height, const std::function<void(std::uint32_t*)>& fill) {
  auto w = Find(hWnd);
  if (!w) return;
  // Drawn into the spare buffer outside the lock, then put in place of the pending frame, which
  // becomes the spare: no frame is copied, and the windows' thread never waits for the drawing.
  FRAME frame;
  {
    std::lock_guard lock(w->frameMutex);
    std::swap(frame, w->spare);
  }
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  fill(frame.pixels.data());
  {
    std::lock_guard lock(w->frameMutex);
    std::swap(w->pending, frame);
    std::swap(w->spare, frame);
    w->fresh = true;
  }
  if (std::this_thread::get_id() == w->owner) ShowScreenFrame(hWnd);
  else PostMessage(hWnd, WM_PAINT, 0, 0);
}

void SubmitScreenFrame(HWND hWnd, const std::uint32_t* pixels, int width, int height, int pitchPixels) {
  SubmitScreenFrameWith(hWnd, width, height, [&](std::uint32_t* out) {
    for (int y = 0; y < height; ++y)
      std::memcpy(out + static_cast<std::size_t>(y) * width, pixels + static_cast<std::size_t>(y) * pitchPixels,
                  static_cast<std::size_t>(width) * 4);
  });
}

bool ShowScreenFrame(HWND hWnd) {
  auto w = Find(hWnd);
  if (!w || std::this_thread::get_id() != w->owner) return false;
  bool same = false;
  {
    std::lock_guard lock(w->frameMutex);
    if (!w->fresh) return false;
    std::swap(w->shown, w->pending);
    w->fresh = false;
    // The frame on the screen is now in pending.
    same = w->shown.width == w->pending.width && w->shown.height == w->pending.height &&
           w->shown.pixels == w->pending.pixels;
  }
  // A frame equal to the one on the screen costs nothing to show.
  if (!same) Render(*w, w->shown);
  return true;
}

bool GetScreenWindowFrame(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  auto w = Find(hWnd);
  if (!w) return false;
  std::lock_guard lock(w->frameMutex);
  const FRAME& frame = w->fresh ? w->pending : w->shown;
  if (frame.pixels.empty()) return false;
  pixels = frame.pixels;
  width = frame.width;
  height = frame.height;
  return true;
}

namespace {

// Where the frame lies in the client area: its top-left and its scale.
struct FRAMEPLACE {
  int left = 0, top = 0, scale = 1;
};

FRAMEPLACE PlaceOf(SCREENWINDOW& w) {
  int outW = w.width, outH = w.height;
  if (w.window) w.presenter.OutputSize(outW, outH);
  FRAMEPLACE place;
  if (w.width <= 0 || w.height <= 0) return place;
  place.scale = std::max(1, std::min(outW / w.width, outH / w.height));
  place.left = (outW - w.width * place.scale) / 2;
  place.top = (outH - w.height * place.scale) / 2;
  return place;
}

}  // namespace

POINT ScreenWindowToFrame(HWND hWnd, int x, int y) {
  auto w = Find(hWnd);
  if (!w) return POINT{x, y};
  const FRAMEPLACE place = PlaceOf(*w);
  // Rounded down, so that positions left of or above the frame stay outside it.
  return POINT{static_cast<int>(soft_texels::FloorDiv(x - place.left, place.scale)),
               static_cast<int>(soft_texels::FloorDiv(y - place.top, place.scale))};
}

RECT FrameToScreenWindow(HWND hWnd, const RECT& frame) {
  auto w = Find(hWnd);
  if (!w) return frame;
  const FRAMEPLACE p = PlaceOf(*w);
  return RECT{p.left + frame.left * p.scale, p.top + frame.top * p.scale, p.left + frame.right * p.scale,
              p.top + frame.bottom * p.scale};
}

void WarpScreenMouse(HWND hWnd, int frameX, int frameY) {
  auto w = Find(hWnd);
  if (!w || !w->window) return;
  const FRAMEPLACE p = PlaceOf(*w);
  SDL_WarpMouseInWindow(w->window, p.left + frameX * p.scale + p.scale / 2, p.top + frameY * p.scale + p.scale / 2);
}

std::uint32_t GetScreenWindowEventId(HWND hWnd) {
  auto w = Find(hWnd);
  return w && w->window ? SDL_GetWindowID(w->window) : 0;
}

bool CaptureScreenWindow(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  auto w = Find(hWnd);
  if (!w || std::this_thread::get_id() != w->owner) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) return CaptureX11(*w, pixels, width, height);
  const FRAME& shown = w->shown;
  const bool frame = shown.width == w->width && shown.height == w->height && !shown.pixels.empty();
  return w->presenter.ReadBack(frame ? shown.pixels.data() : nullptr, pixels, width, height);
}

unsigned long GetScreenWindowXid(HWND hWnd) {
  const auto w = Find(hWnd);
  Display* display = nullptr;
  Window xw = 0;
  return w && X11WindowOf(w->window, display, xw) ? xw : 0;
}
