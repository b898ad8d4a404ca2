// The blocks of the view: the 16 rows and 21 columns of cells that the 640 x 480 view touches.
#include "foundation/Int32.h"
#include "media/gfx/DrawLayer.h"
#include "play/GfxSource.h"
#include "play/SceneGame.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kViewRows = 16;
// Twenty columns of 32 dots fill 640 exactly; the 21st covers the part left uncovered when the
// view does not sit on a cell edge, and 16 rows do the same for 480.
constexpr int kViewColumns = 21;

}  // namespace

void cSceneGame::DrawBlocks(DDSURFACEDATA* pTarget, int nLayer) {
  const int vx = DoubleToInt(m_ScrollX.m_dPos);
  const int vy = DoubleToInt(m_ScrollY.m_dPos);
  DDBeginLayer(1);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_MARK]);
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      cBlockCell* cell = KeptBlockCell(AddWrap(vx / 32, c), AddWrap(vy / 32, r));
      if (!cell || cell->m_nGraphic == 0 || cell->m_byLayer != nLayer) continue;
      // Conditions are tested before the hidden flag, so a hidden cell's once-only conditions can
      // still latch here.
      if (!TestBlockConditions(*cell) || cell->m_byHidden) continue;
      // With vx at 100 the first column is cell 3, drawn at x = -4, so every cell shifts left by
      // the 4 dots the view sits into it.
      DrawBlockIcon(*cell, pTarget, c * 32 - (vx & 31), r * 32 - (vy & 31));
    }
  }
  DDEndLayer();
}
