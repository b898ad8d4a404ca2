#pragma once
// The rotation blit: a rectangle of the source turned about a pivot.
#include "media/gfx/SurfaceData.h"

// The source rectangle (sx, sy, w, h) turned by angle whole degrees (clockwise on the screen)
// about its pivot (px, py), in rectangle coordinates, which lands on (x, y). Direct3D onto a render
// target from a texture in video memory: one turned quad with the blit colour and operations;
// elsewhere every destination pixel near the turned rectangle takes the nearest source pixel by
// fixed-point inverse turning, with flags 1 leaving out the transparent colour. False when a
// surface cannot be locked; a missing surface in Direct3D mode draws nothing and gives true.
bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int px, int py, int angle, DDSURFACEDATA* lpSrc,
                 int sx, int sy, int flags);
