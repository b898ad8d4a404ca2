#pragma once
// The image records of the graphics library: DDSURFACEDATA (an image or off-screen buffer,
// held by value by its owner) with its Direct3D or DirectDraw part, and DDSURFACEPARAM, the
// record it is created from.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/String.h"
#include "platform/SoftDevice.h"

// Direct3D memory types.
constexpr std::int32_t DTMEMORYTYPE_VIDEO_RT = 0;    // empty: render target; file: managed texture
constexpr std::int32_t DTMEMORYTYPE_SYSTEM = 1;      // dynamic texture in system memory, drawn by pixel copies
constexpr std::int32_t DTMEMORYTYPE_VIDEO_NORT = 2;  // not supported: made as type 0

// The level-0 description of a texture.
struct D3DSURFACE_DESC {
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  eSoftPool Pool = SOFTPOOL_DEFAULT;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The Direct3D part of a record.
struct DTDATA {
  std::int32_t nId = 0;
  std::shared_ptr<cSoftSurface> lpSurface;  // level 0 of the texture, or the device back buffer
  std::shared_ptr<cSoftSurface> lpTexture;  // the texture (none for the back buffer)
  D3DSURFACE_DESC desc;
  std::int32_t nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  std::int32_t bTransparent = 0;
  std::int32_t bRenderTarget = 0;
  std::vector<std::uint8_t> palIndex;  // one palette number per pixel; empty when not asked for
};

// The DirectDraw part of a record.
struct DDDATA {
  std::shared_ptr<cSoftSurface> lpSurface;
  std::vector<std::uint8_t> palIndex;
};

// A record moves with its images (a moved record takes its place on the global surface list);
// it is not copied, since two records must never own one image.
struct DDSURFACEDATA {
  std::unique_ptr<DTDATA> lpDT;
  std::unique_ptr<DDDATA> lpDD;
  cString strName;
  std::int32_t nWidth = 0;  // the image size
  std::int32_t nHeight = 0;
  std::int32_t nTexWidth = 0;  // the size of the texture behind it
  std::int32_t nTexHeight = 0;
  cString strFile;  // the bitmap it was made from, or "E" for an empty surface
  std::int32_t nDDMemoryType = 0;
  std::int32_t nMirrorWidth = 0;
  std::int32_t nMirrorHeight = 0;
  DDSURFACEDATA* lpRedirect = nullptr;  // drawn in place of this record in Direct3D mode
  std::int32_t bRestored = 0;

  DDSURFACEDATA() = default;
  DDSURFACEDATA(const DDSURFACEDATA&) = delete;
  DDSURFACEDATA& operator=(const DDSURFACEDATA&) = delete;
  DDSURFACEDATA(DDSURFACEDATA&& other) noexcept;
  DDSURFACEDATA& operator=(DDSURFACEDATA&& other) noexcept;
  ~DDSURFACEDATA();

  // The pixels of its own image (Direct3D texture or back buffer, or DirectDraw surface).
  cSoftSurface* Surface() const;
};

struct DDSURFACEPARAM {
  cString strFile;  // a bitmap path, or "E" for an empty surface
  std::int32_t bColorKey = 0;
  std::int32_t nDDMemoryType = 0;
  std::int32_t nD3DMemoryType = 0;
  std::int32_t bRedirect = 0;
  std::int32_t bPalIndex = 0;
  std::int32_t bOptional = 0;
  std::int32_t nMirrorWidth = 0;
  std::int32_t nMirrorHeight = 0;
  std::int32_t nEmptyWidth = 0;
  std::int32_t nEmptyHeight = 0;
};

// Gives the record its Direct3D part in Direct3D mode, else its DirectDraw part, unless it has one.
void DDAllocSurfaceData(DDSURFACEDATA* lpSD);
// Releases the record's images and empties every field.
void ClearSurfaceData(DDSURFACEDATA* lpSD);
