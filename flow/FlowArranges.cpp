// Arrangements are queued by the arrangement command, whose handler is not built yet; until it
// is, no run and no hero holds an arrangement, so there is nothing to apply.
#include "flow/FlowArranges.h"

void ApplyFlowArranges(cFlowCommand*, cChara*, cFlowRun*) {}

void ApplyPlayerArranges(cFlowCommand*, cHero&) {}
