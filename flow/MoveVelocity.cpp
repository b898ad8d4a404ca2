// The velocities of the movement commands: angles and offsets of a run, direction codes, the
// velocity toward a direction or a point, and the one place where a velocity reaches the chara.
#include <algorithm>
#include <cmath>

#include "flow/CmdRun.h"
#include "flow/FlowRun.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/Input.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "play/StepUnits.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/RemapDirection.h"

namespace {

constexpr double kTurnEpsilon = 1e-8;

// Resolved direction codes.
enum eResolvedDir {
  DIR_LEFT = 2,
  DIR_RIGHT = 3,
  DIR_UP = 6,
  DIR_DOWN = 7,
  DIR_UP_LEFT = 8,
  DIR_DOWN_LEFT = 9,
  DIR_UP_RIGHT = 10,
  DIR_DOWN_RIGHT = 11,
};

// Turn requests.
enum eTurn { TURN_NONE = 0, TURN_LEFT = 1, TURN_RIGHT = 2 };

// The record places the chara facing right.
bool PlacedFacingRight(const cChara& chara) { return chara.m_Param.m_byFacing == 1; }

// One axis of the inertial speed: accelerated by the velocity (braked against it), held to the
// movement's maximum.
void Accelerate(double& dInertia, std::int32_t& bFriction, double dV, double dBraking, double dMax) {
  double a = PerSecondToStep(dV);
  if ((dInertia < 0 && 0 < dV) || (dInertia > 0 && 0 > dV))
    a *= dBraking;
  else
    bFriction = 0;
  dInertia += a;
  if (dInertia > dMax) dInertia = dMax;
  if (dInertia < -dMax) dInertia = -dMax;
}

}  // namespace

void cChara::InitMoveAngle(cCmdRun* pRun) const {
  const cEdMove& move = *pRun->m_pCmd->m_pEdMove;
  int angle = AddWrap(MulWrap(move.m_nAnglePerClone, m_nCopyIndex), move.m_nAngle);
  if (move.m_byMirrorAngle && PlacedFacingRight(*this)) angle = SubWrap(360, angle);
  while (angle >= 360) angle -= 360;
  pRun->m_nAngle = angle;
}

void cChara::InitMoveOffset(cCmdRun* pRun) const {
  const cEdMove& move = *pRun->m_pCmd->m_pEdMove;
  if (move.m_byOffsetUnit == 0) {
    pRun->m_nOffsetX = AddWrap(MulWrap(move.m_nTargetX, 32), move.m_nTargetDotX);
    pRun->m_nOffsetY = AddWrap(MulWrap(move.m_nTargetY, 32), move.m_nTargetDotY);
  } else if (move.m_byOffsetUnit == 1) {
    pRun->m_nOffsetX = AddWrap(move.m_nTargetX, move.m_nTargetDotX);
    pRun->m_nOffsetY = AddWrap(move.m_nTargetY, move.m_nTargetDotY);
  }
  if (PlacedFacingRight(*this)) {
    if (move.m_byMirrorX) pRun->m_nOffsetX = NegWrap(pRun->m_nOffsetX);
    if (move.m_byMirrorY) pRun->m_nOffsetY = NegWrap(pRun->m_nOffsetY);
  }
}

int cChara::ResolveDirCode(int nCode, int bLive, int nMode, int bFlying) const {
  const bool right = m_nFacing != 0;
  switch (nCode) {
    case MOVEDIR_FRONT:
      return right ? DIR_RIGHT : DIR_LEFT;
    case MOVEDIR_BACK:
      return right ? DIR_LEFT : DIR_RIGHT;
    case MOVEDIR_FRONT_Y:
      return right ? DIR_DOWN : DIR_UP;
    case MOVEDIR_BACK_Y:
      return right ? DIR_UP : DIR_DOWN;
    case MOVEDIR_INPUT: {
      int held = 0;
      if (bLive) {
        held = GetHeldDir(&vInput[0]);
      } else if (const cFlowRun* run = pGameScene->m_pFlowRun) {
        held = run->m_nStartDir;
      }
      int code = RemapDirection(held, nMode, right ? 1 : 0);
      if (!bFlying) {
        if (code == DIR_UP_LEFT || code == DIR_DOWN_LEFT) code = DIR_LEFT;
        if (code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT) code = DIR_RIGHT;
      }
      return code;
    }
    default:
      return nCode;
  }
}

void cChara::DirVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nCode) const {
  dVX = dVY = 0.0;
  const int code = ResolveDirCode(nCode, 0, 1, m_bFlying);
  if (code < DIR_LEFT || code > DIR_DOWN_RIGHT) return;
  const double k = kDiagonal * dSpeed;
  int turn = TURN_NONE;
  switch (code) {
    case DIR_LEFT:
      dVX = -dSpeed;
      turn = TURN_LEFT;
      break;
    case DIR_RIGHT:
      dVX = dSpeed;
      turn = TURN_RIGHT;
      break;
    case DIR_UP:
      if (m_bFlying) dVY = -dSpeed;
      break;
    case DIR_DOWN:
      if (m_bFlying) dVY = dSpeed;
      break;
    case DIR_UP_LEFT:
      dVX = -k;
      if (m_bFlying) dVY = -k;
      turn = TURN_LEFT;
      break;
    case DIR_DOWN_LEFT:
      dVX = -k;
      if (m_bFlying) dVY = k;
      turn = TURN_LEFT;
      break;
    case DIR_UP_RIGHT:
      dVX = k;
      if (m_bFlying) dVY = -k;
      turn = TURN_RIGHT;
      break;
    case DIR_DOWN_RIGHT:
      dVX = k;
      if (m_bFlying) dVY = k;
      turn = TURN_RIGHT;
      break;
    default:
      // Codes 4 and 5 resolve to 6 or 7; nothing else lies inside 2-11.
      return;
  }
  if (!IsFacingFixed()) nTurn = turn;
}

void cChara::DirAngleVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nCode,
                              std::int16_t nAngle) const {
  static const struct {
    std::int32_t nBase;
    std::int32_t nTurn;
  } kBases[] = {{0, TURN_LEFT},  {180, TURN_RIGHT}, {0, -1},        {0, -1},         {90, TURN_NONE},
                {270, TURN_NONE}, {45, TURN_LEFT}, {315, TURN_LEFT}, {135, TURN_RIGHT}, {225, TURN_RIGHT}};
  const int code = ResolveDirCode(nCode, 0, 1, m_bFlying);
  int base = 0;
  if (code >= DIR_LEFT && code <= DIR_DOWN_RIGHT) {
    base = kBases[code - DIR_LEFT].nBase;
    if (kBases[code - DIR_LEFT].nTurn >= 0 && !IsFacingFixed()) nTurn = kBases[code - DIR_LEFT].nTurn;
  }
  const double a = (nAngle + base) * kDegree;
  dVX = -std::cos(a) * dSpeed;
  dVY = m_bFlying ? -std::sin(a) * dSpeed : 0.0;
}

void cChara::PointVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nOffsetX, int nOffsetY,
                           const cEdMove& move, std::int32_t& nRemain) {
  const cSceneGame& scene = *pGameScene;
  const int cell = move.m_byOffsetUnit != 1 ? 16 : 0;
  // The chara's centre and the point, in stage dots (screen dots for point kind 3); a kind
  // without a point leaves the chara where it is.
  double cx = ScreenCenterX();
  double cy = ScreenCenterY();
  double tx = cx;
  double ty = cy;
  switch (move.m_byPointKind) {
    case 0:
      cx += scene.m_ScrollX.m_dPos;
      cy += scene.m_ScrollY.m_dPos;
      tx = m_dHomeX + nOffsetX;
      ty = m_dHomeY + nOffsetY;
      break;
    case 1:
      tx = cx + nOffsetX;
      ty = cy + nOffsetY;
      break;
    case 2:
      cx += scene.m_ScrollX.m_dPos;
      cy += scene.m_ScrollY.m_dPos;
      tx = AddWrap(AddWrap(MulWrap(scene.m_ScrollX.m_nMargin, 32), cell), nOffsetX);
      ty = AddWrap(AddWrap(MulWrap(scene.m_ScrollY.m_nMargin, 32), cell), nOffsetY);
      break;
    case 3:
      tx = AddWrap(cell, nOffsetX);
      ty = AddWrap(cell, nOffsetY);
      break;
    default:
      break;
  }
  const double dx = move.m_byAimX ? tx - cx : 0.0;
  const double dy = move.m_byAimY ? ty - cy : 0.0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) {
    dVX = dVY = 0.0;
  } else {
    dVX = move.m_byLockX ? 0.0 : dx / length * dSpeed;
    dVY = move.m_byLockY ? 0.0 : dy / length * dSpeed;
  }
  if (!IsFacingFixed()) nTurn = dVX < -kTurnEpsilon ? TURN_LEFT : dVX > kTurnEpsilon ? TURN_RIGHT : TURN_NONE;
  if (!move.m_byStopOnArrival || dSpeed == 0) return;
  nRemain = DoubleToInt(std::abs(length) / std::abs(dSpeed));
  if (nRemain > 0 || !move.m_bySnapOnArrival) return;
  if (move.m_byAimX && !move.m_byLockX) {
    dVX = 0.0;
    nTurn = TURN_NONE;
  }
  if (move.m_byAimY && !move.m_byLockY) dVY = 0.0;
}

int cChara::ApplyMoveVelocity(double dVX, double dVY, int nTurn, const cCmdRun& run, const cEdMove& move,
                              int bForce) {
  if ((!IsFacingFixed() || bForce) && !move.m_byKeepFacing) {
    if (nTurn == TURN_LEFT) m_nFacing = 0;
    if (nTurn == TURN_RIGHT) m_nFacing = 1;
  }
  if (move.m_byInertia) {
    Accelerate(m_dInertiaX, m_bFrictionX, dVX, move.m_dBraking, run.m_dMaxSpeed);
    Accelerate(m_dInertiaY, m_bFrictionY, dVY, move.m_dBraking, run.m_dMaxSpeed);
  } else {
    m_dSpeedX += dVX;
    m_dSpeedY += dVY;
  }
  // The animation the movement asks for: moving wins over standing within a sub-step.
  if (move.m_byMoveAnime == 0) {
    m_bCmdMoved = 1;
    if (m_nCmdMoveLevel <= 2) {
      m_nCmdMoveLevel = 2;
      m_nCmdMoveDir = m_bFlying ? 3 : 1;
    }
  } else if (move.m_byMoveAnime == 1) {
    m_bCmdMoved = 1;
    if (m_nCmdMoveLevel <= 1) {
      m_nCmdMoveLevel = 1;
      m_nCmdMoveDir = m_bFlying ? 2 : 0;
    }
  }
  return 0;
}

void cChara::GroundTurnVelocity(cCmdRun* pRun) {
  cSceneGame& scene = *pGameScene;
  cCmdRun& run = *pRun;
  run.m_dVY = 0.0;
  run.m_nTurn = TURN_NONE;
  run.m_dVX = GetFacingSign() * run.m_dSpeed;
  if (m_bLeftRide) {
    // Pushed off a platform (or stepped off it): back the other way, pulled by the platform.
    run.m_nTurn = m_nFacing ? TURN_LEFT : TURN_RIGHT;
    run.m_dVX = -run.m_dVX;
    m_bLeftRide = 0;
    for (const cNpc& ridden : scene.m_World.m_lstChara) {
      if (ridden.m_nId != m_nRideState) continue;
      const double dx = ridden.m_rcBody.dLeft - m_rcRide.dLeft;
      run.m_dVX += (m_nFacing && dx < 0) || (!m_nFacing && dx > 0) ? 2 * dx : dx;
      break;
    }
    return;
  }
  // The cells just below both edges, kept inside the map.
  const int lastRow = scene.m_ScrollY.m_nCells - 1;
  const int lastCol = scene.m_ScrollX.m_nCells - 1;
  const int row = std::clamp(DoubleToInt((m_rcBody.dBottom + 1.1) / 32), 0, lastRow);
  const int left = std::clamp(m_nCellLeft, 0, lastCol);
  const int right = std::clamp(m_nCellRight, 0, lastCol);
  const bool floorLeft = scene.GetCellHitType(left, row, m_nBlockGroup) != 0;
  const bool floorRight = scene.GetCellHitType(right, row, m_nBlockGroup) != 0;
  const bool forward = OptCompatGroundTurn() || run.m_dSpeed >= 0;
  if (floorLeft && !floorRight) run.m_nTurn = forward ? TURN_LEFT : TURN_RIGHT;
  if (floorRight && !floorLeft) run.m_nTurn = forward ? TURN_RIGHT : TURN_LEFT;
}

void cChara::AimStep(cCmdRun* pRun, const cEdMove& move, cChara* pTarget, double dX, double dY) {
  if (!move.m_byLockX && !move.m_byLockY) {
    StepTowardXY(*pRun, pTarget, dX, dY, m_bScreenFixed, move.m_bySnapOnArrival);
  } else if (!move.m_byLockX) {
    StepTowardX(*pRun, pTarget, dX, m_bScreenFixed, move.m_bySnapOnArrival);
  } else if (!move.m_byLockY) {
    StepTowardY(*pRun, pTarget, dY, m_bScreenFixed, move.m_bySnapOnArrival);
  } else {
    pRun->m_dVX = pRun->m_dVY = 0.0;
    pRun->m_nTurn = TURN_NONE;
  }
}

namespace {

// One axis of the avoidance, with the screen rectangle's edges on it.
struct AVOIDAXIS {
  bool bToLow;   // the movement's direction points to the low end (left or up)
  bool bToHigh;  // or to the high end
  int nLow;      // the screen rectangle's low and high edges
  int nHigh;
};

// The velocity on the axis: toward the low end once the chara has passed nEdge (608 or 448) at
// the high end, or toward the high end once it is within 32 dots of the low end; while the view
// scrolls by itself, on top of the axis' scroll and only while the view can still scroll.
double AvoidOnAxis(const AVOIDAXIS& a, const cScroll& axis, bool bScrolling, int nStageDots, int nEdge,
                   double dSpeed) {
  constexpr int kNearEdge = 32;
  if (!bScrolling) {
    if (a.bToLow) return a.nLow > nEdge ? -dSpeed : 0.0;
    if (a.bToHigh) return a.nHigh < kNearEdge ? dSpeed : 0.0;
    return 0.0;
  }
  // The margin grows with the scroll speed; the view's position is its map coordinate.
  const int view = axis.m_nView;
  const double c = axis.m_dAutoSpeed;
  const double p = axis.m_dPos;
  const double margin = std::abs(c + 1);
  if (a.bToLow) return a.nLow > nEdge - margin && p > 0 && c + p <= nStageDots - view ? c - dSpeed : 0.0;
  if (a.bToHigh) return a.nHigh < margin + kNearEdge && c + p > 0 && p < nStageDots - view ? c + dSpeed : 0.0;
  return 0.0;
}

}  // namespace

void cChara::AvoidVelocity(cCmdRun* pRun, const cEdMove& move) {
  const cSceneGame& scene = *pGameScene;
  int code = move.m_byDirection;
  if (code == MOVEDIR_FRONT || code == MOVEDIR_BACK || code == MOVEDIR_FRONT_Y || code == MOVEDIR_BACK_Y)
    code = ResolveDirCode(code, 0, 1, m_bFlying);
  const bool left = code == DIR_LEFT || code == DIR_UP_LEFT || code == DIR_DOWN_LEFT;
  const bool right = code == DIR_RIGHT || code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT;
  const bool up = code == DIR_UP || code == DIR_UP_LEFT || code == DIR_UP_RIGHT;
  const bool down = code == DIR_DOWN || code == DIR_DOWN_LEFT || code == DIR_DOWN_RIGHT;
  const int stageW = scene.m_ScrollX.m_nEnd - scene.m_ScrollX.m_nOrigin;
  const int stageH = scene.m_ScrollY.m_nEnd - scene.m_ScrollY.m_nOrigin;
  // The horizontal axis decides for both axes whether the view counts as scrolling by itself.
  const bool scrolling = scene.m_ScrollX.IsAutoScrolling() != 0;
  pRun->m_dVX = AvoidOnAxis({left, right, m_HitBox.nLeft, m_HitBox.nRight}, scene.m_ScrollX, scrolling, stageW,
                            608, pRun->m_dSpeed);
  pRun->m_dVY = AvoidOnAxis({up, down, m_HitBox.nTop, m_HitBox.nBottom}, scene.m_ScrollY, scrolling, stageH, 448,
                            pRun->m_dSpeed);
}
