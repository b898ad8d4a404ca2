// Movement along one axis, the bounds of the scroll range, the stage and the map, gravity and
// friction.
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/Obj.h"
#include "play/SceneGame.h"

namespace {

// Which end of [lo, hi) a body from pos to far passes: -1 the start, 1 the end, 0 none.
int Side(double pos, double far, int lo, int hi) { return pos < lo ? -1 : far >= hi ? 1 : 0; }

// Puts a body of the given size back inside [lo, hi) at the end it passed.
void PushBack(double& pos, int size, int side, int lo, int hi) {
  if (side < 0)
    pos = lo;
  else if (side > 0)
    pos = SubWrap(hi, size);
}

// The limit a body passes on one axis: level 1 the scroll range, 2 the stage, 3 the map's edge
// (0 none), at side -1 (start) or 1 (end). The limits of the mode's own kind push the body back
// and count as none; the map's edges only when bPushAtMap, and else they count as none either.
struct PASSED {
  int nLevel;
  int nSide;
};

PASSED HoldOnAxis(double& pos, int size, const cScroll& axis, int nMode, bool bPushAtMap) {
  const double far = pos + size - 1;
  const int scroll = Side(pos, far, axis.m_nMin, axis.m_nMax);
  const int stage = Side(pos, far, axis.m_nOrigin, axis.m_nEnd);
  const int map = Side(pos, far, 0, axis.m_nSpan);
  switch (nMode) {
    case CLAMP_SCROLL:
      PushBack(pos, size, scroll, axis.m_nMin, axis.m_nMax);
      return {0, 0};
    case CLAMP_STAGE:
      if (stage) {
        PushBack(pos, size, stage, axis.m_nOrigin, axis.m_nEnd);
        return {0, 0};
      }
      return {scroll ? 1 : 0, scroll};
    case CLAMP_MAP:
      if (map) {
        if (!bPushAtMap) return {0, 0};
        PushBack(pos, size, map, 0, axis.m_nSpan);
        return {3, map};
      }
      if (stage) return {2, stage};
      return {scroll ? 1 : 0, scroll};
    default:
      return {0, 0};
  }
}

}  // namespace

// Results of ClampX: 0 inside; 1 beyond the scroll range; 2 beyond the stage; 3 pushed back
// at the map's edge. ClampY tells top from bottom: 1, 2, 3 at the top; 4, 5, 6 at the bottom.
int cObj::ClampX(int nMode) {
  const PASSED passed = HoldOnAxis(m_rcBody.dLeft, m_nBodyW, pGameScene->m_ScrollX, nMode, true);
  FinishX();
  return passed.nLevel;
}

int cObj::ClampY(int nMode) {
  const cScroll& axis = pGameScene->m_ScrollY;
  // A body as tall as the margin is never pushed back at the map's top or bottom.
  const bool pushAtMap = m_nBodyH < axis.m_nMargin * 32;
  const PASSED passed = HoldOnAxis(m_rcBody.dTop, m_nBodyH, axis, nMode, pushAtMap);
  FinishY();
  if (passed.nLevel == 0) return 0;
  return passed.nSide < 0 ? passed.nLevel : passed.nLevel + 3;
}

void cObj::FinishX() {
  m_rcBody.dRight = m_rcBody.dLeft + m_nBodyW - 1;
  OnMovedX();
  m_nCellLeft = DoubleToInt(m_rcBody.dLeft) >> 5;
  m_nCellRight = DoubleToInt(m_rcBody.dRight) >> 5;
}

void cObj::FinishY() {
  m_rcBody.dBottom = m_rcBody.dTop + m_nBodyH - 1;
  OnMovedY();
  m_nCellTop = DoubleToInt(m_rcBody.dTop) >> 5;
  m_nCellBottom = DoubleToInt(m_rcBody.dBottom) >> 5;
}

void cObj::CapSpeed(double& dSpeed) {
  const double cap = pGameScene->m_dSpeedCap;
  if (dSpeed > cap)
    dSpeed = cap;
  else if (dSpeed < -cap)
    dSpeed = -cap;
}

int cObj::MoveByX(int nMode) {
  CapSpeed(m_dSpeedX);
  m_rcBody.dLeft += m_dSpeedX;
  return ClampX(nMode);
}

int cObj::MoveByY(int nMode) {
  CapSpeed(m_dSpeedY);
  m_rcBody.dTop += m_dSpeedY;
  return ClampY(nMode);
}

void cObj::RecentreX(int nNew, int nOld) {
  m_rcBody.dLeft -= MulWrap(m_nBaseBodyW / 2, SubWrap(nNew, nOld));
  ClampX(CLAMP_MAP);
}

void cObj::ScaleShift(int nNew, int nOld, int nFlag) {
  if (nNew == nOld) return;
  RecentreX(nNew, nOld);
  AdjustYForScale(nNew, nOld, nFlag);
}

void cObj::ApplyGravity() {
  if (!m_bFlying) m_dSpeedY += pGameScene->m_dGravity;
}

void cObj::TakeBaseSpeeds() {
  const cSceneGame& scene = *pGameScene;
  if (!OptScrollAddSteering() && m_bScreenFixed) {
    m_dSpeedX = scene.m_ScrollX.CarrySpeed();
    if (m_bFlying) m_dSpeedY = scene.m_ScrollY.CarrySpeed();
  } else {
    m_dSpeedX = 0.0;
    if (m_bFlying) m_dSpeedY = 0.0;
  }
}

void cObj::ApplyFriction(double& dValue, int bEnabled) const {
  if (bEnabled) MoveTowardZero(dValue, m_dFriction);
}

void MoveTowardZero(double& dValue, double dStep) {
  if (dValue > 0) {
    dValue -= dStep;
    if (dValue < 0) dValue = 0.0;
  } else if (dValue < 0) {
    dValue += dStep;
    if (dValue > 0) dValue = 0.0;
  }
}
