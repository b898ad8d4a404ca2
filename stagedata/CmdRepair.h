#pragma once
// Brings the parameters of a command written by an older version to their present meaning.
#include <cstdint>

class cFlowCommand;

// For files of a version below the current one; run by the command's Read before Validate. May
// change the type, the blocks and the condition block.
void RepairCommandParams(cFlowCommand& command, std::int32_t version);
