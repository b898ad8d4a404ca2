/*
 * Applies the flow-change item command to a chara. A change that targets the player hero while the
 * hero's own flows are being stepped is queued instead, and the hero's Step replays the queue
 * later with bDirect set.
 */
#include "play/ItemFlowChange.h"

#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

int ItemFlowChange(cChara* pChara, const cFlowCommand* pCmd, int bDirect) {
  cSceneGame& scene = *pGameScene;
  cHero* pHero = scene.PlayerHero();
  // The hero's runs may not move while one of them is being stepped.
  if (!bDirect && pHero && pChara == pHero && scene.m_pFlowObj == pHero) {
    pHero->m_vQueuedFlowChange.push_back(*pCmd);
    return 0;
  }
  cVector<cFlow> flows = pCmd->m_vFlow;
  const auto id = static_cast<std::int8_t>(pCmd->m_vParam[1]);
  switch (pCmd->m_vParam[0]) {
    case FLOWCHANGE_ADD: pChara->SetFlows(flows, 1, static_cast<std::uint32_t>(-1)); return 0;
    case FLOWCHANGE_REPLACE: {
      // The place the removed flows held, as DeleteFlowsById returns it, is where the new flows
      // go.
      const int at = pChara->DeleteFlowsById(id);
      pChara->SetFlows(flows, 1, static_cast<std::uint32_t>(at));
      return 0;
    }
    case FLOWCHANGE_REMOVE: return pChara->DeleteFlowsById(id);
    default: return 0;
  }
}
