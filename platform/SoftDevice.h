#pragma once
// The software device that stands in for Direct3D 9 and DirectDraw 7: the machine's display
// and card as the graphics library sees them, the two device objects, and faults that tests
// inject (nothing ever fails or gets lost otherwise).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GdiTypes.h"
#include "platform/SoftRaster.h"
#include "platform/SoftSurface.h"
#include "platform/WinTypes.h"

constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT DDERR_INVALIDMODE = static_cast<HRESULT>(0x88760078u);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);

// What the card can do with textures, as the device caps report it.
struct SOFTCAPS {
  bool bPow2 = false;        // sides must be powers of two
  bool bSquareOnly = false;  // textures must be square
  bool bDynamicTextures = true;
  int nMaxTextureWidth = 8192;
  int nMaxTextureHeight = 8192;
};
SOFTCAPS& SoftCaps();

// The display the program runs on.
struct SOFTDISPLAY {
  int nDesktopBpp = 32;
  int nRefreshRate = 60;
};
SOFTDISPLAY& SoftDisplay();

enum eSoftFault {
  SOFTFAULT_CREATE_DEVICE,      // the Direct3D device cannot be made
  SOFTFAULT_DIRECTDRAW,         // the DirectDraw object cannot be made
  SOFTFAULT_REFRESH_RATE,       // a display mode with an explicit refresh rate is refused
  SOFTFAULT_VIDEO_MEMORY,       // a texture or surface in video memory: out of video memory
  SOFTFAULT_SYSTEM_MEMORY,      // a texture or surface in system memory cannot be made
  SOFTFAULT_BEGIN_SCENE,
  SOFTFAULT_DEVICE_LOST,        // the next present reports a lost device
  SOFTFAULT_NOT_RESETTABLE,     // the cooperative-level test still finds the device lost
  SOFTFAULT_RESET,              // the device reset fails
  SOFTFAULT_COUNT
};
// The next count operations of that kind fail.
void InjectSoftFault(eSoftFault fault, int count = 1);
void ClearSoftFaults();
// Used by the device: true (and one fewer pending) when the operation is to fail.
bool TakeSoftFault(eSoftFault fault);

enum eSoftPool { SOFTPOOL_DEFAULT, SOFTPOOL_MANAGED, SOFTPOOL_SYSTEMMEM };

// The Direct3D device: one back buffer shown in the screen window of hWnd.
class cSoftDevice3D {
 public:
  struct PARAMS {
    HWND hWnd = nullptr;
    bool bWindowed = true;
    int nWidth = 640;
    int nHeight = 480;
    D3DFORMAT backBufferFormat = D3DFMT_X8R8G8B8;
    bool bVSync = false;  // kept for the caller; the software display never makes present wait
  };
  // Opens the screen window and the back buffer; null (and the result) on failure.
  static std::unique_ptr<cSoftDevice3D> Create(const PARAMS& params, HRESULT* result);

  const std::shared_ptr<cSoftSurface>& BackBuffer() const { return m_backBuffer; }
  HRESULT CreateTexture(int width, int height, D3DFORMAT format, eSoftPool pool, std::shared_ptr<cSoftSurface>& out);
  HRESULT BeginScene();
  void SetRenderTarget(std::shared_ptr<cSoftSurface> target) { m_renderTarget = std::move(target); }
  const std::shared_ptr<cSoftSurface>& RenderTarget() const { return m_renderTarget; }
  // The blend render state; a new device does not blend.
  void SetAlphaBlend(bool bOn) { m_bAlphaBlend = bOn; }
  // Draws on the render target with the device's blend state.
  void DrawQuad(const cSoftSurface* texture, const SOFTQUAD& quad, SOFTSTAGE stage);
  void DrawStrip(const cSoftSurface* texture, const SOFTVERTEX v[4], D3DCOLOR diffuse, SOFTSTAGE stage);
  void Clear(const RECT* rect, D3DCOLOR color);
  // Shows the back buffer; D3DERR_DEVICELOST (and a lost device) when a test injected a loss.
  HRESULT Present();
  // S_OK while the device is usable; D3DERR_DEVICENOTRESET after a loss once it can be reset,
  // D3DERR_DEVICELOST before that.
  HRESULT TestCooperativeLevel();
  // Makes the back buffer anew; the device is usable again.
  HRESULT Reset();

 private:
  explicit cSoftDevice3D(const PARAMS& params);
  PARAMS m_params;
  std::shared_ptr<cSoftSurface> m_backBuffer;
  std::shared_ptr<cSoftSurface> m_renderTarget;
  bool m_bAlphaBlend = false;
  bool m_bLost = false;
};

// The DirectDraw object: display mode, primary surface and its 256-entry palette.
class cSoftDirectDraw {
 public:
  static std::unique_ptr<cSoftDirectDraw> Create(HRESULT* result);

  // Full screen (exclusive) or windowed (normal) use of the window.
  HRESULT SetCooperativeLevel(HWND hWnd, bool bFullScreen);
  // 8, 16 or 32 bits per pixel; refresh 0 is the default rate.
  HRESULT SetDisplayMode(int width, int height, int bpp, int refreshRate);
  // The pixel format of every surface: the display mode's full screen, the desktop's in a window.
  D3DFORMAT Format() const { return m_format; }
  HRESULT CreatePrimary(int width, int height, std::shared_ptr<cSoftSurface>& out);
  HRESULT CreateSurface(int width, int height, bool bSystemMemory, std::shared_ptr<cSoftSurface>& out);
  std::array<PALETTEENTRY, 256>& Palette() { return m_palette; }
  // Shows the primary surface in the screen window.
  void ShowPrimary();
  // Surfaces made by this object that are still held somewhere.
  int LiveSurfaces() const;
  // Another program took the display: every surface still held is lost (tests only).
  void LoseSurfaces();

 private:
  cSoftDirectDraw() = default;
  HWND m_hWnd = nullptr;
  bool m_bFullScreen = false;
  D3DFORMAT m_format = D3DFMT_UNKNOWN;
  std::weak_ptr<cSoftSurface> m_primary;
  std::array<PALETTEENTRY, 256> m_palette{};
  std::vector<std::weak_ptr<cSoftSurface>> m_made;
};

// A surface as 0x00RRGGBB rows (width x height pixels at out); 8-bit surfaces through the
// palette.
void SurfaceToXrgb(const cSoftSurface& surface, const PALETTEENTRY* palette, std::uint32_t* out);
// The format of a display of that many bits per pixel (P8, R5G6B5, X8R8G8B8), else unknown.
D3DFORMAT DisplayFormat(int bpp);
