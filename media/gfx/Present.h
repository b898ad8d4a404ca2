#pragma once
// Showing the finished back buffer.
#include "media/gfx/SurfaceData.h"
#include "platform/WinTypes.h"

// Direct3D: ends the frame and shows the back buffer; 0 when the device is lost, else 1.
// DirectDraw: 1 and nothing else (the frame step shows the frame with DDShowFrame).
int DDPresent(int nFps, BOOL bShowFps, DDSURFACEDATA* lpFpsFont);
// DirectDraw: copies the back buffer to the primary surface and shows it.
void DDShowFrame();
