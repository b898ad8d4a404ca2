// Arrangements are queued by the arrangement command, whose handler is not built yet; until it
// is, no run holds an arrangement, so there is nothing to apply.
#include "flow/FlowArranges.h"

void ApplyFlowArranges(cFlowCommand*, cChara*, cFlowRun*) {}
