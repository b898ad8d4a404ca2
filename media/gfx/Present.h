#pragma once
// Showing the finished back buffer. The frame is paced by the frame timer, never by the
// display: Direct3D paces inside DDPresent whatever the vertical-sync setting, DirectDraw
// before its frame (CheckFrameTime).
#include "media/gfx/SurfaceData.h"
#include "platform/WinTypes.h"

// Direct3D: waits in 1 ms sleeps until the frame is due (LimitFPS, which draws the statistics
// when asked), ends the frame and hands the back buffer to the window's thread; 0 when the
// device is lost (a full-screen window is then minimised), else 1. A thread asked to stop does
// not wait. DirectDraw: 1 and nothing else (the frame step shows the frame with DDShowFrame).
int DDPresent(int nFps, BOOL bShowFps, DDSURFACEDATA* lpFpsFont);
// Direct3D: ends the frame so that the back buffer holds it, without pacing and without handing
// it to the window (a run without a display). DirectDraw: nothing.
void DDFinishFrame();
// DirectDraw: copies the back buffer to the primary surface and shows it.
void DDShowFrame();
// DirectDraw full screen: flips, so that the back buffer then holds the frame shown before.
void DDFlipFrame();
