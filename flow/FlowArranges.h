#pragma once
// Arrangements queued on a running flow change the next command that starts in it.
class cChara;
class cFlowCommand;
class cFlowRun;

// Applies every arrangement queued on pRun, in queue order, to the command; nothing without a
// run.
void ApplyFlowArranges(cFlowCommand* pCmd, cChara* pOwner, cFlowRun* pRun);
// Applies every arrangement an item queued on the hero, in queue order, to the item's command.
void ApplyPlayerArranges(cFlowCommand* pCmd, cChara* pHero);
