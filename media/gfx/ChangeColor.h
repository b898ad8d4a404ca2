#pragma once
// The Direct3D colour tint of a whole surface.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// Direct3D: the source, tinted by the colour and drawn with alpha 255 - nAlpha, over the whole destination.
int DDChangeColorEx(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int nAlpha, std::uint8_t bRed,
                    std::uint8_t bGreen, std::uint8_t bBlue);
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, std::uint8_t bRed,
                  std::uint8_t bGreen, std::uint8_t bBlue);
