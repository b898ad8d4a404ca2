// The blocks of the view: the 16 rows and 21 columns of cells that the 640 x 480 view touches.
#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"
#include "play/SceneGame.h"
#include "project/SystemBitmaps.h"
#include "project/SystemIni.h"

namespace {

constexpr int kViewRows = 16;
constexpr int kViewColumns = 21;
constexpr int kCellsPerColumn = 15;

// The cell's graphic from the block sheet: its first copy for DirectDraw's video stretching,
// else its second. Graphics of the other sheets come with the object graphics.
void DrawBlockGraphic(DDSURFACEDATA* pTarget, int x, int y, const cBlockCell& cell) {
  if (cell.m_byGraphicKind != 0) return;
  const bool first = lpDDCon && iniSystem.DD_VideoStretch;
  DDSURFACEDATA* sheet = &sdSystem[first ? SYSBMP_BLOCK : SYSBMP_BLOCK + 1];
  const int a = cell.m_nGraphic;
  DDBlt(pTarget, x, y, 32, 32, sheet, a / kCellsPerColumn * 32, a % kCellsPerColumn * 32, 1);
}

}  // namespace

void cSceneGame::DrawBlocks(DDSURFACEDATA* pTarget, int nLayer) {
  const int vx = DoubleToInt(m_ScrollX.m_dPos);
  const int vy = DoubleToInt(m_ScrollY.m_dPos);
  DDBeginLayer(1);
  DDRegisterLayerSurface(&sdSystem[SYSBMP_MARK]);
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      cBlockCell* cell = FindBlockCell(AddWrap(vx / 32, c), AddWrap(vy / 32, r));
      if (!cell || cell->m_nGraphic == 0 || cell->m_byLayer != nLayer) continue;
      if (!TestBlockConditions(*cell) || cell->m_byHidden) continue;
      DrawBlockGraphic(pTarget, c * 32 - (vx & 31), r * 32 - (vy & 31), *cell);
    }
  }
  DDEndLayer();
}
