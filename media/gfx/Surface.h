#pragma once
// Making and releasing surfaces: empty ones, ones from bitmap files, mirrored cells.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// Error codes of DDCreateSurfaceFromFile besides a texture creation's own failure code.
constexpr int DDSURFACE_OK = 0;
constexpr int DDSURFACE_MIRROR_ERR = 1;
constexpr int DDSURFACE_CREATESURFACE_ERR = 4;
constexpr int DDSURFACE_LOADIMAGE_ERR = 8;
constexpr int DDSURFACE_SETCOLORKEY_ERR = 9;

bool DDCreateSurface(DDSURFACEDATA* lpSD, int width, int height, int bColorKey, int nDDMemoryType,
                     int nD3DMemoryType, int bRedirect, int bRestore);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* file, int bColorKey, int bpp, int nDDMemoryType,
                            int nD3DMemoryType, int bRedirect, int bPalIndex, int nMirrorWidth, int nMirrorHeight,
                            int bRestore);
// False for every failure code (after a debug-log line), true for 0.
bool DDCheckSurfaceErr(int code);
// DirectDraw: copies the bitmap into the surface, mirrored by cells; true in Direct3D mode.
bool DDCopyBitmap(DDSURFACEDATA* lpSD, const char* file, int bpp, int bPalIndex, int nMirrorWidth, int nMirrorHeight);
bool DDReloadSurface(DDSURFACEDATA* lpSD, int bpp);
// Direct3D: draws each whole cell of the source into the record flipped within its cell.
bool DDCreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nCellWidth, int nCellHeight);
// The card's texture size rules.
void DDAdjustTextureSize(int* width, int* height);
bool DDCheckTextureSize(int width, int height);
// Frees the record's images; its description stays so that it can be made again.
void DDReleaseSurfaceData(DDSURFACEDATA* lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
