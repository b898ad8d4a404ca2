#pragma once
// The mosaic blit: the source shown in square blocks of one colour each.
#include "media/gfx/SurfaceData.h"

// The rectangle is cut into n x n blocks from its top-left corner (the last ones cut off at w
// and h). A block takes the colour of its top-left source pixel (Direct3D, and DirectDraw 8-bit)
// or the average of its source pixels (DirectDraw 16 and 32-bit); with flags 1 transparent
// pixels leave a block undrawn, or are left out of its average. A block whose top-left pixel
// lies outside the source is not drawn. blend is a blend pair whose add operation (7) acts in
// Direct3D. A block size of 0 or below draws nothing; false only when a surface cannot be locked.
bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int n, DDSURFACEDATA* lpSrc, int sx, int sy,
                 int flags, const int* blend);
