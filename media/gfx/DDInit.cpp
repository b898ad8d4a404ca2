/*
 * Opens and closes the graphics library. DDInit first stores its arguments in the shared globals,
 * since each set-up reads them. It then builds either the Direct3D context, the device and its
 * back-buffer surfaces, or a DirectDraw object with primary, back and work surfaces for full
 * screen or a window. The DirectDraw set-ups return a numeric code that DDCheckInitErr turns into
 * a log line and false. DDRelease tears down whichever back end is live, surface table first, then
 * clears the contexts and the error-box host.
 */
#include "media/gfx/DDInit.h"

#include "foundation/DebugLog.h"
#include "foundation/ErrorBox.h"
#include "foundation/Report.h"
#include "media/gfx/DialogBox.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "platform/MessageBox.h"
#include "platform/ScreenWindow.h"

namespace {

// The DirectDraw format of the primary surface as a pixel-format table.
PIXELMASKS DDGetPixelFormat(D3DFORMAT format) {
  // Only R5G6B5 and X8R8G8B8 are mapped; any other format keeps the default-built table.
  PIXELMASKS masks;
  if (format == D3DFMT_R5G6B5) masks = {11, 5, 0, 0, 31, 63, 31, 0};
  else if (format == D3DFMT_X8R8G8B8) masks = {16, 8, 0, 0, 255, 255, 255, 0};
  return masks;
}

void DefaultPaletteFullScreen(std::array<PALETTEENTRY, 256>& palette) {
  // Entries are (i, i, 0), with entry 0 turned blue.
  for (int i = 0; i < 256; ++i)
    palette[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0, PC_RESERVED};
  palette[0].peBlue = 255;
}

void DefaultPaletteWindow(std::array<PALETTEENTRY, 256>& palette) {
  for (int i = 0; i < 256; ++i) {
    const auto c = static_cast<std::uint8_t>(i);
    // With PC_EXPLICIT the entry's low word names a hardware palette index, so entries 0-9 and
    // 246-255 point at their own index in the system palette.
    palette[i] = (i < 10 || i >= 246) ? PALETTEENTRY{c, 0, 0, PC_EXPLICIT} : PALETTEENTRY{c, c, 0, PC_RESERVED};
  }
}

void SetFixedSize(DDSURFACEDATA& sd, int width, int height, int memoryType) {
  // Texture size equals surface size for these fixed surfaces.
  sd.nWidth = sd.nTexWidth = width;
  sd.nHeight = sd.nTexHeight = height;
  sd.nDDMemoryType = memoryType;
}

// The DirectDraw object and its use of the window; a set-up code (0 done).
int CreateDirectDraw(HWND hWnd, bool bFullScreen) {
  // Returns 1 or 2, the codes that DDCheckInitErr names CREATEEX_ERR and SETCOOPLEVEL_ERR.
  HRESULT hr = S_OK;
  lpDD = cSoftDirectDraw::Create(&hr);
  if (!lpDD) {
    ReportPrintfDebug("DirectDrawCreateEx Err");
    return 1;
  }
  if (lpDD->SetCooperativeLevel(hWnd, bFullScreen) != S_OK) {
    ReportPrintfDebug("SetCooperativeLevel Err");
    return 2;
  }
  return 0;
}

int DDInitFullScreen(HWND hWnd, int width, int height, int bpp) {
  // Sizes are set before creation so the surfaces are made at screen size; sdDDWork gets memory
  // type 1.
  SetFixedSize(sdPrimary, width, height, 0);
  SetFixedSize(sdBackBuffer, width, height, 0);
  SetFixedSize(sdDDWork, width, height, 1);
  if (const int code = CreateDirectDraw(hWnd, true)) return code;
  HRESULT hr = lpDD->SetDisplayMode(width, height, bpp, bUseRefreshRate ? nRefreshRate : 0);
  // A requested refresh rate that fails is retried with 0.
  if (hr != S_OK && bUseRefreshRate) hr = lpDD->SetDisplayMode(width, height, bpp, 0);
  if (hr != S_OK) {
    ReportPrintfDebug("SetDisplayMode Err");
    return 3;
  }
  DDAllocSurfaceData(&sdPrimary);
  if (lpDD->CreatePrimary(width, height, sdPrimary.lpDD->lpSurface) != S_OK) {
    ReportPrintfDebug("Primary CreateSurface Err");
    return 4;
  }
  DDAllocSurfaceData(&sdBackBuffer);
  if (lpDD->CreateSurface(width, height, false, sdBackBuffer.lpDD->lpSurface) != S_OK) {
    ReportPrintfDebug("GetAttachedSurface Err");
    return 5;
  }
  // A work-surface failure reports code 4, the same code as a primary failure.
  if (!DDCreateSurface(&sdDDWork, width, height, 0, 1, 0, 0, 0)) return 4;
  DefaultPaletteFullScreen(lpDD->Palette());
  // At 8 bits per pixel, pmTexture is left as it was.
  if (bpp > 8) pmTexture = DDGetPixelFormat(lpDD->Format());
  ShowScreenCursor(hWnd, false);
  return 0;
}

int DDInitWindow(HWND hWnd) {
  // The client area is the screen; the window shows it scaled by whole multiples.
  rcWindowClient = RECT{0, 0, nScreenWidth, nScreenHeight};
  const int width = rcWindowClient.right - rcWindowClient.left, height = rcWindowClient.bottom - rcWindowClient.top;
  SetFixedSize(sdPrimary, width, height, 0);
  SetFixedSize(sdBackBuffer, width, height, 0);
  SetFixedSize(sdDDWork, width, height, 1);
  nDesktopBpp = SoftDisplay().nDesktopBpp;
  if (const int code = CreateDirectDraw(hWnd, false)) return code;
  DDAllocSurfaceData(&sdPrimary);
  if (lpDD->CreatePrimary(width, height, sdPrimary.lpDD->lpSurface) != S_OK) {
    ReportPrintfDebug("Primary CreateSurface Err");
    return 4;
  }
  // In a window no display mode is set, and the back buffer comes from DDCreateSurface rather than
  // from the DirectDraw object's CreateSurface.
  if (!DDCreateSurface(&sdBackBuffer, width, height, 0, 0, 0, 0, 0)) return 4;
  if (!DDCreateSurface(&sdDDWork, width, height, 0, 1, 0, 0, 0)) return 4;
  DefaultPaletteWindow(lpDD->Palette());
  if (nDesktopBpp > 8) pmTexture = DDGetPixelFormat(lpDD->Format());
  // The cursor stays visible in a window and is hidden at full screen.
  ShowScreenCursor(hWnd, true);
  return 0;
}

// Message boxes over a full screen go through the graphics window.
class cFullScreenBoxHost : public cErrorBoxHost {
 public:
  // Full-screen error boxes go through DDMesBox, which ends the scene and shows the cursor while
  // the box is up.
  int ShowBox(const char* text, const char* caption, UINT type) override { return DDMesBox(text, caption, type); }
};

cFullScreenBoxHost fullScreenBoxHost;

const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    // Any format other than the two named prints as A1R5G5B5.
    default: return "A1R5G5B5";
  }
}

bool DDInitD3D(HWND hWnd, int width, int height, int bpp) {
  const int version = GetDDIVersion();
  if (version < 9) {
    ReportPrintfDebug("ビデオカードのドライバがDirectX9をサポートしていません！ %d", version);
    return false;
  }
  // Set before anything can fail, so DDRelease tears down the Direct3D side even after a partial
  // set-up.
  bD3DObject = 1;
  lpDTCon = std::make_unique<DTCONTEXT>();
  lpDTCon->nAlphaOp = D3DTOP_MODULATE;
  cSoftDevice3D::PARAMS& pp = lpDTCon->presentParams;
  pp.hWnd = hWnd;
  pp.bWindowed = bWindow != 0;
  pp.nWidth = width;
  pp.nHeight = height;
  if (bWindow && bVSync) {
    // The software display always runs at its own rate; asking for 60 Hz changes nothing.
    ReportPrintfDebug("RefreshRate : %d", SoftDisplay().nRefreshRate);
    // Only a windowed set-up with vsync checks the rate; any display rate other than 60 turns
    // vsync off.
    if (SoftDisplay().nRefreshRate != 60) {
      bVSync = 0;
      ReportPrintfDebug("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
    }
  }
  pp.bVSync = bVSync != 0;
  lpDTCon->caps = SoftCaps();
  lpDTCon->bPow2 = lpDTCon->caps.bPow2;
  lpDTCon->bSquareOnly = lpDTCon->caps.bSquareOnly;
  lpDTCon->bDynamicTextures = lpDTCon->caps.bDynamicTextures;
  if (bpp == 16) {
    // At 16 bits, a windowed back buffer keeps an alpha bit and full screen uses R5G6B5. Textures
    // are A1R5G5B5 either way, and only this depth sets pmScreen.
    lpDTCon->fmtBackBuffer = bWindow ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    lpDTCon->fmtTexture = D3DFMT_A1R5G5B5;
    pmScreen = PixelMasksOf(lpDTCon->fmtBackBuffer);
    pmTexture = PixelMasksOf(D3DFMT_A1R5G5B5);
  } else if (bpp == 32) {
    lpDTCon->fmtBackBuffer = D3DFMT_X8R8G8B8;
    lpDTCon->fmtTexture = D3DFMT_A8R8G8B8;
    pmTexture = PixelMasksOf(D3DFMT_A8R8G8B8);
  } else {
    // Any depth other than 16 or 32 fails here, after the context already exists.
    return false;
  }
  pp.backBufferFormat = lpDTCon->fmtBackBuffer;
  HRESULT hr = S_OK;
  lpDevice = cSoftDevice3D::Create(pp, &hr);
  if (!lpDevice) {
    DebugLog("CreateDevice Err");
    return false;
  }
  ReportPrintfDebug("Device HAL-HARD");
  ReportPrintfDebug("%s", FormatName(lpDTCon->fmtBackBuffer));
  // Render, colour and alpha states are reset only once a device exists.
  DDSetDefaultRenderState();
  DDResetBltColor();
  DDResetColorOp();
  DDResetAlphaOp();

  DDAllocSurfaceData(&sdBackBuffer);
  SetFixedSize(sdBackBuffer, width, height, 0);
  sdBackBuffer.strName = "BackBuffer";
  DTDATA& back = *sdBackBuffer.lpDT;
  back.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  back.bTransparent = 0;
  back.bRenderTarget = 1;
  // The back buffer's surface data wraps the device's own back buffer with id 0, and later
  // surfaces are numbered from 1.
  back.lpSurface = lpDevice->BackBuffer();
  back.desc = D3DSURFACE_DESC{lpDTCon->fmtBackBuffer, SOFTPOOL_DEFAULT, width, height};
  back.nId = 0;
  lpDTCon->nSurfaceId = 1;

  DDAllocSurfaceData(&sdVirBackBuffer);
  DDSetVirtualBackBuffer(FALSE);
  lpDTCon->bCopyVirBackBuffer = 0;
  // The virtual back buffer and the work surface are render targets in video memory at screen
  // size.
  DDCreateSurface(&sdVirBackBuffer, width, height, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  sdVirBackBuffer.strName = "VirBackBuffer";
  DDCreateSurface(&sdWorkSD, width, height, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  sdWorkSD.strName = "WorkSD";
  if (!bWindow) ShowScreenCursor(hWnd, false);
  return true;
}

void ReleaseTable() {
  // A null table releases nothing.
  for (int i = 0; i < nSystemCount && lpSystemSurfaces; ++i) DDReleaseSurface(&lpSystemSurfaces[i]);
}

}  // namespace

int GetDDIVersion() { return 9; }

bool DDCheckInitErr(int code) {
  const char* name = nullptr;
  switch (code) {
    case 1: name = "CREATEEX_ERR"; break;
    case 2: name = "SETCOOPLEVEL_ERR"; break;
    case 3: name = "SETDISPLAYMODE_ERR"; break;
    case 4: name = "CREATESURFACE_ERR"; break;
    case 5: name = "GETATTACHEDSURFACE_ERR"; break;
    case 6: name = "CREATEPALETTE_ERR"; break;
    case 7: name = "SETPALETTE_ERR"; break;
    case 10: name = "CLIPPER_ERR"; break;
    case 11: name = "SETHWND_ERR"; break;
    case 12: name = "SETCLIPPER_ERR"; break;
    // Code 0 and any unlisted code pass.
    default: return true;
  }
  DebugLog(name);
  return false;
}

bool DDInit(int bUseD3DArg, HWND hWnd, int width, int height, int bpp, int bVSyncArg, int bWindowArg,
            int backBufferMode, int refreshRate, int bUseRefreshRateArg, DDSURFACEDATA* surfaceTable,
            DDSURFACEPARAM* paramTable, int count) {
  bUseD3D = bUseD3DArg;
  hWndDD = hWnd;
  nScreenWidth = width;
  nScreenHeight = height;
  nScreenBpp = bpp;
  nScreenBytes = bpp / 8;
  bVSync = bVSyncArg;
  bWindow = bWindowArg;
  nBackBufferMode = backBufferMode;
  nRefreshRate = refreshRate;
  bUseRefreshRate = bUseRefreshRateArg;
  lpSystemSurfaces = surfaceTable;
  lpSystemParams = paramTable;
  nSystemCount = count;
  ReportPrintfDebug("VSync : %d", bVSync);

  // By this point every argument is in a global, and DDInitD3D, DDInitFullScreen and DDInitWindow
  // read them there.
  if (bUseD3D) {
    if (!DDInitD3D(hWnd, width, height, bpp)) return false;
  } else {
    int code = 0;
    // A running library is released before the new context exists, so that it is not freed with the old one.
    if (bWindow == 0) {
      if (bInitDone) DDEnd();
      lpDDCon = std::make_unique<DDCONTEXT>();
      code = DDInitFullScreen(hWnd, width, height, bpp);
    } else if (bWindow == 1) {
      if (bInitDone) DDRelease();
      lpDDCon = std::make_unique<DDCONTEXT>();
      code = DDInitWindow(hWnd);
    } else {
      lpDDCon = std::make_unique<DDCONTEXT>();
    }
    if (!DDCheckInitErr(code)) return false;
  }
  bDDReady = 1;
  bInitDone = 1;
  // Windowed error boxes have no host; at full screen they go through the graphics window.
  SetErrorBoxHost(bWindow ? nullptr : &fullScreenBoxHost);
  return true;
}

void DDRelease() {
  if (lpDD) {
    ReleaseTable();
    DDReleaseSurface(&sdBackBuffer);
    DDReleaseSurface(&sdPrimary);
    DDReleaseSurface(&sdDDWork);
    // Any surface still live after the table and the fixed surfaces are freed raises a leak box.
    if (lpDD->LiveSurfaces() > 0) MessageBoxA(nullptr, "解放漏れがあります", "DirectDraw", MB_ICONERROR);
    lpDD.reset();
    lpDDCon.reset();
  }
  if (bD3DObject) {
    ReleaseTable();
    DDReleaseSurface(&sdWorkSD);
    DDReleaseSurface(&sdVirBackBuffer);
    DDReleaseSurface(&sdBackBuffer);
    DDDropLayers();
    lpDevice.reset();
    bD3DObject = 0;
    lpDTCon.reset();
  }
  // The DirectDraw context is cleared even when no DirectDraw object exists, as after a bWindow
  // other than 0 or 1.
  lpDDCon.reset();
  bDDReady = 0;
  SetErrorBoxHost(nullptr);
}

void DDEnd() { DDRelease(); }
