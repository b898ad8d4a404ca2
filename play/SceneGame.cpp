#include "play/SceneGame.h"

#include <cstdint>

#include "stagedata/Stage.h"

cSceneGame* pGameScene = nullptr;

cSceneGame::cSceneGame()
    : m_vCharaByGroup(kGroupLists),
      m_vShotByGroup(kGroupLists),
      m_vStageVar(kStageVariables, 0),
      m_vGroupInRange(kActivationGroups, 0) {
  pGameScene = this;
}

cSceneGame::~cSceneGame() {
  // The group lists point into the world: they go first, then every object.
  for (cList<cShot*>& list : m_vShotByGroup) list.clear();
  for (cList<cChara*>& list : m_vCharaByGroup) list.clear();
  m_World.Clear();
  if (pGameScene == this) pGameScene = nullptr;
}

void cSceneGame::TakeStageRates(const cStage& stage) {
  m_nSubSteps = stage.m_nSubSteps;
  m_dSubSteps = stage.m_dSubSteps;
  m_dSubStepsSquared = stage.m_dSubStepsSquared;
  m_dGravity = stage.m_dGravityStep;
  m_dSpeedCap = stage.m_dSpeedLimitStep;
  m_dStageGravity = stage.m_dGravity;
  m_nAirborneSteps = stage.m_nEightSubSteps;
}

cBlockCell* cSceneGame::FindBlockCell(int nCol, int nRow) {
  const std::int64_t index = nCol + (static_cast<std::int64_t>(nRow) << m_ScrollX.m_nShift);
  if (index < 0 || index >= static_cast<std::int64_t>(m_vBlockMap.size())) return nullptr;
  return &m_vBlockMap[static_cast<int>(index)];
}

std::uint8_t cSceneGame::GetCellHitType(int nCol, int nRow, int nGroup) {
  cBlockCell* cell = FindBlockCell(nCol, nRow);
  return cell ? cell->GetHitType(nGroup) : 0;
}

cList<cNpc>::iterator RemoveCharaNode(cList<cNpc>& list, cList<cNpc>::iterator it) {
  it->UnlinkAll();
  cList<cChara*>& group = pGameScene->m_vCharaByGroup[it->m_nBlockGroup];
  for (auto entry = group.begin(); entry != group.end(); ++entry) {
    if (*entry == &*it) {
      group.erase(entry);
      break;
    }
  }
  return list.erase(it);
}
