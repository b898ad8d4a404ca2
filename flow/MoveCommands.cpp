#include "flow/MoveCommands.h"

#include "flow/CmdRun.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "project/SystemData.h"
#include "stagedata/EdMove.h"
#include "stagedata/FlowCommand.h"

namespace {

constexpr int kAimAtPoint = 1;

// A moving chara is no longer held at a screen position.
void Unpin(cChara& chara) { chara.m_bDispXSet = chara.m_bDispYSet = 0; }

}  // namespace

int CmdStraightMove(cChara* pChara, cCmdRun* pRun) {
  cChara& chara = *pChara;
  cCmdRun& run = *pRun;
  const cEdMove* move = run.m_pCmd->m_pEdMove.get();
  if (!move) return 0;
  Unpin(chara);
  const bool point = move->m_byDestMode == kAimAtPoint;
  if (!run.m_bBegun) {
    run.m_bBegun = 1;
    chara.InitMoveAngle(pRun);
    if (point) {
      chara.InitMoveOffset(pRun);
      chara.PointVelocity(&run.m_dVX, &run.m_dVY, &run.m_nTurn, run.m_dSpeed, run.m_nOffsetX, run.m_nOffsetY, move,
                          &run.m_nRemain);
    } else if (run.m_nAngle == 0) {
      chara.DirVelocity(&run.m_dVX, &run.m_dVY, &run.m_nTurn, run.m_dSpeed, run.m_nDirCode);
    } else {
      chara.DirAngleVelocity(&run.m_dVX, &run.m_dVY, &run.m_nTurn, run.m_dSpeed, run.m_nDirCode,
                             static_cast<std::int16_t>(run.m_nAngle));
    }
    if (!chara.m_bFlying) run.m_dVY = 0.0;
  } else {
    if (!chara.m_bFlying) run.m_dVY = 0.0;
    // A chara of fixed facing that a command turned goes back the other way.
    if (move->m_bySetting20 && chara.m_Param.m_byFixedFacing && (!point || sysProject.m_bCompat783) &&
        chara.m_nFacing != run.m_nLastFacing) {
      run.m_dVX = -run.m_dVX;
      run.m_dVY = -run.m_dVY;
    }
  }
  if (!sysProject.m_bCompat773) {
    if (move->m_bySetting16) run.m_dVX = 0.0;
    if (move->m_bySetting17) run.m_dVY = 0.0;
  }
  chara.ApplyMoveVelocity(run.m_dVX, run.m_dVY, run.m_nTurn, pRun, move, 0);
  run.m_nLastFacing = chara.m_nFacing;
  return 0;
}

int CmdJump(cChara* pChara, cCmdRun* pRun) {
  Unpin(*pChara);
  pChara->Jump(pRun);
  pRun->m_nTick = AddWrap(pRun->m_nTick, 1);
  return 0;
}
