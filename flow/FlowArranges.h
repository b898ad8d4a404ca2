#pragma once
// Arrangements: the arrangement command queues a copy of its parameters, and the next command
// that starts takes them, each changing one stored value of that command from a variable.
#include <cstdint>

#include "foundation/Vector.h"

class cChara;
class cFlowCommand;
class cFlowRun;
class cHero;

// One queued arrangement: target command type, parameter row, operator, variable source (0
// common, 1 stage, 2 the owner's chara variables, 3 flow variables) and variable number.
enum eArrangeEntry { ARR_TYPE = 0, ARR_INDEX, ARR_OP, ARR_SOURCE, ARR_NUMBER, kArrangeEntrySize };

// Changes the command's value by the entry when the entry names the command's type. An entry for
// another type, a row the type lacks, a missing variable, a kind-specific row of an unknown kind
// or a new value that names nothing in its list leaves the command unchanged.
void ApplyArrange(cFlowCommand* pCmd, const cVector<std::int32_t>& entry, cChara* pOwner);
// Every arrangement queued on pRun, in queue order; nothing without a run.
void ApplyFlowArranges(cFlowCommand* pCmd, cChara* pOwner, cFlowRun* pRun);
// Every arrangement queued on the hero by items, in queue order; the caller empties the queue.
void ApplyPlayerArranges(cFlowCommand* pCmd, cHero& hero);
// The arrangement command: an item's goes to the player's hero, a flow's to the running flow (none
// without one).
int ExecArrange(cChara* pSubject, const cFlowCommand* pCmd);
