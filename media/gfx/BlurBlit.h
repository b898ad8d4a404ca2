#pragma once
// The blur blit: every pixel averaged with its neighbours in a box.
#include "media/gfx/SurfaceData.h"

// Pixel (i, j) of the rectangle becomes the average of the source pixels in rows j - ry ..
// j + ry - 1 and columns i - rx .. i + rx - 1 of the rectangle that lie inside the source, leaving
// out transparent ones with flags 1; a transparent centre (flags 1) is not drawn. Only the source
// is read, so the blur never feeds on its own output. blend is a blend pair whose add operation
// (7) acts in Direct3D. 8-bit screens and radii of 0 or below draw nothing; false only when a
// surface cannot be locked.
bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* lpSrc, int sx, int sy,
               int flags, const int* blend);
