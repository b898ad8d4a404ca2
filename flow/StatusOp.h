#pragma once
// The status operation "ステータスの操作": one status, system value, variable or flow variable
// changed by an operator and an operand.
#include <cstdint>

class cChara;
class cFlowCommand;

// Performs the command for the subject; pFlowVars is the pair that operands read and the report
// writes (none outside a flow). 1 when a value was changed, 0 when the operation failed or did
// nothing.
int ExecStatusOp(cChara* pSubject, const cFlowCommand* pCmd, std::int32_t* pFlowVars);
// The sight level of a player chara has changed: its range in dots and the sight mask follow.
void ApplySightLevel(cChara& chara);
