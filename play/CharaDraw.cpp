// Drawing a chara: its frame, its sheet cell, its running chara effect, its icon; and the
// display after its death.
#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/CharaDrawModes.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/GfxSource.h"
#include "play/PaletteAnimation.h"
#include "play/SceneGame.h"
#include "project/Database.h"

namespace {

// Mark icons sit in columns of 15 cells of 32 dots: mark 17 reads from x 32, y 64.
constexpr int kIconRows = 15;
constexpr int kCell = 32;

}  // namespace

// The cell is the base frame plus the anime set's offsets for flying, block chara and invincible.
// bBlend is reset first, so only an invincible chara with an in-range tint other than 0 and the
// animated tint option on under Direct3D is tinted.
int cChara::GetFrameCell(GFXSRC& src) {
  const cDbAnimeSet& set = dbProject.m_vAnimeSet[m_Param.m_nAnimeSet];
  int cell = m_Param.m_nBaseFrame;
  if (m_Param.m_byFly) cell = AddWrap(cell, set.m_nFlyingOffset);
  if (m_Param.m_byBlockChara) cell = AddWrap(cell, set.m_nSecondOffset);
  src.bBlend = 0;
  if (m_Param.m_byInvincible) {
    cell = AddWrap(cell, set.m_nInvincibleOffset);
    const int tint = m_Param.m_byInvincibleLook;
    if (lpDTCon && OptAnimatedTint() && tint != 0 && tint < kAnimColorCount) {
      src.bBlend = 1;
      src.nBlendColor = tblAnimColor[tint].dwColor;
      src.nColorOp = tblAnimColor[tint].nDrawMode;
    }
  }
  return cell;
}

// The running effect's kind picks the draw mode. No effect, or a kind outside the table, draws
// plainly. When the mode reports its end, the effect number is cleared and 1 is returned.
int cChara::DrawEffect(DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  int mode = 0;
  if (m_Effect.m_nNumber != 0) mode = dbProject.m_vCharaEffect[m_Effect.m_nNumber].m_nKind;
  if (mode < 0 || mode >= kCharaDrawModes) mode = 0;
  if (!pfnCharaDrawMode[mode](*this, pTarget, src, bFrozen, bDraw)) return 0;
  m_Effect.m_nNumber = 0;
  return 1;
}

void cChara::SourceOf(GFXSRC& src, int nFrame) {
  const int cell = GetFrameCell(src);
  // GetGfxSource fills src, so the tint GetFrameCell chose is copied back afterwards.
  const GFXSRC tint = src;
  GetGfxSource(src, GFXUSE_FACING, m_Param.m_byGraphicKind, m_nGraphic, cell, this, nFrame);
  src.bBlend = tint.bBlend;
  src.nBlendColor = tint.nBlendColor;
  src.nColorOp = tint.nColorOp;
}

void cChara::Draw(DDSURFACEDATA* pTarget, int bFrozen) {
  // The animes tick before the transparency test, so a hidden chara's frames and effect keep
  // running.
  const int frame = TickAnimes(bFrozen);
  if (m_Param.m_byTransparent) {
    StepEffectOnly(bFrozen);
    return;
  }
  UpdateScreenRect();
  // A set display position replaces the hit box's edges and keeps its size.
  if (m_bDispXSet) {
    m_HitBox.nLeft = m_nDispX;
    m_HitBox.nRight = m_HitBox.nLeft + m_HitBox.nWidth - 1;
  }
  if (m_bDispYSet) {
    m_HitBox.nTop = m_nDispY;
    m_HitBox.nBottom = m_HitBox.nTop + m_HitBox.nHeight - 1;
  }
  GFXSRC src;
  SourceOf(src, frame);
  DrawEffect(pTarget, src, bFrozen, 1);
  if (m_Param.m_byMarkDisplay != 1) return;
  const int mark = m_Param.m_nMark;
  const int sx = mark / kIconRows * kCell;
  const int sy = mark % kIconRows * kCell;
  // At scale 2 or more, the icon is stretched from the base size to the hit box.
  if (GetScale() > 1)
    DDBltStretch(pTarget, m_HitBox.nLeft, m_HitBox.nTop, m_HitBox.nWidth, m_HitBox.nHeight, pMarkSurface, sx, sy,
                 m_HitBox.nBaseWidth, m_HitBox.nBaseHeight, 1);
  else
    DDBlt(pTarget, m_HitBox.nLeft, m_HitBox.nTop, kCell, kCell, pMarkSurface, sx, sy, 1);
}

// Answers 1 when the display after death is over. The player's chara waits until its counted
// unfrozen frames pass the target frame rate, ending on frame 61 at 60.
int cChara::DrawDeath(DDSURFACEDATA* pTarget, int bFrozen) {
  const bool player = m_nControl == CONTROL_PLAYER;
  if (m_Effect.m_nNumber != 0) {
    GFXSRC src;
    SourceOf(src, 0);
    const int ended = DrawEffect(pTarget, src, bFrozen, 1);
    // The player's chara still has its second of frames to come.
    return player ? 0 : ended;
  }
  if (!player) return 1;
  if (!bFrozen) m_nDeathFrames = AddWrap(m_nDeathFrames, 1);
  return m_nDeathFrames > pGameScene->TargetFrameRate() ? 1 : 0;
}

void cChara::StepEffectOnly(int bFrozen) {
  // With a null target and bDraw 0, the mode only advances the effect.
  const GFXSRC src;
  DrawEffect(nullptr, src, bFrozen, 0);
}

void cChara::RenderToWork(DDSURFACEDATA* pWork, const GFXSRC& src) { RenderCellToWork(pWork, src, nullptr); }

void cChara::RenderTintToWork(DDSURFACEDATA* pWork, const GFXSRC& src) {
  const int blend[2] = {src.nBlendColor, src.nColorOp};
  RenderCellToWork(pWork, src, blend);
}

void cChara::RenderCellToWork(DDSURFACEDATA* pWork, const GFXSRC& src, const int* pBlend) {
  const int w = m_HitBox.nWidth;
  const int h = m_HitBox.nHeight;
  // A cell drawn at another scale than the chara's is stretched from its own size.
  const bool stretched = src.IsStretchedAt(GetScale());
  // A stretched cell is read at its own scale times the base size, e.g. 2 × 32 = 64 dots, into the
  // hit box's size.
  const int sw = stretched ? src.CellScale() * m_HitBox.nBaseWidth : w;
  const int sh = stretched ? src.CellScale() * m_HitBox.nBaseHeight : h;
  if (pBlend)
    DDBltStretchBlend(pWork, 0, 0, w, h, src.pNormal, src.nX, src.nY, sw, sh, 0, pBlend);
  else
    DDBltStretch(pWork, 0, 0, w, h, src.pNormal, src.nX, src.nY, sw, sh, 0);
}
