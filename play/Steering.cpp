// Steering toward a point on the screen, with the corrections for the automatic scroll, and
// circular motion.
#include "play/Steering.h"

#include <cmath>

#include "flow/CmdRun.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "play/GameOptions.h"
#include "play/Obj.h"
#include "play/SceneGame.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"

namespace {

// Direction words.
int DirOf(double dVX) { return dVX > 0 ? 2 : dVX < 0 ? 1 : 0; }

// The speed an axis scrolls by itself, 0 when it does not.
double ScrollSpeed(const cScroll& axis) { return axis.IsAutoScrolling() ? axis.m_dAutoSpeed : 0.0; }

// The velocity whose motion relative to the scrolling screen points from (px, py) at a target
// fixed to the screen, of magnitude dU; 0 (the velocity as it was) when there is none.
int RecomputeCourse(double& dVX, double& dVY, double dx, double dy, double dPX, double dPY, double dTX, double dTY,
                    double sx, double sy, double dU) {
  const double P = dx * dx;
  const double D = dy * dy;
  const double R = P * sy * sy + D * sx * sx - 2 * dx * dy * sy * sx;
  if (std::abs(dy) >= std::abs(dx)) {
    if (D == 0) return 0;
    const double W = P / D + 1;
    const double B = (2 * sy * P - 2 * dx * dy * sx) / D;
    const double delta = B * B - 4 * W * (R / D - dU * dU);
    if (delta < 0) return 0;
    const double y0 = (-B - std::sqrt(delta)) / (2 * W);
    dVY = dy < 0 ? y0 : -y0;
    if (sy - dVY == 0) return 0;
    const double t = (dPY - dTY) / (sy - dVY);
    if (t == 0) return 0;
    dVX = (dx + t * sx) / t;
    return 1;
  }
  // The same with the axes exchanged; a course that cannot be had keeps the velocity it was
  // given, as on the other axis, rather than a speed that is not a number.
  if (P == 0) return 0;
  const double W = D / P + 1;
  const double B = (2 * sx * D - 2 * dx * dy * sy) / P;
  const double delta = B * B - 4 * W * (R / P - dU * dU);
  if (delta < 0) return 0;
  const double x0 = (-B - std::sqrt(delta)) / (2 * W);
  const double vx = dx < 0 ? x0 : -x0;
  if (sx - vx == 0) return 0;
  const double t = (dPX - dTX) / (sx - vx);
  if (t == 0) return 0;
  dVX = vx;
  dVY = (dy + sy * t) / t;
  return 1;
}

// An arrival of a run whose movement snaps onto the point: the screen rectangles are refreshed
// first (not for an inertial movement); false when the movement does not snap.
bool PrepareSnap(cObj& mover, cObj* pTarget, const cCmdRun& run) {
  const cEdMove* move = run.m_pCmd ? run.m_pCmd->m_pEdMove.get() : nullptr;
  if (!move || !move->m_bySnapOnArrival) return false;
  if (!move->m_byInertia) {
    mover.UpdateScreenRect();
    if (pTarget) pTarget->UpdateScreenRect();
  }
  return true;
}

}  // namespace

int cObj::CalcSpeedTowardXY(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPX, double dPY,
                            double dTX, double dTY, double dSpeed, int bMoverFixed, int bNoDiagonalFlee,
                            int bArrive) const {
  const cSceneGame& scene = *pGameScene;
  dVX = dVY = 0.0;
  const double sx = ScrollSpeed(scene.m_ScrollX);
  const double sy = ScrollSpeed(scene.m_ScrollY);
  if (dSpeed < 0 && !bNoDiagonalFlee) {
    // Fleeing: away from the point on both axes; a fleeing mover never arrives.
    const double a = std::abs(dSpeed) * kDiagonal;
    dVX = dTX <= dPX ? a : -a;
    dVY = dTY <= dPY ? a : -a;
    nDir = DirOf(dVX);
    if (OptScrollAddSteering()) {
      dVX += sx;
      dVY += sy;
    } else if (pTarget && (bMoverFixed != 0) != (pTarget->m_bScreenFixed != 0)) {
      dVX -= sx;
      dVY -= sy;
    }
    return 0;
  }
  const double dx = dTX - dPX;
  const double dy = dTY - dPY;
  double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) d = 1;
  dVX = dSpeed * dx / d;
  dVY = dSpeed * dy / d;
  if (OptScrollAddSteering()) {
    dVX += sx;
    dVY += sy;
  } else if (pTarget) {
    if (!bMoverFixed && pTarget->m_bScreenFixed) {
      if ((scene.m_ScrollX.IsAutoScrolling() || scene.m_ScrollY.IsAutoScrolling()) &&
          !RecomputeCourse(dVX, dVY, dx, dy, dPX, dPY, dTX, dTY, sx, sy, std::abs(dSpeed)))
        return 0;
    } else if (!pTarget->m_bScreenFixed) {
      dVX -= sx;
      dVY -= sy;
    }
  }
  nDir = DirOf(dVX);
  if (!bArrive) return 0;
  const double s = std::abs(dSpeed);
  return std::abs(dx) <= s && std::abs(dy) <= s ? 1 : 0;
}

int cObj::CalcSpeedTowardX(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPX, double dTX,
                           double dSpeed, int bMoverFixed, int bArrive) const {
  const cScroll& axis = pGameScene->m_ScrollX;
  if (dPX >= dTX) {
    nDir = 1;
    dVX = -dSpeed;
  } else {
    nDir = 2;
    dVX = dSpeed;
  }
  if (!bMoverFixed && pTarget && pTarget->m_bScreenFixed && OptScrollAddSteering() && axis.IsAutoScrolling())
    dVX += axis.m_dAutoSpeed;
  dVY = 0.0;
  return bArrive && std::abs(dSpeed) > std::abs(dPX - dTX) ? 1 : 0;
}

int cObj::CalcSpeedTowardY(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPY, double dTY,
                           double dSpeed, int bMoverFixed, int bArrive) const {
  const cScroll& axis = pGameScene->m_ScrollY;
  nDir = 0;
  dVY = dPY >= dTY ? -dSpeed : dSpeed;
  if (!bMoverFixed && pTarget && pTarget->m_bScreenFixed && OptScrollAddSteering() && axis.IsAutoScrolling())
    dVY += axis.m_dAutoSpeed;
  dVX = 0.0;
  return bArrive && std::abs(dSpeed) > std::abs(dPY - dTY) ? 1 : 0;
}

int cObj::StepTowardXY(cCmdRun& run, cObj* pTarget, double dTX, double dTY, int bMoverFixed, int bArrive) {
  const int arrived = CalcSpeedTowardXY(run.m_dVX, run.m_dVY, run.m_nTurn, pTarget, ScreenCenterX(), ScreenCenterY(),
                                        dTX, dTY, run.m_dSpeed, bMoverFixed, 0, bArrive);
  if (arrived && PrepareSnap(*this, pTarget, run)) ArriveAt(DoubleToInt(dTX), DoubleToInt(dTY), &run);
  return arrived;
}

int cObj::StepTowardX(cCmdRun& run, cObj* pTarget, double dTX, int bMoverFixed, int bArrive) {
  const int arrived = CalcSpeedTowardX(run.m_dVX, run.m_dVY, run.m_nTurn, pTarget, ScreenCenterX(), dTX, run.m_dSpeed,
                                       bMoverFixed, bArrive);
  if (arrived && PrepareSnap(*this, pTarget, run)) ArriveAtX(DoubleToInt(dTX), &run);
  return arrived;
}

int cObj::StepTowardY(cCmdRun& run, cObj* pTarget, double dTY, int bMoverFixed, int bArrive) {
  const int arrived = CalcSpeedTowardY(run.m_dVX, run.m_dVY, run.m_nTurn, pTarget, ScreenCenterY(), dTY, run.m_dSpeed,
                                       bMoverFixed, bArrive);
  if (arrived && PrepareSnap(*this, pTarget, run)) ArriveAtY(DoubleToInt(dTY), &run);
  return arrived;
}

void cObj::GetAimPoint(double& dX, double& dY, const cCmdRun& run) const {
  const cEdMove* move = run.m_pCmd ? run.m_pCmd->m_pEdMove.get() : nullptr;
  const bool lockX = move && move->m_byLockX;
  const bool lockY = move && move->m_byLockY;
  // A locked vertical axis leaves only x; a locked horizontal one only y.
  if (lockY || !lockX) dX = AddWrap(ScreenCenterX(), run.m_nOffsetX);
  if (!lockY) dY = AddWrap(ScreenCenterY(), run.m_nOffsetY);
}

double CircleMoveSpeed(int nRadius, int nDegrees, double& dPhase, double dStep, double dOffset) {
  const double n = pGameScene->m_dSubSteps;
  const double w = nDegrees * kDegree;
  const double speed = nRadius * w * std::cos(w * (dPhase / n + dOffset)) / n;
  dPhase += dStep;
  if (dPhase >= 360 * n) dPhase -= 360 * n;
  return speed;
}

double CircleMoveAccel(int nRadius, int nDegrees, double& dPhase, double dStep, double dOffset) {
  const double n = pGameScene->m_dSubSteps;
  const double w = nDegrees * kDegree;
  const double accel = -static_cast<double>(nRadius) * (w * w) * std::sin(w * (dPhase / n + dOffset)) / (n * n);
  dPhase += dStep;
  if (dPhase >= 360 * n) dPhase -= 360 * n;
  return accel;
}
