#pragma once
// Opening and closing the graphics library on one of its two back ends.
#include <cstdint>

#include "media/gfx/SurfaceData.h"
#include "platform/WinTypes.h"

// Stores the arguments and sets up Direct3D (bUseD3D) or DirectDraw, full screen (bWindow 0)
// or in the window; false when the set-up fails.
bool DDInit(int bUseD3D, HWND hWnd, int width, int height, int bpp, int bVSync, int bWindow, int backBufferMode,
            int refreshRate, int bUseRefreshRate, DDSURFACEDATA* surfaceTable, DDSURFACEPARAM* paramTable, int count);
// Releases everything the library made; afterwards no back end is live.
void DDRelease();
void DDEnd();
// False (after a debug-log line naming it) for the error codes of the DirectDraw set-ups.
bool DDCheckInitErr(int code);
// The display driver interface version the Direct3D set-up needs (9 and above).
int GetDDIVersion();
