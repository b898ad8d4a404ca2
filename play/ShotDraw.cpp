// Drawing a shot from the shot sheet, and a sword from its sword type's images.
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/GfxSource.h"
#include "play/ShotFormations.h"
#include "play/Shot.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemIni.h"

namespace {

constexpr int kImagesPerSword = 4;  // per facing, in video memory and again in system memory

// Stretching reads the first copies only in DirectDraw with video-memory stretching.
int StretchFromSecond() { return lpDDCon && iniSystem.DD_VideoStretch ? 0 : 1; }

}  // namespace

void cShot::Draw(DDSURFACEDATA* pTarget, int bFrozen) {
  if (m_Param.m_byHidden) return;
  if (m_bIsShot)
    DrawShot(pTarget, bFrozen);
  else
    DrawSword(pTarget);
}

void cShot::DrawShot(DDSURFACEDATA* pTarget, int bFrozen) {
  const int frame = bFrozen ? m_Pattern.GetFrame() : m_Pattern.Tick();
  const int sx = (frame + (m_nGraphic / kShotRows) * 2) * kShotCell;
  const int sy = (m_nGraphic % kShotRows) * kShotCell;
  const int sheet = SYSBMP_SHOT + (m_nFacing ? 1 : 0);
  const HITBOX& box = m_HitBox;
  if (m_Param.m_bySize <= 1) {
    DDBlt(pTarget, box.nLeft, box.nTop, kShotCell, kShotCell, &sdSystem[SelectSheetCopy(sheet, 0)], sx, sy, 1);
    return;
  }
  DDBltStretch(pTarget, box.nLeft, box.nTop, box.nWidth, box.nHeight,
               &sdSystem[SelectSheetCopy(sheet, StretchFromSecond())], sx, sy, kShotCell, kShotCell, 1);
}

void cShot::DrawSword(DDSURFACEDATA* pTarget) {
  const cDbSwordType& type = SwordTypeOf(m_Param);
  const cDbSwordTypeEntry& entry = type.m_vFrame[m_nSwordFrame];
  const int image = m_Param.m_byMoveType * kImagesPerSword + (m_nFacing ? 1 : 0);
  // A sword type whose images did not load draws nothing.
  if (image + 2 >= vSwordSD.Count()) return;
  const HITBOX& box = m_HitBox;
  if (m_Param.m_bySize <= 1) {
    DDBlt(pTarget, box.nLeft, box.nTop, box.nWidth, box.nHeight, &vSwordSD[image], entry.m_nSrcX, entry.m_nSrcY, 1);
    return;
  }
  DDSURFACEDATA* source = &vSwordSD[StretchFromSecond() ? image + 2 : image];
  DDBltStretch(pTarget, box.nLeft, box.nTop, box.nWidth, box.nHeight, source, entry.m_nSrcX, entry.m_nSrcY,
               box.nBaseWidth, box.nBaseHeight, 1);
}
