/*
 * Performs the status operation. ExecStatusOp reads the operand from the command's parameters and
 * hands it, with the parameter vector, to a short-lived cStatusOp. It then turns the resulting
 * CHANGE into its return value and, when asked, a report in the flow variables. cStatusOp::Apply
 * dispatches by target kind. System values, variables and flow variables go through the 32-bit
 * rule; chara statuses branch into HP and SP, maximums, positions and narrow fields, each with its
 * own effects on the chara or the scene. A CHANGE records whether the write happened, the wrapped
 * difference, and whether a position move was refused.
 */
#include "flow/StatusOp.h"

#include "flow/StatusCells.h"
#include "flow/StatusPositions.h"
#include "flow/StatusValues.h"
#include "flow/StatusWidths.h"
#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/StepUnits.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "stagedata/CalcStatus.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Stage.h"

namespace {

// The command's parameters.
enum eStatusOpParam {
  // The order fixes each parameter's index in the command; kStatusOpParams is the count that
  // ExecStatusOp requires before reading any of them.
  P_TARGET_KIND = 0,
  P_TARGET_SCOPE,
  P_TARGET_NUMBER,
  P_TARGET_OBJECT,
  P_TARGET_STATUS,
  P_TARGET_FLOW_VAR,
  P_OPERATOR,
  P_OPERAND_KIND,
  P_OPERAND_CONST,
  P_OPERAND_RANDOM_A,
  P_OPERAND_RANDOM_B,
  P_OPERAND_SCOPE,
  P_OPERAND_NUMBER,
  P_OPERAND_OBJECT,
  P_OPERAND_STATUS,
  P_OPERAND_FLOW_VAR,
  P_PERCENT,
  P_HPSP_MODE,
  P_GAUGE,
  P_REFUSE_INVINCIBLE,
  P_WRITE_REF,
  P_READ_REF,
  P_WRITE_POINT,
  P_READ_POINT,
  P_REPORT,
  kStatusOpParams
};

// How an HP or SP operand is scaled: as given, as a per cent of the maximum, or as a per cent of
// the current value.
enum eHpSpMode { HPSP_OPERAND = 0, HPSP_OF_MAXIMUM = 1, HPSP_OF_CURRENT = 2 };

// OUTCOME_NOTHING differs from OUTCOME_FAILED in that ExecStatusOp returns 0 without writing the
// report.
enum eOutcome { OUTCOME_FAILED, OUTCOME_DONE, OUTCOME_NOTHING };

struct CHANGE {
  eOutcome eResult = OUTCOME_FAILED;
  std::int32_t nChange = 0;
  bool bMoveRefused = false;
};

// The change is new minus old with wrap-around, so a value that went from 10 to 4 reports -6.
CHANGE Done(std::int32_t nNew, std::int32_t nOld) { return {OUTCOME_DONE, SubWrap(nNew, nOld), false}; }

class cStatusOp {
 public:
  cStatusOp(cChara* pSubject, const cVector<std::int32_t>& params, std::int32_t* pFlowVars, std::int32_t nOperand)
      : m_pSubject(pSubject), m_p(params), m_pFlowVars(pFlowVars), m_nOperand(nOperand) {}

  // An unknown target kind fails. A flow-variable target without a flow also fails, but a
  // flow-variable number outside 1..2 gives OUTCOME_NOTHING and leaves the report untouched.
  CHANGE Apply() {
    switch (m_p[P_TARGET_KIND]) {
      case SOURCE_STATUS:
        if (m_p[P_TARGET_OBJECT] == kObjectSystem) return ChangeSystemValue();
        return ChangeCharaStatus();
      case SOURCE_VARIABLE: {
        std::int32_t* pVar = VariableOf(m_p[P_TARGET_SCOPE], m_p[P_TARGET_NUMBER]);
        // A scope other than common (0) or stage (1) gives no variable, and the operation fails.
        return pVar ? Change32(pVar, kValueMin, kValueMax) : CHANGE();
      }
      case SOURCE_FLOW_VAR: {
        if (!m_pFlowVars) return {};
        std::int32_t* pVar = FlowVarOf(m_p[P_TARGET_FLOW_VAR], m_pFlowVars);
        return pVar ? Change32(pVar, kValueMin, kValueMax) : CHANGE{OUTCOME_NOTHING};
      }
      default: return {};
    }
  }

 private:
  int Op() const { return m_p[P_OPERATOR]; }
  bool Percent() const { return m_p[P_PERCENT] != 0; }

  // The 32-bit rule: the operand taken as a per cent of the value when asked, then the operator.
  CHANGE Change32(std::int32_t* pValue, std::int32_t nMin, std::int32_t nMax) {
    const std::int32_t old = *pValue;
    // The per-cent base is the value before the change; CalcStatus then writes the result through
    // the pointer within nMin..nMax.
    const std::int32_t operand = Percent() ? CalcPercent(old, m_nOperand, 1) : m_nOperand;
    CalcStatus(pValue, operand, Op(), nMin, nMax);
    return Done(*pValue, old);
  }

  // A narrow field is read and changed at its own width. The operand, the per-cent result and the
  // limits are all cast to T before the width's calc function runs, so an operand of 300 on a byte
  // field arrives as 44.
  template <class T, class CALC, class PERCENT>
  CHANGE ChangeNarrow(const STATUSCELL& cell, const STATUSRANGE& range, CALC calc, PERCENT percent) {
    T* pValue = static_cast<T*>(cell.pValue);
    const T old = *pValue;
    T operand = static_cast<T>(m_nOperand);
    if (Percent()) operand = percent(old, operand, 1);
    calc(pValue, operand, Op(), static_cast<T>(range.nMin), static_cast<T>(range.nMax));
    return Done(*pValue, old);
  }

  CHANGE ChangeSystemValue() {
    const int index = m_p[P_TARGET_STATUS];
    const STATUSCELL cell = SystemValueCell(index);
    // A system index without a cell fails.
    if (!cell.pValue) return {};
    std::int32_t* pValue = static_cast<std::int32_t*>(cell.pValue);
    // Unlimited lives are never changed: the operation fails and the marker stays in place.
    if (index == SYSVAL_LIFE && *pValue == kUnlimitedLives) return {};
    const STATUSRANGE& range = tblSystemValueRange[index];
    const CHANGE change = Change32(pValue, range.nMin, range.nMax);
    cSceneGame& scene = *pGameScene;
    // After a scroll speed changes, the scene's scroll axis is given the new speed at once, so the
    // stored value and the moving scroll agree.
    if (index == SYSVAL_SCROLL_X) scene.m_ScrollX.SetAutoSpeed(stgPlay.m_nScrollTypeX, *pValue, scene.m_dSubSteps);
    if (index == SYSVAL_SCROLL_Y) scene.m_ScrollY.SetAutoSpeed(stgPlay.m_nScrollTypeY, *pValue, scene.m_dSubSteps);
    return change;
  }

  CHANGE ChangeCharaStatus() {
    cChara* pObj = StatusObject(m_p[P_TARGET_OBJECT], m_pSubject);
    if (!pObj) return {};
    // With the refuse flag set, an invincible object fails the operation before anything is read
    // or written.
    if (m_p[P_REFUSE_INVINCIBLE] && pObj->m_Param.m_byInvincible != 0) return {};
    const int status = m_p[P_TARGET_STATUS];
    // The status is checked against the range table's size before the table is indexed.
    if (status < 0 || status >= kCharaStatusCount) return {};
    const STATUSRANGE& range = tblCharaStatusRange[status];
    cChara& obj = *pObj;
    switch (status) {
      case CSTATUS_HP: return ChangeHpSp(obj, obj.m_nHp, obj.m_Param.m_nMaxHP, true);
      case CSTATUS_SP: return ChangeHpSp(obj, obj.m_nSp, obj.m_Param.m_nMaxSP, false);
      case CSTATUS_MAX_HP:
      case CSTATUS_MAX_SP: return ChangeMaximum(obj, status == CSTATUS_MAX_HP, range);
      case CSTATUS_X:
      case CSTATUS_Y: return ChangePosition(obj, status == CSTATUS_Y, range);
      case CSTATUS_SIGHT:
        // Sight can be changed only for charas that are not computer-controlled; for a computer
        // chara the operation fails.
        if (obj.m_nControl == CONTROL_COMPUTER) return {};
        break;
      default: break;
    }
    // The remaining statuses are located through the cell table; the switch on the width then
    // picks the narrow rule or the 32-bit rule.
    const STATUSCELL cell = CharaStatusCell(obj, status, m_p[P_TARGET_NUMBER]);
    switch (cell.nWidth) {
      case WIDTH_BYTE: {
        const CHANGE change = ChangeNarrow<std::int8_t>(cell, range, CalcStatus8, CalcPercent8);
        // A changed sight level at once recomputes the range in dots and the sight mask.
        if (status == CSTATUS_SIGHT) ApplySightLevel(obj);
        return change;
      }
      case WIDTH_SHORT: {
        const CHANGE change = ChangeNarrow<std::int16_t>(cell, range, CalcStatus16, CalcPercent16);
        // The chara's friction is recomputed from the new ease of stopping so that it does not
        // keep the old value.
        if (status == CSTATUS_STOP) obj.m_dFriction = CentiToStep(obj.m_Param.m_nEaseOfStopping);
        return change;
      }
      default: return Change32(static_cast<std::int32_t*>(cell.pValue), range.nMin, range.nMax);
    }
  }

  // HP and SP take their operand by the mode, not by the per-cent flag, and change through the
  // chara's own limits; the report keeps the computed change.
  CHANGE ChangeHpSp(cChara& obj, std::int32_t nCurrent, std::int32_t nMaximum, bool bHp) {
    std::int32_t operand = m_nOperand;
    switch (m_p[P_HPSP_MODE]) {
      case HPSP_OPERAND: break;
      case HPSP_OF_MAXIMUM: operand = CalcPercent(nMaximum, operand, 1); break;
      case HPSP_OF_CURRENT: operand = CalcPercent(nCurrent, operand, 1); break;
      default: return {};
    }
    // The new value is computed on a copy, clamped to 0..kValueMax rather than to the maximum. The
    // chara's own AddHp or AddSp then applies the difference.
    std::int32_t value = nCurrent;
    CalcStatus(&value, operand, Op(), 0, kValueMax);
    // Only the difference reaches the chara: a computed value of 50 from a current 30 sends +20.
    const int delta = SubWrap(value, nCurrent);
    if (bHp) {
      obj.AddHp(delta, 1, m_p[P_GAUGE]);
      MarkHpCheck(obj);
    } else {
      obj.AddSp(delta, m_p[P_GAUGE]);
    }
    return Done(value, nCurrent);
  }

  CHANGE ChangeMaximum(cChara& obj, bool bHp, const STATUSRANGE& range) {
    std::int32_t& maximum = bHp ? obj.m_Param.m_nMaxHP : obj.m_Param.m_nMaxSP;
    std::int32_t& current = bHp ? obj.m_nHp : obj.m_nSp;
    // Lowering a maximum below the current value pulls the current value down with it: setting
    // maximum HP to 50 while HP is 70 leaves HP at 50.
    const CHANGE change = Change32(&maximum, range.nMin, range.nMax);
    if (current > maximum) current = maximum;
    if (bHp) MarkHpCheck(obj);
    return change;
  }

  // The value is the object's centre on the screen whatever the reference; the move goes
  // through the warp, and a refused move leaves 2 in the first flow variable.
  CHANGE ChangePosition(cChara& obj, bool bVertical, const STATUSRANGE& range) {
    const int ref = m_p[P_WRITE_REF];
    const int point = m_p[P_WRITE_POINT];
    // Both the write reference and the reference point must be 0..2; otherwise the operation fails
    // before anything moves.
    if (ref < 0 || ref > 2 || point < 0 || point > 2) return {};
    const HITBOX& box = obj.m_HitBox;
    // The starting value is the hitbox centre, the left edge plus half the width: a box at 100
    // with width 33 gives 116.
    std::int32_t value = bVertical ? AddWrap(box.nTop, box.nHeight >> 1) : AddWrap(box.nLeft, box.nWidth >> 1);
    CHANGE change = Change32(&value, range.nMin, range.nMax);
    // The horizontal warp takes no reference point; only the vertical one passes it on.
    const int moved = bVertical ? WarpToY(value, &obj, ref, point) : WarpToX(value, &obj, ref);
    // A refused move still counts as done; only this flag records the refusal.
    change.bMoveRefused = !moved;
    return change;
  }

  void MarkHpCheck(const cChara& obj) {
    // The scene's HP check is requested only when another chara drops to 0 or below, never for the
    // subject's own HP.
    if (&obj != m_pSubject && obj.m_nHp <= 0) pGameScene->m_bCheckHp = 1;
  }

  cChara* m_pSubject;
  // Refers to the command's parameter vector, so the object must not outlive the call in
  // ExecStatusOp.
  const cVector<std::int32_t>& m_p;
  std::int32_t* m_pFlowVars;
  std::int32_t m_nOperand;
};

}  // namespace

// The level byte is converted to dots through cChara::HblToDot, then the scene rebuilds the sight
// mask from the system bitmaps.
void ApplySightLevel(cChara& chara) {
  chara.m_nSightRange = cChara::HblToDot(chara.m_Param.m_bySightRange);
  pGameScene->MakeSightMask(&sdSystem[SYSBMP_SIGHT_MASK], &sdSystem[SYSBMP_SIGHT_WORK]);
}

int ExecStatusOp(cChara* pSubject, const cFlowCommand* pCmd, std::int32_t* pFlowVars) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  // A command with fewer parameters than the list fails without a report.
  if (p.Count() < kStatusOpParams) return 0;
  STATUSOPERAND operand;
  operand.nKind = p[P_OPERAND_KIND];
  operand.nConst = p[P_OPERAND_CONST];
  operand.nRandomA = p[P_OPERAND_RANDOM_A];
  operand.nRandomB = p[P_OPERAND_RANDOM_B];
  operand.source.nScope = p[P_OPERAND_SCOPE];
  operand.source.nVarNumber = p[P_OPERAND_NUMBER];
  operand.source.nObject = p[P_OPERAND_OBJECT];
  operand.source.nStatus = p[P_OPERAND_STATUS];
  operand.source.nFlowVar = p[P_OPERAND_FLOW_VAR];
  operand.source.nRef = p[P_READ_REF];
  operand.source.nRefPoint = p[P_READ_POINT];
  std::int32_t value = 0;
  CHANGE change;
  // If the operand cannot be read, the change stays OUTCOME_FAILED, so the report still shows 2.
  if (ReadOperand(operand, pSubject, pFlowVars, value)) change = cStatusOp(pSubject, p, pFlowVars, value).Apply();
  if (change.eResult == OUTCOME_NOTHING) return 0;
  const bool done = change.eResult == OUTCOME_DONE;
  // The report writes 1 and the change on success, and 2 and 0 on failure.
  if (pFlowVars && p[P_REPORT]) {
    pFlowVars[0] = done ? 1 : 2;
    pFlowVars[1] = done ? change.nChange : 0;
  }
  // A refused warp sets the first flow variable to 2 even when the report is off and even though
  // the result counts as done.
  if (pFlowVars && change.bMoveRefused) pFlowVars[0] = 2;
  return done ? 1 : 0;
}
