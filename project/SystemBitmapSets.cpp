/*
 * Chooses which rows of sdSystem are made for each eSystemBitmapSet, and fills in the file names
 * of the rows whose pictures change at run time. LoadSystemBitmapSet passes a set's fixed row list
 * to DDLoadSurfaceTable. SetWorldBackBitmap and SetStageBackgroundBitmaps only write names into
 * bdSystem, so they must run before the set that holds row 55 or rows 56-63 is loaded.
 */
#include "project/SystemBitmapSets.h"

#include "media/gfx/SurfaceTable.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kStageBackgroundSlots = 8;

constexpr int tblStartRows[] = {1, 51, 45};
constexpr int tblTitleRows[] = {48, 49, 50, 46};
constexpr int tblWorldMapRows[] = {55, 53, 54, 50, 46, 68};
constexpr int tblMapMenuRows[] = {46, 50};
constexpr int tblFrontEndRows[] = {50, 46};
// The sheets of play and their copies, the boxes, the banners, the backgrounds and the work
// surfaces.
constexpr int tblGameRows[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                               24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 46,
                               47, 48, 50, 52, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
constexpr int tblStageBackgroundRows[] = {56, 57, 58, 59, 60, 61, 62, 63};

// Indexed by eSystemBitmapSet, so the entries must stay in the enum's order.
constexpr std::span<const int> tblSets[kSystemBitmapSetCount] = {
    tblStartRows, tblTitleRows, tblWorldMapRows, tblMapMenuRows, tblFrontEndRows, tblGameRows, tblStageBackgroundRows,
};

}  // namespace

std::span<const int> SystemBitmapRows(eSystemBitmapSet set) { return tblSets[set]; }

bool LoadSystemBitmapSet(eSystemBitmapSet set) {
  const std::span<const int> rows = SystemBitmapRows(set);
  return DDLoadSurfaceTable(sdSystem, rows.data(), static_cast<int>(rows.size()));
}

void SetWorldBackBitmap(const char* file) { bdSystem[SYSBMP_WORLD_BACK].strFile = file ? file : ""; }

void SetStageBackgroundBitmaps(const cStage& stage) {
  for (int slot = 0; slot < kStageBackgroundSlots; ++slot) {
    DDSURFACEPARAM& row = bdSystem[SYSBMP_BACKGROUND_FIRST + slot];
    // Every other slot has its name cleared, so a row never keeps the previous stage's file.
    if (slot < stage.m_vBackground.Count() && !stage.m_vBackground[slot].m_bFill) {
      row.strFile = stage.m_vBackground[slot].m_strImage;
      DDChooseMemoryType(&row.nDDMemoryType, row.strFile.c_str(), 640, 480);
    } else {
      row.strFile.clear();
    }
  }
}
