#pragma once
// Semi-transparent blits: the source drawn over the destination, mixed pixel by pixel.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// Direct3D onto a render target from a texture in video memory: the source with opacity
// (255 - t) / 255 times its own alpha. Elsewhere pixel by pixel, where t is not used: every
// drawn pixel is the half-and-half mixture of source and destination (8-bit screens through the
// blend table, null standing for the global one, index 0 for the transparent colour). flags 1
// honours the transparent colour. False when a surface cannot be locked.
bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                const std::uint8_t* blendTable, int t);
// DDBltAlpha with t = 128.
bool DDBltHalf(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
               const std::uint8_t* blendTable);
