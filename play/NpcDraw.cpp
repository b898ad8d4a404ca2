// The sign of the item a computer chara carries.
#include "play/GfxSource.h"
#include "play/Npc.h"

namespace {

// The sign shows from this count of drawn frames to the end of the period.
constexpr int kMarkFrom = 64;
constexpr int kMarkPeriod = 96;

}  // namespace

void cNpc::DrawHeldItemMark(DDSURFACEDATA* pTarget) {
  // The record's parameter 49 shows the sign (0 hides it); a hidden item has none.
  if (!m_HeldItem.m_bHeld || !m_bOnScreen || !m_Param.m_byParam49 || m_HeldItem.m_Param.m_byHidden) return;
  ++m_nHeldMarkCount;
  if (m_nHeldMarkCount >= kMarkFrom) {
    const cItemParam& item = m_HeldItem.m_Param;
    DrawIconSmall(pTarget, ScreenCenterX() - m_HeldItem.m_HitBox.nWidth / 4,
                  m_HitBox.nTop - m_HeldItem.m_HitBox.nHeight / 2, item.m_byGraphicKind, item.m_nGraphic,
                  item.m_nGraphicParam);
  }
  if (m_nHeldMarkCount >= kMarkPeriod) m_nHeldMarkCount = 0;
}
