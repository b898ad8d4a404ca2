#pragma once
// Pointing one of a chara's four target slots at another chara, with the back-link that the
// target keeps of it.
class cChara;
class cFlowCommand;

// Slot 0-3 takes pTarget. The chara that the slot held loses its back-links for that slot; the
// new target gets one, appended unless it holds that link already. With bClear 0 a missing
// target changes nothing; a slot outside 0-3 is never changed.
void SetTargetSlot(cChara& chara, int nSlot, cChara* pTarget, int bClear);
// The target setting command: the candidate of the command's rule (a search with the command's
// filters, or a chara the subject knows) goes into the slot as its setting says; with the report,
// fA tells whether the slot holds a chara (1) or not (2), fB whether it changed (1) or not (2).
// A slot outside 0-3 changes nothing and reports 2, 2. 1 when the slot holds a chara.
int ExecSetTarget(cChara* pSubject, const cFlowCommand* pCmd);
