// The velocities of the movement commands: from a direction, a direction and an angle, or a
// point, and their hand-over to the chara's speeds.
#include <cmath>

#include "flow/CmdRun.h"
#include "flow/FlowRun.h"
#include "foundation/Int32.h"
#include "media/Input.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/StepUnits.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/RemapDirection.h"

namespace {

constexpr double kRadian = 0.017453292519943295;  // degrees to radians
const double kDiagonal = 1.0 / std::sqrt(2.0);

// Direction codes once resolved.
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

// Aim kinds and point kinds of a movement block.
enum ePointKind { POINT_FROM_HOME = 0, POINT_RELATIVE = 1, POINT_STAGE = 2, POINT_SCREEN = 3 };

// Adds an inertial acceleration toward v on one axis; braking against the inertia, else the axis
// has no friction in this sub-step.
void Accelerate(double& dInertia, std::int32_t& bFriction, double v, double dBraking, double dMax) {
  double a = PerSecondToStep(v);
  if ((dInertia < 0 && 0 < v) || (dInertia > 0 && 0 > v))
    a *= dBraking;
  else
    bFriction = 0;
  dInertia += a;
  if (dInertia > dMax) dInertia = dMax;
  if (dInertia < -dMax) dInertia = -dMax;
}

}  // namespace

void cChara::InitMoveAngle(cCmdRun* pRun) {
  const cEdMove& move = *pRun->m_pCmd->m_pEdMove;
  int angle = AddWrap(MulWrap(move.m_nAnglePerClone, m_nCopyIndex), move.m_nAngle);
  if (move.m_bySetting5 && m_Param.m_byFacing == 1) angle = SubWrap(360, angle);
  while (angle >= 360) angle -= 360;
  pRun->m_nAngle = angle;
}

void cChara::InitMoveOffset(cCmdRun* pRun) {
  const cEdMove& move = *pRun->m_pCmd->m_pEdMove;
  if (move.m_bySetting13 == 0) {
    pRun->m_nOffsetX = AddWrap(MulWrap(move.m_nTargetX, 32), move.m_nTargetDotX);
    pRun->m_nOffsetY = AddWrap(MulWrap(move.m_nTargetY, 32), move.m_nTargetDotY);
  } else if (move.m_bySetting13 == 1) {
    pRun->m_nOffsetX = AddWrap(move.m_nTargetX, move.m_nTargetDotX);
    pRun->m_nOffsetY = AddWrap(move.m_nTargetY, move.m_nTargetDotY);
  }
  if (m_Param.m_byFacing == 1) {
    if (move.m_bySetting18) pRun->m_nOffsetX = NegWrap(pRun->m_nOffsetX);
    if (move.m_bySetting19) pRun->m_nOffsetY = NegWrap(pRun->m_nOffsetY);
  }
}

int cChara::ResolveDirCode(int nCode, int bLive, int nMode, int bFlying) {
  const bool right = m_nFacing != 0;
  switch (nCode) {
    case MOVEDIR_FRONT: return right ? DIR_RIGHT : DIR_LEFT;
    case MOVEDIR_BACK: return right ? DIR_LEFT : DIR_RIGHT;
    case MOVEDIR_FRONT_Y: return right ? DIR_DOWN : DIR_UP;
    case MOVEDIR_BACK_Y: return right ? DIR_UP : DIR_DOWN;
    case MOVEDIR_INPUT: {
      const cFlowRun* run = pGameScene->m_pFlowRun;
      const int held = bLive ? GetHeldDir(&vInput[0]) : run ? run->m_nStartDir : 0;
      int code = RemapDirection(held, nMode, right ? 1 : 0);
      // A walker moves along the ground only.
      if (!bFlying && (code == DIR_UP_LEFT || code == DIR_DOWN_LEFT)) code = DIR_LEFT;
      if (!bFlying && (code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT)) code = DIR_RIGHT;
      return code;
    }
    default: return nCode;
  }
}

void cChara::DirVelocity(double* pVX, double* pVY, std::int32_t* pTurn, double dSpeed, int nCode) {
  *pVX = *pVY = 0.0;
  const double k = kDiagonal * dSpeed;
  int turn;
  switch (ResolveDirCode(nCode, 0, 1, m_bFlying)) {
    case DIR_LEFT: *pVX = -dSpeed; turn = TURN_LEFT; break;
    case DIR_RIGHT: *pVX = dSpeed; turn = TURN_RIGHT; break;
    case DIR_UP: if (m_bFlying) *pVY = -dSpeed; turn = TURN_NONE; break;
    case DIR_DOWN: if (m_bFlying) *pVY = dSpeed; turn = TURN_NONE; break;
    case DIR_UP_LEFT: *pVX = -k; if (m_bFlying) *pVY = -k; turn = TURN_LEFT; break;
    case DIR_DOWN_LEFT: *pVX = -k; *pVY = k; turn = TURN_LEFT; break;
    case DIR_UP_RIGHT: *pVX = k; *pVY = -k; turn = TURN_RIGHT; break;
    case DIR_DOWN_RIGHT: *pVX = k; *pVY = k; turn = TURN_RIGHT; break;
    default: return;
  }
  if (!m_Param.m_byFixedFacing) *pTurn = turn;
}

void cChara::DirAngleVelocity(double* pVX, double* pVY, std::int32_t* pTurn, double dSpeed, int nCode,
                              std::int16_t nAngle) {
  int base = 0;
  int turn = -1;
  switch (ResolveDirCode(nCode, 0, 1, m_bFlying)) {
    case DIR_LEFT: base = 0; turn = TURN_LEFT; break;
    case DIR_RIGHT: base = 180; turn = TURN_RIGHT; break;
    case DIR_UP: base = 90; turn = TURN_NONE; break;
    case DIR_DOWN: base = 270; turn = TURN_NONE; break;
    case DIR_UP_LEFT: base = 45; turn = TURN_LEFT; break;
    case DIR_DOWN_LEFT: base = 315; turn = TURN_LEFT; break;
    case DIR_UP_RIGHT: base = 135; turn = TURN_RIGHT; break;
    case DIR_DOWN_RIGHT: base = 225; turn = TURN_RIGHT; break;
    default: break;
  }
  if (turn >= 0 && !m_Param.m_byFixedFacing) *pTurn = turn;
  const double a = (nAngle + base) * kRadian;
  *pVX = -std::cos(a) * dSpeed;
  *pVY = m_bFlying ? -std::sin(a) * dSpeed : 0.0;
}

void cChara::PointVelocity(double* pVX, double* pVY, std::int32_t* pTurn, double dSpeed, int nOffsetX, int nOffsetY,
                           const cEdMove* pMove, std::int32_t* pRemain) {
  const cSceneGame& scene = *pGameScene;
  const cEdMove& move = *pMove;
  const double viewX = scene.m_ScrollX.m_dPos;
  const double viewY = scene.m_ScrollY.m_dPos;
  // The chara's centre in stage dots.
  const double cx = AddWrap(m_HitBox.nLeft, m_HitBox.nWidth / 2) + viewX;
  const double cy = AddWrap(m_HitBox.nTop, m_HitBox.nHeight / 2) + viewY;
  const int cellCentre = move.m_bySetting13 != 1 ? 16 : 0;
  double dx = 0.0, dy = 0.0;
  switch (move.m_bySetting12) {
    case POINT_FROM_HOME:
      dx = m_dHomeX + nOffsetX - cx;
      dy = m_dHomeY + nOffsetY - cy;
      break;
    case POINT_RELATIVE:
      dx = nOffsetX;
      dy = nOffsetY;
      break;
    case POINT_STAGE:
      dx = AddWrap(AddWrap(scene.m_ScrollX.m_nOrigin, cellCentre), nOffsetX) - cx;
      dy = AddWrap(AddWrap(scene.m_ScrollY.m_nOrigin, cellCentre), nOffsetY) - cy;
      break;
    case POINT_SCREEN:
      dx = AddWrap(cellCentre, nOffsetX) + viewX - cx;
      dy = AddWrap(cellCentre, nOffsetY) + viewY - cy;
      break;
    default:
      // A kind without a point gives no movement.
      *pVX = *pVY = 0.0;
      return;
  }
  if (!move.m_bySetting6) dx = 0.0;
  if (!move.m_bySetting7) dy = 0.0;
  const bool lockX = move.m_bySetting16 != 0;
  const bool lockY = move.m_bySetting17 != 0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) {
    *pVX = *pVY = 0.0;
  } else {
    *pVX = lockX ? 0.0 : dx / length * dSpeed;
    *pVY = lockY ? 0.0 : dy / length * dSpeed;
  }
  if (!m_Param.m_byFixedFacing) *pTurn = *pVX < -1e-8 ? TURN_LEFT : *pVX > 1e-8 ? TURN_RIGHT : TURN_NONE;
  if (!move.m_bySetting15 || dSpeed == 0) return;
  *pRemain = DoubleToInt(std::fabs(length) / std::fabs(dSpeed));
  if (*pRemain > 0 || !move.m_bySetting21) return;
  // Arrived: the movement snaps instead of overshooting.
  if (move.m_bySetting6 && !lockX) {
    *pVX = 0.0;
    *pTurn = TURN_NONE;
  }
  if (move.m_bySetting7 && !lockY) *pVY = 0.0;
}

int cChara::ApplyMoveVelocity(double dVX, double dVY, int nTurn, cCmdRun* pRun, const cEdMove* pMove, int bForce) {
  const cEdMove& move = *pMove;
  if ((!m_Param.m_byFixedFacing || bForce) && !move.m_bySetting22) {
    if (nTurn == TURN_LEFT) m_nFacing = 0;
    if (nTurn == TURN_RIGHT) m_nFacing = 1;
  }
  if (move.m_bySecondSpeed) {
    Accelerate(m_dInertiaX, m_bFrictionX, dVX, move.m_dSetting33, pRun->m_dMaxSpeed);
    Accelerate(m_dInertiaY, m_bFrictionY, dVY, move.m_dSetting33, pRun->m_dMaxSpeed);
  } else {
    m_dSpeedX += dVX;
    m_dSpeedY += dVY;
  }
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
