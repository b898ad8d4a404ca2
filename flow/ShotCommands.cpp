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

// A command without its parameter block does nothing.
// 1 on the sub-steps the command acts: the first of every tenth of a second.
int TakeTenthTick(cCmdRun& run) {
  const int acts = run.m_nTick == 0 ? 1 : 0;
  if (++run.m_nTick >= kFramesPerTenth * pGameScene->m_nSubSteps) run.m_nTick = 0;
  return acts;
}

// The report of a summon into the running flow's first variable (the second cleared when the
// project asks for it).
void Report(int nValue) {
  std::int32_t* vars = pGameScene->m_pFlowVars;
  if (!vars) return;
  vars[0] = nValue;
  if (sysProject.m_bCompat981) vars[1] = 0;
}

// A summon, with the count of what it added when the command's parameter 0 asks for it.
template <class COUNT, class SUMMON>
void SummonWithReport(cChara& chara, cCmdRun& run, COUNT count, SUMMON summon) {
  if (!TakeTenthTick(run) || !run.m_pCmd->m_pEdShot) return;
  PlayCommandSound(chara, run);
  const bool report = !run.m_pCmd->m_vParam.empty() && run.m_pCmd->m_vParam[0] != 0;
  const int before = report ? count() : 0;
  summon(chara, &run, *run.m_pCmd->m_pEdShot);
  if (report) Report(count() - before);
}

}  // namespace

int CmdShot(cChara* pChara, cCmdRun* pRun) {
  if (!TakeTenthTick(*pRun) || !pRun->m_pCmd->m_pEdShot) return 0;
  PlayCommandSound(*pChara, *pRun);
  FireShots(*pChara, pRun, *pRun->m_pCmd->m_pEdShot);
  return 0;
}

int CmdSword(cChara* pChara, cCmdRun* pRun) {
  cCmdRun& run = *pRun;
  if (run.m_nTick++ != 0 || !run.m_pCmd->m_pEdShot) return 0;
  PlayCommandSound(*pChara, run);
  const cEdShot& param = *run.m_pCmd->m_pEdShot;
  // A sword type without frames has nothing to show: no sword, and a line in the report.
  if (SwordTypeOf(param).m_vFrame.empty()) {
    char line[64];
    std::snprintf(line, sizeof line, "SwordType %d has no frames", param.m_byMoveType);
    ReportText(line);
    return 0;
  }
  pGameScene->AddShotToList(*pChara, kSwordKind, param, SHOTSPAWN{});
  return 0;
}

int CmdSummonBlock(cChara* pChara, cCmdRun* pRun) {
  SummonWithReport(*pChara, *pRun, [] { return pGameScene->CountActiveBlocks(); }, SummonBlockByFormation);
  return 0;
}

int CmdSummonChara(cChara* pChara, cCmdRun* pRun) {
  SummonWithReport(*pChara, *pRun, [] { return pGameScene->CountLiveCharas(); }, SummonCharaByFormation);
  return 0;
}

int CmdSummonItem(cChara* pChara, cCmdRun* pRun) {
  if (!TakeTenthTick(*pRun) || !pRun->m_pCmd->m_pEdShot) return 0;
  PlayCommandSound(*pChara, *pRun);
  SummonItemByFormation(*pChara, pRun, *pRun->m_pCmd->m_pEdShot);
  return 0;
}
