// A flat code expression: its tokens are reduced level by level, * / % first, then + -, then =,
// each level from the left.
#include "flow/Code.h"
#include "flow/CodeErrors.h"
#include "flow/CodeTokens.h"
#include "flow/CodeVocabulary.h"
#include "flow/StatusCells.h"
#include "flow/StatusOp.h"
#include "flow/StatusPositions.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

// The precedence levels as Level numbers them: 0 for * / %, 1 for + -, 2 for =.
constexpr int kLevels = 3;
// The reference point that a written Y goes to: 0 under the 896 compatibility setting, else 2.
constexpr int kYWriteCentre = 0;
constexpr int kYWriteFeet = 2;

// Every operator other than =, + and - falls to level 0, which is reduced first.
int Level(int nOperator) {
  switch (nOperator) {
    case CODEOP_ASSIGN: return 2;
    case CODEOP_ADD:
    case CODEOP_SUB: return 1;
    default: return 0;
  }
}

// What an assignment does besides storing the value.
void AfterAssign(const EXPRTOKEN& left, std::int32_t nValue, cChara* pSubject) {
  cSceneGame& scene = *pGameScene;
  // Writing a scroll value sets that axis's automatic scroll speed, using the stage's scroll type.
  if (left.nKind == TOKEN_SYSTEM) {
    if (left.nSystem == SYSVAL_SCROLL_X) scene.m_ScrollX.SetAutoSpeed(stgPlay.m_nScrollTypeX, nValue, scene.m_dSubSteps);
    if (left.nSystem == SYSVAL_SCROLL_Y) scene.m_ScrollY.SetAutoSpeed(stgPlay.m_nScrollTypeY, nValue, scene.m_dSubSteps);
    return;
  }
  if (left.nKind != TOKEN_STATUS) return;
  cChara& obj = *left.pObj;
  const CODESTATUS& status = tblCodeStatus[left.nStatus];
  switch (status.nStatus) {
    case CSTATUS_HP:
      if (&obj != pSubject && obj.m_nHp <= 0) scene.m_bCheckHp = 1;
      break;
    // Keeps the current HP between 0 and the new maximum: HP 50 with its maximum set to 30 becomes
    // 30.
    case CSTATUS_MAX_HP: obj.m_nHp = obj.m_nHp < 0 ? 0 : obj.m_nHp > nValue ? nValue : obj.m_nHp; break;
    case CSTATUS_MAX_SP: obj.m_nSp = obj.m_nSp < 0 ? 0 : obj.m_nSp > nValue ? nValue : obj.m_nSp; break;
    case CSTATUS_X: WarpToX(nValue, &obj, status.nDetail); break;
    case CSTATUS_Y: WarpToY(nValue, &obj, status.nDetail, sysProject.m_bCompat896 ? kYWriteCentre : kYWriteFeet); break;
    case CSTATUS_SIGHT:
      if (obj.m_nControl != CONTROL_COMPUTER) ApplySightLevel(obj);
      break;
    default: break;
  }
}

// left op right; false after an error.
bool Apply(const EXPRTOKEN& left, int nOperator, const EXPRTOKEN& right, const cString& text, cChara* pSubject,
           std::int32_t& nResult) {
  const std::int32_t a = left.nValue;
  const std::int32_t b = right.nValue;
  switch (nOperator) {
    case CODEOP_ADD: nResult = AddWrap(a, b); return true;
    case CODEOP_SUB: nResult = SubWrap(a, b); return true;
    case CODEOP_MUL: nResult = MulWrap(a, b); return true;
    case CODEOP_DIV:
    case CODEOP_MOD:
      if (b == 0) {
        CodeErrorBox(cString("0除算が行われました！(") + text + ")");
        return false;
      }
      nResult = nOperator == CODEOP_DIV ? DivWrap(a, b) : ModWrap(a, b);
      return true;
    default: break;
  }
  // Every remaining operator is an assignment, and it needs a left token that points at storage;
  // numbers and earlier results have none.
  if (!left.pStorage) {
    CodeErrorBox("代入先が不正です！");
    return false;
  }
  // Clamps to the left token's range: an HP status with a maximum of 100 that is assigned 150
  // stores 100.
  nResult = b < left.nMin ? left.nMin : b > left.nMax ? left.nMax : b;
  WriteCell({left.pStorage, left.nWidth}, nResult);
  AfterAssign(left, nResult, pSubject);
  return true;
}

}  // namespace

int EvalExpr(const cString& text, cChara* pSubject) {
  const cString flat(text.c_str());
  cVector<EXPRTOKEN> tokens;
  std::int32_t result = 0;
  // With no operator, result keeps the last token's value, so "7" gives 7.
  if (!TokeniseExpr(flat, pSubject, tokens, result)) return 0;
  // Under the older rule a reduction takes only the left operand and the operator: the right
  // operand stays as a token after the result.
  const int consumed = sysProject.m_bCompat752 ? 1 : 2;
  for (int level = 0; level < kLevels; ++level) {
    cVector<EXPRTOKEN> reduced;
    reduced.reserve(tokens.size());
    for (int i = 0; i < tokens.Count();) {
      const EXPRTOKEN& token = tokens[i];
      if (token.nKind != TOKEN_OPERATOR || Level(token.nOperator) != level) {
        reduced.push_back(token);
        ++i;
        continue;
      }
      // The left operand may be this level's previous result, which makes each level run left to
      // right: 8 / 2 / 2 is 2.
      const bool hasLeft = !reduced.empty() && reduced.back().nKind != TOKEN_OPERATOR;
      const bool hasRight = i + 1 < tokens.Count() && tokens[i + 1].nKind != TOKEN_OPERATOR;
      if (!hasLeft || !hasRight) {
        CodeErrorReport("演算子の前後に値がありません", flat);
        return 0;
      }
      if (!Apply(reduced.back(), token.nOperator, tokens[i + 1], flat, pSubject, result)) return 0;
      // The result token has no storage, so C0 = C1 = 5 fails at its second = once C0 = C1 is
      // done.
      reduced.back() = EXPRTOKEN();
      reduced.back().nValue = result;
      // Under the older rule, 1 + 2 leaves the tokens 3 2 and still returns 3.
      i += consumed;
    }
    tokens = std::move(reduced);
  }
  return result;
}
