#pragma once
// The status operation 2: switches of a chara (removal, hidden, turning, fly mode,
// invincibility, scale, screen fixing) or of the stage's automatic scroll.
class cChara;
class cFlowCommand;

// Applies the command's item to its object (the subject, a target slot, or 5 the automatic
// scroll; other objects act on the subject). 1 after the change, 0 after a failure (an empty
// slot, the fly mode of a computer chara, an unknown item); with the report fA = 1 or 2.
int ExecStatusOp2(cChara* pSubject, const cFlowCommand* pCmd);
