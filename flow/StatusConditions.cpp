/*
 * Evaluates status conditions. EvalStatusCond builds an operand and a compared source from the
 * condition record and reads both through the shared readers. It can turn the operand into a per
 * cent of a maximum and clamp it to the compared value's range, then compares at that value's
 * width. CheckStatusCond2 tests switch-like chara flags and the automatic scroll speeds.
 * CheckStatusCond3 tests facing, footing, presence on the screen and existence of the chara itself
 * or a target. A value that cannot be read makes the condition false.
 */
#include "flow/StatusConditions.h"

#include "flow/StatusValues.h"
#include "flow/StatusWidths.h"
#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Condition.h"
#include "stagedata/Stage.h"

namespace {

// The subject number that CheckStatusCond2 treats as the system; for it, the automatic scroll
// speeds are read instead of a chara.
constexpr int kSubjectSystem = 5;

// The subject's own chara, or one of its target slots (null when empty).
const cChara* ConditionObject(const cChara& self, int nSubject) {
  // Subject 0 and every number outside the target slots fall back to the chara itself, so only a
  // slot number can give null.
  if (nSubject >= 1 && nSubject <= kTargetSlots) return self.m_vTargets[nSubject - 1];
  return &self;
}

bool IsTargetSubject(int nSubject) { return nSubject >= 1 && nSubject <= kTargetSlots; }

// The range the compared value is held to, and its width.
STATUSRANGE ComparedRange(const STATUSSOURCE& compared, cChara* pSubject) {
  // Only a status source has a narrower range; variables and flow variables compare over the full
  // value range at 32 bits.
  if (compared.nKind != SOURCE_STATUS) return {WIDTH_INT, kValueMin, kValueMax};
  if (compared.nObject == kObjectSystem) return tblSystemValueRange[compared.nStatus];
  STATUSRANGE range = tblCharaStatusRange[compared.nStatus];
  const cChara* pObj = StatusObject(compared.nObject, pSubject);
  // HP and SP are capped by the object's own current maximum rather than by the table, so for a
  // chara whose maximum HP is 80 a per-cent operand above 80 is clamped to 80.
  if (compared.nStatus == CSTATUS_HP) range.nMax = pObj->m_Param.m_nMaxHP;
  if (compared.nStatus == CSTATUS_SP) range.nMax = pObj->m_Param.m_nMaxSP;
  return range;
}

// What a per-cent operand is taken of: the maximum when HP or SP is compared, else nothing.
std::int32_t PercentBase(const STATUSSOURCE& compared, cChara* pSubject) {
  // Every other source gets 0, so the per-cent step still runs, but on a base of 0.
  if (compared.nKind != SOURCE_STATUS || compared.nObject == kObjectSystem) return 0;
  const cChara* pObj = StatusObject(compared.nObject, pSubject);
  if (compared.nStatus == CSTATUS_HP) return pObj->m_Param.m_nMaxHP;
  if (compared.nStatus == CSTATUS_SP) return pObj->m_Param.m_nMaxSP;
  return 0;
}

}  // namespace

int EvalStatusCond(const cCondition& cond, cChara* pSubject, std::int32_t* pFlowVars) {
  STATUSOPERAND operand;
  operand.nKind = cond.m_byRightSource;
  operand.nConst = cond.m_nValue;
  operand.nRandomA = cond.m_nRandomLow;
  operand.nRandomB = cond.m_nRandomHigh;
  // The source kind is left 0 here because ReadOperand derives it from the operand kind.
  operand.source = {0,
                    cond.m_byRightVarKind,
                    cond.m_nRightVarNumber,
                    cond.m_byRightSubject,
                    cond.m_byRightStatus,
                    cond.m_byRightFlowVar,
                    cond.m_byRightCoord,
                    cond.m_byRightCoordY};
  std::int32_t value = 0;
  // The operand is read first; if that fails, the test ends as false before the compared side is
  // looked at.
  if (!ReadOperand(operand, pSubject, pFlowVars, value)) return 0;
  const STATUSSOURCE compared = {cond.m_byLeftSource, cond.m_byLeftVarKind, cond.m_nVarNumber, cond.m_byLeftSubject,
                                 cond.m_byLeftStatus, cond.m_byLeftFlowVar, cond.m_byLeftCoord, cond.m_byLeftCoordY};
  // Unlimited lives count as none at all under the older option: nothing compares with them.
  if (compared.nKind == SOURCE_STATUS && compared.nObject == kObjectSystem && compared.nStatus == SYSVAL_LIFE &&
      svPlay.m_nLives == kUnlimitedLives && sysProject.m_bCompat819)
    return 0;
  std::int32_t current = 0;
  // The compared side goes through the same reader as the operand, so positions, variables and
  // flow variables follow the same rules on both sides.
  if (!ReadSource(compared, pSubject, pFlowVars, current)) return 0;
  // A value that could be read has an object and a status inside the vocabulary.
  const STATUSRANGE range = ComparedRange(compared, pSubject);
  // Clamping happens only with the per-cent flag. A plain constant outside the range reaches the
  // comparison unclamped, and for narrow widths it is truncated by the cast below.
  if (cond.m_byPercent) {
    value = CalcPercent(PercentBase(compared, pSubject), value, 1);
    if (value < range.nMin) value = range.nMin;
    else if (value > range.nMax) value = range.nMax;
  }
  // Both sides are cast to the compared width so that the comparison matches the stored number:
  // with a byte status, a constant of 300 compares as 44.
  switch (range.nWidth) {
    case WIDTH_BYTE:
      return CompareValue8(static_cast<std::int8_t>(current), static_cast<std::int8_t>(value), cond.m_byOperator);
    case WIDTH_SHORT:
      return CompareValue16(static_cast<std::int16_t>(current), static_cast<std::int16_t>(value), cond.m_byOperator);
    default: return CompareValue(current, value, cond.m_byOperator);
  }
}

// The value comes from the left status number; the right side is always the constant held in
// m_nVarNumber.
int cChara::CheckStatusCond2(const cCondition& cond) const {
  const int status = cond.m_byLeftStatus;
  std::int32_t value = 0;
  if (cond.m_byLeftSubject == kSubjectSystem) {
    // For the system subject only statuses 0 and 1 exist: the horizontal and vertical automatic
    // scroll speeds. Any other status is false.
    if (status == 0) value = stgPlay.m_nAutoScrollX;
    else if (status == 1) value = stgPlay.m_nAutoScrollY;
    else return 0;
    return CompareValue(value, cond.m_nVarNumber, cond.m_byOperator);
  }
  const cChara* pChara = ConditionObject(*this, cond.m_byLeftSubject);
  // An empty target slot makes every status false.
  if (!pChara) return 0;
  const cCharaParam& param = pChara->m_Param;
  switch (status) {
    // Transparency and the automatic scroll flag are read unsigned; the other flags are read as
    // signed bytes, so a stored 255 compares as -1 for them.
    case 1: value = param.m_byTransparent; break;
    case 2: value = static_cast<std::int8_t>(param.m_byFixedFacing); break;
    case 3: value = static_cast<std::int8_t>(param.m_byFly); break;
    case 4: value = static_cast<std::int8_t>(param.m_byInvincible); break;
    case 5: value = static_cast<std::int8_t>(param.m_byScale); break;
    case 6: value = param.m_byAutoScroll; break;
    default: return 0;  // "消滅" never holds for a chara
  }
  return CompareValue(value, cond.m_nVarNumber, cond.m_byOperator);
}

int cChara::CheckStatusCond3(const cCondition& cond) const {
  const int subject = cond.m_byLeftSubject;
  const cChara* pChara = ConditionObject(*this, subject);
  int r = 0;
  // Status 4 is existence. It is decided before the null check, because an empty slot is itself
  // the answer.
  if (cond.m_byLeftStatus == 4) {
    // The chara itself, or any subject that is not a slot, always exists; a slot exists when it
    // holds a chara that is not dead.
    r = !IsTargetSubject(subject) || (pChara && !pChara->m_bDead) ? 1 : 0;
  } else {
    if (!pChara) return 0;
    switch (cond.m_byLeftStatus) {
      case 0: r = pChara->m_nFacing == 0; break;
      case 1: r = pChara->m_nFacing != 0; break;
      case 2:
        // On the ground means not in fly mode and either riding, or neither airborne nor rising in
        // a jump.
        r = pChara->m_Param.m_byFly == 0 && (pChara->m_bRiding || (!pChara->m_bAirborne && !pChara->m_bJumpRise));
        break;
      // Player charas are asked through IsOnScreen at the time of the test; other charas use the
      // stored on-screen flag.
      case 3: r = pChara->m_nControl == CONTROL_PLAYER ? pChara->IsOnScreen() : pChara->m_bOnScreen != 0; break;
      default: r = 0; break;
    }
  }
  // Operator 1 negates the result, so each status here can be tested either way; every other
  // operator value keeps the result as it is.
  if (cond.m_byOperator == 1) r = !r;
  return r;
}
