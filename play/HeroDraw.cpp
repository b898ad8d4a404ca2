// The hero's drawing: its hit-area marks over its image, and the sight mask that darkens the view
// but for the hero's window of sight.
#include <algorithm>

#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kSightWhole = 0;
constexpr int kSightCircleAhead = 2;
constexpr int kSightSquareAhead = 4;
constexpr int kBlinkCycle = 32;

}  // namespace

void cHero::DrawAreaMarks(DDSURFACEDATA* pTarget, int bFrozen) {
  // The marks go over the hero's image.
  Draw(pTarget, bFrozen);
  const bool fixed = nScreenBpp == 8 && OptFixedMarkColors();
  const int x0 = AddWrap(m_HitBox.nLeft, m_HitBox.nOffsetX);
  const int y0 = AddWrap(m_HitBox.nTop, m_HitBox.nOffsetY);
  for (AREAMARK& mark : m_vAreaMarks) {
    if (mark.nMode != MARK_FILLED && mark.nMode != MARK_FRAME) continue;
    const int x = AddWrap(x0, mark.nX);
    const int y = AddWrap(y0, mark.nY);
    const auto colour = static_cast<std::uint32_t>(fixed ? mark.nColor : AddWrap(mark.nColor, mark.nBlink >> 3));
    if (mark.nMode == MARK_FILLED)
      DDFillRectPal(pTarget, x, y, mark.nWidth, mark.nHeight, colour);
    else
      DDDrawFrame(pTarget, x, y, mark.nWidth, mark.nHeight, 1, colour);
    // Frozen frames blink too.
    mark.nBlink = (mark.nBlink + 1) % kBlinkCycle;
  }
}

void cHero::DrawSightMask(DDSURFACEDATA* pTarget) {
  const int shape = m_Param.m_bySightShape;
  if (shape == kSightWhole) return;
  DDSURFACEDATA& mask = sdSystem[SYSBMP_SIGHT_MASK];
  int x = SubWrap(SubWrap(mask.nWidth / 2, m_HitBox.nWidth / 2), m_HitBox.nLeft);
  int y = SubWrap(SubWrap(mask.nHeight / 2, m_HitBox.nHeight / 2), m_HitBox.nTop);
  // The window of sight lies in front of the hero.
  if (shape == kSightCircleAhead || shape == kSightSquareAhead)
    x = AddWrap(x, MulWrap(GetFacingSign(), SubWrap(m_HitBox.nWidth / 2, m_nSightRange)));
  x = std::clamp(x, 0, std::max(0, mask.nWidth - 640));
  y = std::clamp(y, 0, std::max(0, mask.nHeight - 480));
  DDBlt(pTarget, 0, 0, 640, 480, &mask, x, y, 1);
}
