/*
 * Open picks one way to show frames and keeps it until Close or the next Open. Either a renderer
 * holds a streaming texture of the frame's size, or m_pRenderer stays null and the window's own
 * 32-bit RGB surface is written directly. Show, and ReadBack when given pixels, dispatch on
 * m_pRenderer. Both paths use the same whole-number scale (at least 1) and centre the frame on
 * black. Close frees the renderer and texture but leaves the window to its owner.
 */
#include "platform/ScreenPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The text is lowered in place, but word is not, so word must already be lower case; for example,
// "LLVMpipe" matches "llvmpipe".
bool ContainsNoCase(std::string text, const char* word) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find(word) != std::string::npos;
}

// Whether the current OpenGL context draws in software (Mesa's rasterisers).
bool IsSoftwareGl() {
  using GETSTRING = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // The function is looked up through SDL. Without it, or without a name, the answer is false, so
  // the GL renderer counts as hardware.
  const auto getString = reinterpret_cast<GETSTRING>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string renderer = reinterpret_cast<const char*>(name);
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
    if (ContainsNoCase(renderer, word)) return true;
  return false;
}

// Asked on a hidden window of its own, so that no window of the program is made anew for it;
// only on a desktop (the headless and off-screen drivers have no display to be fast on).
bool HardwareRendererExists() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Any driver other than x11 or wayland, or none, gives false, so WantsOpenGlWindow asks for no
  // OpenGL window.
  if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) return false;
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!probe) return false;
  bool hardware = false;
  // An accelerated renderer counts only if SDL reports it as accelerated and, when its name starts
  // with "opengl", the GL renderer string names no software rasteriser.
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info{};
    hardware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
               !(info.name && std::strncmp(info.name, "opengl", 6) == 0 && IsSoftwareGl());
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

// A renderer the user names is taken as it is.
bool RendererNamed() { return SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr; }

// Both formats keep red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7 of a 32-bit word, so
// frame words can be stored unchanged.
bool IsXrgbSurface(const SDL_Surface* surface) {
  return surface && (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                     surface->format->format == SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

cScreenPresenter::~cScreenPresenter() { Close(); }

bool cScreenPresenter::WantsOpenGlWindow() {
  // The probe runs once per process, on the first call. The hint is still checked on every call.
  static const bool hardware = HardwareRendererExists();
  return !RendererNamed() && hardware;
}

bool cScreenPresenter::Open(SDL_Window* window, int width, int height) {
  // Closing first frees any renderer and texture from an earlier Open.
  Close();
  m_pWindow = window;
  m_nWidth = width;
  m_nHeight = height;
  // This is set before any renderer exists, so textures made afterwards sample nearest.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (RendererNamed()) {
    m_pRenderer = SDL_CreateRenderer(window, -1, 0);
  } else if (WantsOpenGlWindow()) {
    m_pRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!m_pRenderer) {
    // The window's own surface in memory, not an OpenGL texture standing in for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Returning here leaves m_pRenderer null and makes no texture: Show then writes into the
    // surface.
    if (IsXrgbSurface(SDL_GetWindowSurface(window))) return true;
    m_pRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  // A window without a surface of its own (Wayland's) takes any renderer SDL has.
  if (!m_pRenderer) m_pRenderer = SDL_CreateRenderer(window, -1, 0);
  if (!m_pRenderer) return false;
  m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!m_pTexture) return false;
  SDL_SetTextureScaleMode(m_pTexture, SDL_ScaleModeNearest);
  return true;
}

void cScreenPresenter::Close() {
  if (m_pTexture) SDL_DestroyTexture(m_pTexture);
  if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
  m_pTexture = nullptr;
  m_pRenderer = nullptr;
  m_pWindow = nullptr;
  m_pSurface = nullptr;
}

void cScreenPresenter::Show(const std::uint32_t* pixels) {
  // Before Open, or after Close, nothing is drawn.
  if (!m_pWindow) return;
  if (m_pRenderer) ShowWithRenderer(pixels);
  else ShowInSurface(pixels);
}

void cScreenPresenter::OutputSize(int& width, int& height) const {
  width = m_nWidth;
  height = m_nHeight;
  // These sizes are in pixels, which can differ from window coordinates on high-density displays.
  if (m_pRenderer) SDL_GetRendererOutputSize(m_pRenderer, &width, &height);
  else if (m_pWindow) SDL_GetWindowSizeInPixels(m_pWindow, &width, &height);
}

void cScreenPresenter::ShowWithRenderer(const std::uint32_t* pixels) {
  DrawWithRenderer(pixels);
  SDL_RenderPresent(m_pRenderer);
}

void cScreenPresenter::DrawWithRenderer(const std::uint32_t* pixels) {
  // Each row of pixels is m_nWidth words, with no padding between rows.
  SDL_UpdateTexture(m_pTexture, nullptr, pixels, m_nWidth * 4);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(m_pRenderer, &outW, &outH);
  // For example, with output 1000x700 and frame 320x200, scale = min(3,3) = 3 and dst =
  // (20,50,960,600). With output smaller than the frame, scale is 1 and the negative offset crops
  // the frame evenly on both sides.
  const int scale = std::max(1, std::min(outW / m_nWidth, outH / m_nHeight));
  const SDL_Rect dst{(outW - m_nWidth * scale) / 2, (outH - m_nHeight * scale) / 2, m_nWidth * scale, m_nHeight * scale};
  // Only a border around the frame needs the black.
  if (dst.x > 0 || dst.y > 0 || dst.w < outW || dst.h < outH) {
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(m_pRenderer);
  }
  SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, &dst);
}

void cScreenPresenter::ShowInSurface(const std::uint32_t* pixels) {
  // SDL makes the surface anew when the window's size has changed.
  SDL_Surface* surface = SDL_GetWindowSurface(m_pWindow);
  if (!IsXrgbSurface(surface)) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  // A new or resized surface is cleared once. Later frames cover the same rectangle, so the border
  // stays black.
  if (surface != m_pSurface || surface->w != m_nSurfaceWidth || surface->h != m_nSurfaceHeight) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    m_pSurface = surface;
    m_nSurfaceWidth = surface->w;
    m_nSurfaceHeight = surface->h;
  }
  // For example, with a 1000x700 surface and a 320x200 frame: scale 3, left 20, top 50, columns
  // min(320, 326) = 320, rows min(200, 216) = 200.
  const int scale = std::max(1, std::min(surface->w / m_nWidth, surface->h / m_nHeight));
  // A window smaller than the frame shows its top-left part.
  const int left = std::max(0, (surface->w - m_nWidth * scale) / 2);
  const int top = std::max(0, (surface->h - m_nHeight * scale) / 2);
  const int columns = std::min(m_nWidth, (surface->w - left) / scale);
  const int rows = std::min(m_nHeight, (surface->h - top) / scale);
  const std::size_t rowBytes = static_cast<std::size_t>(columns) * scale * 4;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * m_nWidth;
    auto* first = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(top + y * scale) * surface->pitch) + left;
    // Opaque, should the surface keep alpha.
    if (scale == 1) {
      for (int x = 0; x < columns; ++x) first[x] = src[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < columns; ++x)
        std::fill_n(first + static_cast<std::size_t>(x) * scale, scale, src[x] | 0xFF000000u);
    }
    // Each source row is widened once into its first target row, and then that row is copied
    // scale-1 times below it.
    for (int repeat = 1; repeat < scale; ++repeat)
      std::memcpy(base + static_cast<std::size_t>(top + y * scale + repeat) * surface->pitch + left * 4, first, rowBytes);
  }
  // The surface is unlocked before the window is updated from it.
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(m_pWindow);
}

bool cScreenPresenter::ReadBack(const std::uint32_t* pixels, std::vector<std::uint32_t>& out, int& width,
                                int& height) {
  if (!m_pWindow) return false;
  OutputSize(width, height);
  // The output buffer takes the full output size before anything can fail, so on false it still
  // has that size, filled with zeros.
  out.assign(static_cast<std::size_t>(width) * height, 0);
  if (m_pRenderer) {
    // The frame is drawn without being presented, so the read gets exactly what Show would put on
    // screen.
    if (pixels) DrawWithRenderer(pixels);
    return SDL_RenderReadPixels(m_pRenderer, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), width * 4) == 0;
  }
  if (pixels) ShowInSurface(pixels);
  SDL_Surface* surface = SDL_GetWindowSurface(m_pWindow);
  // Here the surface must match OutputSize exactly. Otherwise the result is false, since rows
  // could not be copied one for one.
  if (!IsXrgbSurface(surface) || surface->w != width || surface->h != height) return false;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::size_t>(y) * surface->pitch);
    // The alpha byte is dropped to give 0x00RRGGBB values.
    for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(y) * width + x] = row[x] & 0xFFFFFF;
  }
  return true;
}
