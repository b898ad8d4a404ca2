// Firing examines a chara's idle flows of a trigger and starts those whose filters, conditions
// and keys pass. The runs of a chara's flows are installed by the flow runtime, which is not
// built yet; until then no chara holds a run, so firing has nothing to examine.
#include "play/Chara.h"

void cChara::FireFlowsWith(std::int8_t, cChara*, std::int8_t) {}
