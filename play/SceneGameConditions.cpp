/*
 * Decides whether the condition lists of block cells, charas, items and flows hold. Each owner
 * hands its list, mode, once flag and latch to TestOwnerList, which answers at once for an empty
 * or already latched once list and otherwise runs TestConditionList, which calls TestCondition per
 * entry. The owner stores the latch when asked, so a once list that held stays true without being
 * tested again.
 */
#include "flow/FlowRun.h"
#include "flow/StatusConditions.h"
#include "foundation/Numbers.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"

// Mode 0 needs every condition, so an empty list holds; mode 1 needs any, so an empty list fails;
// any other mode fails.
int cSceneGame::TestConditionList(const cVector<cCondition>& list, int nMode, cChara* pSubject,
                                  std::int32_t* pFlowVars) {
  if (nMode == 0) {
    for (const cCondition& cond : list)
      if (!TestCondition(cond, pSubject, pFlowVars)) return 0;
    return 1;
  }
  if (nMode == 1) {
    for (const cCondition& cond : list)
      if (TestCondition(cond, pSubject, pFlowVars)) return 1;
  }
  return 0;
}

// Chara variables and the second, third and distance status checks need a subject and fail without
// one; unknown kinds fail.
int cSceneGame::TestCondition(const cCondition& cond, cChara* pSubject, std::int32_t* pFlowVars) {
  switch (cond.m_byKind) {
    case COND_COMMON_VAR:
      return CompareValue(svPlay.m_vCommonVar[cond.m_nVarNumber], cond.m_nValue, cond.m_byOperator);
    case COND_STAGE_VAR:
      return CompareValue(m_vStageVar[cond.m_nVarNumber], cond.m_nValue, cond.m_byOperator);
    case COND_CHARA_VAR:
      return pSubject && CompareValue(pSubject->m_vVars[cond.m_nVarNumber], cond.m_nValue, cond.m_byOperator);
    case COND_STATUS:
      return EvalStatusCond(cond, pSubject, pFlowVars);
    case COND_STATUS2:
      return pSubject && pSubject->CheckStatusCond2(cond);
    case COND_STATUS3:
      return pSubject && pSubject->CheckStatusCond3(cond);
    case COND_DISTANCE:
      return pSubject && pSubject->CheckDistanceCond(cond);
    default:
      return 0;
  }
}

int cSceneGame::TestOwnerList(const cVector<cCondition>& list, int nMode, int bOnce, int bLatched, cChara* pSubject,
                              std::int32_t* pFlowVars, bool& bLatchNow) {
  bLatchNow = false;
  // An empty list holds in mode 0 and fails in mode 1; there is nothing to latch.
  if (list.empty()) return TestConditionList(list, nMode, pSubject, pFlowVars);
  if (bOnce && bLatched) return 1;
  if (!TestConditionList(list, nMode, pSubject, pFlowVars)) return 0;
  // The latch is asked for on every pass, once flag or not; it only counts where the once flag is
  // set.
  bLatchNow = true;
  return 1;
}

int cSceneGame::TestBlockConditions(cBlockCell& cell) {
  bool latch = false;
  // Block cells and items are tested with the player hero as the subject and no flow variables.
  const int result = TestOwnerList(cell.m_vCondition, cell.m_byCondMode, cell.m_byCondOnce, cell.IsLatched(),
                                   PlayerHero(), nullptr, latch);
  if (latch) cell.SetLatch();
  return result;
}

int cSceneGame::TestCharaConditions(cChara& chara) {
  bool latch = false;
  const cCharaParam& param = chara.m_Param;
  const int result = TestOwnerList(param.m_vCondition, param.m_byCondMode, param.m_byCondOnce, chara.m_bCondLatched,
                                   &chara, nullptr, latch);
  if (latch) chara.m_bCondLatched = 1;
  return result;
}

int cSceneGame::TestItemConditions(cItem& item) {
  bool latch = false;
  const cItemParam& param = item.m_Param;
  const int result = TestOwnerList(param.m_vCondition, param.m_byCondMode, param.m_byCondOnce, item.m_bCondLatched,
                                   PlayerHero(), nullptr, latch);
  if (latch) item.m_bCondLatched = 1;
  return result;
}

int cSceneGame::TestFlowConditions(cFlowRun& run, cChara& chara) {
  bool latch = false;
  const cFlow& flow = *run.m_pFlow;
  const int result =
      TestOwnerList(flow.m_vCondition, flow.m_byCondMode, flow.m_byOnce, run.m_bCondLatched, &chara, run.m_nVar, latch);
  if (latch) run.m_bCondLatched = 1;
  return result;
}
