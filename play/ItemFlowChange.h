#pragma once
// The item command "フローの変更": flows of the command added to a chara, put in place of the
// flows of an ID, or those flows removed.
class cChara;
class cFlowCommand;

// Modes of the command's parameter 0.
enum eFlowChangeMode { FLOWCHANGE_ADD = 0, FLOWCHANGE_REPLACE = 1, FLOWCHANGE_REMOVE = 2 };

// Without bDirect, a change for the hero while the hero's own flows run waits in the hero's queue
// until the end of its step. The answer is the removal's for mode 2, else 0.
int ItemFlowChange(cChara* pChara, const cFlowCommand* pCmd, int bDirect);
