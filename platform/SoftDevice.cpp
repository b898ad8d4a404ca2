#include "platform/SoftDevice.h"

#include <mutex>

#include "platform/ScreenWindow.h"

namespace {

std::mutex faultMutex;
// A pending count for each fault kind. A count at or below zero injects nothing.
std::array<int, SOFTFAULT_COUNT> faults{};

void Show(HWND hWnd, const cSoftSurface& surface, const PALETTEENTRY* palette) {
  // The pixels are converted straight into the buffer handed to the window, so no intermediate
  // copy is made.
  SubmitScreenFrameWith(hWnd, surface.Width(), surface.Height(),
                        [&](std::uint32_t* pixels) { SurfaceToXrgb(surface, palette, pixels); });
}

}  // namespace

// A function-local static, made on first use and shared by every device.
SOFTCAPS& SoftCaps() {
  static SOFTCAPS caps;
  return caps;
}

SOFTDISPLAY& SoftDisplay() {
  static SOFTDISPLAY display;
  return display;
}

void InjectSoftFault(eSoftFault fault, int count) {
  std::lock_guard lock(faultMutex);
  // Counts add up: injecting 2 and then 1 makes the next three takes fail.
  faults[fault] += count;
}

void ClearSoftFaults() {
  std::lock_guard lock(faultMutex);
  faults.fill(0);
}

bool TakeSoftFault(eSoftFault fault) {
  std::lock_guard lock(faultMutex);
  if (faults[fault] <= 0) return false;
  --faults[fault];
  return true;
}

// Any depth other than 8, 16 or 32 gives D3DFMT_UNKNOWN. For example, a 24-bit desktop later makes
// CreatePrimary and CreateSurface fail.
D3DFORMAT DisplayFormat(int bpp) {
  switch (bpp) {
    case 8: return D3DFMT_P8;
    case 16: return D3DFMT_R5G6B5;
    case 32: return D3DFMT_X8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

void SurfaceToXrgb(const cSoftSurface& s, const PALETTEENTRY* palette, std::uint32_t* out) {
  // Row by row with the format decided once: this runs on every frame shown.
  const int width = s.Width();
  const D3DFORMAT format = s.Format();
  // The palette is turned into packed colours once per frame rather than once per pixel. An entry
  // of red 0x12, green 0x34 and blue 0x56 becomes 0x123456. Without a palette, every index maps to
  // 0.
  std::uint32_t colours[256] = {};
  if (format == D3DFMT_P8 && palette)
    for (int i = 0; i < 256; ++i) colours[i] = palette[i].peRed << 16 | palette[i].peGreen << 8 | palette[i].peBlue;
  for (int y = 0; y < s.Height(); ++y) {
    // The output is packed rows exactly width pixels wide, with no pitch of its own.
    std::uint32_t* dst = out + static_cast<std::size_t>(y) * width;
    switch (format) {
      case D3DFMT_A8R8G8B8:
      case D3DFMT_X8R8G8B8: {
        const std::uint32_t* row = s.RowAs<std::uint32_t>(y);
        // The top byte is cleared so that alpha never reaches the screen.
        for (int x = 0; x < width; ++x) dst[x] = row[x] & 0xFFFFFF;
        break;
      }
      case D3DFMT_P8: {
        const std::uint8_t* row = s.Row(y);
        for (int x = 0; x < width; ++x) dst[x] = colours[row[x]];
        break;
      }
      default: {
        // Every format not named above is read as 16-bit pixels through PixelToArgb.
        const std::uint16_t* row = s.RowAs<std::uint16_t>(y);
        for (int x = 0; x < width; ++x) dst[x] = PixelToArgb(format, row[x]) & 0xFFFFFF;
        break;
      }
    }
  }
}

cSoftDevice3D::cSoftDevice3D(const PARAMS& params)
    : m_params(params),
      m_backBuffer(std::make_shared<cSoftSurface>(params.nWidth, params.nHeight, params.backBufferFormat)),
      m_renderTarget(m_backBuffer) {}

std::unique_ptr<cSoftDevice3D> cSoftDevice3D::Create(const PARAMS& params, HRESULT* result) {
  // The fault is taken before the window is opened, so an injected failure leaves the window
  // untouched. The result pointer is written on every path and must not be null.
  if (TakeSoftFault(SOFTFAULT_CREATE_DEVICE) ||
      !OpenScreenWindow(params.hWnd, params.nWidth, params.nHeight, !params.bWindowed)) {
    *result = D3DERR_INVALIDCALL;
    return nullptr;
  }
  *result = S_OK;
  return std::unique_ptr<cSoftDevice3D>(new cSoftDevice3D(params));
}

HRESULT cSoftDevice3D::CreateTexture(int width, int height, D3DFORMAT format, eSoftPool pool,
                                     std::shared_ptr<cSoftSurface>& out) {
  // The size is checked before any fault is taken, so a bad size never uses up an injected
  // failure.
  if (width <= 0 || height <= 0 || width > SoftCaps().nMaxTextureWidth || height > SoftCaps().nMaxTextureHeight)
    return D3DERR_INVALIDCALL;
  if (pool == SOFTPOOL_SYSTEMMEM ? TakeSoftFault(SOFTFAULT_SYSTEM_MEMORY) : TakeSoftFault(SOFTFAULT_VIDEO_MEMORY))
    return pool == SOFTPOOL_SYSTEMMEM ? E_FAIL : D3DERR_OUTOFVIDEOMEMORY;
  out = std::make_shared<cSoftSurface>(width, height, format);
  return S_OK;
}

HRESULT cSoftDevice3D::BeginScene() { return TakeSoftFault(SOFTFAULT_BEGIN_SCENE) ? D3DERR_INVALIDCALL : S_OK; }

void cSoftDevice3D::DrawQuad(const cSoftSurface* texture, const SOFTQUAD& quad, SOFTSTAGE stage) {
  if (!m_renderTarget) return;
  // The stage is a copy, and the device's own blend setting always replaces the caller's.
  stage.bAlphaBlend = m_bAlphaBlend;
  SoftDrawQuad(*m_renderTarget, texture, quad, stage);
}

void cSoftDevice3D::DrawStrip(const cSoftSurface* texture, const SOFTVERTEX v[4], D3DCOLOR diffuse, SOFTSTAGE stage) {
  if (!m_renderTarget) return;
  stage.bAlphaBlend = m_bAlphaBlend;
  SoftDrawStrip(*m_renderTarget, texture, v, diffuse, stage);
}

void cSoftDevice3D::Clear(const RECT* rect, D3DCOLOR color) {
  if (m_renderTarget) SoftClear(*m_renderTarget, rect, color);
}

HRESULT cSoftDevice3D::Present() {
  if (TakeSoftFault(SOFTFAULT_DEVICE_LOST)) {
    m_bLost = true;
    return D3DERR_DEVICELOST;
  }
  // The back buffer is shown, not the current render target.
  Show(m_params.hWnd, *m_backBuffer, nullptr);
  return S_OK;
}

HRESULT cSoftDevice3D::TestCooperativeLevel() {
  if (!m_bLost) return S_OK;
  // DEVICENOTRESET tells the caller that Reset may now be tried. An injected NOT_RESETTABLE fault
  // keeps the device lost for one more check.
  return TakeSoftFault(SOFTFAULT_NOT_RESETTABLE) ? D3DERR_DEVICELOST : D3DERR_DEVICENOTRESET;
}

HRESULT cSoftDevice3D::Reset() {
  if (TakeSoftFault(SOFTFAULT_RESET)) return D3DERR_INVALIDCALL;
  // A fresh back buffer replaces the old one and also becomes the render target again. A failed
  // Reset leaves everything as it was.
  m_backBuffer = std::make_shared<cSoftSurface>(m_params.nWidth, m_params.nHeight, m_params.backBufferFormat);
  m_renderTarget = m_backBuffer;
  m_bAlphaBlend = false;
  m_bLost = false;
  return S_OK;
}

std::unique_ptr<cSoftDirectDraw> cSoftDirectDraw::Create(HRESULT* result) {
  if (TakeSoftFault(SOFTFAULT_DIRECTDRAW)) {
    *result = E_FAIL;
    return nullptr;
  }
  *result = S_OK;
  return std::unique_ptr<cSoftDirectDraw>(new cSoftDirectDraw);
}

HRESULT cSoftDirectDraw::SetCooperativeLevel(HWND hWnd, bool bFullScreen) {
  m_hWnd = hWnd;
  m_bFullScreen = bFullScreen;
  // A windowed object takes the desktop's depth. A full-screen one keeps its format until
  // SetDisplayMode sets it.
  if (!bFullScreen) m_format = DisplayFormat(SoftDisplay().nDesktopBpp);
  return S_OK;
}

HRESULT cSoftDirectDraw::SetDisplayMode(int width, int height, int bpp, int refreshRate) {
  const D3DFORMAT format = DisplayFormat(bpp);
  if (format == D3DFMT_UNKNOWN || width <= 0 || height <= 0) return DDERR_INVALIDMODE;
  // The refresh-rate fault is taken only when a rate is asked for. The width and height are
  // checked here but not stored.
  if (refreshRate != 0 && TakeSoftFault(SOFTFAULT_REFRESH_RATE)) return DDERR_INVALIDMODE;
  m_format = format;
  return S_OK;
}

HRESULT cSoftDirectDraw::CreatePrimary(int width, int height, std::shared_ptr<cSoftSurface>& out) {
  if (m_format == D3DFMT_UNKNOWN || !OpenScreenWindow(m_hWnd, width, height, m_bFullScreen)) return E_FAIL;
  out = std::make_shared<cSoftSurface>(width, height, m_format);
  // The primary and the list of made surfaces hold weak references, so the callers own the
  // surfaces.
  m_primary = out;
  m_made.push_back(out);
  return S_OK;
}

HRESULT cSoftDirectDraw::CreateSurface(int width, int height, bool bSystemMemory, std::shared_ptr<cSoftSurface>& out) {
  if (m_format == D3DFMT_UNKNOWN || width <= 0 || height <= 0) return E_FAIL;
  if (bSystemMemory ? TakeSoftFault(SOFTFAULT_SYSTEM_MEMORY) : TakeSoftFault(SOFTFAULT_VIDEO_MEMORY))
    return bSystemMemory ? DDERR_OUTOFMEMORY : DDERR_OUTOFVIDEOMEMORY;
  out = std::make_shared<cSoftSurface>(width, height, m_format);
  out->SetSystemMemory(bSystemMemory);
  m_made.push_back(out);
  return S_OK;
}

void cSoftDirectDraw::ShowPrimary() {
  // Nothing is shown once the caller has released the primary.
  if (auto primary = m_primary.lock()) Show(m_hWnd, *primary, m_palette.data());
}

int cSoftDirectDraw::LiveSurfaces() const {
  int live = 0;
  for (const auto& made : m_made)
    if (!made.expired()) ++live;
  return live;
}

void cSoftDirectDraw::LoseSurfaces() {
  for (const auto& made : m_made)
    if (auto surface = made.lock()) surface->Lose();
}
