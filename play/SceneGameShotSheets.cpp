// The 32-dot shot sheets: the 16-dot shots of "bmp\Shot.bmp", each centred in a 32 x 32 cell, so
// that shots can be drawn like the other objects' graphics.
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "play/SceneGame.h"
#include "play/Shot.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kColumnPairs = 4;
constexpr int kSheetCell = 32;
constexpr int kInset = (kSheetCell - kShotCell) / 2;

void BuildSheet(DDSURFACEDATA* pSheet, DDSURFACEDATA* pShots) {
  DDFillPal(pSheet, 0);
  for (int c = 0; c < kShotRows; ++c) {
    for (int d = 0; d < kColumnPairs; ++d) {
      for (int frame = 0; frame < 2; ++frame)
        DDBlt(pSheet, (2 * d + frame) * kSheetCell + kInset, c * kSheetCell + kInset, kShotCell, kShotCell, pShots,
              (2 * d + frame) * kShotCell, c * kShotCell, 1);
    }
  }
}

}  // namespace

void cSceneGame::RebuildShotSheets() {
  BuildSheet(&sdSystem[SYSBMP_SHOT32], &sdSystem[SYSBMP_SHOT]);
  BuildSheet(&sdSystem[SYSBMP_SHOT32_MIRROR], &sdSystem[SYSBMP_SHOT_MIRROR]);
}
