#pragma once
// Shows frames of one size in an SDL window, scaled by the largest whole multiple that fits the
// window and centred on black, with nearest sampling, the cheapest way there is: SDL's renderer
// on graphics hardware; else the frame scaled by the program itself straight into the window's
// own surface (SDL's software renderer when that surface is not 32-bit RGB, any renderer when
// the window has no surface of its own, as under Wayland). OpenGL over a software rasteriser
// does not count as hardware: it spends several processors on what a copy into the window's
// surface does with a fraction of one.
#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

class cScreenPresenter {
 public:
  cScreenPresenter() = default;
  ~cScreenPresenter();
  cScreenPresenter(const cScreenPresenter&) = delete;
  cScreenPresenter& operator=(const cScreenPresenter&) = delete;

  // Whether the windows to show in must be OpenGL windows (a hardware renderer exists); asked
  // before the window is made, once per process.
  static bool WantsOpenGlWindow();
  // For frames of width x height in that window; false when nothing can show them.
  bool Open(SDL_Window* window, int width, int height);
  void Close();
  // Draws the frame (0x00RRGGBB rows, width x height) and shows it.
  void Show(const std::uint32_t* pixels);
  // The size of the area shown in, in pixels.
  void OutputSize(int& width, int& height) const;
  // The frame drawn again from those pixels (none: as it is) and read back as 0x00RRGGBB rows of
  // the whole area.
  bool ReadBack(const std::uint32_t* pixels, std::vector<std::uint32_t>& out, int& width, int& height);

 private:
  void ShowInSurface(const std::uint32_t* pixels);
  void ShowWithRenderer(const std::uint32_t* pixels);
  // The frame drawn into the renderer's back buffer, not yet shown.
  void DrawWithRenderer(const std::uint32_t* pixels);

  SDL_Window* m_pWindow = nullptr;
  SDL_Renderer* m_pRenderer = nullptr;  // null: the window's surface
  SDL_Texture* m_pTexture = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  // The surface drawn in last and its size: a new one is cleared to black first.
  SDL_Surface* m_pSurface = nullptr;
  int m_nSurfaceWidth = 0;
  int m_nSurfaceHeight = 0;
};
