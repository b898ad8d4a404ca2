// The 32-dot shot sheets: the 16-dot shots of "bmp\Shot.bmp", each centred in a 32 x 32 cell, so
// that shots can be drawn like the other objects' graphics.
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "play/SceneGame.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kShotRows = 30;
constexpr int kColumnPairs = 4;

void BuildSheet(DDSURFACEDATA* pSheet, DDSURFACEDATA* pShots) {
  DDFillPal(pSheet, 0);
  for (int c = 0; c < kShotRows; ++c) {
    for (int d = 0; d < kColumnPairs; ++d) {
      DDBlt(pSheet, 64 * d + 8, 32 * c + 8, 16, 16, pShots, 32 * d, 16 * c, 1);
      DDBlt(pSheet, 64 * d + 40, 32 * c + 8, 16, 16, pShots, 32 * d + 16, 16 * c, 1);
    }
  }
}

}  // namespace

void cSceneGame::RebuildShotSheets() {
  BuildSheet(&sdSystem[SYSBMP_SHOT32], &sdSystem[SYSBMP_SHOT]);
  BuildSheet(&sdSystem[SYSBMP_SHOT32_MIRROR], &sdSystem[SYSBMP_SHOT_MIRROR]);
}
