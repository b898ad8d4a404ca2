#include "flow/MoveCommands.h"

#include "flow/CmdRun.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"

namespace {

// Aim kinds of the straight movement.
enum eAimKind { AIM_DIRECTION = 0, AIM_POINT = 1 };

// A moving chara is no longer held at the screen position of a warp.
void ReleasePin(cChara& chara) { chara.m_bDispXSet = chara.m_bDispYSet = 0; }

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
    if (move.m_byDestMode == AIM_POINT) {
      chara.InitMoveOffset(pRun);
      chara.PointVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nOffsetX, run.m_nOffsetY, move,
                          run.m_nRemain);
    } else if (move.m_byDestMode == AIM_DIRECTION) {
      if (run.m_nAngle == 0)
        chara.DirVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nDirCode);
      else
        chara.DirAngleVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run.m_dSpeed, run.m_nDirCode,
                               static_cast<std::int16_t>(run.m_nAngle));
    }
    if (!chara.m_bFlying) run.m_dVY = 0.0;
  } else {
    if (!chara.m_bFlying) run.m_dVY = 0.0;
    if (move.m_byReverseWithFacing && chara.IsFacingFixed() &&
        (move.m_byDestMode == AIM_DIRECTION || OptCompatReverseAny()) && chara.m_nFacing != run.m_nLastFacing) {
      run.m_dVX = -run.m_dVX;
      run.m_dVY = -run.m_dVY;
    }
  }
  if (!OptCompatNoAxisLock()) {
    if (move.m_byLockX) run.m_dVX = 0.0;
    if (move.m_byLockY) run.m_dVY = 0.0;
  }
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, run, move, 0);
  run.m_nLastFacing = chara.m_nFacing;
  return 0;
}

int CmdJump(cChara* pChara, cCmdRun* pRun) {
  ReleasePin(*pChara);
  pChara->Jump(pRun);
  ++pRun->m_nTick;
  return 0;
}
