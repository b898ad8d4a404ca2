#pragma once
// The Direct3D pacing gate over the frame timer's per-second schedule.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// True when the next frame may start; always true outside Direct3D mode or with nFPS 0. With
// bShow and a font, the averaged statistics are drawn onto the back buffer as the frame passes.
bool LimitFPS(std::uint32_t nFPS, int bShow, DDSURFACEDATA* lpFont);
