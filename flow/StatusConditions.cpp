// The status and distance conditions read the status vocabulary of the status operations and
// the distance rules of the distance condition. Until those are built, no such condition holds,
// so an object or flow that needs one never exists or starts.
#include "flow/StatusConditions.h"

#include "play/Chara.h"

int EvalStatusCond(const cCondition&, cChara*, std::int32_t*) { return 0; }

int cChara::CheckStatusCond2(const cCondition&) const { return 0; }

int cChara::CheckStatusCond3(const cCondition&) const { return 0; }

int cChara::CheckDistanceCond(const cCondition&) const { return 0; }
