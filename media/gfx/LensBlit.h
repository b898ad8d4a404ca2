#pragma once
// The lens blit: the source shown magnified inside a circle, as through a lens.
#include "media/gfx/SurfaceData.h"

// The circle of radius R around (cx, cy) on the destination shows the source around (scx, scy),
// the more enlarged toward the middle the smaller depth (the eye's distance from the lens) is;
// transparent source pixels are always left out. Direct3D 32-bit with bClear: every pixel of the
// square around the circle that gets no source pixel becomes 0. blend is a blend pair whose add
// operation (7) acts in Direct3D. False (nothing drawn) for R or depth below 0 or R = 0, or when a
// surface cannot be locked.
bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int R, int depth, DDSURFACEDATA* lpSrc, int scx, int scy,
               int flags, int bClear, const int* blend);
