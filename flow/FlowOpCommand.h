#pragma once
// "フローの操作": starts, ends, pauses, resumes, deletes or stops for ever flows of the chara or of
// one of its targets.

class cChara;
class cCmdRun;

// The operations of parameter 0 and the flows of parameter 1.
enum eFlowOp { FLOWOP_START = 0, FLOWOP_END, FLOWOP_PAUSE, FLOWOP_RESUME, FLOWOP_DELETE, FLOWOP_STOP_FOREVER };
enum eFlowOpWhich { FLOWOP_THIS = 0, FLOWOP_OTHERS, FLOWOP_BY_ID };

// Every sub-step the command runs. With the report flag the first flow variable gets 2 when
// its conditions fail or the target is missing, else 1.
int CmdFlowOp(cChara* pSubject, cCmdRun* pCmd);
