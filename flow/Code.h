#pragma once
// The code texts of "コードの実行": one integer expression of numbers, variables, flow
// variables, statuses and system values with = + - * / %, parentheses and rand(a, b), evaluated
// for the chara running the flow. A word runs from one space to the next. Errors show their
// message, end the level they happen in (which gives 0 to the level above) and leave earlier
// assignments in place; no error ends the game.
#include <cstdint>

#include "foundation/String.h"

class cChara;
class cFlowCommand;

// Token kinds.
enum eTokenKind { TOKEN_NUMBER = 0, TOKEN_VARIABLE, TOKEN_FLOW_VAR, TOKEN_STATUS, TOKEN_SYSTEM, TOKEN_OPERATOR };

// One token of a flat expression. A status, system value, variable or flow variable carries the
// value read when the token was made and where it is kept; an assignment writes there with the
// token's width and range.
struct EXPRTOKEN {
  std::int32_t nKind = TOKEN_NUMBER;
  std::int32_t nValue = 0;
  void* pStorage = nullptr;  // none for numbers, operators and results
  std::int32_t nWidth = 4;   // 4, 2 or 0 (one byte)
  std::int32_t nOperator = 0;
  std::int32_t nMin = -999999;
  std::int32_t nMax = 999999;
  std::int32_t nStatus = 0;  // row of the code statuses
  std::int32_t nSystem = 0;  // system value
  cChara* pObj = nullptr;    // the chara of a status
};

// Raised by every error of the evaluation in progress.
extern std::int32_t bCodeError;

// Evaluates the text for the subject: 1 when it ran without an error, 0 otherwise. A change of
// the subject's HP or SP (its maximum unchanged) starts its gauge.
int RunCode(const cString& text, cChara* pSubject);
// Resolves the groups and rand calls of the text by rewriting a copy, then evaluates the rest.
int ReduceExpr(const cString& text, cChara* pSubject);
// The value of one flat expression: 0 after an error.
int EvalExpr(const cString& text, cChara* pSubject);

// "コードの実行": runs the command's text for the subject; an error ends only the text.
int ExecCode(cChara* pSubject, const cFlowCommand* pCmd);
