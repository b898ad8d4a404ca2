#pragma once
// Rectangle, surface and pixel fills, circles, and the Direct3D fill batch.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// colour: a pixel value of the live screen (Direct3D: 0xAARRGGBB).
void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, std::uint32_t color);
void DDFillRectPal(DDSURFACEDATA* lpSD, int x, int y, int w, int h, std::uint32_t dwPalNum);
void DDFill(DDSURFACEDATA* lpSD, std::uint32_t color);
void DDFillPal(DDSURFACEDATA* lpSD, std::uint32_t dwPalNum);
// Direct3D: fills to render targets between the two are drawn together at the end.
void DDBeginFillBatch();
void DDEndFillBatch();
void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, std::uint32_t dwPalNum);
void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int radius, std::uint32_t dwPalNum);
