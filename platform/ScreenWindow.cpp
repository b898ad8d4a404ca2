#include "platform/ScreenWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/MessageQueue.h"

namespace {

struct FRAME {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

struct SCREENWINDOW {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int scale = 1;
  bool fullScreen = false;
  std::thread::id owner;
  std::mutex frameMutex;
  FRAME pending;
  bool fresh = false;
  FRAME shown;
};

void DestroyParts(SCREENWINDOW& w) {
  if (w.texture) SDL_DestroyTexture(w.texture);
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.texture = nullptr;
  w.renderer = nullptr;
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

// Makes the window anew at its size and mode: changing the size of a window that a renderer
// already draws to is not reliable in every renderer, so the window is never resized.
bool MakeParts(SCREENWINDOW& w) {
  DestroyParts(w);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  w.window = SDL_CreateWindow("varnoke", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w.width * w.scale,
                              w.height * w.scale, w.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!w.window) return false;
  w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) return false;
  w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w.width, w.height);
  if (!w.texture) return false;
  SDL_SetTextureScaleMode(w.texture, SDL_ScaleModeNearest);
  return true;
}

// Draws the frame centred at the largest whole multiple that fits, black around it.
void Render(SCREENWINDOW& w, const FRAME& frame) {
  if (frame.width != w.width || frame.height != w.height || frame.pixels.empty()) return;
  SDL_UpdateTexture(w.texture, nullptr, frame.pixels.data(), frame.width * 4);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
  const int scale = std::max(1, std::min(outW / w.width, outH / w.height));
  const SDL_Rect dst{(outW - w.width * scale) / 2, (outH - w.height * scale) / 2, w.width * scale, w.height * scale};
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderCopy(w.renderer, w.texture, nullptr, &dst);
}

// A new window shows the last frame again.
void ShowAgain(SCREENWINDOW& w) {
  if (w.shown.pixels.empty()) return;
  Render(w, w.shown);
  SDL_RenderPresent(w.renderer);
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
    w->width = width;
    w->height = height;
    w->fullScreen = bFullScreen;
    if (!MakeParts(*w)) return false;
    ShowAgain(*w);
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  auto w = std::shared_ptr<SCREENWINDOW>(new SCREENWINDOW, [](SCREENWINDOW* p) {
    ReleaseWindow(*p);
    delete p;
  });
  w->width = width;
  w->height = height;
  w->fullScreen = bFullScreen;
  w->owner = std::this_thread::get_id();
  if (!MakeParts(*w)) return false;
  std::lock_guard lock(registryMutex);
  Windows()[hWnd] = std::move(w);
  return true;
}

void CloseScreenWindow(HWND hWnd) {
  std::shared_ptr<SCREENWINDOW> w;
  {
    std::lock_guard lock(registryMutex);
    auto it = Windows().find(hWnd);
    if (it == Windows().end()) return;
    w = std::move(it->second);
    Windows().erase(it);
  }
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
  if (!w || std::max(1, scale) == w->scale) return;
  w->scale = std::max(1, scale);
  if (MakeParts(*w)) ShowAgain(*w);
}

int GetScreenWindowScale(HWND hWnd) {
  auto w = Find(hWnd);
  return w ? w->scale : 1;
}

void ShowScreenCursor(HWND hWnd, bool bShow) {
  if (Find(hWnd)) SDL_ShowCursor(bShow ? SDL_ENABLE : SDL_DISABLE);
}

void SubmitScreenFrame(HWND hWnd, const std::uint32_t* pixels, int width, int height, int pitchPixels) {
  auto w = Find(hWnd);
  if (!w) return;
  {
    std::lock_guard lock(w->frameMutex);
    w->pending.width = width;
    w->pending.height = height;
    w->pending.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::memcpy(&w->pending.pixels[static_cast<std::size_t>(y) * width],
                  pixels + static_cast<std::size_t>(y) * pitchPixels, static_cast<std::size_t>(width) * 4);
    w->fresh = true;
  }
  if (std::this_thread::get_id() == w->owner) ShowScreenFrame(hWnd);
  else PostMessage(hWnd, WM_PAINT, 0, 0);
}

bool ShowScreenFrame(HWND hWnd) {
  auto w = Find(hWnd);
  if (!w || std::this_thread::get_id() != w->owner) return false;
  {
    std::lock_guard lock(w->frameMutex);
    if (!w->fresh) return false;
    std::swap(w->shown, w->pending);
    w->fresh = false;
  }
  Render(*w, w->shown);
  SDL_RenderPresent(w->renderer);
  return true;
}

bool CaptureScreenWindow(HWND hWnd, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  auto w = Find(hWnd);
  if (!w || std::this_thread::get_id() != w->owner) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) return CaptureX11(*w, pixels, width, height);
  Render(*w, w->shown);
  SDL_GetRendererOutputSize(w->renderer, &width, &height);
  pixels.assign(static_cast<std::size_t>(width) * height, 0);
  return SDL_RenderReadPixels(w->renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) == 0;
}
