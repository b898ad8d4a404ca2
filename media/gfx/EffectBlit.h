#pragma once
// Effect blits built from plain blits: frames, digit strips, waves, splits, bursts, turning
// cards and circular windows. The pieces of one effect are drawn in one layer.
#include <cstdint>

#include "media/gfx/SurfaceData.h"

// A frame of thickness t inside the rectangle, in a palette colour.
void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, std::uint32_t dwPalNum);
// The same frame laid outside the rectangle.
void DDDrawFrameOutside(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, std::uint32_t dwPalNum);
// The source's top-left w x h with the colour key, then a frame outside it.
void DDBltWithFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int t, std::uint32_t dwPalNum);
// A number of 0 or more from a strip of ten digit cells at (sx, sy); fewer digits than minDigits
// move right (by half as much centred). A negative value draws nothing.
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpDigits, int sx, int sy, int flags,
                  int value, int minDigits, int bCentre);
void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int frequency, double amplitude, int phase, int strip,
               DDSURFACEDATA* lpSrc, int sx, int sy, int flags, int bColumns);
void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int stripe, int offset, DDSURFACEDATA* lpSrc, int sx,
                int sy, int flags, int bColumns);
void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int spread, int flags);
// The result of the stretched blit; axis - 1 for an axis that is neither 0 nor 1, 0 for an
// extent too small to turn; nothing is drawn then.
int DDBltRotateDepth(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc1, int sx1, int sy1,
                     DDSURFACEDATA* lpSrc2, int sx2, int sy2, int sourceWidth, int sourceHeight, int flags, int counter,
                     int axis);
// The source around (SX, SY) through a circle of radius R around (X, Y), no wider than W and
// no higher than H on each side.
void DDBltCircle(DDSURFACEDATA* lpDst, int X, int Y, int W, int H, int R, int strip, DDSURFACEDATA* lpSrc, int SX, int SY,
                 int flags);
