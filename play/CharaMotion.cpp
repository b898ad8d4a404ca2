// Gravity, jumps and placement on stage cells.
#include <algorithm>
#include <cmath>

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/Tenths.h"

void cChara::ApplyGravity() {
  // A negative m_dImpactY (a knock-back upward) holds gravity off until it has decayed.
  if (!m_bFlying && !m_bRiding && !m_bNoGravity && m_dImpactY >= 0) m_dSpeedY += pGameScene->m_dGravity;
}

double cChara::GetJumpSpeed(double dHeight) const {
  const double g = pGameScene->m_dGravity;
  // A negative height or gravity would take the root of a negative number.
  const double radicand = std::max(0.0, g * (g + 8 * dHeight));
  // Example: gravity 1, height 10: the radicand is 1 x 81, and v = (-1 - 9) / 2 = -5, an upward
  // speed.
  double v = (-g - std::sqrt(radicand)) * 0.5;
  // Only charas whose m_nControl is 0 are damped, and only with the option on: by 0.99 at stage
  // gravity 0, 0.94 at 2.
  if (OptPlayerJumpDamping() && m_nControl == 0) v *= 0.99 - pGameScene->m_dStageGravity * 0.025;
  return v;
}

int cChara::GetJumpSteps(double dSpeed) const {
  const cSceneGame& scene = *pGameScene;
  // Without gravity a jump has no top.
  if (scene.m_dGravity <= 0) return scene.m_nSubSteps;
  // Example: speed -5, gravity 1, one sub-step: 1 + 5 = 6 steps.
  return DoubleToInt(scene.m_dSubSteps - dSpeed / scene.m_dGravity);
}

int cChara::GetJumpTime(int nHbl) const {
  const int steps = GetJumpSteps(GetJumpSpeedHbl(nHbl));
  return AddWrap(DivWrap(steps, pGameScene->m_nSubSteps) / kFramesPerTenth, 1);
}

void cChara::SetBlockX(int nCol) {
  const int left = AddWrap(MulWrap(AddWrap(nCol, pGameScene->m_ScrollX.m_nMargin), 32), m_HitBox.nBaseOffsetX);
  // Example: column 3, margin 0, offset 0: left is 96, and the body edge is set to 96.5 before
  // recentring.
  m_rcBody.dLeft = left + 0.5;
  RecentreX(GetScale(), 1);
  OnSetX();
}

void cChara::SetBlockY(int nRow, int nFlag) {
  m_rcBody.dTop = AddWrap(MulWrap(AddWrap(nRow, pGameScene->m_ScrollY.m_nMargin), 32), m_HitBox.nBaseOffsetY);
  AdjustYForScale(GetScale(), 1, nFlag);
  OnSetY();
}

void cChara::SetBlockPos(int nCol, int nRow, int nFlag) {
  SetBlockX(nCol);
  SetBlockY(nRow, nFlag);
}
