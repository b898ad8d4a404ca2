/*
 * Holds the creation record of each of the 72 system images, the surface made from the row of the
 * same index, and the redirect links between rows that draw from another row's surface. Row turns
 * a short argument list into a DDSURFACEPARAM. SystemRedirectTarget encodes which row each
 * redirect row draws from, and LinkSystemRedirects writes those targets into the lpRedirect
 * pointers of sdSystem.
 */
#include "project/SystemBitmaps.h"

#include "foundation/GlobalOrder.h"

namespace {

// Rows: file, colour key, DirectDraw memory, Direct3D memory, redirect, palette index, optional,
// mirror cell width and height, empty width and height.
DDSURFACEPARAM Row(const char* file, int key, int ddMemory, int d3dMemory, int redirect = 0, int optional = 0,
                   int mirrorWidth = 0, int emptyWidth = 0, int emptyHeight = 0) {
  // The palette index and the mirror cell height are always 0 here. Only the mirror cell width is
  // given: 32 for the chara sheets and 16 for the shot sheet.
  return DDSURFACEPARAM{file, key, ddMemory, d3dMemory, redirect, 0, optional, mirrorWidth, 0, emptyWidth, emptyHeight};
}

}  // namespace

// Row 5, for example, repeats row 4's file with redirect 1 and a 32-dot mirror width, and
// SystemRedirectTarget sends it to row 4. Rows 64-71 carry an empty width and height instead of a
// picture. SystemBitmapSets replaces the names of rows 55-63 at run time.
DDSURFACEPARAM bdSystem[kSystemBitmapCount] GLOBAL_ORDER(GLOBAL_BD_SYSTEM) = {
    Row("bmp\\plt\\Palette.bmp", 0, 1, 0),
    Row("bmp\\Debug.bmp", 1, 0, 0),
    Row("bmp\\Block.bmp", 1, 0, 0),
    Row("bmp\\Block.bmp", 1, 1, 0, 1),
    Row("bmp\\Character1.bmp", 1, 0, 0),
    Row("bmp\\Character1.bmp", 1, 0, 0, 1, 0, 32),
    Row("bmp\\Character2.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character2.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character3.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character3.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character4.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character4.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character5.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character5.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character6.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character6.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character7.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character7.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Character8.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Character8.bmp", 1, 0, 0, 1, 1, 32),
    Row("bmp\\Shot.bmp", 1, 0, 0),
    Row("bmp\\Shot.bmp", 1, 0, 0, 1, 0, 16),
    Row("bmp\\Character1.bmp", 1, 1, 0, 1),
    Row("bmp\\Character1.bmp", 1, 1, 0, 1, 0, 32),
    Row("bmp\\Character2.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character2.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character3.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character3.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character4.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character4.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character5.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character5.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character6.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character6.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character7.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character7.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Character8.bmp", 1, 1, 0, 1, 1),
    Row("bmp\\Character8.bmp", 1, 1, 0, 1, 1, 32),
    Row("bmp\\Shot.bmp", 1, 1, 0, 1),
    Row("bmp\\Shot.bmp", 1, 1, 0, 1, 0, 16),
    Row("bmp\\Item.bmp", 1, 0, 0),
    Row("bmp\\Item.bmp", 1, 1, 0, 1),
    Row("bmp\\Item_Mini.bmp", 1, 0, 0),
    Row("bmp\\Mark.bmp", 1, 0, 0),
    Row("bmp\\Mark.bmp", 1, 1, 0, 1),
    Row("bmp\\Loading.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Window.bmp", 1, 0, 0),
    Row("bmp\\StatusWindow.bmp", 1, 0, 0),
    Row("bmp\\Title.bmp", 0, 0, 0),
    Row("bmp\\GameMode.bmp", 1, 0, 0, 0, 1),
    Row("bmp\\Accessory.bmp", 1, 0, 0),
    Row("bmp\\Symbol.bmp", 1, 0, 0),
    Row("bmp\\Word.bmp", 1, 0, 0),
    Row("bmp\\WorldMapChip.bmp", 1, 0, 0),
    Row("bmp\\WorldEvent.bmp", 1, 1, 0),
    Row("bmp\\WorldBack.bmp", 0, 1, 0, 0, 1),
    Row("背景その1.bmp", 1, 0, 0, 0, 1),
    Row("背景その2.bmp", 1, 0, 0, 0, 1),
    Row("背景その3.bmp", 1, 0, 0, 0, 1),
    Row("背景その4.bmp", 1, 0, 0, 0, 1),
    Row("背景その5.bmp", 1, 0, 0, 0, 1),
    Row("背景その6.bmp", 1, 0, 0, 0, 1),
    Row("背景その7.bmp", 1, 0, 0, 0, 1),
    Row("背景その8.bmp", 1, 0, 0, 0, 1),
    Row("E", 1, 1, 0, 0, 0, 0, 256, 960),
    Row("E", 1, 1, 0, 0, 0, 0, 256, 960),
    Row("E", 1, 1, 0, 0, 0, 0, 640, 480),
    Row("E", 0, 1, 0, 0, 0, 0, 640, 480),
    Row("E", 1, 0, 0, 0, 0, 0, 640, 480),
    Row("E", 1, 1, 0, 1, 0, 0, 640, 480),
    Row("E", 1, 0, 2, 0, 0, 0, 1024, 1024),
    Row("E", 1, 1, 1, 0, 0, 0, 1024, 1024),
};

DDSURFACEDATA sdSystem[kSystemBitmapCount] GLOBAL_ORDER(GLOBAL_SD_SYSTEM);

int SystemRedirectTarget(int row) {
  if (row == 3) return 2;
  // Odd rows from 5 to 21 go to the row just below them: 7 gives 6, and 21 gives 20.
  if (row >= 5 && row <= 21 && row % 2 == 1) return row - 1;  // each sheet's mirrored row, and the shot sheet's
  // Pairs of rows share a target: 22 and 23 give 4, 24 and 25 give 6, and 36 and 37 give 4 + 2 * 7
  // = 18.
  if (row >= 22 && row <= 37) return 4 + 2 * ((row - 22) / 2);  // second copies of the character sheets
  if (row == 38 || row == 39) return 20;
  if (row == 41) return 40;
  if (row == 44) return 43;
  if (row == SYSBMP_WORK_SECOND) return SYSBMP_WORK;
  // Every other row, such as 0, 2, 20 or 40, draws from its own surface.
  return -1;
}

void LinkSystemRedirects() {
  for (int row = 0; row < kSystemBitmapCount; ++row) {
    const int target = SystemRedirectTarget(row);
    // Rows with no target keep whatever lpRedirect they had, and calling this again writes the
    // same pointers.
    if (target >= 0) sdSystem[row].lpRedirect = &sdSystem[target];
  }
}
