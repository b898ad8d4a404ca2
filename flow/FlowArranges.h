#pragma once
// Arrangements queued on a running flow change the next command that starts in it.
class cChara;
class cFlowCommand;
class cFlowRun;
class cHero;

// Applies every arrangement queued on pRun, in queue order, to the command; nothing without a
// run.
void ApplyFlowArranges(cFlowCommand* pCmd, cChara* pOwner, cFlowRun* pRun);
// Every arrangement queued on the hero by items, in queue order; the caller empties the queue.
void ApplyPlayerArranges(cFlowCommand* pCmd, cHero& hero);
