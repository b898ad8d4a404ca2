#include "flow/ShotCommands.h"

#include <cstdio>

#include "flow/CmdRun.h"
#include "foundation/Report.h"
#include "media/Sound.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/ShotFormations.h"
#include "project/Database.h"
#include "project/SystemData.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Tenths.h"

namespace {

// The command's sound, unless it plays only on screen and the chara is off it.
void PlayCommandSound(const cChara& chara, const cCmdRun& run) {
  if (run.m_pCmd->m_bySoundOnScreen == 0 || chara.m_bOnScreen) PlaySEdb(run.m_pCmd->m_nSound);
}

// 1 on the sub-steps the command acts: the first of every tenth of a second.
int TakeTenthTick(cCmdRun& run) {
  const int acts = run.m_nTick == 0 ? 1 : 0;
  if (++run.m_nTick >= kFramesPerTenth * pGameScene->m_nSubSteps) run.m_nTick = 0;
  return acts;
}

// When a command acts: on the first sub-step of every tenth of a second, or once per run.
enum eGate { GATE_EVERY_TENTH, GATE_ONCE };

// The gate, then the parameter block (a command without one does nothing), then the sound: the
// parameter block when the command acts on this sub-step, else null.
const cEdShot* OpenCommand(const cChara& chara, cCmdRun& run, eGate nGate) {
  const bool acts = nGate == GATE_ONCE ? run.m_nTick++ == 0 : TakeTenthTick(run) != 0;
  if (!acts || !run.m_pCmd->m_pEdShot) return nullptr;
  PlayCommandSound(chara, run);
  return run.m_pCmd->m_pEdShot.get();
}

// The report of a summon into the running flow's first variable (the second cleared when the
// project asks for it).
void Report(int nValue) {
  std::int32_t* vars = pGameScene->m_pFlowVars;
  if (!vars) return;
  vars[0] = nValue;
  if (sysProject.m_bCompat981) vars[1] = 0;
}

using SHOTACT = void (*)(cChara& owner, cCmdRun* pRun, const cEdShot& param);
using COUNTFN = int (*)();

// A shot or summon every tenth of a second; with pCount, the count of what it added when the
// command's parameter 0 asks for it.
void ActEveryTenth(cChara& chara, cCmdRun& run, SHOTACT pAct, COUNTFN pCount = nullptr) {
  const cEdShot* param = OpenCommand(chara, run, GATE_EVERY_TENTH);
  if (!param) return;
  const bool report = pCount && !run.m_pCmd->m_vParam.empty() && run.m_pCmd->m_vParam[0] != 0;
  const int before = report ? pCount() : 0;
  pAct(chara, &run, *param);
  if (report) Report(pCount() - before);
}

}  // namespace

int CmdShot(cChara* pChara, cCmdRun* pRun) {
  ActEveryTenth(*pChara, *pRun, FireShots);
  return 0;
}

int CmdSword(cChara* pChara, cCmdRun* pRun) {
  const cEdShot* param = OpenCommand(*pChara, *pRun, GATE_ONCE);
  if (!param) return 0;
  // A sword type without frames has nothing to show: no sword, and a line in the report.
  if (SwordTypeOf(*param).m_vFrame.empty()) {
    char line[64];
    std::snprintf(line, sizeof line, "SwordType %d has no frames", param->m_byMoveType);
    ReportText(line);
    return 0;
  }
  pGameScene->AddShotToList(*pChara, kSwordKind, *param, SHOTSPAWN{});
  return 0;
}

int CmdSummonBlock(cChara* pChara, cCmdRun* pRun) {
  ActEveryTenth(*pChara, *pRun, SummonBlockByFormation, [] { return pGameScene->CountActiveBlocks(); });
  return 0;
}

int CmdSummonChara(cChara* pChara, cCmdRun* pRun) {
  ActEveryTenth(*pChara, *pRun, SummonCharaByFormation, [] { return pGameScene->CountLiveCharas(); });
  return 0;
}

int CmdSummonItem(cChara* pChara, cCmdRun* pRun) {
  ActEveryTenth(*pChara, *pRun, SummonItemByFormation);
  return 0;
}
