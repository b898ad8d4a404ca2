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
  SYSBMP_BLOCK = 2,              // and its second copy, row 3
  SYSBMP_CHARA_FIRST = 4,        // the eight chara sheets, each normal and mirrored
  SYSBMP_SHOT = 20,              // 16-dot shots, and mirrored in row 21
  SYSBMP_SHOT_MIRROR = 21,
  SYSBMP_ITEM = 40,
  SYSBMP_ITEM_MINI = 42,
  SYSBMP_MARK = 43,
  SYSBMP_LOADING = 45,
  SYSBMP_WINDOW = 46,
  SYSBMP_STATUS_WINDOW = 47,
  SYSBMP_TITLE = 48,
  SYSBMP_GAME_MODE = 49,  // the title menu's captions, one 32-dot row per item type
  SYSBMP_ACCESSORY = 50,  // cursors, icons and gauges
  SYSBMP_SYMBOL = 51,
  SYSBMP_WORD = 52,       // banner words and digits
  SYSBMP_MAP_CHIP = 53,   // the world map's chips and its points' pictures
  SYSBMP_MAP_EVENT = 54,
  SYSBMP_WORLD_BACK = 55,
  SYSBMP_BACKGROUND_FIRST = 56,  // the stage's background layers 1 to 8
  SYSBMP_SHOT32 = 64,            // the shots centred in 32-dot cells, and mirrored in row 65
  SYSBMP_SHOT32_MIRROR = 65,
  SYSBMP_SIGHT_MASK = 66,        // the hero's sight mask and the surface it is cut with
  SYSBMP_SIGHT_WORK = 67,
  // A 640 x 480 work image in video memory and its system-memory twin: the world map's view, the
  // colour plate and the work of the chara and screen effects.
  SYSBMP_WORK = 68,
  SYSBMP_WORK_SECOND = 69,
  SYSBMP_LARGE_WORK = 70,  // a 1024 x 1024 work surface, and its second in row 71
};

extern DDSURFACEPARAM bdSystem[kSystemBitmapCount];
extern DDSURFACEDATA sdSystem[kSystemBitmapCount];

// Points every redirect row of sdSystem at the row it draws from (Direct3D).
void LinkSystemRedirects();
// The redirect target row of a row, or -1.
int SystemRedirectTarget(int row);
