/*
 * Sets up, places and draws items on top of cObj. Setup copies the record and gives cObj the
 * stage's item body size and a fixed two-frame pattern. PlaceAtCell turns a stage cell into body
 * coordinates. Draw advances that pattern on each unfrozen call and blits the graphic, then the
 * overlay icon.
 */
#include "play/Item.h"

#include "flow/LoopExpand.h"
#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "play/GfxSource.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

namespace {

// Frames 0 and 1 for a quarter second each, both locked, over and over.
const PATENTRY kItemSteps[] = {{0, 15, 1}, {1, 15, 1}, {kPatternRestart, 0, 0}};
// Null-ended pattern table, holding the single pattern that every item uses.
const PATENTRY* const kItemPatterns[] = {kItemSteps, nullptr};

constexpr int kItemCell = 32;
constexpr int kItemIconRows = 15;  // icon cells per column of the icon sheet

}  // namespace

void cItem::Setup(int nId, const cItemParam* pParam, int bHeld) {
  m_Param = *pParam;
  // A zero scale in the record is stored as 1, so later uses of the copy agree with GetScale.
  if (m_Param.m_byScale == 0) m_Param.m_byScale = 1;
  const int w = stgPlay.m_nItemW;
  const int h = stgPlay.m_nItemH;
  // The body is centred in its 32 x 32 cell: a body 20 wide gets offset 16 - 10 = 6.
  cObj::Setup(nId, 0, 0, 0, m_Param.m_nGraphic, kItemPatterns, 0, SubWrap(16, w / 2), SubWrap(16, h / 2), w, h, 32,
              32, 0, 1, 0);
  m_bScreenFixed = 0;
  m_nFlowVar[0] = m_nFlowVar[1] = 0;
  m_bHeld = bHeld;
  if (bHeld)
    m_bActive = 1;
  else
    SetScale(m_Param.m_byScale, 1, 1);
  ExpandLoops(m_Param.m_vCommand, "アイテム", m_Param);
}

void cItem::PlaceAtCell(int nCol, int nRow, int nFlag) {
  const cSceneGame& scene = *pGameScene;
  // Cells are 32 pixels, counted from the scroll margin: column 2 with margin 1 and offset 6 gives
  // 3 x 32 + 6 = 102. The left edge then gets a further half pixel.
  const int left = AddWrap(MulWrap(AddWrap(nCol, scene.m_ScrollX.m_nMargin), 32), m_HitBox.nBaseOffsetX);
  m_rcBody.dLeft = left + 0.5;
  m_rcBody.dTop = AddWrap(MulWrap(AddWrap(nRow, scene.m_ScrollY.m_nMargin), 32), m_HitBox.nBaseOffsetY);
  ScaleShift(GetScale(), 1, nFlag);
  ClampX(CLAMP_MAP);
  ClampY(CLAMP_MAP);
}

void cItem::AdjustYForScale(int nNew, int nOld, int) {
  // Going from scale 1 to 2 with base height 20 and offset 6 raises the top by 26.
  if (nNew != nOld) m_rcBody.dTop -= MulWrap(SubWrap(nNew, nOld), AddWrap(m_nBaseBodyH, m_HitBox.nBaseOffsetY));
  ClampY(CLAMP_MAP);
}

void cItem::Draw(DDSURFACEDATA* pTarget, int bFrozen) {
  if (m_Param.m_byHidden) return;
  const int frame = bFrozen ? m_Pattern.GetFrame() : m_Pattern.Tick();
  GFXSRC src;
  GetGfxSource(src, GFXUSE_ITEM, m_Param.m_byGraphicKind, m_nGraphic, m_Param.m_nGraphicParam, this, frame);
  const HITBOX& g = m_HitBox;
  const int scale = GetScale();
  // A sheet drawn at a scale of its own is stretched only to another scale.
  if (src.IsStretchedAt(scale)) {
    const int own = src.CellScale();
    DDBltStretch(pTarget, g.nLeft, g.nTop, g.nWidth, g.nHeight, src.pNormal, src.nX, src.nY, g.nBaseWidth * own,
                 g.nBaseHeight * own, 1);
  } else {
    DDBlt(pTarget, g.nLeft, g.nTop, g.nWidth, g.nHeight, src.pNormal1, src.nX, src.nY, 1);
  }
  if (m_Param.m_byOverlay != 1) return;
  // The icon sheet is read column by column, kItemIconRows cells down: overlay 17 is column 1, row
  // 2, so it is taken from (32, 64).
  const int iconX = m_Param.m_nOverlay / kItemIconRows * kItemCell;
  const int iconY = m_Param.m_nOverlay % kItemIconRows * kItemCell;
  if (scale > 1)
    DDBltStretch(pTarget, g.nLeft, g.nTop, g.nWidth, g.nHeight, pMarkSurface, iconX, iconY, kItemCell, kItemCell, 1);
  else
    DDBlt(pTarget, g.nLeft, g.nTop, kItemCell, kItemCell, pMarkSurface, iconX, iconY, 1);
}
