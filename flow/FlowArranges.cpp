#include "flow/FlowArranges.h"

#include "flow/FlowRun.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"

void ApplyFlowArranges(cFlowCommand* pCmd, cChara* pOwner, cFlowRun* pRun) {
  if (!pRun) return;
  for (const cVector<std::int32_t>& entry : pRun->m_lstArranges) ApplyArrange(pCmd, entry, pOwner);
}

void ApplyPlayerArranges(cFlowCommand* pCmd, cHero& hero) {
  for (const cVector<std::int32_t>& entry : hero.m_lstItemArranges) ApplyArrange(pCmd, entry, &hero);
}

int ExecArrange(cChara*, const cFlowCommand* pCmd) {
  cSceneGame& scene = *pGameScene;
  if (pCmd->m_byCmdSet == CMDSET_ITEM) {
    if (cHero* hero = scene.PlayerHero()) hero->m_lstItemArranges.push_back(pCmd->m_vParam);
  } else if (scene.m_pFlowRun) {
    scene.m_pFlowRun->m_lstArranges.push_back(pCmd->m_vParam);
  }
  return 0;
}
