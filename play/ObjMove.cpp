// Movement along one axis, the bounds of the scroll range, the stage and the map, gravity and
// friction.
#include "foundation/Int32.h"
#include "play/Obj.h"
#include "play/SceneGame.h"

// Results of ClampX: 0 inside; 1 beyond the scroll range; 2 beyond the stage; 3 pushed back
// at the map's edge. ClampY tells top from bottom: 1, 2, 3 at the top; 4, 5, 6 at the bottom.
int cObj::ClampX(int nMode) {
  const cScroll& axis = pGameScene->m_ScrollX;
  double& x = m_rcBody.dLeft;
  const int w = m_nBodyW;
  const double right = x + w - 1;
  int result = 0;
  switch (nMode) {
    case CLAMP_SCROLL:
      if (x < axis.m_nMin)
        x = axis.m_nMin;
      else if (right >= axis.m_nMax)
        x = SubWrap(axis.m_nMax, w);
      break;
    case CLAMP_STAGE:
      if (x < axis.m_nOrigin)
        x = axis.m_nOrigin;
      else if (right >= axis.m_nEnd)
        x = SubWrap(axis.m_nEnd, w);
      else if (x < axis.m_nMin || right >= axis.m_nMax)
        result = 1;
      break;
    case CLAMP_MAP:
      if (x < 0) {
        x = 0;
        result = 3;
      } else if (right >= axis.m_nSpan) {
        x = SubWrap(axis.m_nSpan, w);
        result = 3;
      } else if (x < axis.m_nOrigin || right >= axis.m_nEnd) {
        result = 2;
      } else if (x < axis.m_nMin || right >= axis.m_nMax) {
        result = 1;
      }
      break;
    default:
      break;
  }
  FinishX();
  return result;
}

int cObj::ClampY(int nMode) {
  const cScroll& axis = pGameScene->m_ScrollY;
  double& y = m_rcBody.dTop;
  const int h = m_nBodyH;
  const double bottom = y + h - 1;
  // A body as tall as the margin is never pushed back at the map's top or bottom.
  const int margin = axis.m_nMargin * 32;
  int result = 0;
  switch (nMode) {
    case CLAMP_SCROLL:
      if (y < axis.m_nMin)
        y = axis.m_nMin;
      else if (bottom >= axis.m_nMax)
        y = SubWrap(axis.m_nMax, h);
      break;
    case CLAMP_STAGE:
      if (y < axis.m_nOrigin)
        y = axis.m_nOrigin;
      else if (bottom >= axis.m_nEnd)
        y = SubWrap(axis.m_nEnd, h);
      else if (y < axis.m_nMin)
        result = 1;
      else if (bottom >= axis.m_nMax)
        result = 4;
      break;
    case CLAMP_MAP:
      if (y < 0) {
        if (h < margin) {
          y = 0;
          result = 3;
        }
      } else if (bottom >= axis.m_nSpan) {
        if (h < margin) {
          y = SubWrap(axis.m_nSpan, h);
          result = 6;
        }
      } else if (y < axis.m_nOrigin) {
        result = 2;
      } else if (bottom >= axis.m_nEnd) {
        result = 5;
      } else if (y < axis.m_nMin) {
        result = 1;
      } else if (bottom >= axis.m_nMax) {
        result = 4;
      }
      break;
    default:
      break;
  }
  FinishY();
  return result;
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

int cObj::MoveByX(int nMode) {
  const double cap = pGameScene->m_dSpeedCap;
  if (m_dSpeedX > cap)
    m_dSpeedX = cap;
  else if (m_dSpeedX < -cap)
    m_dSpeedX = -cap;
  m_rcBody.dLeft += m_dSpeedX;
  return ClampX(nMode);
}

int cObj::MoveByY(int nMode) {
  const double cap = pGameScene->m_dSpeedCap;
  if (m_dSpeedY > cap)
    m_dSpeedY = cap;
  else if (m_dSpeedY < -cap)
    m_dSpeedY = -cap;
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

void cObj::ApplyFriction(double& dValue, int bEnabled) const {
  if (!bEnabled) return;
  if (dValue > 0) {
    dValue -= m_dFriction;
    if (dValue < 0) dValue = 0.0;
  } else if (dValue < 0) {
    dValue += m_dFriction;
    if (dValue > 0) dValue = 0.0;
  }
}
