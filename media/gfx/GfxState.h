#pragma once
// The global state of the graphics library: the arguments of DDInit, the two back ends and
// their contexts, the fixed surfaces, the pixel-format tables and the lists the restores walk.
// Exactly one of lpDTCon (Direct3D) and lpDDCon (DirectDraw) is set after DDInit; every
// function tests which one and takes that branch.
#include <cstdint>
#include <memory>

#include "foundation/List.h"
#include "media/gfx/SurfaceData.h"
#include "platform/SoftDevice.h"

class Font;

// Channel c of pixel p is (p >> shift) & mask.
struct PIXELMASKS {
  std::int32_t nRShift = 0, nGShift = 0, nBShift = 0, nAShift = 0;
  std::int32_t nRMask = 0, nGMask = 0, nBMask = 0, nAMask = 0;
};

// The Direct3D context.
struct DTCONTEXT {
  D3DFORMAT fmtBackBuffer = D3DFMT_UNKNOWN;
  D3DFORMAT fmtTexture = D3DFMT_UNKNOWN;
  cSoftDevice3D::PARAMS presentParams;
  SOFTCAPS caps;
  std::int32_t bPow2 = 0;
  std::int32_t bSquareOnly = 0;
  std::int32_t bDynamicTextures = 0;
  std::int32_t bVirBackBuffer = 0;
  DDSURFACEDATA* lpDefaultRenderTarget = nullptr;
  std::int32_t bCopyVirBackBuffer = 0;
  RGBTRIPLE rgbTransmit;    // the transparent colour
  RGBTRIPLE rgbTransmit16;  // the same as 8-bit components, the colour key of 16-bit textures
  D3DCOLOR dwTexClearColor = 0;  // transparent black
  D3DCOLOR dwBackKeyColor = 0;   // 0xFF000000 | the transparent colour
  std::uint16_t wTexClear16 = 0;
  std::uint16_t wTransmit_16 = 0;
  std::int32_t bInScene = 0;
  D3DCOLOR dwBltColor = 0xFFFFFFFF;
  std::int32_t nColorOp = D3DTOP_MODULATE;
  std::int32_t nAlphaOp = D3DTOP_SELECTARG1;
  std::int32_t nSurfaceId = 1;
  std::int32_t nFontId = 0;
  cString strTextureErrMessage;  // shown when a texture cannot be made
};

// The DirectDraw context.
struct DDCONTEXT {
  RGBTRIPLE rgbTransmit;    // the transparent colour (32-bit screens)
  RGBTRIPLE rgbTransmit16;  // the transparent colour as 8-bit components (16-bit conversion)
  std::int32_t nFontId = 0;
};

extern std::int32_t bUseD3D;
extern HWND hWndDD;
extern std::int32_t nScreenWidth;
extern std::int32_t nScreenHeight;
extern std::int32_t nScreenBpp;
extern std::int32_t nScreenBytes;  // bytes per pixel
extern std::int32_t bWindow;
extern std::int32_t nBackBufferMode;
extern std::int32_t bVSync;
extern std::int32_t nRefreshRate;
extern std::int32_t bUseRefreshRate;
extern DDSURFACEDATA* lpSystemSurfaces;  // the surface table given to DDInit
extern DDSURFACEPARAM* lpSystemParams;   // its creation records
extern std::int32_t nSystemCount;
extern std::int32_t bDDReady;
extern std::uint8_t bInitDone;
extern std::int32_t nDesktopBpp;
extern RECT rcWindowClient;

extern std::unique_ptr<cSoftDirectDraw> lpDD;
extern std::unique_ptr<DDCONTEXT> lpDDCon;
extern std::int32_t bD3DObject;  // 1 while the Direct3D object exists
extern std::unique_ptr<cSoftDevice3D> lpDevice;
extern std::unique_ptr<DTCONTEXT> lpDTCon;

extern std::uint32_t dwTransmit;
extern PIXELMASKS pmScreen;
extern PIXELMASKS pmTexture;

extern DDSURFACEDATA sdPrimary;
extern DDSURFACEDATA sdBackBuffer;
extern DDSURFACEDATA sdDDWork;
extern DDSURFACEDATA sdVirBackBuffer;
extern DDSURFACEDATA sdWorkSD;

// Every Direct3D surface made; the device restore walks it.
extern cList<DDSURFACEDATA*>& lstSurface;
// Every font made.
extern cList<Font*>& lstFont;

// The pixel-format table of R5G6B5, A1R5G5B5 or A8R8G8B8.
PIXELMASKS PixelMasksOf(D3DFORMAT format);
