#pragma once
// The blit core: every image drawing of the program. flags 1 draws with the transparent colour
// (colour key or texture alpha), 0 opaque.
#include "media/gfx/SurfaceData.h"

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags);
int DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                 int sh, int flags);
// Direct3D: the blit with blend[0] as blit colour and blend[1] as colour operation; DirectDraw
// ignores blend.
void DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                const int blend[2]);
void DDBltStretchBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                       int sh, int flags, const int blend[2]);
// Clips both rectangles; false when nothing remains.
bool DDClipBlt(DDSURFACEDATA* lpDst, int* x, int* y, int* w, int* h, DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw,
               int* sh);
// Direct3D, redirect records: turns a rectangle of one mirror cell into the mirrored cell of
// the redirect's target.
void DDMirrorCellAdjust(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh);
