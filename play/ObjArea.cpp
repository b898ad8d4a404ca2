// The block corners of a body, the range test of the distance condition and the screen-out
// areas.
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/Obj.h"
#include "play/SceneGame.h"
#include "stagedata/ScreenOutArea.h"

void SpanWithRange(int& lo, int& hi, int pos, int size, int back, int front, int bWholeWhenZero) {
  const int half = size >> 1;
  const int centre = AddWrap(pos, half);
  if (back == 0 && front == 0 && bWholeWhenZero) {
    lo = SubWrap(centre, half);
    hi = AddWrap(centre, half);
    return;
  }
  lo = back != 0 ? SubWrap(centre, AddWrap(half, back)) : centre;
  hi = front != 0 ? AddWrap(centre, AddWrap(half, front)) : centre;
}

int IsBodyInRect(const cObj& obj, double dLeft, double dTop, double dRight, double dBottom) {
  return obj.m_rcBody.IsHit(DRECT{dLeft, dTop, dRight, dBottom});
}

int cObj::HitsBlockAtCorners() const {
  cSceneGame& scene = *pGameScene;
  return scene.GetCellHitType(m_nCellLeft, m_nCellTop, m_nBlockGroup) ||
                 scene.GetCellHitType(m_nCellLeft, m_nCellBottom, m_nBlockGroup) ||
                 scene.GetCellHitType(m_nCellRight, m_nCellTop, m_nBlockGroup) ||
                 scene.GetCellHitType(m_nCellRight, m_nCellBottom, m_nBlockGroup)
             ? 1
             : 0;
}

int cObj::TestRangeAxis(int nPos, int nSize, int nOtherLo, int nOtherHi, int nMargin, int nBack, int nFront,
                        int bWholeWhenZero, int bHeightRule, const cObj* pOther) const {
  int lo = 0, hi = 0;
  SpanWithRange(lo, hi, nPos, nSize, nBack, nFront, bWholeWhenZero);
  // A short body keeps no margin at its far end, unless the project asks for strict ranges.
  bool keepMargin = true;
  if (bHeightRule && !OptStrictRange() && pOther) {
    const int height = DoubleToInt(pOther->m_rcBody.dBottom - pOther->m_rcBody.dTop);
    keepMargin = AddWrap(AddWrap(height, nMargin), 1) < pOther->m_HitBox.nHeight;
  }
  const bool first = lo <= (keepMargin ? SubWrap(nOtherHi, nMargin) : nOtherHi);
  return first && AddWrap(nOtherLo, nMargin) <= hi ? 1 : 0;
}

int cObj::IsOutOfArea(const cScreenOutArea& area) const {
  if (m_bOnScreen) return 0;
  const cScroll& sx = pGameScene->m_ScrollX;
  const cScroll& sy = pGameScene->m_ScrollY;
  if (area.m_bLeft && DoubleToInt(sx.m_dPos - MulWrap(area.m_nLeftMargin, 32)) >= m_rcBody.dRight) return 1;
  if (area.m_bRight && m_rcBody.dLeft >= DoubleToInt(sx.m_dPos + MulWrap(area.m_nRightMargin, 32) + sx.m_nView)) return 1;
  if (area.m_bBottom && m_rcBody.dTop >= DoubleToInt(sy.m_dPos + MulWrap(area.m_nBottomMargin, 32) + sy.m_nView)) return 1;
  if (area.m_bTop && DoubleToInt(sy.m_dPos - MulWrap(area.m_nTopMargin, 32)) >= m_rcBody.dBottom) return 1;
  return m_rcBody.dLeft <= 0 || m_rcBody.dRight >= sx.m_nSpan - 1 || m_rcBody.dTop <= 0 ||
                 m_rcBody.dBottom >= sy.m_nSpan - 1
             ? 1
             : 0;
}
