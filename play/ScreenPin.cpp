/*
 * Pins a window or picture in place. A screen-anchored one stores its stage place on the first
 * call and afterwards turns it back into screen coordinates as the view scrolls. A stage one fixed
 * on screen keeps its first screen place.
 */
#include "play/ScreenPin.h"

#include "foundation/Int32.h"
#include "play/SceneGame.h"

void ApplyScreenPin(int& x, int& y, bool bScreenAnchor, std::int32_t bFixOnScreen, std::int32_t& bPinned,
                    std::int32_t& nPinX, std::int32_t& nPinY) {
  if (bScreenAnchor && !bFixOnScreen) {
    const double vx = pGameScene->m_ScrollX.m_dPos, vy = pGameScene->m_ScrollY.m_dPos;
    if (!bPinned) {
      bPinned = 1;
      // The 0.5 terms round to the nearest dot.
      nPinX = DoubleToInt(vx + 0.5 + x);
      nPinY = DoubleToInt(vy + 0.5 + y);
    } else {
      x = DoubleToInt(nPinX - (vx - 0.5));
      y = DoubleToInt(nPinY - (vy - 0.5));
    }
  } else if (!bScreenAnchor && bFixOnScreen) {
    if (!bPinned) {
      bPinned = 1;
      nPinX = x;
      nPinY = y;
    } else {
      x = nPinX;
      y = nPinY;
    }
  }
}
