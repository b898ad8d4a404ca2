/*
 * Defines the graphics library's shared globals with their empty starting values, and maps a
 * Direct3D format to its channel layout.
 */
#include "media/gfx/GfxState.h"

std::int32_t bUseD3D = 0;
HWND hWndDD = nullptr;
std::int32_t nScreenWidth = 0;
std::int32_t nScreenHeight = 0;
std::int32_t nScreenBpp = 0;
std::int32_t nScreenBytes = 0;
std::int32_t bWindow = 0;
std::int32_t nBackBufferMode = 0;
std::int32_t bVSync = 0;
std::int32_t nRefreshRate = 0;
std::int32_t bUseRefreshRate = 0;
DDSURFACEDATA* lpSystemSurfaces = nullptr;
DDSURFACEPARAM* lpSystemParams = nullptr;
std::int32_t nSystemCount = 0;
std::int32_t bDDReady = 0;
std::uint8_t bInitDone = 0;
std::int32_t nDesktopBpp = 0;
RECT rcWindowClient;

std::unique_ptr<cSoftDirectDraw> lpDD;
std::unique_ptr<DDCONTEXT> lpDDCon;
std::int32_t bD3DObject = 0;
std::unique_ptr<cSoftDevice3D> lpDevice;
std::unique_ptr<DTCONTEXT> lpDTCon;

std::uint32_t dwTransmit = 0;
PIXELMASKS pmScreen;
PIXELMASKS pmTexture;

DDSURFACEDATA sdPrimary;
DDSURFACEDATA sdBackBuffer;
DDSURFACEDATA sdDDWork;
DDSURFACEDATA sdVirBackBuffer;
DDSURFACEDATA sdWorkSD;

// Never destroyed: records held by static objects leave the list as they are destroyed at exit.
cList<DDSURFACEDATA*>& lstSurface = *new cList<DDSURFACEDATA*>;
cList<Font*>& lstFont = *new cList<Font*>;

// Values go in the order of PIXELMASKS: red, green, blue and alpha shifts, then the same masks.
// For R5G6B5 green sits at shift 5 under mask 63, and alpha has mask 0. Any other format gives all
// zeros.
PIXELMASKS PixelMasksOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R5G6B5: return {11, 5, 0, 16, 31, 63, 31, 0};
    case D3DFMT_A1R5G5B5: return {10, 5, 0, 15, 31, 31, 31, 1};
    case D3DFMT_A8R8G8B8: return {16, 8, 0, 24, 255, 255, 255, 255};
    default: return {};
  }
}
