#include "flow/CmdRunInit.h"

#include <algorithm>

#include "flow/CmdRun.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "stagedata/Tenths.h"

namespace {

// Types 2 straight, 3 ground turn-around, 5 charge and 7 off-screen avoidance.
void InitMoveRun(cCmdRun* pRun, cChara* pChara) {
  const cFlowCommand* cmd = pRun->m_pCmd;
  if (cmd->m_pEdMove && cmd->m_pEdMove->m_byValuesGiven != 0) pRun->SetTimeSpeed(cmd, pChara->m_nCopyIndex);
}

// Type 6: the tracking delay from frames to sub-steps, then as the other movements.
void InitHomingRun(cCmdRun* pRun, cChara* pChara) {
  if (const cEdMove* move = pRun->m_pCmd->m_pEdMove.get()) {
    const int delay = AddWrap(MulWrap(move->m_nHomingPerClone, pChara->m_nCopyIndex), move->m_nHoming);
    pRun->m_nSpan = MulWrap(delay, pGameScene->m_nSubSteps);
  }
  InitMoveRun(pRun, pChara);
}

// Type 4: turning sense, radius and the two angles for the chara's placed facing, then the speed
// from the time or the time from the speed. A degenerate time or speed gives no movement.
void InitCircleRun(cCmdRun* pRun, cChara* pChara) {
  const cEdMove* move = pRun->m_pCmd->m_pEdMove.get();
  if (!move) return;
  const cSceneGame& scene = *pGameScene;
  const int copy = pChara->m_nCopyIndex;
  const auto swapSense = [pRun] {
    if (pRun->m_nDirCode == 0 || pRun->m_nDirCode == 1) pRun->m_nDirCode = static_cast<std::int8_t>(1 - pRun->m_nDirCode);
  };
  int extra = 0;
  if (pChara->m_Param.m_byFacing == 1) {
    if (move->m_byMirrorX) {
      swapSense();
      extra = 180;
    }
    if (move->m_byMirrorY) swapSense();
  }
  const int radius = std::clamp(AddWrap(MulWrap(move->m_nHomingPerClone, copy), move->m_nHoming), 0, 20);
  pRun->m_nSpan = MulWrap(radius * 16, scene.m_nSubSteps);
  pRun->m_nAngleFrom =
      MulWrap(AddWrap(extra, AddWrap(MulWrap(move->m_nAnglePerClone, copy), move->m_nAngle)), scene.m_nSubSteps);
  pRun->m_nAngleTo =
      MulWrap(AddWrap(extra, AddWrap(MulWrap(move->m_nDistancePerClone, copy), move->m_nDistance)), scene.m_nSubSteps);
  const int sweep = move->m_nDistance > move->m_nAngle ? SubWrap(pRun->m_nAngleTo, pRun->m_nAngleFrom)
                                                       : SubWrap(pRun->m_nAngleFrom, pRun->m_nAngleTo);
  if (move->m_byValuesGiven == 0) {
    pRun->m_dSpeed = pRun->m_nTotal == 0 ? 0.0 : sweep / static_cast<double>(pRun->m_nTotal) / scene.m_dSubSteps;
  } else if (move->m_byValuesGiven == 1) {
    const int steps = pRun->m_dSpeed == 0.0 ? 0 : DoubleToInt(sweep / pRun->m_dSpeed / scene.m_dSubSteps);
    pRun->m_nTotal = steps < 0 ? NegWrap(steps) : steps;
  }
}

// Type 10: the speed of the full jump height (parameter 2, half blocks); the definition's time
// becomes the flight time of that height at every installation.
void InitJumpRun(cCmdRun* pRun, cChara* pChara) {
  cFlowCommand* cmd = pRun->m_pCmd;
  const int height = cmd->m_vParam[2];
  pRun->m_dSpeed = pChara->GetJumpSpeedHbl(static_cast<std::int8_t>(height));
  cmd->m_nTime = static_cast<std::int16_t>(pChara->GetJumpTime(height));
  pRun->m_nTotal = MulWrap(MulWrap(cmd->m_nTime, pGameScene->m_nSubSteps), kFramesPerTenth);
}

}  // namespace

const CMDRUNINITFUNC pfnCmdRunInit[CHARA_CMD_COUNT] = {
    nullptr,       nullptr,       InitMoveRun, InitMoveRun, InitCircleRun, InitMoveRun, InitHomingRun,
    InitMoveRun,   nullptr,       nullptr,     InitJumpRun, nullptr,       nullptr,     nullptr,
    nullptr,       nullptr,       nullptr,     nullptr,     nullptr,       nullptr,     nullptr,
    nullptr,       nullptr,       nullptr,     nullptr,     nullptr,       nullptr,     nullptr,
    nullptr,       nullptr,       nullptr,     nullptr,     nullptr,       nullptr,     nullptr,
    nullptr,       nullptr,       nullptr,     nullptr,     nullptr,
};
