/*
 * Keeps the state every stage object shares: set-up, fly mode, scaling and screen tests. Each size
 * is stored twice, as a scale-1 base and as the current value, and SetScale always multiplies the
 * base. UpdateScreenRect turns the body's stage position and the scroll into the on-screen graphic
 * rectangle. IsOnScreenAxes and IsInArea test the body against the view and against the stage or
 * whole map.
 */
#include "play/Obj.h"

#include <climits>

#include "foundation/Int32.h"
#include "play/SceneGame.h"

// Only the cObj part of other is copied; the members of derived classes stay unchanged.
void cObj::Assign(const cObj& other) { cObj::operator=(other); }

void cObj::Setup(int nId, int nControl, int nOwnerTag, int nBlockGroup, int nGraphic,
                 const PATENTRY* const* ppPatterns, int nPattern, int nOffsetX, int nOffsetY, int nBodyW, int nBodyH,
                 int nGraphicW, int nGraphicH, int nFacing, int nFlyMode, int nCopyIndex) {
  m_nId = nId;
  m_nControl = nControl;
  m_nOwnerTag = nOwnerTag;
  m_nBlockGroup = nBlockGroup;
  m_nGraphic = nGraphic;
  // INT32_MAX marks the life as unlimited.
  m_nLife = INT32_MAX;
  // With a null pattern table, the pattern keeps whatever it held before.
  if (ppPatterns) {
    m_Pattern.Load(ppPatterns);
    m_Pattern.Set(nPattern, 1);
  }
  // The current sizes and their bases start equal, so a later SetScale scales from these values.
  m_HitBox.nOffsetX = m_HitBox.nBaseOffsetX = nOffsetX;
  m_HitBox.nOffsetY = m_HitBox.nBaseOffsetY = nOffsetY;
  m_HitBox.nWidth = m_HitBox.nBaseWidth = nGraphicW;
  m_HitBox.nHeight = m_HitBox.nBaseHeight = nGraphicH;
  m_nBodyW = m_nBaseBodyW = nBodyW;
  m_nBodyH = m_nBaseBodyH = nBodyH;
  m_dSpeedX = m_dSpeedY = 0.0;
  m_dInertiaX = m_dInertiaY = 0.0;
  m_nFacing = nFacing;
  m_nCopyIndex = static_cast<std::int16_t>(nCopyIndex);
  m_bActive = 0;
  m_bOnScreen = 0;
  m_bCondLatched = 0;
  SetFlyMode(nFlyMode);
}

void cObj::SetFlyMode(int nMode) {
  // The table is indexed by fly mode. A mode outside 0..3 keeps the previous flying flag and block
  // mode.
  static const struct {
    std::int32_t bFlying;
    std::uint8_t nBlockMode;
  } kModes[] = {{0, BLOCK_STOP}, {1, BLOCK_PASS}, {1, BLOCK_STOP}, {1, BLOCK_DIE}};
  if (nMode < 0 || nMode >= 4) return;
  m_bFlying = kModes[nMode].bFlying;
  m_nBlockMode = kModes[nMode].nBlockMode;
}

void cObj::SetScale(int nNew, int nOld, int nFlag) {
  // For example, scale 2 on a base body width of 24 gives 48. Equal scales leave the sizes
  // untouched and call no hooks.
  if (nNew == nOld) return;
  m_nBodyW = MulWrap(nNew, m_nBaseBodyW);
  m_nBodyH = MulWrap(nNew, m_nBaseBodyH);
  m_HitBox.nOffsetX = MulWrap(nNew, m_HitBox.nBaseOffsetX);
  m_HitBox.nOffsetY = MulWrap(nNew, m_HitBox.nBaseOffsetY);
  m_HitBox.nWidth = MulWrap(nNew, m_HitBox.nBaseWidth);
  m_HitBox.nHeight = MulWrap(nNew, m_HitBox.nBaseHeight);
  // The sizes are set before recentring and OnScale, so the hooks see the new sizes.
  RecentreX(nNew, nOld);
  AdjustYForScale(nNew, nOld, nFlag);
  OnScale(nNew);
}

void cObj::UpdateScreenRect() {
  const cScroll& sx = pGameScene->m_ScrollX;
  const cScroll& sy = pGameScene->m_ScrollY;
  const double x = m_rcBody.dLeft;
  const double y = m_rcBody.dTop;
  // A walker, or an object that is not screen-fixed during an automatic scroll, subtracts the
  // truncated scroll in double arithmetic. A screen-fixed flyer during an automatic scroll
  // converts x − scroll in one step. Any other flyer converts x and the scroll separately, so the
  // three forms can round differently.
  if (!m_bFlying || (sx.IsAutoScrolling() && !m_bScreenFixed))
    m_HitBox.nLeft = DoubleToInt(x - m_HitBox.nOffsetX - DoubleToInt(sx.m_dPos));
  else if (sx.IsAutoScrolling())
    m_HitBox.nLeft = SubWrap(DoubleToInt(x - sx.m_dPos), m_HitBox.nOffsetX);
  else
    m_HitBox.nLeft = SubWrap(SubWrap(DoubleToInt(x), DoubleToInt(sx.m_dPos)), m_HitBox.nOffsetX);
  if (!m_bFlying)
    m_HitBox.nTop = DoubleToInt(y - m_HitBox.nOffsetY - DoubleToInt(sy.m_dPos));
  else if (sy.IsAutoScrolling())
    // One dot lower than the other forms.
    m_HitBox.nTop = AddWrap(SubWrap(DoubleToInt(y - sy.m_dPos), m_HitBox.nOffsetY), 1);
  else
    m_HitBox.nTop = SubWrap(SubWrap(DoubleToInt(y), DoubleToInt(sy.m_dPos)), m_HitBox.nOffsetY);
  // The right and bottom edges are inclusive, so a width of 32 from left 0 gives right 31.
  m_HitBox.nRight = SubWrap(AddWrap(m_HitBox.nLeft, m_HitBox.nWidth), 1);
  m_HitBox.nBottom = SubWrap(AddWrap(m_HitBox.nTop, m_HitBox.nHeight), 1);
}

int cObj::IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const {
  const cScroll& sx = pGameScene->m_ScrollX;
  const cScroll& sy = pGameScene->m_ScrollY;
  // The body's far edge counts as touching the view, while the view's own far edge (position +
  // view size) is exclusive.
  if (!bIgnoreX && !(m_rcBody.dRight >= sx.m_dPos && sx.m_dPos + sx.m_nView > m_rcBody.dLeft)) return 0;
  if (!bIgnoreY && !(m_rcBody.dBottom >= sy.m_dPos && sy.m_dPos + sy.m_nView > m_rcBody.dTop)) return 0;
  return 1;
}

int cObj::IsInArea(int bWholeMap) const {
  const cScroll& sx = pGameScene->m_ScrollX;
  const cScroll& sy = pGameScene->m_ScrollY;
  // In whole-map mode the body must lie in [0, span) on both axes. Otherwise it must lie inside
  // each scroll's [origin, end).
  if (bWholeMap)
    return m_rcBody.dLeft >= 0 && m_rcBody.dTop >= 0 && m_rcBody.dRight < sx.m_nSpan && m_rcBody.dBottom < sy.m_nSpan
               ? 1
               : 0;
  return m_rcBody.dLeft >= sx.m_nOrigin && m_rcBody.dRight < sx.m_nEnd && m_rcBody.dTop >= sy.m_nOrigin &&
                 m_rcBody.dBottom < sy.m_nEnd
             ? 1
             : 0;
}
