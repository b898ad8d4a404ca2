/*
 * Sub-step handlers for the movement and turning commands. Each handler puts a velocity and turn
 * into the cCmdRun, often only on the first sub-step behind m_bBegun, and passes them to
 * cChara::ApplyMoveVelocity. A chara that is not flying gets its vertical velocity cleared, so it
 * moves only sideways. m_nTick counts the run's sub-steps for homing, avoiding, turning and
 * jumping. Every handler returns 0.
 */
#include "flow/MoveCommands.h"

#include <cmath>

#include "flow/CmdRun.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/Sound.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "play/Steering.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Tenths.h"

namespace {

// Aim kinds of the straight movement.
enum eAimKind { AIM_DIRECTION = 0, AIM_POINT = 1 };

// A moving chara is no longer held at the screen position of a warp.
void ReleasePin(cChara& chara) { chara.m_bDispXSet = chara.m_bDispYSet = 0; }

// The movement's target, or null for an empty slot.
cChara* TargetOf(cChara& chara, const cEdMove& move) {
  // A slot number past the end of the target list gives null.
  return move.m_byTargetSlot < chara.m_vTargets.Count() ? chara.m_vTargets[move.m_byTargetSlot] : nullptr;
}

// The screen x of a chara's graphic centre.
int CentreX(const cChara& chara) { return AddWrap(chara.m_HitBox.nLeft, chara.m_HitBox.nWidth / 2); }

// Turning kinds of "向き変更".
enum eTurnKind { TURN_TO_LEFT = 0, TURN_TO_RIGHT = 1, TURN_TOWARD_TARGET = 2, TURN_TO_BLOCK = 10, TURN_FROM_BLOCK = 11 };

}  // namespace

int CmdStraightMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove& move = *run.m_pCmd->m_pEdMove;
  ReleasePin(chara);
  if (!run.m_bBegun) {
    // The velocity is computed once, on the first sub-step.
    run.m_bBegun = 1;
    run.m_dVX = run.m_dVY = 0.0;
    chara.InitMoveAngle(pRun);
    // Any destination mode other than point or direction leaves the velocity at zero.
    if (move.m_byDestMode == AIM_POINT) {
      chara.InitMoveOffset(pRun);
      chara.PointVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nOffsetX, run.m_nOffsetY, move,
                          run.m_nRemain);
    } else if (move.m_byDestMode == AIM_DIRECTION) {
      // An angle of 0 takes the plain direction velocity.
      if (run.m_nAngle == 0)
        chara.DirVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nDirCode);
      else
        chara.DirAngleVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nDirCode,
                               static_cast<std::int16_t>(run.m_nAngle));
    }
    if (!chara.m_bFlying) run.m_dVY = 0.0;
  } else {
    if (!chara.m_bFlying) run.m_dVY = 0.0;
    // The velocity flips when a fixed-facing chara has turned since the last sub-step. For point
    // aims this happens only under the compatibility option.
    if (move.m_byReverseWithFacing && chara.IsFacingFixed() &&
        (move.m_byDestMode == AIM_DIRECTION || OptCompatReverseAny()) && chara.m_nFacing != run.m_nLastFacing) {
      run.m_dVX = -run.m_dVX;
      run.m_dVY = -run.m_dVY;
    }
  }
  // Under the compatibility option, the axis locks are ignored.
  if (!OptCompatNoAxisLock()) {
    if (move.m_byLockX) run.m_dVX = 0.0;
    if (move.m_byLockY) run.m_dVY = 0.0;
  }
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, move, 0);
  // This is stored for the next sub-step's reversal test.
  run.m_nLastFacing = chara.m_nFacing;
  return 0;
}

int CmdGroundTurnMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  // A flying chara is left untouched by this command.
  if (chara.m_bFlying) return 0;
  ReleasePin(chara);
  if (chara.m_dImpactX != 0 || chara.m_dImpactY != 0) {
    // Knocked back: no turning.
    run.m_dVX = chara.GetFacingSign() * run.m_dSpeed;
    run.m_dVY = 0.0;
    run.m_nTurn = 0;
  } else {
    chara.GroundTurnVelocity(pRun);
  }
  // The turn applies even to a chara of fixed facing.
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, *run.m_pCmd->m_pEdMove, 1);
  return 0;
}

int CmdCircleMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove& move = *run.m_pCmd->m_pEdMove;
  // A span of 0 makes the command do nothing, not even release the pin.
  if (run.m_nSpan == 0) return 0;
  ReleasePin(chara);
  if (!run.m_bBegun) {
    run.m_bBegun = 1;
    run.m_dPhaseX = run.m_dPhaseY = run.m_nAngleFrom;
  }
  // Codes 2 and 3 follow the facing. With a facing of 1, code 2 becomes 1 and code 3 becomes 0.
  int sense = run.m_nDirCode;
  if (sense == 2) sense = chara.m_nFacing ? 1 : 0;
  if (sense == 3) sense = chara.m_nFacing ? 0 : 1;
  run.m_dVX = run.m_dVY = 0.0;
  // The phase advances by the speed times the scene's sub-step factor.
  const double step = pGameScene->m_dSubSteps * run.m_dSpeed;
  if (!move.m_byLockX) run.m_dVX = -CircleMoveSpeed(run.m_nSpan, 1, run.m_dPhaseX, step, 0) * run.m_dSpeed;
  // The vertical phase is offset by 90 or 270 degrees from the horizontal one, which sets which
  // way round the circle goes.
  if (chara.m_bFlying && !move.m_byLockY)
    run.m_dVY = -CircleMoveSpeed(run.m_nSpan, 1, run.m_dPhaseY, step, sense == 1 ? 90 : 270) * run.m_dSpeed;
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, 0, run, move, 0);
  return 0;
}

int CmdChargeMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove& move = *run.m_pCmd->m_pEdMove;
  ReleasePin(chara);
  if (!run.m_bBegun) {
    // The direction is chosen once, at the target as it stands now.
    run.m_bBegun = 1;
    chara.InitMoveAngle(pRun);
    chara.InitMoveOffset(pRun);
    cChara* target = TargetOf(chara, move);
    // With no target, the velocity is zeroed and the handler returns before applying it.
    if (!target) {
      run.m_dVX = run.m_dVY = 0.0;
      return 0;
    }
    if (target->m_bDead) return 0;
    if (chara.m_bFlying) {
      double x = 0.0, y = 0.0;
      target->GetAimPoint(x, y, run);
      chara.AimStep(pRun, move, target, x, y);
    } else if (move.m_byLockX) {
      run.m_dVX = 0.0;
    } else {
      chara.CalcSpeedTowardX(run.m_dVX, run.m_dVY, run.m_nTurn, target, CentreX(chara),
                             AddWrap(CentreX(*target), run.m_nOffsetX), run.m_dSpeed, chara.m_bScreenFixed, 0);
    }
    if (run.m_nAngle != 0) {
      const auto angle = static_cast<std::int16_t>(run.m_nAngle);
      // For a leftward velocity (-s, 0), the default branch's atan2 gives 180, so a = 360 + angle.
      // An angle of 0 keeps (-s, 0), and an angle of 90 gives (0, -s) for a flier.
      if (OptCompatChargeAngle()) {
        const int a = static_cast<std::int16_t>(DoubleToInt(std::atan2(run.m_dVX, run.m_dVY) * kRadian + 90)) + angle;
        run.m_dVX = std::cos(a * kDegree) * run.m_dSpeed;
        if (chara.m_bFlying) run.m_dVY = -std::sin(a * kDegree) * run.m_dSpeed;
      } else {
        const int a = static_cast<std::int16_t>(DoubleToInt(std::atan2(run.m_dVY, run.m_dVX) * kRadian + 180)) + angle;
        run.m_dVX = -std::cos(a * kDegree) * run.m_dSpeed;
        if (chara.m_bFlying) run.m_dVY = -std::sin(a * kDegree) * run.m_dSpeed;
      }
    }
  } else if (!chara.m_bFlying) {
    run.m_dVY = 0.0;
  }
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, move, 0);
  return 0;
}

int CmdHomingMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove& move = *run.m_pCmd->m_pEdMove;
  cChara* target = TargetOf(chara, move);
  // Without a target the chara stands still until one appears.
  if (!target || target->m_bDead) return 0;
  // A ground chara whose X is locked does not move at all.
  if (!chara.m_bFlying && move.m_byLockX) return 0;
  ReleasePin(chara);
  if (!run.m_bBegun) {
    run.m_bBegun = 1;
    chara.InitMoveOffset(pRun);
  }
  TRAILPOINT now{0.0, 0.0};
  if (chara.m_bFlying)
    target->GetAimPoint(now.dX, now.dY, run);
  else
    now.dX = AddWrap(CentreX(*target), run.m_nOffsetX);
  // With a delay the chara aims at where the target was that many sub-steps ago.
  const TRAILPOINT* aim = nullptr;
  // With no delay, the aim is the target's present position on every sub-step.
  if (run.m_nSpan <= 0) {
    aim = &now;
  } else if (run.m_nTick == 0) {
    run.m_lstTrail.clear();
    run.m_lstTrail.push_back(now);
    aim = &now;
  } else if (run.m_nTick % run.m_nSpan == 0) {
    aim = &run.m_lstTrail.front();
    run.m_lstTrail.push_back(now);
  }
  if (aim) {
    if (chara.m_bFlying) {
      chara.AimStep(pRun, move, target, aim->dX, aim->dY);
    } else {
      run.m_dVY = 0.0;
      chara.StepTowardX(run, target, aim->dX, chara.m_bScreenFixed, move.m_bySnapOnArrival);
    }
    // The oldest point is dropped after use, but at least one point is always left.
    if (aim != &now && run.m_lstTrail.size() > 1) run.m_lstTrail.pop_front();
  } else if (!chara.m_bFlying) {
    run.m_dVY = 0.0;
  }
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, move, 0);
  ++run.m_nTick;
  return 0;
}

int CmdAvoidMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove& move = *run.m_pCmd->m_pEdMove;
  ReleasePin(chara);
  // The avoiding velocity is worked out anew on every sub-step.
  chara.AvoidVelocity(pRun, move);
  if (!chara.m_bFlying) run.m_dVY = 0.0;
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, move, 0);
  ++run.m_nTick;
  return 0;
}

// Impact, inertia and speed are cleared, and gravity is switched off. No velocity is applied.
int CmdDisableMove(cChara* pChara, cCmdRun*) {
  cChara& chara = *pChara;
  chara.m_dImpactX = chara.m_dImpactY = 0.0;
  chara.m_dInertiaX = chara.m_dInertiaY = 0.0;
  chara.m_dSpeedX = chara.m_dSpeedY = 0.0;
  ReleasePin(chara);
  chara.m_bNoGravity = 1;
  chara.ResetImpactY();
  return 0;
}

int CmdTurn(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  // Only a chara with fixed facing is turned.
  if (!chara.IsFacingFixed()) return 0;
  if (run.m_nTick == 0) {
    const int kind = run.m_pCmd->m_vParam[0];
    const cChara* target = nullptr;
    // Kinds 2-9 use target slot (kind - 2) / 2. An even offset turns toward the target, an odd one
    // away from it; kind 5, for example, turns away from slot 1.
    if (kind >= TURN_TOWARD_TARGET && kind < TURN_TO_BLOCK) {
      target = chara.m_vTargets[(kind - TURN_TOWARD_TARGET) / 2];
      // Tested again on the next sub-step; the sound waits for a facing to be chosen.
      if (!target) return 0;
    }
    PlaySEdb(run.m_pCmd->m_nSound);
    if (kind == TURN_TO_LEFT) {
      chara.m_nFacing = 0;
    } else if (kind == TURN_TO_RIGHT) {
      chara.m_nFacing = 1;
    } else if (target) {
      const bool toward = (kind - TURN_TOWARD_TARGET) % 2 == 0;
      // The two body centres are compared. A facing of 1 means facing right, as with
      // TURN_TO_RIGHT.
      const bool targetRight = target->m_rcBody.dLeft + target->m_nBodyW / 2 > chara.m_rcBody.dLeft + chara.m_nBodyW / 2;
      chara.m_nFacing = targetRight == toward ? 1 : 0;
    } else if ((kind == TURN_TO_BLOCK || kind == TURN_FROM_BLOCK) && chara.m_nBlockSide >= 0) {
      chara.m_nFacing = (chara.m_nBlockSide != 0) == (kind == TURN_TO_BLOCK) ? 1 : 0;
    }
  }
  // The facing is chosen again every tenth of a second.
  if (++run.m_nTick >= kFramesPerTenth * pGameScene->m_nSubSteps) run.m_nTick = 0;
  return 0;
}

// Leaves the jump to cChara::Jump and counts the sub-step for it.
int CmdJump(cChara* pChara, cCmdRun* pRun) {
  ReleasePin(*pChara);
  pChara->Jump(pRun);
  ++pRun->m_nTick;
  return 0;
}
