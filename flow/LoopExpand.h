#pragma once
// Loop commands ("ループ" of the chara set, type 24 of the item set) are expanded when a command
// list is installed: the block of commands that follows a loop then stands its repeat count of
// times in a row, and the loop command itself goes.
#include "foundation/Vector.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/ParamRecord.h"

// Expansion never makes a list longer than this, and gives up repeating after this many loop
// commands (copies of a loop that repeats only loops would expand for ever).
constexpr int kMaxExpandedCommands = 100000;
constexpr int kMaxExpandedLoops = 100000;

// Expands every loop of the list, the first one first, so that nested loops expand from the
// outside in. A repeat count of 0 or 1 leaves the block once; a block longer than the rest of the
// list takes the rest. A loop that would pass either limit keeps only the repetitions that fit,
// at least one, and one report line names the owner (pszKind and the record's name and cell).
// 1 when the list held a loop.
int ExpandLoops(cVector<cFlowCommand>& cmds, const char* pszKind, const cParamRecord& owner);
