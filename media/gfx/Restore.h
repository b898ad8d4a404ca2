#pragma once
// Keeping the screen alive: the Direct3D device reset after a loss and the DirectDraw restore
// of lost surfaces. The software device loses nothing unless a test injects a loss.
#include "media/gfx/SurfaceData.h"

// Direct3D (UI thread): resets a lost device and makes every listed surface again, file
// surfaces from their files, empty ones empty with their restored flag set; system-memory
// textures keep their images. 0 when the device cannot be reset yet; 1 otherwise, at once when
// the device is not lost. DirectDraw: 1.
int DDRestoreSurface();
// DirectDraw (game thread, before each frame): when the primary surface is lost, restores it,
// the back buffer and every lost row of the system surface table (video-memory rows made from
// files are loaded again, the other video-memory rows get their restored flag), the 8-bit
// palette and the fonts. False when a reload fails. Direct3D: true.
bool DDRestore();
// DirectDraw: restores a lost surface that its owner keeps; unless it draws in place of another
// record, its restored flag is set and its image is loaded again from its file. False when that
// load fails.
bool DDRestoreLostSurface(DDSURFACEDATA* lpSD);
