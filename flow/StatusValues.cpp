/*
 * Reads the values that status operations and conditions use. ReadOperand turns a constant, a
 * random draw or a source into a number. ReadSource dispatches a source by kind to system values,
 * chara statuses, variables or flow variables. StatusObject, VariableOf and FlowVarOf resolve the
 * object or the storage. Each reader returns 1 on success and 0 on failure.
 */
#include "flow/StatusValues.h"

#include "flow/StatusCells.h"
#include "flow/StatusPositions.h"
#include "foundation/Random.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemData.h"

namespace {

// What unlimited lives read as when the older option is off.
constexpr std::int32_t kUnlimitedLivesShown = 100;

int ReadCharaStatus(const STATUSSOURCE& source, cChara* pSubject, std::int32_t& out) {
  cChara* pObj = StatusObject(source.nObject, pSubject);
  if (!pObj) return 0;
  switch (source.nStatus) {
    // Positions bypass the cell table, which has no cells for them.
    case CSTATUS_X: return GetPosX(&out, pObj, source.nRef, pSubject);
    case CSTATUS_Y: return GetPosY(&out, pObj, source.nRef, source.nRefPoint, pSubject);
    case CSTATUS_SIGHT:
      if (pObj->m_nControl == CONTROL_COMPUTER) return 0;
      break;
    default: break;
  }
  const STATUSCELL cell = CharaStatusCell(*pObj, source.nStatus, source.nVarNumber);
  if (!cell.pValue) return 0;
  out = ReadCell(cell);
  return 1;
}

}  // namespace

cChara* StatusObject(int nObject, cChara* pSubject) {
  if (!pSubject) return nullptr;
  // Object 0 is the subject, and 1..kTargetSlots are its target slots, which may be empty. Any
  // other number, or no subject, gives null.
  if (nObject == 0) return pSubject;
  if (nObject < 1 || nObject > kTargetSlots) return nullptr;
  return pSubject->m_vTargets[nObject - 1];
}

std::int32_t* VariableOf(int nScope, int nNumber) {
  switch (nScope) {
    // Scope 0 is the saved common variables and scope 1 the current stage's variables; the number
    // indexes the vector directly.
    case 0: return &svPlay.m_vCommonVar[nNumber];
    case 1: return &pGameScene->m_vStageVar[nNumber];
    default: return nullptr;
  }
}

std::int32_t* FlowVarOf(int nFlowVar, std::int32_t* pFlowVars) {
  // Flow variables are numbered 1 and 2 and map to the first and second slots.
  if (!pFlowVars || nFlowVar < 1 || nFlowVar > 2) return nullptr;
  return &pFlowVars[nFlowVar - 1];
}

int ReadSystemValue(int nIndex, std::int32_t& out) {
  const STATUSCELL cell = SystemValueCell(nIndex);
  if (!cell.pValue) return 0;
  out = ReadCell(cell);
  // Unlimited lives read as 0 under the older option and as 100 otherwise, so a comparison sees an
  // ordinary count.
  if (nIndex == SYSVAL_LIFE && out == kUnlimitedLives) out = sysProject.m_bCompat819 ? 0 : kUnlimitedLivesShown;
  return 1;
}

int ReadSource(const STATUSSOURCE& source, cChara* pSubject, std::int32_t* pFlowVars, std::int32_t& out) {
  const std::int32_t* pValue = nullptr;
  switch (source.nKind) {
    case SOURCE_STATUS:
      if (source.nObject == kObjectSystem) return ReadSystemValue(source.nStatus, out);
      return ReadCharaStatus(source, pSubject, out);
    case SOURCE_VARIABLE: pValue = VariableOf(source.nScope, source.nVarNumber); break;
    case SOURCE_FLOW_VAR: pValue = FlowVarOf(source.nFlowVar, pFlowVars); break;
    default: return 0;
  }
  if (!pValue) return 0;
  out = *pValue;
  return 1;
}

int ReadOperand(const STATUSOPERAND& operand, cChara* pSubject, std::int32_t* pFlowVars, std::int32_t& out) {
  switch (operand.nKind) {
    case OPERAND_CONST: out = operand.nConst; return 1;
    // A random operand is drawn anew on every read, between the two bounds.
    case OPERAND_RANDOM: out = RandRange(operand.nRandomA, operand.nRandomB); return 1;
    default: break;
  }
  // Kinds from OPERAND_FIRST_SOURCE onward name a source; subtracting it gives the source kind
  // counted from 0.
  if (operand.nKind < OPERAND_FIRST_SOURCE || operand.nKind >= kOperandKindCount) return 0;
  STATUSSOURCE source = operand.source;
  source.nKind = operand.nKind - OPERAND_FIRST_SOURCE;
  if (!ReadSource(source, pSubject, pFlowVars, out)) return 0;
  // A stage without a time limit has no time to hand on, though its clock reads 999.
  if (source.nKind == SOURCE_STATUS && source.nObject == kObjectSystem && source.nStatus == SYSVAL_TIME &&
      pGameScene->m_bNoTimeLimit)
    out = 0;
  return 1;
}
