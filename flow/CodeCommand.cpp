/*
 * Runs a code command's text for its subject and returns RunCode's 1 or 0.
 */
#include "flow/Code.h"
#include "stagedata/FlowCommand.h"

int ExecCode(cChara* pSubject, const cFlowCommand* pCmd) { return RunCode(pCmd->m_strText, pSubject); }
