#pragma once
// Debug text drawn from a bitmap font of 16 columns of cells.
#include "media/gfx/SurfaceData.h"

void DDDrawBmpText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* text);
// Formats into 256 bytes (longer texts are cut) and draws.
void DDDrawBmpTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
