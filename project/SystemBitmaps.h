#pragma once
// The system images: the creation records bdSystem (one row per image; the row number is the
// index every user of a system image uses), the surfaces sdSystem made from them, and the
// redirect links between the doubled sheets.
#include "media/gfx/SurfaceData.h"

constexpr int kSystemBitmapCount = 72;

// Rows with a fixed use.
enum eSystemBitmap {
  SYSBMP_PALETTE = 0,
  SYSBMP_DEBUG = 1,
  SYSBMP_LOADING = 45,
  SYSBMP_WINDOW = 46,
  SYSBMP_ACCESSORY = 50,  // cursors, icons and gauges
  SYSBMP_SYMBOL = 51,
  SYSBMP_WORD = 52,       // banner words and digits
  SYSBMP_WORLD_BACK = 55,
  SYSBMP_BACKGROUND_FIRST = 56,  // the stage's background layers 1 to 8
  SYSBMP_SIGHT_MASK = 66,        // the hero's sight mask and the surface it is cut with
  SYSBMP_SIGHT_WORK = 67,
};

extern DDSURFACEPARAM bdSystem[kSystemBitmapCount];
extern DDSURFACEDATA sdSystem[kSystemBitmapCount];

// Points every redirect row of sdSystem at the row it draws from (Direct3D).
void LinkSystemRedirects();
// The redirect target row of a row, or -1.
int SystemRedirectTarget(int row);
